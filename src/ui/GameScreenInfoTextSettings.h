#pragma once
// The hints the in-game info text cycles through, and how long each stays up.
#include <string>
#include <vector>

#include "platform/scene/ScriptableObject.h"

class GameScreenInfoTextSettings : public engine::ScriptableObject {
  ENGINE_TYPE(GameScreenInfoTextSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  std::vector<std::string> Texts;
  // Seconds.
  float Duration = 0.f;
};
