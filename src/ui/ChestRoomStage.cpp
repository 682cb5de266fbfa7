/*
 * Keeps at most one instance of the stage template, made in Show at _stagePosition and removed by
 * Hide or by the component's own destruction, both through Remove. StageCamera looks the camera up
 * in that instance on each call.
 */
#include "ui/ChestRoomStage.h"

#include "platform/render/Camera.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

void ChestRoomStage::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_stageTemplate", _stageTemplate);
  v("_stagePosition", _stagePosition);
}

void ChestRoomStage::Show() {
  // A repeated Show keeps the existing set; otherwise _stage would be overwritten and the first
  // copy left with nothing to remove it.
  if (_stage) return;
  const engine::GameObject* stageTemplate = _stageTemplate.Get();
  if (!stageTemplate) {
    engine::ComponentLog::Warning(*this, "has no _stageTemplate; the chests are not drawn");
    return;
  }
  engine::GameObject* stage = engine::Object::Instantiate(stageTemplate, nullptr);
  stage->transform()->SetPosition(_stagePosition);
  stage->SetActive(true);
  // The set is kept even without a camera, and StageCamera then returns null.
  if (!stage->GetComponentInChildren<engine::Camera>())
    engine::ComponentLog::Warning(*this, "'s _stageTemplate has no camera; the chests are not drawn");
  _stage = stage;
}

void ChestRoomStage::Hide() { Remove(); }

void ChestRoomStage::OnDestroy() { Remove(); }

void ChestRoomStage::Remove() {
  if (engine::GameObject* stage = _stage.Get()) engine::Object::Destroy(stage);
  _stage = nullptr;
}

engine::Camera* ChestRoomStage::StageCamera() const {
  engine::GameObject* stage = _stage.Get();
  return stage ? stage->GetComponentInChildren<engine::Camera>() : nullptr;
}
