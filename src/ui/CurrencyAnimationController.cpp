/*
 * Flies pooled icons from a spawn position to a counter, using one coroutine and real-time tweens.
 * Play starts Spawn, which takes the icons from the pool, scatters them with SpreadOut, waits, and
 * sends them off in order with Push. The end of an icon's shrink leads to OnIconArrived, which
 * swells the counter, destroys the icon and asks for the shared sound and haptic. The caller's
 * callbacks hang on the destroyed events of icons, not on the coroutine, which ends while the last
 * icon is still in the air.
 */
#include "ui/CurrencyAnimationController.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/MulticallLockerUtils.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/ui/RectTransform.h"
#include "ui/CurrencyUiObject.h"
#include "ui/ScreensManager.h"
#include "ui/UiPositionUtils.h"
#include "utils/PoolManager.h"
#include "platform/haptics/Haptics.h"

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// Rounding of frame times must not push a wait that is due now to the next frame.
constexpr double TimeSlack = 1e-6;

// A direction in the x-y plane, from a point picked evenly inside the unit circle.
Vector2 RandomDirection() {
  // Points of the square that fall outside the circle are drawn again, since normalizing them
  // would favour the diagonals. A length near zero is refused because it is the divisor. About 78%
  // of the draws pass (pi / 4), so the fixed direction after 16 misses is very rarely used.
  for (int attempt = 0; attempt < 16; ++attempt) {
    Vector2 p(engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f));
    float length = glm::length(p);
    if (length > 1e-4f && length <= 1.f) return p / length;
  }
  return Vector2(1.f, 0.f);
}

// Moves one axis of the object's world position (x 0, y 1) to `to`, the others left free.
void MoveAxis(const engine::Ref<engine::Transform>& target, int axis, float to, float duration,
              const engine::AnimationCurve& curve) {
  // Each step reads the whole position afresh and changes one axis, so an x and a y tween with
  // different curves can run on the same object without undoing each other.
  Tween::To([target, axis] { return target ? UiPositionUtils::WorldPosition(target.Get())[axis] : 0.f; },
            [target, axis](float value) {
              if (!target) return;
              Vector3 p = UiPositionUtils::WorldPosition(target.Get());
              p[axis] = value;
              UiPositionUtils::SetWorldPosition(target.Get(), p);
            },
            to, duration)
      .SetEase(curve)
      .SetUpdate(true);
}

float LocalZRotation(const engine::Transform* t) { return t->LocalEulerAngles().z; }

void SetLocalZRotation(engine::Transform* t, float z) {
  Vector3 euler = t->LocalEulerAngles();
  euler.z = z;
  t->SetLocalEulerAngles(euler);
}

}  // namespace

CurrencyAnimationController::CurrencyAnimationController()
    : collideIteractionMulticallInfo(MulticallInfo::CoinsFinishFlyIteraction()) {}

void CurrencyAnimationController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("spawnCurrencyRoot", spawnCurrencyRoot);
  v("targetCurrencyPoint", targetCurrencyPoint);
  v("collideIteractionMulticallInfo", collideIteractionMulticallInfo);
  v("_collideSound", _collideSound);
  v("_collideHaptic", _collideHaptic);
}

engine::RoutineHandle CurrencyAnimationController::Play(const CurrencyAnimationSpawnInfo& currencyAnimationSpawnInfo,
                                                        const CurrencyAnimationSettings* info,
                                                        std::function<void()> animationCallback,
                                                        std::function<void()> firstCollideCallback) {
  return engine::Routines::Start(Spawn(currencyAnimationSpawnInfo,
                                       engine::Ref<CurrencyAnimationSettings>(const_cast<CurrencyAnimationSettings*>(info)),
                                       std::move(animationCallback), std::move(firstCollideCallback)),
                                 this);
}

// The parameters are taken by value because the coroutine outlives the call: references to the
// caller's arguments could dangle after the first wait.
engine::Routine CurrencyAnimationController::Spawn(CurrencyAnimationSpawnInfo spawnInfo,
                                                   engine::Ref<CurrencyAnimationSettings> infoRef,
                                                   std::function<void()> animationCallback,
                                                   std::function<void()> firstCollideCallback) {
  const CurrencyAnimationSettings* info = infoRef.Get();
  CurrencyUiObject* iconTemplate = info ? info->CurrencyTemplate.Get() : nullptr;
  // An override replaces the authored count: 3 with the flag set flies 3 icons even if the
  // settings say 10.
  const int count = !info ? 0 : (spawnInfo.ShouldOverrideSpawnCount ? spawnInfo.OverridenSpawnCount : info->CurrencyObjectsCount);
  // Tested before BlockUi, so this early exit has nothing to unblock.
  if (!iconTemplate || count <= 0) {
    // Nothing can fly; the caller still gets its currency and its flow goes on.
    engine::ComponentLog::Error(*this, (!info            ? std::string("no settings")
                                        : !iconTemplate ? "the settings have no icon template"
                                                        : "no icons to fly") +
                                           "; the flight is skipped");
    if (firstCollideCallback) firstCollideCallback();
    if (animationCallback) animationCallback();
    co_return;
  }

  if (spawnInfo.ShouldBlockUi)
    if (ScreensManager* screens = ScreensManager::Instance()) screens->BlockUi();

  // Held as Refs because an icon may be gone by the time its push is due.
  std::vector<engine::Ref<CurrencyUiObject>> spawned;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = PoolManager::Instance()->GetFromPool(iconTemplate->gameObject());
    CurrencyUiObject* icon = go ? go->GetComponent<CurrencyUiObject>() : nullptr;
    if (!icon) continue;
    engine::Transform* t = go->transform();
    t->SetParent(spawnCurrencyRoot.Get(), false);
    t->SetLocalPosition(Vector3(0.f));
    // Push shrinks icons to 0, so one that comes back from the pool needs its size again.
    t->SetLocalScale(info->StartScale);
    if (spawnInfo.IsAnchoredPosition) {
      engine::RectTransform::Ensure(go)->SetAnchoredPosition({spawnInfo.SpawnPosition.x, spawnInfo.SpawnPosition.y});
    } else {
      UiPositionUtils::SetWorldPosition(t, spawnInfo.SpawnPosition);
    }
    // The depth is written last and in the parent's space, so it replaces whatever z the placement
    // above left: 0, unless the spawn info asks for its own.
    Vector3 local = t->LocalPosition();
    local.z = spawnInfo.ShouldUseSpawnZPosition ? spawnInfo.SpawnPosition.z : 0.f;
    t->SetLocalPosition(local);
    // Must follow the placement, as the spread's destination is measured from where the icon
    // stands now.
    SpreadOut(icon, *info);
    spawned.emplace_back(icon);
    // Icon 0 is pushed first and every push lasts PushDuration, so it is also the first to land.
    // With a count of 1 the same icon carries both callbacks.
    if (i == 0 && firstCollideCallback) icon->OnCurrencyObjectDestroyed.Subscribe(firstCollideCallback);
    if (i == count - 1) {
      const bool unblock = spawnInfo.ShouldBlockUi;
      icon->OnCurrencyObjectDestroyed.Subscribe([unblock, animationCallback] {
        // Unblocking comes before the callback, so a block the callback itself puts on the UI is
        // not lifted here.
        if (unblock)
          if (ScreensManager* screens = ScreensManager::Instance()) screens->UnBlockUi();
        if (animationCallback) animationCallback();
      });
    }
  }

  // Each push is timed from the start, so the frame-sized rounding of every wait does not
  // add up over a long row of icons.
  const double spawnTime = engine::Time::RealtimeAsDouble();
  // Copied to locals because the wait conditions run at times when the settings may already be
  // gone.
  const double delayBeforePush = info->DelayBeforePush;
  const double delayBetween = info->DelayBetweenPushObjects;
  co_await engine::WaitUntil{[=] { return engine::Time::RealtimeAsDouble() >= spawnTime + delayBeforePush - TimeSlack; }};
  for (size_t i = 0; i < spawned.size(); ++i) {
    // info is a raw pointer taken before the wait; infoRef tells whether it may still be used.
    if (!infoRef) co_return;
    if (i > 0) {
      // With 0.5 s before the first push and 0.1 s between pushes, icon 3 is due 0.8 s after the
      // spawn, however late icon 2 left.
      const double due = spawnTime + delayBeforePush + delayBetween * static_cast<double>(i);
      co_await engine::WaitUntil{[=] { return engine::Time::RealtimeAsDouble() >= due - TimeSlack; }};
      if (!infoRef) co_return;
    }
    if (CurrencyUiObject* icon = spawned[i].Get()) Push(icon, *info);
  }
}

void CurrencyAnimationController::SpreadOut(CurrencyUiObject* icon, const CurrencyAnimationSettings& info) {
  engine::Transform* t = icon->transform();
  // The radius is authored in canvas units; the move is made in screen pixels.
  const float pixels = UiPositionUtils::PixelScale(t->Parent());
  const Vector2 direction = RandomDirection();
  // The distance is drawn evenly, not the area, so icons gather towards the middle. A radius of
  // 100 at 2 pixels per unit gives 0 to 200 pixels.
  const float distance = engine::Random::Range(0.f, info.SpreadOutRadius) * pixels;
  const Vector3 offset(direction.x * distance, direction.y * distance, 0.f);
  // Has to come before the Track calls below, which hand the new tweens to the icon.
  icon->StopTweener();

  engine::Ref<engine::Transform> target(t);
  const float angle = LocalZRotation(t) + engine::Random::Range(-info.SpreadOutRotation, info.SpreadOutRotation);
  icon->Track(Tween::To([target] { return target ? LocalZRotation(target.Get()) : 0.f; },
                        [target](float z) {
                          if (target) SetLocalZRotation(target.Get(), z);
                        },
                        angle, info.SpreadOutDuration)
                  .SetUpdate(true));
  const Vector3 destination = UiPositionUtils::WorldPosition(t) + offset;
  icon->Track(Tween::To([target] { return target ? UiPositionUtils::WorldPosition(target.Get()) : Vector3(0.f); },
                        [target](Vector3 p) {
                          if (target) UiPositionUtils::SetWorldPosition(target.Get(), p);
                        },
                        destination, info.SpreadOutDuration)
                  .SetEase(info.SpreadOutCurve)
                  .SetUpdate(true));
}

void CurrencyAnimationController::Push(CurrencyUiObject* icon, const CurrencyAnimationSettings& info) {
  // When SpreadOutDuration exceeds DelayBeforePush the spread is still running here, and it would
  // fight the push over the position.
  icon->StopTweener();
  engine::Transform* t = icon->transform();
  engine::Ref<engine::Transform> target(t);
  // Read once per push: a counter that moves during the flight is not followed, though icons
  // pushed later aim at its new place.
  const Vector3 goal = UiPositionUtils::WorldPosition(targetCurrencyPoint.Get());

  // Separate curves for x and y bend the path; equal ones would give a straight line.
  MoveAxis(target, 0, goal.x, info.PushDuration, info.XTransformCurve);
  MoveAxis(target, 1, goal.y, info.PushDuration, info.YTransformCurve);
  // The rotation is relative: an icon at 30 degrees with PushObjectRotation 180 turns to 210, not
  // to 180.
  icon->Track(Tween::To([target] { return target ? LocalZRotation(target.Get()) : 0.f; },
                        [target](float z) {
                          if (target) SetLocalZRotation(target.Get(), z);
                        },
                        info.PushObjectRotation, info.SpreadOutDuration)
                  .SetRelative()
                  .SetUpdate(true));

  engine::Ref<CurrencyUiObject> iconRef(icon);
  engine::Ref<CurrencyAnimationSettings> infoRef(const_cast<CurrencyAnimationSettings*>(&info));
  // The shrink doubles as the arrival clock, because it lasts as long as the two moves. It reads
  // only the x scale and writes it to all three axes. The link ties the tween to this controller,
  // which the completion callback uses.
  icon->Track(Tween::To([target] { return target ? target->LocalScale().x : 0.f; },
                        [target](float s) {
                          if (target) target->SetLocalScale(Vector3(s));
                        },
                        0.f, info.PushDuration)
                  .SetEase(info.ScaleCurve)
                  .SetUpdate(true)
                  .SetLink(this)
                  .OnComplete([this, iconRef, infoRef] {
                    if (iconRef) OnIconArrived(iconRef.Get(), infoRef.Get());
                  }));
}

void CurrencyAnimationController::OnIconArrived(CurrencyUiObject* icon, const CurrencyAnimationSettings* info) {
  // Without settings there is no swell, but the icon is still destroyed, and the caller's
  // callbacks depend on that.
  if (info) BounceTargetPoint(info);
  icon->DestroyObject();
  // Only the feedback goes through the lock. The icon's removal stays outside it, so a swallowed
  // sound does not hold back the caller.
  MulticallLockerUtils::TryPlay(collideIteractionMulticallInfo, engine::OwnedCallback(this, [this] {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(_collideSound);
    engine::Haptics::Impact(_collideHaptic);
    OnCollideFeedback.Invoke();
  }));
}

void CurrencyAnimationController::BounceTargetPoint(const CurrencyAnimationSettings* info, engine::Transform* point) {
  // A second swell would start from a half-swollen counter, and a curve that returns to its start
  // would leave it enlarged. The one tween is shared, so a swell on another point also blocks this
  // one.
  if (!info || scaleTargetTween.IsActive()) return;
  engine::Transform* t = point ? point : targetCurrencyPoint.Get();
  if (!t) return;
  engine::Ref<engine::Transform> target(t);
  // An absolute scale, not a factor: with 1.2 a counter at scale 1 grows, while one at scale 2
  // would shrink.
  const float s = info->TargetInteractScale;
  scaleTargetTween = Tween::To([target] { return target ? target->LocalScale() : Vector3(1.f); },
                               [target](Vector3 scale) {
                                 if (target) target->SetLocalScale(scale);
                               },
                               Vector3(s, s, s), info->TargetInteractDuration)
                         .SetEase(info->TargetInteractCurve)
                         .SetUpdate(true)
                         .SetLink(this)
                         .OnComplete([this] {
                           scaleTargetTween = {};
                         });
}
