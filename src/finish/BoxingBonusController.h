#pragma once
// The track the knocked-out boss is thrown along. It starts a fixed distance past the
// finish, its first chunk is laid when the level starts, and while tracking it follows the
// thrown boss (the farthest of its ragdoll's head and feet, or of the points given), lighting
// the targets passed and laying chunks ahead.
#include <vector>

#include "finish/BonusControllerBase.h"

class FinishBoxingController;

class BoxingBonusController : public BonusControllerBase {
  ENGINE_TYPE(BoxingBonusController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize() override;
  void Dispose() override;
  void StartBonus() override;
  void FinishBonus() override;

  // Points to follow instead of the finish's boss: their largest world z is the position.
  void SetTrackedPoints(std::vector<engine::Transform*> points);
  bool ShouldCheckPosition() const { return _shouldCheckPosition; }
  // The largest world z of the tracked points, else the boss's; the controller's own z
  // without either.
  float TrackedPosition() const;

 protected:
  void Update() override;

 private:
  // The finish whose boss is thrown; followed unless points were given.
  engine::Ref<FinishBoxingController> _finishBoxingController;
  float _bonusesRootOffset = 20.f;
  bool _shouldCheckPosition = false;

  std::vector<engine::Ref<engine::Transform>> _trackedPoints;
};
