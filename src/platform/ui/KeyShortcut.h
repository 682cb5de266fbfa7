#pragma once
// Marks a button that a key presses without a pointer: Back (Escape, a pad's east button)
// for a popup's close button or a screen's way back; Tap (Space, a pad's south button) for a
// screen's one main button, such as the cannon's shoot button, when no button has the focus.
// When several show, the topmost one a finger could reach is pressed.
#include "platform/scene/Behaviour.h"

namespace engine {

class KeyShortcut final : public Behaviour {
  ENGINE_TYPE(KeyShortcut)

 public:
  enum class Key { Back, Tap };

  void Reflect(Visitor& v) override;

  Key GetKey() const { return _key; }
  void SetKey(Key key) { _key = key; }

 private:
  Key _key = Key::Back;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::KeyShortcut::Key, {"Back", engine::KeyShortcut::Key::Back}, {"Tap", engine::KeyShortcut::Key::Tap})
