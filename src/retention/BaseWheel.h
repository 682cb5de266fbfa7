/*
 * Builds a ring of slices from a template and turns the whole ring until the chosen slice stands
 * where slice 0 stood at rotation 0. Initialize must run first, since it creates the slices and
 * sets the angles that StartSpin relies on. StartSpin picks a target and starts the Spin routine,
 * which moves the wheel once per frame, lands exactly on the target, stores it as the current
 * slice and reports it through OnStoppedOnIndex.
 */
#pragma once
// A prize wheel: lays its slices out in a circle, spins with a decelerating speed to a
// random or given slice, and reports the slice it stopped on. Speeds are per frame, so a
// spin takes a number of frames, not of seconds. With the lose-streak rule on, a big prize
// comes up only after a minimum number of spins without one (counted in the preferences).
//
// T is the slice component, TU the configuration, TC the slice description.
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/runtime/DeviceClock.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/storage/PrefsStore.h"
#include "utils/TemplateCopies.h"

namespace MonetizationFramework::WheelOfFortune {

template <class T, class TU, class TC>
class BaseWheel : public engine::Behaviour {
 public:
  static constexpr float MAX_SINGLE_SLICE_ANGLE = 180.f;
  static constexpr float FULL_ROTATION = 360.f;
  static constexpr const char* LOSE_STREAK_COUNTER = "LoseStreakCounter";
  // Slowest turn per frame, so a spin always arrives.
  static constexpr float MinimumSpeed = 0.1f;

  void Reflect(engine::Visitor& v) override {
    Behaviour::Reflect(v);
    v("sliceTemplate", sliceTemplate);
    v("wheelConfiguration", wheelConfiguration);
  }

  void Initialize(int startIndex = -1) {
    TU* config = wheelConfiguration.Get();
    // Seeded before the random start slice is drawn below; the mask keeps the low 32 bits of the
    // clock count.
    _random.seed(static_cast<std::mt19937::result_type>(
        engine::DeviceClock::Now().time_since_epoch().count() & 0xffffffffu));
    // Dropping the old slices first lets the wheel be built again, and leaves it empty when the
    // configuration is unusable, in which case StartSpin does nothing.
    TemplateCopies::Drop(WheelSlices);
    if (!config || config->slicesCount < 1) {
      engine::ComponentLog::Error(*this, "has no configuration with slices: the wheel is empty");
      return;
    }
    SliceAngle = FULL_ROTATION / static_cast<float>(config->slicesCount);
    // For 8 slices, SliceAngle is 45 and StartAngle is (180 - 45) / 2 = 67.5. Slice 0 then sits at
    // 67.5 and slice 1 at 22.5, so turning the wheel by 45 brings slice 1 to 67.5.
    StartAngle = (MAX_SINGLE_SLICE_ANGLE - SliceAngle) * 0.5f;
    // A start index past the end wraps, so 10 of 8 slices means slice 2; a negative one asks for a
    // random slice.
    CurrentSliceIndex = startIndex >= 0 ? startIndex % config->slicesCount : GetRandomSliceIndex();
    if (static_cast<int>(config->sliceConfigurations.size()) < config->slicesCount)
      engine::ComponentLog::Error(*this, "describes " + std::to_string(config->sliceConfigurations.size()) + " of " +
                                             std::to_string(config->slicesCount) + " slices; the rest are plain");
    T* prototype = sliceTemplate.Get();
    for (int i = 0; i < config->slicesCount && prototype; ++i) {
      T* slice = TemplateCopies::Make(prototype, transform());
      if (!slice) continue;
      slice->transform()->SetLocalPosition({0.f, 0.f, 0.f});
      slice->transform()->SetLocalEulerAngles({0.f, 0.f, StartAngle - SliceAngle * static_cast<float>(i)});
      const TC description = i < static_cast<int>(config->sliceConfigurations.size()) ? config->sliceConfigurations[i] : TC{};
      slice->Initialize(description, i);
      WheelSlices.emplace_back(slice);
    }
    SetRotation(SliceAngle * static_cast<float>(CurrentSliceIndex));
  }

  // Ignored while a spin runs.
  void StartSpin(int spinToIndex = -1) {
    if (IsSpinning() || !wheelConfiguration || WheelSlices.empty()) return;
    // A given index wraps and bypasses the lose-streak rule along with its counter. A drawn one
    // updates the counter here, before the wheel has moved.
    const int target = spinToIndex >= 0 ? spinToIndex % static_cast<int>(WheelSlices.size()) : GetRandomStopIndex();
    _spin = StartCoroutine(Spin(target));
  }
  bool IsSpinning() const { return _spin.IsRunning(); }

  int GetRandomSliceIndex() {
    const int count = wheelConfiguration ? wheelConfiguration->slicesCount : 0;
    return count > 1 ? std::uniform_int_distribution<int>(0, count - 1)(_random) : 0;
  }

  float GetAdditionalRotation(int targetIndex) const {
    const int count = static_cast<int>(WheelSlices.size());
    if (count == 0) return 0.f;
    // Counts the steps forward from the current slice. The remainder of a negative number is
    // negative or zero, so count is added before the second remainder: from 6 to 1 of 8 is -5,
    // then 3, which gives 135 degrees.
    const int steps = ((targetIndex - CurrentSliceIndex) % count + count) % count;
    return SliceAngle * static_cast<float>(steps);
  }

  // The lose-streak rule over a uniform draw.
  int GetRandomStopIndex() {
    int index = GetRandomSliceIndex();
    TU* config = wheelConfiguration.Get();
    if (!config || !config->useMinLoseStreakForExceptional) return index;
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // A missing counter reads as a finished streak, so the very first draw may be a big prize.
    // After one, the counter is 0, and with a minimum of 3 the next three draws are plain before a
    // big prize can come up again.
    const int counter = prefs.GetInt(LOSE_STREAK_COUNTER, config->minLoseStreak);
    if (counter < config->minLoseStreak) {
      // Redrawing among big prizes alone would never end, so the first draw stands and the counter
      // keeps its value.
      if (!HasPlainSlice()) {
        engine::ComponentLog::Error(*this, "has only big prizes: the lose streak cannot be kept");
        return index;
      }
      while (IsExceptional(index)) index = GetRandomSliceIndex();
      prefs.SetInt(LOSE_STREAK_COUNTER, counter + 1);
    } else if (IsExceptional(index)) {
      prefs.SetInt(LOSE_STREAK_COUNTER, 0);
    }
    return index;
  }

  // The wheel's turn about its Z axis, in degrees.
  float Rotation() const { return _rotation; }

  float StartAngle = 0.f;
  float SliceAngle = 0.f;
  int CurrentSliceIndex = 0;
  std::vector<engine::Ref<T>> WheelSlices;

 protected:
  virtual void OnStoppedOnIndex(int index) = 0;
  TU* Configuration() const { return wheelConfiguration.Get(); }

  engine::Ref<T> sliceTemplate;
  engine::Ref<TU> wheelConfiguration;

 private:
  // A slice without a description counts as plain, matching the default description it is built
  // with.
  bool IsExceptional(int index) const {
    TU* config = wheelConfiguration.Get();
    return config && index >= 0 && index < static_cast<int>(config->sliceConfigurations.size()) &&
           config->sliceConfigurations[index].exceptionalReward;
  }
  bool HasPlainSlice() const {
    for (int i = 0; i < static_cast<int>(WheelSlices.size()); ++i)
      if (!IsExceptional(i)) return true;
    return false;
  }
  void SetRotation(float degrees) {
    _rotation = degrees;
    transform()->SetLocalEulerAngles({0.f, 0.f, degrees});
  }

  engine::Routine Spin(int target) {
    TU* config = wheelConfiguration.Get();
    const float start = config ? config->rotationStartSpeed : MinimumSpeed;
    // Whole turns come first, then the way to the target: 3 turns and 135 degrees make 1215. With
    // no turns and the current slice as target the total is 0, and the stop is reported without
    // any movement.
    const float total = (config ? config->timesToRotate : 0.f) * FULL_ROTATION + GetAdditionalRotation(target);
    float progress = 0.f;
    float speed = start;
    while (progress < total) {
      progress += speed;
      // The last step sets the target's angle outright, so neither overshoot nor rounding leaves
      // the wheel between slices.
      if (progress < total) SetRotation(std::fmod(_rotation + speed, FULL_ROTATION));
      else SetRotation(SliceAngle * static_cast<float>(target));
      const float eased = config ? config->curve.Evaluate(progress / total) : 1.f;
      // With a start speed of 10 and a linear curve the wheel moves 5 degrees per frame halfway
      // through. The floor matters near the end, where the curve would bring the speed to 0.
      speed = std::max(MinimumSpeed, start * (1.f - eased));
      if (progress < total) co_await engine::NextFrame{};
    }
    // Stored before the report, so OnStoppedOnIndex already sees the new current slice.
    CurrentSliceIndex = target;
    OnStoppedOnIndex(target);
  }

  std::mt19937 _random;
  engine::RoutineHandle _spin;
  float _rotation = 0.f;
};

}  // namespace MonetizationFramework::WheelOfFortune
