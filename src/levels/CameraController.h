#pragma once
// The level's camera rig. Every frame, after all other updates, the rig eases towards the
// pose of the current camera setting around its target (an exponential approach, so every
// move is smooth). Switching to another named setting tweens the offset and rotation over
// the setting's switch duration. The rig also backs away as the crowd grows, shakes, tweens
// the lens (field of view or orthographic size) and can look at a separate look target.
#include <functional>
#include <string>
#include <vector>

#include "characters/TweenInfo.h"
#include "core/IFullInititable.h"
#include "levels/CameraInfo.h"
#include "levels/CameraShakeInfo.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "utils/VectorAxis.h"

namespace engine {
class Camera;
}

class CameraController : public engine::Behaviour, public IFullInititable {
  ENGINE_TYPE(CameraController)

 public:
  using Callback = std::function<void()>;

  void Reflect(engine::Visitor& v) override;

  // Nothing to set up: the rig prepares itself when it is created.
  void Initialize() override {}
  void Dispose() override;

  // Makes the first setting named `type` current. Unknown names change nothing and run no
  // callback. setupCallback runs before the new offsets are computed (callers place targets
  // there); switchCallback runs when the switch is over. isForce jumps the offsets at once.
  void SetNewCameraInfo(const std::string& type, Callback switchCallback = {}, Callback setupCallback = {},
                        bool isForce = false);
  // A setting of that name exists (a switch to it will call back).
  bool HasCameraInfo(const std::string& type) const;

  // Shakes with the rig's default shake.
  void Shake();
  void Shake(const CameraShakeInfo& shakeInfo, Callback callback = {});

  // Tweens CameraSize to info.Value over info.Duration (or sets it at once when forced).
  void SwitchSize(const TweenInfo& info, Callback callback = {}, bool isForce = false);

  // Jumps straight to the target pose.
  void Refresh();
  // No look target, no extra offsets, no look-forward, no target-forward placement.
  void ResetDefault();

  engine::Camera* CurrentCamera() const { return _currentCamera.Get(); }
  const CameraInfo& CurrentCameraInfo() const { return _currentCameraInfo; }
  const std::string& PrevCameraType() const { return _prevCameraType; }

  engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }
  // Keeps the camera where it is: the offset is re-based on the new target.
  void SetCurrentTarget(engine::Transform* target);
  engine::Transform* CurrentLookTarget() const { return _currentLookTarget.Get(); }
  void SetCurrentLookTarget(engine::Transform* lookTarget) { _currentLookTarget = lookTarget; }
  bool UseLookForward() const { return _useLookForward; }
  void SetUseLookForward(bool value) { _useLookForward = value; }
  // Euler degrees added to the setting's angle.
  const engine::Vector3& AdditionalRotationOffset() const { return _additionalRotationOffset; }
  void SetAdditionalRotationOffset(const engine::Vector3& value) { _additionalRotationOffset = value; }
  // Distance the camera backs away along its current view direction.
  float AdditionalPositionOffset() const { return _additionalOffset; }
  void SetAdditionalPositionOffset(float value);
  const engine::Vector3& AdditionalPositionOffsetVector() const { return _additionalPositionOffsetVector; }
  void SetAdditionalPositionOffsetVector(const engine::Vector3& value) { _additionalPositionOffsetVector = value; }
  bool UseTargetForwardForPosition() const { return _useTargetForwardForPosition; }
  void SetUseTargetForwardForPosition(bool value);
  VectorAxis CurrentControlledPositionAxis() const { return _currentControlledPositionAxis; }
  void SetCurrentControlledPositionAxis(VectorAxis axis) { _currentControlledPositionAxis = axis; }
  VectorAxis CurrentControlledRotationAxis() const { return _currentControlledRotationAxis; }
  void SetCurrentControlledRotationAxis(VectorAxis axis) { _currentControlledRotationAxis = axis; }

  // Orthographic size for an orthographic camera, else the vertical field of view; 0 and
  // ignored without a camera.
  float CameraSize() const;
  void SetCameraSize(float value);

  // The rig's pose, world or local to its parent per the current setting's useGlobal.
  engine::Vector3 Position() const;
  engine::Quaternion Rotation() const;
  engine::Vector3 CurrentTargetPosition() const;
  engine::Vector3 TargetPosition() const;
  engine::Quaternion TargetRotation() const;
  // Euler degrees.
  engine::Vector3 TargetLookRotation() const;
  engine::Quaternion TargetRotationOffset() const;
  engine::Vector3 LookDirection() const;
  float FollowDeltaTime() const;
  float LookDeltaTime() const;

  // Run-time state, readable for the level and for checks.
  const engine::Vector3& TargetPositionOffset() const { return _targetPositionOffset; }
  float CurrentFollowSpeed() const { return _currentFollowSpeed; }
  float CurrentLookSpeed() const { return _currentLookSpeed; }
  bool IsShake() const { return _isShake; }
  const CameraShakeInfo& CurrentShakeInfo() const { return _currentShakeInfo; }
  // True from a non-forced switch until its completion fires.
  bool IsSwitching() const { return _switchRoutine.IsRunning(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 CalculatePositionOffset(const engine::Vector3& offset) const;
  engine::Vector3 CalculatePositionOffset(const engine::Vector3& offset, VectorAxis axis) const;
  void SetPosition(const engine::Vector3& position);
  void SetRotation(const engine::Quaternion& rotation);
  void UpdateShake();
  void CompleteSwitch(Callback switchCallback);
  void StopSwitch();
  engine::Transform* ViewTransform() const;

  // Authored.
  std::string _defaultCameraType;
  engine::Ref<engine::Transform> _defaultTarget;
  engine::Ref<engine::Transform> _defaultLookTarget;
  VectorAxis _defaultControlPositionAxis = VectorAxis::All;
  VectorAxis _defaultControlRotationAxis = VectorAxis::All;
  std::vector<CameraInfo> _cameraInfos;
  engine::Ref<engine::Camera> _currentCamera;
  float _lookTargetCorrectionOffset = 0.001f;
  CameraShakeInfo _defaultShakeInfo = CameraShakeInfo::Default();

  // Run time.
  CameraInfo _currentCameraInfo;
  std::string _prevCameraType;
  engine::Ref<engine::Transform> _currentTarget;
  engine::Ref<engine::Transform> _currentLookTarget;
  engine::Quaternion _targetRotationOffset{1, 0, 0, 0};
  engine::Vector3 _targetPositionOffset{0, 0, 0};
  float _currentFollowSpeed = 0.f;
  float _currentLookSpeed = 0.f;
  float _additionalOffset = 0.f;
  engine::Vector3 _additionalForwardOffsetVector{0, 0, 0};
  engine::Vector3 _additionalPositionOffsetVector{0, 0, 0};
  engine::Vector3 _additionalRotationOffset{0, 0, 0};
  bool _useTargetForwardForPosition = false;
  bool _useLookForward = false;
  VectorAxis _currentControlledPositionAxis = VectorAxis::All;
  VectorAxis _currentControlledRotationAxis = VectorAxis::All;
  CameraShakeInfo _currentShakeInfo{-1.f, 0.f, 0.f, false};
  bool _isShake = false;
  Callback _shakeCallback;
  engine::RoutineHandle _switchRoutine;
  engine::RoutineHandle _speedsRoutine;
  engine::Tween _switchPositionTween;
  engine::Tween _switchRotationTween;
  engine::Tween _followSpeedTween;
  engine::Tween _lookSpeedTween;
  engine::Tween _sizeTween;
};
