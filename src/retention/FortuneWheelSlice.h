#pragma once
// A slice of the menu's wheel: a coloured badge with the prize, carried round the wheel's
// centre as the wheel turns (interface rectangles do not rotate, so the badge moves on the
// circle instead).
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/BaseWheelSlice.h"
#include "retention/FortuneWheelSliceConfiguration.h"
#include "retention/RewardUIElement.h"

class FortuneWheelSlice : public MonetizationFramework::WheelOfFortune::BaseWheelSlice<FortuneWheelSliceConfiguration> {
  ENGINE_TYPE(FortuneWheelSlice)

 public:
  void Reflect(engine::Visitor& v) override;

  void Initialize(const FortuneWheelSliceConfiguration& config, int wheelIndex) override;
  // Puts the badge where the slice's middle is at the wheel's current turn.
  void Place();

  int WheelIndex() const { return _wheelIndex; }
  const FortuneWheelSliceConfiguration& Config() const { return _config; }
  // The badge's direction from the wheel's centre, in degrees.
  float Angle() const;

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::Image> _background;
  engine::Ref<RewardUIElement> _rewardElement;
  // Canvas units from the centre to the badge.
  float _radius = 300.f;
  // The highlight of a big prize.
  engine::Ref<engine::GameObject> _exceptionalMark;

  FortuneWheelSliceConfiguration _config;
  int _wheelIndex = 0;
  float _sliceAngle = 45.f;
};
