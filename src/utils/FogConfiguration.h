#pragma once
// A complete fog look, authored per location and applied through RendererUtils.
#include "platform/math/Math.h"
#include "platform/render/FogMode.h"
#include "platform/scene/Reflection.h"

struct FogConfiguration {
  bool IsFog = false;
  engine::Color Color{0.5f, 0.5f, 0.5f, 1.f};
  engine::FogMode Mode = engine::FogMode::Linear;
  float Density = 0.01f;
  float Start = 0.f;
  float End = 300.f;

  void Reflect(engine::Visitor& v) {
    v("IsFog", IsFog);
    v("Color", Color);
    v("Mode", Mode);
    v("Density", Density);
    v("Start", Start);
    v("End", End);
  }
};
