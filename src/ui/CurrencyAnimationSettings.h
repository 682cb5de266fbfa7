#pragma once
// How a flight of currency icons looks: how many, how they burst out around the pickup
// point, how they fly one after another into the counter, and how the counter swells at
// each arrival. Distances are canvas units of the spawn root; times are real seconds.
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "platform/tween/AnimationCurve.h"

class CurrencyUiObject;

class CurrencyAnimationSettings : public engine::ScriptableObject {
  ENGINE_TYPE(CurrencyAnimationSettings)

 public:
  CurrencyAnimationSettings();
  void Reflect(engine::Visitor& v) override;
  // Curves without keys would hold the icons still; they fall back to their defaults.
  void OnLoaded() override;

  engine::Ref<CurrencyUiObject> CurrencyTemplate;
  float DelayBetweenPushObjects = 0.05f;
  int CurrencyObjectsCount = 10;
  engine::Vector3 StartScale{1.f, 1.f, 1.f};
  float SpreadOutRotation = 30.f;
  float SpreadOutRadius = 150.f;
  float SpreadOutDuration = 0.3f;
  engine::AnimationCurve SpreadOutCurve;
  float DelayBeforePush = 0.2f;
  float PushDuration = 0.5f;
  float PushObjectRotation = 180.f;
  engine::AnimationCurve XTransformCurve;
  engine::AnimationCurve YTransformCurve;
  engine::AnimationCurve ScaleCurve;
  float TargetInteractScale = 1.2f;
  float TargetInteractDuration = 0.15f;
  engine::AnimationCurve TargetInteractCurve;
};
