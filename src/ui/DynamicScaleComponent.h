/*
 * Each pointer event starts the move chosen for it, down or up, through one shared tween. The
 * moves are chosen on waking and again on each enable.
 */
#pragma once
// A button that shrinks while pressed and springs back on release, on real time.
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/DynamicComponentBase.h"
#include "ui/DynamicVectorInfo.h"
#include "ui/VectorDynamicsSettings.h"

class DynamicScaleComponent : public DynamicComponentBase {
  ENGINE_TYPE(DynamicScaleComponent)

 public:
  void Reflect(engine::Visitor& v) override;

  void OnPointerDown() override { ScaleTo(_downVectorInfo); }
  void OnPointerUp() override { ScaleTo(_upVectorInfo); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PickInfos();
  void ScaleTo(const DynamicVectorInfo& info);

  engine::Ref<engine::Transform> _targetTransform;
  bool _shouldUseScriptableSettings = false;
  engine::Ref<VectorDynamicsSettings> _scaleScriptableSettings;
  // By default a press takes 0.1 seconds to reach 0.9 of full scale, so a button 200 wide shrinks
  // to 180. The up move keeps the struct's defaults, which return it to scale 1 in the same time.
  DynamicVectorInfo _downScaleLocalSettings{0.1f, {0.9f, 0.9f, 0.9f}, engine::AnimationCurve::Linear(0, 0, 1, 1)};
  DynamicVectorInfo _upScaleLocalSettings;

  engine::Tween _tweener;
  // The moves in use, filled by PickInfos from the shared or the local settings.
  DynamicVectorInfo _upVectorInfo;
  DynamicVectorInfo _downVectorInfo;
};
