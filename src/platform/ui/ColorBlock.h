#pragma once
// The tints a widget's target graphic takes in each state, and how long a change fades.
#include "platform/math/Math.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Multiplies every state colour (brightens past white when above 1).
  float colorMultiplier = 1.f;
  // Real seconds a change of state takes to fade in; 0 switches at once.
  float fadeDuration = 0.1f;

  void Reflect(Visitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

}  // namespace engine
