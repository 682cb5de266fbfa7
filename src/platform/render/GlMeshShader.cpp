/*
 * Holds the GLSL text for drawing meshes and for their depth-only shadow pass, and hands it out as
 * static strings. The vertex stage serves both passes, placing instanced and skinned vertices and
 * preparing shadow, gradient and texture coordinates. The fragment stage works out light and fog
 * from them. Attribute locations and uniform names here must agree with the code that feeds them.
 */
#include "platform/render/GlMeshShader.h"

namespace engine {
namespace {

// Bone palettes lie end to end, four texels a matrix: with 20 bones, bone 5 of instance 3 starts
// at texel (3 * 20 + 5) * 4 = 260. The gradient fades upwards between the heights iShade.x and
// iShade.y: from 0 to 2 with alpha 0.8, a vertex at 0.5 gets 0.75 * 0.8 = 0.6. iTexture.y picks
// the coordinates: the mesh's own uv times the tiling, the object's x and z scaled by the model,
// or world x and z; for the last two the tiling is a length, kept above zero because it divides.
const char* const Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in ivec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 iGradient;
layout(location = 12) in vec4 iShade;
layout(location = 13) in vec4 iTexture;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;
uniform int uBoneCount;
uniform samplerBuffer uBones;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vUv;
out float vGradient;
flat out vec3 vGradientColor;
flat out vec2 vShade;
mat4 Bone(int bone) {
  int texel = (gl_InstanceID * uBoneCount + bone) * 4;
  return mat4(texelFetch(uBones, texel), texelFetch(uBones, texel + 1), texelFetch(uBones, texel + 2),
              texelFetch(uBones, texel + 3));
}
void main() {
  mat4 model = iModel;
  if (uBoneCount > 0) {
    model = model * (Bone(aBones.x) * aWeights.x + Bone(aBones.y) * aWeights.y + Bone(aBones.z) * aWeights.z +
                     Bone(aBones.w) * aWeights.w);
  }
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vColor = iColor * aColor;
  vShadow = uShadowViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
  float span = iShade.y - iShade.x;
  float up = span > 0.0 ? clamp((aPosition.y - iShade.x) / span, 0.0, 1.0) : 1.0;
  vGradient = (1.0 - up) * iGradient.a;
  vGradientColor = iGradient.rgb;
  vShade = iShade.zw;
  vec2 tiling = max(abs(iTexture.zw), vec2(1e-4));
  vec2 uv = aUv * iTexture.zw;
  if (iTexture.y > 1.5) uv = world.xz / tiling;
  else if (iTexture.y > 0.5) uv = vec2(aPosition.x * length(iModel[0].xyz), aPosition.z * length(iModel[2].xyz)) / tiling + 0.5;
  vUv = vec3(uv, iTexture.x);
  gl_Position = uViewProjection * world;
}
)";

// Colours become linear before any blending and return to sRGB at the end. A negative texture
// layer means untextured, and uLit 0 overrides the instance's shading model with unlit. Points
// outside the shadow map count as sunlit; inside, the small depth bias keeps a surface from
// shadowing itself. With strength 0.6 a fully shadowed point keeps 0.4 of the sun. Toon light
// steps from 0.45 to 1 while the facing goes from -0.05 to 0.15. The fog branches must stay in
// step with FrameConstants::FogFactor.
const char* const Fragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vUv;
in float vGradient;
flat in vec3 vGradientColor;
flat in vec2 vShade;  // rim, shading model (0 unlit, 1 lit, 2 toon)
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightRadiance;
uniform vec3 uAmbient;
uniform vec3 uRimColor;
uniform vec3 uCameraPosition;
uniform int uShadowMode;  // 0 none, 2 the map
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowSoftness;
uniform float uShadowStrength;
uniform sampler2DArray uTextures;
uniform int uFogMode;  // 0 none, then as FogMode: 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
// Close fits of the sRGB curves (within half a level of 255) that software rendering works
// out far faster than pow().
vec3 ToLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}
// Four filtered taps of the map around the point: a soft edge some texels wide.
float Sunlit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float r = uShadowSoftness * uShadowTexel;
  float z = p.z - 0.0005;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-r, -r), z)) + texture(uShadowMap, vec3(p.xy + vec2(r, -r), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-r, r), z)) + texture(uShadowMap, vec3(p.xy + vec2(r, r), z)));
}
void main() {
  vec3 color = ToLinear(vColor.rgb);
  if (vGradient > 0.0) color = mix(color, ToLinear(vGradientColor), vGradient);
  if (vUv.z >= 0.0) color *= texture(uTextures, vUv).rgb;
  int model = uLit == 1 ? int(vShade.y + 0.5) : 0;
  if (model != 0) {
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uLightDirection);
    float sun = uShadowMode == 2 ? 1.0 - uShadowStrength * (1.0 - Sunlit()) : 1.0;
    float diffuse = model == 2 ? mix(0.45, 1.0, smoothstep(-0.05, 0.15, facing)) * sun : max(facing, 0.0) * sun;
    color *= uAmbient + uLightRadiance * diffuse;
    if (vShade.x > 0.0) {
      vec3 view = normalize(uCameraPosition - vWorld);
      float edge = 1.0 - max(dot(n, view), 0.0);
      color += uRimColor * (vShade.x * edge * edge * edge * (0.4 + 0.6 * sun));
    }
  }
  if (uFogMode != 0) {
    float d = length(vWorld - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = uFogEnd > uFogStart ? (uFogEnd - d) / (uFogEnd - uFogStart) : (d < uFogEnd ? 1.0 : 0.0);
    else if (uFogMode == 2) f = exp(-uFogDensity * d);
    else f = exp(-(uFogDensity * d) * (uFogDensity * d));
    color = mix(ToLinear(uFogColor), color, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(ToSrgb(color), vColor.a);
}
)";

// Empty because depth is written without any fragment output; the shadow framebuffer has no colour
// buffer.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

const char* GlMeshShader::VertexSource() { return Vertex; }
const char* GlMeshShader::FragmentSource() { return Fragment; }
const char* GlMeshShader::ShadowFragmentSource() { return ShadowFragment; }

}  // namespace engine
