#pragma once
// How the keyboard and a game controller play as a finger ("Settings/VirtualFingerSettings"):
// where the virtual finger goes down, how it follows the keys or the stick, and how the
// button that has the keyboard's focus is shown. Points are fractions of the screen from its
// bottom-left corner; lengths are fractions of the screen's width.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class VirtualFingerSettings final : public ScriptableObject {
  ENGINE_TYPE(VirtualFingerSettings)

 public:
  static constexpr const char* ResourcePath = "Settings/VirtualFingerSettings";

  void Reflect(Visitor& v) override;
  // Points outside the screen, negative lengths and a dead zone outside 0..0.95 are clamped,
  // with one warning.
  void OnLoaded() override;

  // Where the finger is held down to run and steer.
  Vector2 restPoint{0.5f, 0.3f};
  // Where a tap lands when no button has the focus.
  Vector2 tapPoint{0.5f, 0.3f};
  // Full steering puts the finger this far to the side at once ...
  float reach = 0.15f;
  // ... and then slides it on at this many widths a second, so the drag holds.
  float drift = 0.09f;
  // Stick deflection (0..1) below which the stick counts as let go.
  float deadZone = 0.25f;
  std::string focusSprite = "outline";
  Color focusColor = Color::White();
  // Canvas units the focus frame stands out around its button.
  float focusPadding = 10.f;
};

}  // namespace engine
