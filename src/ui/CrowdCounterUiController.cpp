/*
 * Keeps a badge over the crowd's control point and writes the crowd's size on it. Show picks up
 * the current level, LateUpdate repeats Refresh while that reference holds, and Hide drops it,
 * which stops the updates. Refresh decides whether the badge is visible, places it and hands the
 * number to SetCount, which starts a pop only when one number replaces another.
 */
#include "ui/CrowdCounterUiController.h"

#include <cmath>
#include <string>

#include "characters/LevelCrowdController.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

void CrowdCounterUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_counterPoint", _counterPoint);
  v("_countText", _countText);
  v("_worldOffset", _worldOffset);
  v("_popScale", _popScale);
  v("_popDuration", _popDuration);
}

void CrowdCounterUiController::Show() {
  if (!_counterPoint) engine::ComponentLog::Warning(*this, "has no counter to place over the crowd");
  _currentLevel = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  // A new level starts a new count: no pop for the first number.
  _shownCount = -1;
  Refresh();
}

void CrowdCounterUiController::Hide() {
  if (_popTweener.IsActive()) _popTweener.Kill(true);
  _currentLevel = nullptr;
  // The counter comes back with the next level's crowd, not with this one's last number.
  if (engine::RectTransform* counter = _counterPoint.Get()) counter->gameObject()->SetActive(false);
}

void CrowdCounterUiController::OnDestroy() {
  if (_popTweener.IsActive()) _popTweener.Kill(false);
  Behaviour::OnDestroy();
}

// After the frame's updates, so the crowd's centre is where this frame put it.
void CrowdCounterUiController::LateUpdate() {
  if (_currentLevel) Refresh();
}

void CrowdCounterUiController::Refresh() {
  engine::RectTransform* counter = _counterPoint.Get();
  LevelBase* level = _currentLevel.Get();
  LevelCrowdController* crowd = level ? level->CrowdController() : nullptr;
  if (!counter || !crowd) return;

  ::CameraController* cameraController = level->CameraController();
  engine::Camera* camera = cameraController ? cameraController->CurrentCamera() : nullptr;
  engine::Transform* controlPoint = crowd->ControlPoint();
  const int count = crowd->CharactersCount();
  // A z of -1 reads as behind the camera, so a missing camera or control point hides the badge
  // through the same test.
  engine::Vector3 p(0.f, 0.f, -1.f);
  if (camera && controlPoint) p = camera->WorldToScreenPoint(controlPoint->Position() + _worldOffset);

  const bool visible = count > 0 && p.z > 0.f;
  if (counter->gameObject()->ActiveSelf() != visible) counter->gameObject()->SetActive(visible);
  // A hidden badge keeps its last number: a crowd going 5, 0, 7 pops on its return, while 5, 0, 5
  // does not.
  if (!visible) return;

  _screenPoint = engine::Vector2(p.x, p.y);
  counter->SetScreenPosition(_screenPoint);
  SetCount(count);
}

void CrowdCounterUiController::SetCount(int count) {
  if (count == _shownCount) return;
  const bool changed = _shownCount >= 0;
  _shownCount = count;
  if (engine::Text* text = _countText.Get()) text->SetText(std::to_string(count));
  if (changed) Pop();
}

void CrowdCounterUiController::Pop() {
  engine::RectTransform* rect = _counterPoint.Get();
  engine::Ref<engine::Transform> counter(rect ? rect->transform() : nullptr);
  if (!counter || !(_popDuration > 0.f)) return;
  // A running pop ends before the next begins, so two tweens never write the scale together.
  if (_popTweener.IsActive()) _popTweener.Kill(false);
  const float amount = _popScale;
  // Real time: the number answers a recruit at once, also in slow motion.
  _popTweener = engine::Tween::Virtual(0.f, 1.f, _popDuration,
                                       [counter, amount](float t) {
                                         // Half a sine wave: with _popScale 0.3 the scale is 1 at
                                         // t = 0, 1.3 at t = 0.5 and 1 again at t = 1.
                                         if (counter)
                                           counter->SetLocalScale(
                                               engine::Vector3(1.f + amount * std::sin(t * 3.14159265f)));
                                       })
                    .SetUpdate(true)
                    .OnKill([counter] {
                      // A pop killed midway would otherwise leave the badge at whatever size the
                      // sine had reached.
                      if (counter) counter->SetLocalScale(engine::Vector3(1.f));
                    });
}
