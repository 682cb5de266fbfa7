/*
 * Keeps the bonus track in step with a thrown body. Initialize sets up the track and asks for its
 * first chunk. StartBonus then lets Update work, which reads one z position and hands it to both
 * the lighting and the chunk laying; FinishBonus and Dispose stop it.
 */
#include "finish/BoxingBonusController.h"

#include <algorithm>

#include "finish/FinishBoxingController.h"
#include "platform/scene/Transform.h"

void BoxingBonusController::Reflect(engine::Visitor& v) {
  BonusControllerBase::Reflect(v);
  v("_finishBoxingController", _finishBoxingController);
  v("_bonusesRootOffset", _bonusesRootOffset);
  v("_shouldCheckPosition", _shouldCheckPosition);
}

void BoxingBonusController::Initialize() {
  SetupTrack();
  const float z = transform()->Position().z;
  // With the controller at z 100 and the default offset of 20, the root and the first chunk
  // request both use z 120.
  if (engine::Transform* root = BonusesRoot()) root->SetPosition({0.f, 0.001f, z + _bonusesRootOffset});
  TryCreateChunk(z + _bonusesRootOffset);
}

void BoxingBonusController::Dispose() { _shouldCheckPosition = false; }

void BoxingBonusController::StartBonus() { _shouldCheckPosition = true; }

void BoxingBonusController::FinishBonus() { _shouldCheckPosition = false; }

void BoxingBonusController::SetTrackedPoints(std::vector<engine::Transform*> points) {
  _trackedPoints.assign(points.begin(), points.end());
}

float BoxingBonusController::TrackedPosition() const {
  if (_trackedPoints.empty())
    if (FinishBoxingController* boxing = _finishBoxingController.Get()) return boxing->EnemyTopZPosition();
  bool any = false;
  float farthest = 0.f;
  for (const auto& point : _trackedPoints) {
    if (!point) continue;
    const float z = point->Position().z;
    // The first live point is taken as it is, so negative positions work: -5 and -3 give -3, where
    // starting from 0 would give 0.
    farthest = any ? std::max(farthest, z) : z;
    any = true;
  }
  return any ? farthest : transform()->Position().z;
}

void BoxingBonusController::Update() {
  if (!_shouldCheckPosition) return;
  const float position = TrackedPosition();
  RefreshBonuses(position);
  TryCreateChunk(position);
}
