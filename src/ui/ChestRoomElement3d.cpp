/*
 * Adds a 3D chest to the slot that the base class runs. Show creates the chest before the base
 * Show, whose SetClosed call schedules the appear trigger. LateUpdate keeps the chest lined up
 * with the slot's rectangle on screen. A reward triggers the lid at once but reaches the base
 * ApplyRewarded after a delay. The chest is created without a parent, so Hide and OnDestroy have
 * to remove it explicitly.
 */
#include "ui/ChestRoomElement3d.h"

#include <cmath>

#include "core/DelayManager.h"
#include "effects/EffectSpawner.h"
#include "effects/EffectsUtils.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "ui/ChestRoomStage.h"

using Ardmoss::ResourcesFramework::RewardSO;

void ChestRoomElement3d::Reflect(engine::Visitor& v) {
  ChestRoomElementBase::Reflect(v);
  v("_chestTemplate", _chestTemplate);
  v("_delayToHideAnimator", _delayToHideAnimator);
  v("_openEffect", _openEffect);
  v("_showDelay", _showDelay);
  v("_depth", _depth);
  v("_chestWidth", _chestWidth);
  v("_widthShare", _widthShare);
  v("_tilt", _tilt);
}

ChestRoomStage* ChestRoomElement3d::Stage() const { return gameObject()->GetComponentInParent<ChestRoomStage>(); }

engine::Animator* ChestRoomElement3d::ChestAnimator() const {
  engine::GameObject* chest = _chest.Get();
  return chest ? chest->GetComponentInChildren<engine::Animator>() : nullptr;
}

void ChestRoomElement3d::Show() {
  // A second Show without a Hide between would otherwise leave the earlier chest in the scene with
  // nothing pointing to it.
  RemoveChest();
  if (const engine::GameObject* chestTemplate = _chestTemplate.Get()) {
    // Out of sight until the set places it: its animator starts hidden.
    engine::GameObject* chest = engine::Object::Instantiate(chestTemplate, nullptr);
    chest->SetActive(true);
    if (ChestRoomStage* stage = Stage())
      if (engine::GameObject* set = stage->Stage()) chest->transform()->SetPosition(set->transform()->Position());
    _chest = chest;
  } else {
    engine::ComponentLog::Warning(*this, "has no _chestTemplate; the slot shows no chest");
  }
  ChestRoomElementBase::Show();
}

void ChestRoomElement3d::SetClosed() {
  ChestRoomElementBase::SetClosed();
  // A trigger or reward still waiting from before must not act on the slot just closed.
  StopDelays();
  // Index has to be set by now: at 0.08 s per slot, slot 0 waits 0 s and slot 5 waits 0.4 s. The
  // animator is looked up when the delay ends, so a chest removed meanwhile gets no trigger.
  _showHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _showDelay * static_cast<float>(Index), [this] {
    if (engine::Animator* animator = ChestAnimator()) animator->SetTrigger(ShowTrigger);
  });
}

void ChestRoomElement3d::Hide() {
  ChestRoomElementBase::Hide();
  StopDelays();
  RemoveChest();
}

void ChestRoomElement3d::OnDestroy() {
  RemoveChest();
  ChestRoomElementBase::OnDestroy();
}

void ChestRoomElement3d::StopDelays() {
  if (DelayManager* delays = DelayManager::HasInstance() ? DelayManager::Instance() : nullptr) {
    delays->StopExecuter(_showHandle);
    delays->StopExecuter(_openHandle);
  }
  _showHandle = {};
  _openHandle = {};
}

void ChestRoomElement3d::RemoveChest() {
  if (engine::GameObject* chest = _chest.Get()) engine::Object::Destroy(chest);
  _chest = nullptr;
}

void ChestRoomElement3d::ApplyRewarded(RewardSO* reward, const RewardTypeInfo& info) {
  if (engine::Animator* animator = ChestAnimator()) animator->SetTrigger(OpenTrigger);
  engine::Ref<RewardSO> rewardRef(reward);
  // The info refers to a local variable of SetRewarded, which is gone when the delay ends, so the
  // lambda needs its own copy. The reward is held as a Ref for the same wait.
  const RewardTypeInfo kept = info;
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_openHandle);
  // The reward shows (and is paid) once the lid is up.
  _openHandle = DelayManager::Instance()->ExecuteInTimeUnscaled(this, _delayToHideAnimator, [this, rewardRef, kept] {
    if (EffectSpawner* effect = _openEffect.Get())
      if (engine::GameObject* chest = _chest.Get()) EffectsUtils::Spawn(effect->Info(), chest->transform());
    ChestRoomElementBase::ApplyRewarded(rewardRef.Get(), kept);
  });
}

void ChestRoomElement3d::LateUpdate() {
  engine::GameObject* chest = _chest.Get();
  if (!chest) return;
  ChestRoomStage* stage = Stage();
  engine::Camera* camera = stage ? stage->StageCamera() : nullptr;
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  // The chest is not a child of the slot and does not follow its active state, so that state is
  // copied here. A missing stage camera or rectangle hides the chest too.
  const bool visible = camera && rect && gameObject()->ActiveInHierarchy();
  if (chest->ActiveSelf() != visible) chest->SetActive(visible);
  if (!visible) return;
  // Stand behind the slot at the set's depth, as wide as the slot's share on screen.
  const engine::Rect screen = rect->ScreenRect();
  const engine::Vector3 centre =
      camera->ScreenToWorldPoint({screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f, _depth});
  const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
  // The view is 2 * depth * tan(fov / 2) high at the chest's distance; dividing by the screen's
  // height gives metres per pixel. Depth 8, a field of view of 60 degrees and 1080 pixels give
  // about 0.00855.
  const float metresPerPixel = 2.f * _depth * std::tan(glm::radians(camera->FieldOfView() * 0.5f)) / height;
  // Continuing that example, a slot 300 pixels wide with share 0.8 covers about 2.05 metres, and a
  // chest 4.6 wide is scaled to about 0.45. The lower limit keeps a zero width from dividing by
  // zero.
  const float scale = screen.width * _widthShare * metresPerPixel / std::max(0.01f, _chestWidth);
  // Multiplying the tilt on the right turns the chest about the camera's own x axis, so it looks
  // the same whichever way the camera faces.
  const engine::Quaternion facing =
      camera->transform()->Rotation() * glm::angleAxis(glm::radians(_tilt), engine::Vector3(1.f, 0.f, 0.f));
  chest->transform()->SetPositionAndRotation(centre, facing);
  chest->transform()->SetLocalScale(engine::Vector3(scale));
}
