#pragma once
// Flies currency icons into one counter: a burst of icons appears at the pickup point and
// spreads out, then the icons leave one after another, shrink as they reach the counter and
// land; the counter swells at each arrival, with a sound and a haptic tick at most once per
// lock time. The first arrival is when the caller credits the currency, the last one ends
// the flight. Everything runs on real time, so slow motion or a paused game (time scale 0)
// does not hold a flight up.
#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/HapticImpactType.h"
#include "core/MulticallInfo.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/CurrencyAnimationSettings.h"
#include "ui/CurrencyAnimationSpawnInfo.h"

class CurrencyUiObject;

class CurrencyAnimationController : public engine::Behaviour {
  ENGINE_TYPE(CurrencyAnimationController)

 public:
  CurrencyAnimationController();
  void Reflect(engine::Visitor& v) override;

  // Starts a flight. It belongs to this controller (it ends if the controller is destroyed)
  // but goes on while the controller's panel is switched off.
  engine::RoutineHandle Play(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                             const CurrencyAnimationSettings* info, std::function<void()> animationCallback = {},
                             std::function<void()> firstCollideCallback = {});
  // The flight itself: spawn, spread, wait, push one by one.
  engine::Routine Spawn(CurrencyAnimationSpawnInfo currencyAnimationSpawnInfo, engine::Ref<CurrencyAnimationSettings> info,
                        std::function<void()> animationCallback, std::function<void()> firstCollideCallback);
  // Swells the counter (or the given point); ignored while a swell is running.
  void BounceTargetPoint(const CurrencyAnimationSettings* info, engine::Transform* point = nullptr);

  engine::Transform* TargetCurrencyPoint() const { return targetCurrencyPoint.Get(); }
  void SetTargetCurrencyPoint(engine::Transform* point) { targetCurrencyPoint = point; }
  engine::Transform* SpawnCurrencyRoot() const { return spawnCurrencyRoot.Get(); }
  bool IsBouncing() const { return scaleTargetTween.IsActive(); }
  const MulticallInfo& CollideInteractionInfo() const { return collideIteractionMulticallInfo; }

  // The arrival feedback (sound and haptic tick) went out; at most once per lock time.
  Event<> OnCollideFeedback;

 private:
  void SpreadOut(CurrencyUiObject* icon, const CurrencyAnimationSettings& info);
  void Push(CurrencyUiObject* icon, const CurrencyAnimationSettings& info);
  void OnIconArrived(CurrencyUiObject* icon, const CurrencyAnimationSettings* info);

  engine::Ref<engine::Transform> spawnCurrencyRoot;
  engine::Ref<engine::Transform> targetCurrencyPoint;
  MulticallInfo collideIteractionMulticallInfo;
  std::string _collideSound;
  HapticImpactType _collideHaptic = HapticImpactType::Light;
  engine::Tween scaleTargetTween;
};
