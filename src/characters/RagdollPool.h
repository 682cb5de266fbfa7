#pragma once
// The ragdolls of dead bodies, one pool per ragdoll template, each made once up to its
// capacity and reused for the whole run. A death when every ragdoll is in use takes the one
// that fell longest ago, so a wave of deaths neither stalls a frame with new objects nor
// grows memory from level to level.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/scene/GameObject.h"

class CharacterRagdollRig;

class RagdollPool : public SingletonComponent<RagdollPool> {
  ENGINE_TYPE(RagdollPool)

 public:
  // Makes parked ragdolls of the template until the pool holds `capacity` (the largest
  // capacity asked for wins). A template without a CharacterRagdollRig is reported.
  void Prewarm(const engine::GameObject* ragdollTemplate, int capacity);
  // A parked ragdoll, inactive and at its rest pose, out of the pool's hierarchy; the caller
  // poses it and switches it on. Null when the template cannot be used.
  CharacterRagdollRig* Take(const engine::GameObject* ragdollTemplate);
  // A ragdoll of the same pool as one taken before (a piece of a cut ragdoll).
  CharacterRagdollRig* TakeByKey(const std::string& poolKey);
  // Parks a ragdoll again (hidden); OnReleased tells its user.
  void Return(CharacterRagdollRig* rig);

  // Made so far and taken now, for the template.
  int CreatedCount(const engine::GameObject* ragdollTemplate) const;
  int TakenCount(const engine::GameObject* ragdollTemplate) const;

 protected:
  void OnDestroy() override;

 private:
  struct Slots {
    engine::Ref<engine::GameObject> source;  // the pool's own inactive copy of the template
    int capacity = 0;
    int created = 0;
    std::vector<engine::Ref<CharacterRagdollRig>> parked;
    std::deque<engine::Ref<CharacterRagdollRig>> taken;  // oldest first
  };

  Slots* SlotsFor(const engine::GameObject* ragdollTemplate, bool report);
  CharacterRagdollRig* TakeFrom(Slots& slots, const std::string& key);
  CharacterRagdollRig* Create(Slots& slots, const std::string& key);
  engine::Transform* Parking();

  std::map<std::string, Slots> _pools;
  engine::Ref<engine::GameObject> _parking;
};
