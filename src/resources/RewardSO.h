#pragma once
// A reward: a settings asset that knows how to pay itself to the player. Level results,
// daily rewards, missions, the chest room and popups only use this common face.
#include <string>

#include "platform/scene/ScriptableObject.h"

namespace Ardmoss::ResourcesFramework {

class RewardSO : public engine::ScriptableObject {
  ENGINE_TYPE(RewardSO)

 public:
  // False when collecting would give nothing (a skin the player already owns).
  virtual bool CanCollect() const = 0;
  // Ranks rewards against each other (best / worst picks).
  virtual float RewardWeight() const = 0;
  // One of RewardTypes.
  virtual std::string RewardType() const = 0;
  // The icon's picture name.
  virtual std::string Sprite() const = 0;
  virtual std::string Text() const = 0;
  virtual std::string Id() const { return Text(); }
  virtual void Collect() = 0;
  virtual void Use() {}
};

}  // namespace Ardmoss::ResourcesFramework
