#pragma once
// Spawns an effect for an animation key (dust on a footfall, sparks on a punch).
#include <string>
#include <vector>

#include "effects/AnimationEventHandler.h"
#include "effects/EffectSpawner.h"

class AnimationEffectEventHandler : public AnimationEventHandler {
  ENGINE_TYPE(AnimationEffectEventHandler)

 public:
  struct EventInfo {
    std::string Key;
    engine::Ref<EffectSpawner> Effect;
    void Reflect(engine::Visitor& v) {
      v("Key", Key);
      v("Effect", Effect);
    }
  };

  void Reflect(engine::Visitor& v) override;
  // The first info of the key spawns its effect; an unknown key or an unset spawner does nothing.
  void OnEvent(const std::string& eventKey) override;

 private:
  std::vector<EventInfo> _eventInfos;
};
