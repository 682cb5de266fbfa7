/*
 * Turns presses into scale tweens on the target transform. PickInfos copies the down and up moves
 * from the shared settings or the local ones, and the pointer handlers pass these copies to
 * ScaleTo. Since they are copies, later edits to either source show only after the next enable.
 */
#include "ui/DynamicScaleComponent.h"

#include "platform/scene/ComponentLog.h"

void DynamicScaleComponent::Reflect(engine::Visitor& v) {
  DynamicComponentBase::Reflect(v);
  v("_targetTransform", _targetTransform);
  v("_shouldUseScriptableSettings", _shouldUseScriptableSettings);
  v("_scaleScriptableSettings", _scaleScriptableSettings);
  v("_downScaleLocalSettings", _downScaleLocalSettings);
  v("_upScaleLocalSettings", _upScaleLocalSettings);
}

void DynamicScaleComponent::PickInfos() {
  const VectorDynamicsSettings* shared = _scaleScriptableSettings.Get();
  if (_shouldUseScriptableSettings && !shared)
    engine::ComponentLog::Error(*this, "has no press-scaling settings; its own moves are used");
  // A missing shared asset is logged and the local moves are used, so the button still reacts.
  const bool useShared = _shouldUseScriptableSettings && shared;
  _downVectorInfo = useShared ? shared->DownDynamicVectorInfo : _downScaleLocalSettings;
  _upVectorInfo = useShared ? shared->UpDynamicVectorInfo : _upScaleLocalSettings;
}

void DynamicScaleComponent::Awake() { PickInfos(); }

void DynamicScaleComponent::OnEnable() {
  DynamicComponentBase::OnEnable();
  // Fields set after creation (a template's copy, a test) are taken up here.
  PickInfos();
}

void DynamicScaleComponent::ScaleTo(const DynamicVectorInfo& info) {
  // A release can come before the press move ends, and two live tweens would both write the scale.
  // The new one sets out from the current scale: released at 0.95 on the way to 0.9, the button
  // grows from 0.95.
  _tweener.Kill();
  engine::Transform* target = _targetTransform ? _targetTransform.Get() : transform();
  engine::Ref<engine::Transform> ref(target);
  _tweener = engine::Tween::To([ref] { return ref ? ref->LocalScale() : engine::Vector3(1.f); },
                               [ref](engine::Vector3 s) {
                                 if (ref) ref->SetLocalScale(s);
                               },
                               info.TargetVector, info.Duration)
                 .SetEase(info.Curve)
                 .SetUpdate(true);
}
