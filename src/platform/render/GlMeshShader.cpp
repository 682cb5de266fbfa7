#include "platform/render/GlMeshShader.h"

namespace engine {
namespace {

const char* const Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in ivec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform int uBoneCount;
uniform samplerBuffer uBones;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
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
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const Fragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightRadiance;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;  // 0 none, then as FogMode: 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    color *= uAmbient + uLightRadiance * max(dot(n, -uLightDirection), 0.0);
  }
  if (uFogMode != 0) {
    float d = length(vWorld - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = uFogEnd > uFogStart ? (uFogEnd - d) / (uFogEnd - uFogStart) : (d < uFogEnd ? 1.0 : 0.0);
    else if (uFogMode == 2) f = exp(-uFogDensity * d);
    else f = exp(-(uFogDensity * d) * (uFogDensity * d));
    color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(color, vColor.a);
}
)";

}  // namespace

const char* GlMeshShader::VertexSource() { return Vertex; }
const char* GlMeshShader::FragmentSource() { return Fragment; }

}  // namespace engine
