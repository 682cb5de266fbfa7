/*
 * Moves the rig towards a pose that is worked out anew each frame from the target, the current
 * setting and the extra offsets. SetNewCameraInfo copies a setting and tweens the target offset
 * and rotation; LateUpdate eases the transform after those moving values, so a switch is smoothed
 * twice. The end of a switch is a separate delayed call, CompleteSwitch, which brings in the
 * setting's normal speeds and runs the caller's callback. Tweens and delayed calls capture this
 * rig, which is why OnDestroy has to stop them.
 */
#include "levels/CameraController.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "core/DelayManager.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentLog.h"
#include "platform/runtime/Time.h"
#include "utils/VectorUtills.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// An authored curve eases the tween; an empty one leaves it linear.
engine::Tween Eased(engine::Tween tween, const engine::AnimationCurve& curve) {
  if (curve.Keys().empty()) return tween.SetEase(engine::Ease::Linear);
  return tween.SetEase(curve);
}

// Normalized linear blend along the shorter arc.
Quaternion LerpRotation(const Quaternion& from, Quaternion to, float t) {
  t = engine::math::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping the sign when the dot product is
  // negative makes the blend take the short way round.
  if (glm::dot(from, to) < 0.f) to = -to;
  Quaternion blended(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                     from.z + (to.z - from.z) * t);
  // A straight blend cuts inside the unit sphere: halfway between two quaternions with a dot
  // product of 0 the length is about 0.71, so it must be scaled back to 1 to be a rotation.
  return glm::normalize(blended);
}

// Uniform in the unit ball, by rejection from the enclosing cube.
Vector3 RandomInsideUnitSphere() {
  // About half of the cube's points (pi/6) lie in the ball, so 64 misses in a row practically
  // never happen; the cap just guarantees an end. Each attempt takes three draws from
  // engine::Random, so a shake advances that sequence by a varying amount.
  for (int attempt = 0; attempt < 64; ++attempt) {
    Vector3 p(engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
  return Vector3(0);
}

Vector3 Backward() { return -engine::math::Forward(); }

}  // namespace

void CameraController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("defaultCameraType", _defaultCameraType);
  v("defaultTarget", _defaultTarget);
  v("defaultLookTarget", _defaultLookTarget);
  v("defaultControlPositionAxis", _defaultControlPositionAxis);
  v("defaultControlRotationAxis", _defaultControlRotationAxis);
  v("cameraInfos", _cameraInfos);
  v("currentCamera", _currentCamera);
  v("lookTargetCorrectionOffset", _lookTargetCorrectionOffset);
  v("defaultShakeInfo", _defaultShakeInfo);
}

void CameraController::Awake() {
  Behaviour::Awake();
  ResetDefault();
  _currentLookTarget = _defaultLookTarget;
  _currentTarget = _defaultTarget;
  _currentControlledPositionAxis = _defaultControlPositionAxis;
  _currentControlledRotationAxis = _defaultControlRotationAxis;
  SetNewCameraInfo(_defaultCameraType);
  // Start from where the rig was placed; the default setting's switch then eases it in.
  _targetRotationOffset = Rotation();
  // TargetPosition adds the target's position back and the extra offsets have just been zeroed, so
  // Refresh arrives at the place the rig already has. The setting must be chosen before this,
  // because its useGlobal decides whether Position and Rotation are read in world or local space.
  _targetPositionOffset = Position() - CurrentTargetPosition();
  Refresh();
}

void CameraController::LateUpdate() {
  // With a follow speed of 5 and a frame of 0.02 s the rig covers a tenth of the remaining
  // distance, so it trails a moving target; a speed of 0 holds it still.
  SetPosition(engine::math::Lerp(Position(), TargetPosition(), FollowDeltaTime() * _currentFollowSpeed));
  SetRotation(engine::math::Slerp(Rotation(), TargetRotation(), LookDeltaTime() * _currentLookSpeed));
  UpdateShake();
}

void CameraController::UpdateShake() {
  if (_currentShakeInfo.Duration > 0.f) {
    const float dt = _currentShakeInfo.IsUnscale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // The jolt is added to the eased position and not taken back afterwards; it is the follow
    // easing of the next frames that pulls the rig home.
    transform()->SetLocalPosition(transform()->LocalPosition() + RandomInsideUnitSphere() * _currentShakeInfo.Amount);
    // Strength and time run out separately: an Amount of 0.5 with a DecreaseFactor of 1 is still
    // after half a second, but with a Duration of 1 the callback waits for the full second.
    _currentShakeInfo.Amount = std::fmax(0.f, _currentShakeInfo.Amount - dt * _currentShakeInfo.DecreaseFactor);
    _currentShakeInfo.Duration -= dt;
  } else if (_isShake) {
    _isShake = false;
    _currentShakeInfo.Duration = -1.f;
    // Moved out and cleared before the call, because the callback may start another shake;
    // clearing afterwards would wipe out the new shake's callback.
    Callback callback = std::move(_shakeCallback);
    _shakeCallback = nullptr;
    if (callback) callback();
  }
}

void CameraController::Dispose() {
  StopSwitch();
  _switchPositionTween.Kill(false);
  _switchRotationTween.Kill(false);
  _sizeTween.Kill(false);
}

void CameraController::OnDestroy() {
  // The tweens and delays hold this rig; none may outlive it.
  Dispose();
  // Dispose leaves the speed tweens and the delayed speed change alone, so they are ended here.
  _followSpeedTween.Kill(false);
  _lookSpeedTween.Kill(false);
  if (DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_speedsRoutine);
  Behaviour::OnDestroy();
}

void CameraController::StopSwitch() {
  // Stopping the delayed CompleteSwitch also drops the switchCallback it holds, so the caller of a
  // switch that is cut short is not called back. The manager may already be gone during teardown,
  // hence the HasInstance test.
  if (_switchRoutine && DelayManager::HasInstance()) DelayManager::Instance()->StopExecuter(_switchRoutine);
  _switchRoutine = {};
}

bool CameraController::HasCameraInfo(const std::string& type) const {
  for (const CameraInfo& info : _cameraInfos)
    if (info.Type == type) return true;
  return false;
}

void CameraController::SetNewCameraInfo(const std::string& type, Callback switchCallback, Callback setupCallback,
                                        bool isForce) {
  const CameraInfo* found = nullptr;
  for (const CameraInfo& info : _cameraInfos)
    if (info.Type == type) {
      found = &info;
      break;
    }
  if (!found) {
    // An empty name passes silently, since Awake hands over the default setting's name even when
    // none was authored.
    if (!type.empty()) engine::ComponentLog::Warning(*this, "no camera setting named '" + type + "'");
    return;
  }

  // Has to be read before the copy below overwrites it; AppliesAfter needs the setting being left.
  _prevCameraType = _currentCameraInfo.Type;
  _currentCameraInfo = *found;
  const CameraInfo& info = _currentCameraInfo;

  // Look targets and extra offsets belong to the setting that set them.
  ResetDefault();

  // The forced path writes offsets and speeds directly, but the transform still eases towards them
  // in LateUpdate; a caller who wants a hard cut also calls Refresh.
  if (isForce) {
    if (setupCallback) setupCallback();
    _currentFollowSpeed = info.FollowSpeed;
    _currentLookSpeed = info.LookSpeed;
    _targetRotationOffset = engine::math::Euler(info.Angle);
    _targetPositionOffset = info.PositionOffset;
    if (switchCallback) switchCallback();
    return;
  }

  StopSwitch();
  // The earlier switch's tweens write the same offsets and speeds as this one and would fight with
  // it if left running.
  _switchPositionTween.Kill(false);
  _switchRotationTween.Kill(false);
  _followSpeedTween.Kill(false);
  _lookSpeedTween.Kill(false);

  float duration = info.switchDuration;
  // A setting can have its own speeds and duration for arriving from certain other settings. Those
  // speeds hold only during the switch; CompleteSwitch then moves on to FollowSpeed and LookSpeed.
  if (info.SwitchSettings.AppliesAfter(_prevCameraType)) {
    _currentFollowSpeed = info.SwitchSettings.SwitchFollowSpeed;
    _currentLookSpeed = info.SwitchSettings.SwitchLookSpeed;
    duration = info.SwitchSettings.SwitchDuration;
  } else {
    _currentFollowSpeed = info.FollowSpeed;
    _currentLookSpeed = info.LookSpeed;
  }

  // Comes after ResetDefault, which would otherwise wipe out a look target or offset set by the
  // callback.
  if (setupCallback) setupCallback();
  if (engine::Camera* camera = _currentCamera.Get()) camera->SetOrthographic(info.IsOrtographic);

  const Vector3 endOffset = CalculatePositionOffset(info.PositionOffset, info.SwitchAxis);
  _switchPositionTween = Eased(engine::Tween::To(
                                   [this] { return _targetPositionOffset; },
                                   [this](Vector3 value) {
                                     _targetPositionOffset = value;
                                   },
                                   endOffset, duration),
                               info.SwitchPositionCurve)
                             .SetUpdate(info.UseUnscaledSwitch)
                             .SetLink(this);

  // The start is read on the tween's first step, like the offset tween's start, so whatever
  // the caller sets right after this call is where the rotation starts from.
  auto startRotation = std::make_shared<std::optional<Quaternion>>();
  const Quaternion endRotation = engine::math::Euler(info.Angle);
  _switchRotationTween = Eased(engine::Tween::Virtual(0.f, 1.f, duration,
                                                      [this, startRotation, endRotation](float t) {
                                                        // The empty optional marks that no step has run yet,
                                                        // and the shared pointer makes copies of this lambda
                                                        // agree on one start. Awake relies on the late read:
                                                        // it sets _targetRotationOffset after the switch has
                                                        // been set up.
                                                        if (!*startRotation) *startRotation = _targetRotationOffset;
                                                        _targetRotationOffset =
                                                            LerpRotation(**startRotation, endRotation, t);
                                                      }),
                               info.SwitchRotationCurve)
                             .SetUpdate(info.UseUnscaledSwitch)
                             .SetLink(this);

  // This delay, not the tweens, decides when the switch is over, so it must be given the same
  // duration as they are.
  _switchRoutine = DelayManager::Instance()->ExecuteInTime(this, duration, [this, switchCallback = std::move(switchCallback)] {
    CompleteSwitch(switchCallback);
  });
}

// The callback is taken by value so that it stays alive if running it starts another switch. For
// the same reason the handle is cleared first: clearing it after the callback would lose the
// handle of that new switch.
void CameraController::CompleteSwitch(Callback switchCallback) {
  _switchRoutine = {};
  const CameraInfo& info = _currentCameraInfo;
  // A smoothing time of 0 sets both speeds in one step through a one-frame delay. Otherwise each
  // is tweened from its present value: from a switch speed of 2 to a FollowSpeed of 6, a linear
  // curve passes 4 halfway.
  if (engine::math::Approximately(info.SmoothSpeedsChangeDurationAfterSwitch, 0.f)) {
    const float follow = info.FollowSpeed;
    const float look = info.LookSpeed;
    _speedsRoutine = DelayManager::Instance()->ExecuteInOneFrame(this, [this, follow, look] {
      _currentFollowSpeed = follow;
      _currentLookSpeed = look;
    });
  } else {
    const float duration = info.SmoothSpeedsChangeDurationAfterSwitch;
    _followSpeedTween = Eased(engine::Tween::To([this] { return _currentFollowSpeed; },
                                                [this](float value) {
                                                  _currentFollowSpeed = value;
                                                },
                                                info.FollowSpeed, duration),
                              info.SmoothSpeedsChangeCurve)
                            .SetLink(this);
    _lookSpeedTween = Eased(engine::Tween::To([this] { return _currentLookSpeed; },
                                              [this](float value) {
                                                _currentLookSpeed = value;
                                              },
                                              info.LookSpeed, duration),
                            info.SmoothSpeedsChangeCurve)
                          .SetLink(this);
  }
  // The caller hears that the switch is over while the speeds may still be on their way to the
  // setting's own values.
  if (switchCallback) switchCallback();
}

void CameraController::Shake() {
  _currentShakeInfo = _defaultShakeInfo;
  _isShake = true;
  // A new shake replaces a running one outright: the old time left is not added, and the old
  // callback is dropped without being run. The overload below does the same.
  _shakeCallback = nullptr;
}

void CameraController::Shake(const CameraShakeInfo& shakeInfo, Callback callback) {
  _currentShakeInfo = shakeInfo;
  _isShake = true;
  _shakeCallback = std::move(callback);
}

void CameraController::SwitchSize(const TweenInfo& info, Callback callback, bool isForce) {
  if (isForce) {
    SetCameraSize(info.Value);
    if (callback) callback();
    return;
  }
  // The next tween reads its start from CameraSize, so a change of mind midway goes on from the
  // size reached so far instead of jumping.
  _sizeTween.Kill(false);
  _sizeTween = Eased(engine::Tween::To([this] { return CameraSize(); },
                                       [this](float value) {
                                         SetCameraSize(value);
                                       },
                                       info.Value, info.Duration),
                     info.Curve)
                   .SetLink(this)
                   .OnComplete(std::move(callback));
}

float CameraController::CameraSize() const {
  engine::Camera* camera = _currentCamera.Get();
  if (!camera) return 0.f;
  // The number means a size for one kind of lens and an angle for the other, so the value given to
  // SwitchSize must suit the projection the camera has at that time.
  return camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
}

void CameraController::SetCameraSize(float value) {
  engine::Camera* camera = _currentCamera.Get();
  if (!camera) {
    engine::ComponentLog::Warning(*this, "no camera to resize");
    return;
  }
  if (camera->Orthographic()) camera->SetOrthographicSize(value);
  else camera->SetFieldOfView(value);
}

void CameraController::Refresh() {
  // Position goes first, here and in LateUpdate, because LookDirection measures from the
  // transform; the other order would aim from the old place.
  SetPosition(TargetPosition());
  SetRotation(TargetRotation());
}

void CameraController::ResetDefault() {
  _currentLookTarget = nullptr;
  // Goes through the setter so that the distance and the vector derived from it are zeroed
  // together.
  SetAdditionalPositionOffset(0.f);
  _additionalPositionOffsetVector = Vector3(0);
  _useLookForward = false;
  _useTargetForwardForPosition = false;
  _currentControlledPositionAxis = _defaultControlPositionAxis;
}

void CameraController::SetCurrentTarget(engine::Transform* target) {
  _currentTarget = target;
  // With the rig at z 2 and the new target at z 12 the offset becomes -10, which TargetPosition
  // adds to 12 to give 2 again, as long as no extra offset or target-forward placement is in use.
  _targetPositionOffset = transform()->Position() - CurrentTargetPosition();
}

void CameraController::SetAdditionalPositionOffset(float value) {
  _additionalOffset = value;
  // The direction is fixed at the time of the call: a value of 3 with the view along +z gives (0,
  // 0, -3), and this stays so when the camera turns later, until the offset is set again.
  _additionalForwardOffsetVector = -value * ViewTransform()->Forward();
}

void CameraController::SetUseTargetForwardForPosition(bool value) {
  _useTargetForwardForPosition = value;
  if (value) _targetPositionOffset = CalculatePositionOffset(_targetPositionOffset, _currentCameraInfo.SwitchAxis);
}

engine::Transform* CameraController::ViewTransform() const {
  engine::Camera* camera = _currentCamera.Get();
  // The camera may sit on another object than the rig and face another way, so its own transform
  // counts; the rig's stands in when there is no camera.
  return camera ? camera->transform() : transform();
}

Vector3 CameraController::CalculatePositionOffset(const Vector3& offset) const {
  engine::Transform* target = _currentTarget.Get();
  if (_useTargetForwardForPosition && target) {
    const Vector3 backward = -target->Forward();
    // The full length of the offset, height included, becomes the distance behind the target, and
    // the height is then added. An offset of (0, 3, -4) behind a target facing +z gives (0, 3,
    // -5). The extra offset vector plays no part in this branch.
    return backward * (glm::length(offset) + glm::length(_additionalForwardOffsetVector)) + Vector3(0, offset.y, 0);
  }
  return offset + _additionalForwardOffsetVector + _additionalPositionOffsetVector;
}

Vector3 CameraController::CalculatePositionOffset(const Vector3& offset, VectorAxis axis) const {
  return VectorUtills::CorrectAxis(CalculatePositionOffset(offset), axis);
}

Vector3 CameraController::Position() const {
  // SetPosition tests the same flag, and the two must agree: otherwise LateUpdate would ease a
  // local position and write it back as a world one.
  return _currentCameraInfo.useGlobal ? transform()->Position() : transform()->LocalPosition();
}

Quaternion CameraController::Rotation() const {
  return _currentCameraInfo.useGlobal ? transform()->Rotation() : transform()->LocalRotation();
}

void CameraController::SetPosition(const Vector3& position) {
  if (_currentCameraInfo.useGlobal) transform()->SetPosition(position);
  else transform()->SetLocalPosition(position);
}

void CameraController::SetRotation(const Quaternion& rotation) {
  if (_currentCameraInfo.useGlobal) transform()->SetRotation(rotation);
  else transform()->SetLocalRotation(rotation);
}

Vector3 CameraController::CurrentTargetPosition() const {
  engine::Transform* target = _currentTarget.Get();
  // Without a target the offsets count from the origin, so the rig still has a definite pose.
  return target ? target->Position() : Vector3(0);
}

Vector3 CameraController::TargetPosition() const {
  return CurrentTargetPosition() + CalculatePositionOffset(_targetPositionOffset);
}

Quaternion CameraController::TargetRotationOffset() const {
  // Degrees are added axis by axis and turned back into a rotation, which is not the same as
  // multiplying two quaternions once more than one axis is involved.
  return engine::math::Euler(engine::math::EulerAngles(_targetRotationOffset) + _additionalRotationOffset);
}

Quaternion CameraController::TargetRotation() const {
  if (!_currentLookTarget) return TargetRotationOffset();
  return engine::math::Euler(TargetLookRotation());
}

Vector3 CameraController::TargetLookRotation() const {
  engine::Transform* lookTarget = _currentLookTarget.Get();
  if (!lookTarget) return engine::math::EulerAngles(TargetRotationOffset());
  // Look-forward takes over the look target's own facing and leaves the setting's angle out. The
  // other branch aims at the target and adds that angle on top, as a deviation from looking
  // straight at it.
  if (_useLookForward)
    return VectorUtills::CorrectAxis(lookTarget->EulerAngles(), _currentControlledRotationAxis) +
           _additionalRotationOffset;
  const Vector3 look = engine::math::EulerAngles(engine::math::LookRotation(LookDirection()));
  return VectorUtills::CorrectAxis(look, _currentControlledRotationAxis) +
         engine::math::EulerAngles(TargetRotationOffset());
}

Vector3 CameraController::LookDirection() const {
  engine::Transform* lookTarget = _currentLookTarget.Get();
  if (!lookTarget) return transform()->Forward();
  Vector3 direction = lookTarget->Position() - transform()->Position();
  // A rig standing on its look target has no direction to look along, and a rotation cannot be
  // built from a zero vector, so a small push backwards supplies one.
  if (VectorUtills::IsEquals(direction, Vector3(0), 0.01f)) direction += _lookTargetCorrectionOffset * Backward();
  return direction;
}

float CameraController::FollowDeltaTime() const {
  // Unscaled time lets the rig keep its pace while game time is slowed. Following and looking have
  // separate flags, so one can slow down without the other.
  return _currentCameraInfo.IsUnscaleFollowTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float CameraController::LookDeltaTime() const {
  return _currentCameraInfo.IsUnscaleLookTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}
