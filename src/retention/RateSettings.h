#pragma once
// Where a high rating sends the player: the game's store pages. TestShow offers the prompt
// every time (for trying it out).
#include <string>

#include "platform/scene/ScriptableObject.h"

class RateSettings : public engine::ScriptableObject {
  ENGINE_TYPE(RateSettings)

 public:
  void Reflect(engine::Visitor& v) override;
  const std::string& AppLink() const { return androidAppLink; }

  bool TestShow = false;
  std::string androidAppLink;
  std::string iOSAppLink;
};
