#pragma once
// A colour that runs along 0..1 through authored keys, blended between neighbours; before the
// first key and after the last the end colours hold. No keys read as white.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Reflection.h"

struct ColorGradient {
  struct Key {
    float Time = 0.f;
    engine::Color Color = engine::Color::White();

    void Reflect(engine::Visitor& v) {
      v("Time", Time);
      v("Color", Color);
    }
  };

  // In rising Time order.
  std::vector<Key> Keys;

  engine::Color Evaluate(float time) const;

  void Reflect(engine::Visitor& v) { v("Keys", Keys); }
};
