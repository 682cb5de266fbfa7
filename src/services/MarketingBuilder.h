#pragma once
// Fills the marketing menu when it is created; the game's builder says with what.
#include "platform/scene/Behaviour.h"

namespace Marketing {

class MarketingBuilder : public engine::Behaviour {
  ENGINE_TYPE(MarketingBuilder)

 protected:
  void Start() override;
  virtual void Build() {}
  // Entries that need the levels, added a frame later.
  virtual void BuildLater() {}
};

}  // namespace Marketing
