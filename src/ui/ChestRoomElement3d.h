#pragma once
// A chest room slot drawn as a 3D chest: the slot's button stays where it is in the
// interface and a chest of the room's set stands behind it, as wide as the slot on screen.
// Chests appear one after another ("Show", by the slot's index) and burst open ("Open") when
// the slot turns over; the reward shows once the lid is up.
#include "platform/math/Math.h"
#include "platform/runtime/Routine.h"
#include "ui/ChestRoomElementBase.h"

#include "platform/scene/GameObject.h"

namespace engine {
class Animator;
}  // namespace engine
class ChestRoomStage;
class EffectSpawner;

class ChestRoomElement3d : public ChestRoomElementBase {
  ENGINE_TYPE(ChestRoomElement3d)

 public:
  static constexpr const char* ShowTrigger = "Show";
  static constexpr const char* OpenTrigger = "Open";

  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;
  void SetClosed() override;

  // The slot's chest while the room is up.
  engine::GameObject* Chest() const { return _chest.Get(); }
  engine::Animator* ChestAnimator() const;

 protected:
  void ApplyRewarded(Ardmoss::ResourcesFramework::RewardSO* reward, const RewardTypeInfo& info) override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RemoveChest();
  void StopDelays();
  ChestRoomStage* Stage() const;

  engine::Ref<engine::GameObject> _chestTemplate;
  float _delayToHideAnimator = 0.35f;
  engine::Ref<EffectSpawner> _openEffect;
  // Seconds between one slot's chest appearing and the next one's.
  float _showDelay = 0.08f;
  // How far in front of the set's camera the chests stand, how wide the template's chest is
  // and what share of the slot's width it fills; turned this much toward the camera's up so
  // the lid shows.
  float _depth = 8.f;
  float _chestWidth = 4.6f;
  float _widthShare = 0.8f;
  float _tilt = 20.f;

  engine::Ref<engine::GameObject> _chest;
  engine::RoutineHandle _showHandle;
  engine::RoutineHandle _openHandle;
};
