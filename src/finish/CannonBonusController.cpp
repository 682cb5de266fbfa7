#include "finish/CannonBonusController.h"

#include "platform/scene/Transform.h"

void CannonBonusController::Initialize() {
  SetupTrack();
  TryCreateChunk(transform()->Position().z);
}

void CannonBonusController::OnFlighterMoving(const engine::Vector3& position) {
  RefreshBonuses(position.z);
  TryCreateChunk(position.z);
}
