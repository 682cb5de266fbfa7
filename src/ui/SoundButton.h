#pragma once
// A button that plays one of its sounds, picked at random, when clicked.
#include <string>
#include <vector>

#include "ui/ButtonBase.h"

class SoundButton : public ButtonBase {
  ENGINE_TYPE(SoundButton)

 public:
  void Reflect(engine::Visitor& v) override;
  void Click() override;

  // The sound the last click picked; empty before the first click or without sounds.
  const std::string& LastClickSound() const { return _lastClickSound; }

 private:
  std::vector<std::string> _clickSounds;
  std::string _lastClickSound;
};
