#pragma once
// One named set of rendering costs a machine can afford: the kind of shadows and their map,
// anti-aliasing and texture filtering. QualitySettings holds the authored levels.
#include <string>

#include "platform/render/ShadowMode.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct QualityLevel {
  std::string name = "Default";
  ShadowMode shadows = ShadowMode::None;
  int shadowMapSize = 1024;     // texels a side
  float shadowDistance = 40.f;  // metres from the camera that get map shadows
  float shadowSoftness = 1.f;   // the filter's reach, in texels
  float blobSize = 1.f;         // a blob's width against the character's own
  int antiAliasing = 1;         // samples per pixel; 1 is off
  int anisotropy = 1;           // texture filtering at grazing angles; 1 is off

  void Reflect(Visitor& v) {
    v("name", name);
    v("shadows", shadows);
    v("shadowMapSize", shadowMapSize);
    v("shadowDistance", shadowDistance);
    v("shadowSoftness", shadowSoftness);
    v("blobSize", blobSize);
    v("antiAliasing", antiAliasing);
    v("anisotropy", anisotropy);
  }
};

}  // namespace engine
