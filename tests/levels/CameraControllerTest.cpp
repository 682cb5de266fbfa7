/*
 * Tests the camera rig by running frames and comparing its pose with values worked out by hand.
 * The fixture creates a target, and MakeRig builds a rig from JSON fields. SetNewCameraInfo then
 * picks a setting by its type, which supplies an offset from the target, an angle and two speeds.
 * A normal switch tweens the offset over time, while a forced one applies it at once; in both
 * cases the camera itself still moves towards the resulting pose frame by frame. Tests that check
 * positions set the target first, because offsets are relative to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "../GameTestFixture.h"
#include "characters/TweenInfo.h"
#include "levels/CameraController.h"
#include "levels/CameraTypes.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

using engine::Json;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The frame length the expected values are built on. It has to match what RunFrame advances, or
// the per-frame predictions below drift.
constexpr float Dt = 1.f / 60.f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << engine::math::ToString(actual);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << engine::math::ToString(actual);
  EXPECT_NEAR(actual.z, expected.z, tolerance) << engine::math::ToString(actual);
}

float AngleBetween(const Quaternion& a, const Quaternion& b) { return engine::math::Angle(a, b); }

// The keys must match the controller's field names exactly. Note that switchDuration starts with a
// small letter here, while SwitchDuration inside SwitchSettings does not.
Json Setting(const std::string& type, Vector3 offset, Vector3 angle, float follow, float look, float duration) {
  return Json{{"Type", type},
              {"PositionOffset", {offset.x, offset.y, offset.z}},
              {"Angle", {angle.x, angle.y, angle.z}},
              {"FollowSpeed", follow},
              {"LookSpeed", look},
              {"switchDuration", duration}};
}

}  // namespace

class CameraControllerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // Shakes draw random offsets. A fixed seed makes every run see the same ones, which the lower
    // bound in the shake test relies on.
    engine::Random::InitState(1234u);
    _target = engine::GameObject::Create("Target")->transform();
    // Far from the origin, where most rigs start, so the camera has a long way to travel and the
    // approach can be measured over many frames.
    _target->SetPosition({0, 0, 100});
  }

  // The rig is authored while inactive, as a level template would be, then switched on.
  CameraController* MakeRig(Json fields, Vector3 position = {0, 0, 0}) {
    // A fresh name per rig so references never reach an earlier one.
    const std::string name = "Rig" + std::to_string(++_rigs);
    engine::GameObject* rig = engine::GameObject::Create(name);
    // Switched off before the components are added, so that the controller does not start with
    // empty fields.
    rig->SetActive(false);
    rig->transform()->SetPosition(position);
    _camera = rig->AddComponent<engine::Camera>();
    auto* controller = rig->AddComponent<CameraController>();
    // The reference goes by object name and points back at the rig itself, which carries the
    // Camera component.
    fields["currentCamera"] = name;
    EXPECT_TRUE(ApplyFields(controller, fields).empty());
    // Last step on purpose: start-up reads the default setting and target, so the fields must be
    // in place by now.
    rig->SetActive(true);
    return controller;
  }

  // Crowd: behind and above the target; Boxing: a side view with a quick cut from Crowd.
  Json TwoSettings() {
    Json crowd = Setting(CameraTypes::Crowd, {0, 5, -10}, {20, 0, 0}, 5, 4, 1);
    Json boxing = Setting(CameraTypes::BoxingFight, {8, 3, 0}, {10, -90, 0}, 8, 9, 2);
    // Applies when the switch comes from Crowd: half a second at speeds 1 and 2 replaces the
    // setting's own 2 seconds at 8 and 9.
    boxing["SwitchSettings"] = {{"PrevCameraTypes", {CameraTypes::Crowd}},
                                {"SwitchDuration", 0.5},
                                {"SwitchFollowSpeed", 1},
                                {"SwitchLookSpeed", 2}};
    boxing["SmoothSpeedsChangeDurationAfterSwitch"] = 0.5;
    Json menu = Setting(CameraTypes::Menu, {0, 2, -4}, {0, 0, 0}, 3, 3, 0.25);
    return Json{{"cameraInfos", {crowd, boxing, menu}}};
  }

  engine::Transform* _target = nullptr;
  // Points at the camera of the rig made last; each MakeRig call overwrites it.
  engine::Camera* _camera = nullptr;
  int _rigs = 0;
};

// ---- Following ---------------------------------------------------------------------------

struct FollowCase {
  const char* name;
  bool unscaledFollow;
  float timeScale;
  float expectedDelta;  // time the approach uses per frame
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class CameraFollowTest : public CameraControllerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, PositionApproachesTheTargetPoseExponentially) {
  const FollowCase& c = GetParam();
  Json fields = TwoSettings();
  fields["cameraInfos"][0]["IsUnscaleFollowTime"] = c.unscaledFollow;
  CameraController* camera = MakeRig(fields);
  camera->SetCurrentTarget(_target);
  // Forced, so the offset is final at once and the goal stays fixed for the whole test. The camera
  // itself has not moved yet.
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  engine::Time::SetTimeScale(c.timeScale);

  const Vector3 goal = _target->Position() + Vector3(0, 5, -10);
  ExpectNear(camera->TargetPosition(), goal);
  Vector3 expected = camera->transform()->Position();
  for (int frame = 0; frame < 20; ++frame) {
    RunFrame();
    // Each frame closes the fraction delta * 5 of the remaining gap. In real time that is 1/12, so
    // after 20 frames about 17.5% of the 90 units is left, roughly 16. With a frozen scale the
    // fraction is 0 and the camera stays put.
    expected = expected + (goal - expected) * (c.expectedDelta * 5.f);
    ExpectNear(camera->transform()->Position(), expected, 1e-2f);
  }
  // Still on the way, never past the goal.
  EXPECT_GT(engine::math::Distance(camera->transform()->Position(), goal), 1.f);
  EXPECT_LT(camera->transform()->Position().z, goal.z);
}

// The first two cases share a time scale of 0.5, so they differ only in whether the follow step
// respects it.
INSTANTIATE_TEST_SUITE_P(TimeBases, CameraFollowTest,
                         ::testing::Values(FollowCase{"RealTime", true, 0.5f, Dt},
                                           FollowCase{"ScaledTime", false, 0.5f, Dt * 0.5f},
                                           FollowCase{"ScaledTimeFrozen", false, 0.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, RotationTurnsTowardsTheSettingAngleAndArrives) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  const Quaternion goal = engine::math::Euler(20, 0, 0);
  float previous = AngleBetween(camera->transform()->Rotation(), goal);
  EXPECT_NEAR(previous, 20.f, 1e-2f);
  // At look speed 4 this frame closes 4/60 of the gap, taking 20 degrees to about 18.67.
  RunFrame();
  // One step of the approach at look speed 4.
  EXPECT_NEAR(AngleBetween(camera->transform()->Rotation(), goal), 20.f * (1.f - 4.f * Dt), 0.05f);
  RunSeconds(3);
  EXPECT_LT(AngleBetween(camera->transform()->Rotation(), goal), 0.1f);
  ExpectNear(camera->transform()->Position(), _target->Position() + Vector3(0, 5, -10), 0.01f);
}

TEST_F(CameraControllerTest, NewTargetKeepsTheCameraInPlace) {
  CameraController* camera = MakeRig(TwoSettings(), {3, 4, 5});
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  // Leaves the camera partway to its goal, so a kept offset would be visible as further movement
  // after the target changes.
  RunFrames(10);
  engine::Transform* other = engine::GameObject::Create("Other")->transform();
  other->SetPosition({-40, 2, 7});
  const Vector3 before = camera->transform()->Position();
  camera->SetCurrentTarget(other);
  // The offset is recomputed from the camera's present position, which makes that position the new
  // goal. Keeping the old offset would send the camera across to the other target.
  ExpectNear(camera->TargetPosition(), before);
  ExpectNear(camera->TargetPositionOffset(), before - other->Position());
  RunFrame();
  ExpectNear(camera->transform()->Position(), before);
}

TEST_F(CameraControllerTest, CrowdSizeBacksTheCameraAwayAlongItsView) {
  // Several headings tell a shift along the camera's own view from one along a world axis.
  for (float yaw : {0.f, 90.f, -135.f}) {
    SCOPED_TRACE(yaw);
    CameraController* camera = MakeRig(TwoSettings());
    camera->transform()->SetRotation(engine::math::Euler(15, yaw, 0));
    camera->SetCurrentTarget(_target);
    const Vector3 empty = camera->TargetPosition();
    const float cameraOffsetPerCharacter = 0.5f;
    // 0.5 per character times 20 characters gives a shift of 10 units against the view direction.
    camera->SetAdditionalPositionOffset(cameraOffsetPerCharacter * 20);
    const Vector3 shift = camera->TargetPosition() - empty;
    EXPECT_NEAR(engine::math::Magnitude(shift), 10.f, 1e-3f);
    ExpectNear(shift, -10.f * camera->transform()->Forward());
    engine::Object::Destroy(camera->gameObject());
  }
}

TEST_F(CameraControllerTest, TargetForwardPlacementPutsTheCameraBehindTheTarget) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  _target->SetRotation(engine::math::Euler(0, 90, 0));  // facing +X
  camera->SetUseTargetForwardForPosition(true);
  // The Crowd offset (0, 5, -10) has length sqrt(25 + 100), about 11.18. That whole length goes
  // behind the target while the height 5 is kept, giving (-11.18, 5, 0). Applying the placement
  // again uses the length of that vector, sqrt(150), so the final distance behind is about 12.25.
  const float length = std::sqrt(125.f);
  ExpectNear(camera->TargetPositionOffset(), Vector3(-length, 5, 0));
  // The placement is applied again on top of the stored offset.
  ExpectNear(camera->TargetPosition() - _target->Position(),
             Vector3(-engine::math::Magnitude(Vector3(-length, 5, 0)), 5, 0));
  // A switch resets it.
  camera->SetNewCameraInfo(CameraTypes::Menu);
  EXPECT_FALSE(camera->UseTargetForwardForPosition());
}

TEST_F(CameraControllerTest, LookTargetTurnsTheCameraTowardsIt) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Menu, {}, {}, true);
  engine::Transform* look = engine::GameObject::Create("Look")->transform();
  // Same height and straight along X, so the expected view direction is exactly +X with no pitch.
  look->SetPosition(camera->transform()->Position() + Vector3(10, 0, 0));
  camera->SetCurrentLookTarget(look);
  ExpectNear(camera->TargetRotation() * engine::math::Forward(), Vector3(1, 0, 0));

  // Only the controlled axes of the look are kept: without Y the camera does not turn.
  camera->SetCurrentControlledRotationAxis(VectorAxis::X | VectorAxis::Z);
  // The turn towards the look target is purely about Y, so dropping that axis leaves the setting's
  // own forward direction.
  ExpectNear(camera->TargetRotation() * engine::math::Forward(), Vector3(0, 0, 1));

  // Look-forward copies the look target's own rotation.
  camera->SetCurrentControlledRotationAxis(VectorAxis::All);
  look->SetRotation(engine::math::Euler(0, 180, 0));
  camera->SetUseLookForward(true);
  // The look target still lies towards +X, so a result of -Z can only come from its rotation.
  ExpectNear(camera->TargetRotation() * engine::math::Forward(), Vector3(0, 0, -1));
}

TEST_F(CameraControllerTest, LookDirectionNeverVanishes) {
  CameraController* camera = MakeRig(TwoSettings());
  engine::Transform* look = engine::GameObject::Create("Look")->transform();
  look->SetPosition(camera->transform()->Position() + Vector3(0.005f, 0, 0));
  camera->SetCurrentLookTarget(look);
  // A nearly vanishing direction gets -0.001 in z, so it keeps a usable heading even when both
  // positions coincide. Half a unit away, below, it is returned unchanged.
  ExpectNear(camera->LookDirection(), Vector3(0.005f, 0, -0.001f), 1e-6f);
  look->SetPosition(camera->transform()->Position() + Vector3(0, 0.5f, 0));
  ExpectNear(camera->LookDirection(), Vector3(0, 0.5f, 0), 1e-6f);
}

// ---- Switching settings ------------------------------------------------------------------

struct SwitchCase {
  const char* name;
  const char* from;
  float duration;
  float followDuringSwitch;
  float lookDuringSwitch;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class CameraSwitchTest : public CameraControllerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CameraSwitchTest, SwitchTweensTheOffsetThenEasesToTheSettingSpeeds) {
  const SwitchCase& c = GetParam();
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  // Forced, so the tween starts from the exact offset of the starting setting.
  camera->SetNewCameraInfo(c.from, {}, {}, true);
  const Vector3 startOffset = camera->TargetPositionOffset();

  int switched = 0, setups = 0;
  camera->SetNewCameraInfo(
      CameraTypes::BoxingFight, [&] { ++switched; }, [&] { ++setups; });
  // The setup callback has run by the time the call returns; the other one waits for the end of
  // the tween.
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(camera->CurrentCameraInfo().Type, CameraTypes::BoxingFight);
  EXPECT_EQ(camera->PrevCameraType(), c.from);
  EXPECT_FLOAT_EQ(camera->CurrentFollowSpeed(), c.followDuringSwitch);
  EXPECT_FLOAT_EQ(camera->CurrentLookSpeed(), c.lookDuringSwitch);
  EXPECT_TRUE(camera->IsSwitching());

  // Halfway through, the linear tween is halfway.
  const Vector3 endOffset(8, 3, 0);
  RunSeconds(c.duration / 2);
  // From Crowd, (0, 5, -10) to (8, 3, 0) passes (4, 4, -5). From Menu, (0, 2, -4) passes (4, 2.5,
  // -2).
  ExpectNear(camera->TargetPositionOffset(), startOffset + (endOffset - startOffset) * 0.5f, 0.05f);
  EXPECT_EQ(switched, 0);

  RunSeconds(c.duration / 2);
  // Spare frames for rounding: summed frame times may fall just short of the duration, and the end
  // callback must have run before the checks.
  RunFrames(2);
  ExpectNear(camera->TargetPositionOffset(), endOffset);
  EXPECT_LT(AngleBetween(camera->TargetRotationOffset(), engine::math::Euler(10, -90, 0)), 0.01f);
  EXPECT_EQ(switched, 1);
  EXPECT_FALSE(camera->IsSwitching());

  // The speeds then ease to the setting's own over half a second.
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(camera->CurrentFollowSpeed(), 8.f);
  EXPECT_FLOAT_EQ(camera->CurrentLookSpeed(), 9.f);
  EXPECT_EQ(switched, 1);
}

INSTANTIATE_TEST_SUITE_P(PreviousSettings, CameraSwitchTest,
                         ::testing::Values(SwitchCase{"FromListedSettingUsesTheQuickCut", CameraTypes::Crowd, 0.5f, 1, 2},
                                           SwitchCase{"FromOtherSettingUsesItsOwnSwitch", CameraTypes::Menu, 2.f, 8, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, SpeedsEaseBackGraduallyAfterTheQuickCut) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  camera->SetNewCameraInfo(CameraTypes::BoxingFight);
  RunSeconds(0.5);
  RunFrames(1);
  ASSERT_FALSE(camera->IsSwitching());
  // Half of the 0.5 second easing. A straight line from 1 to 8 would be at 4.5; the wide bounds
  // leave the exact progress open.
  RunSeconds(0.25);
  // Between the cut's speed (1) and the setting's (8).
  EXPECT_GT(camera->CurrentFollowSpeed(), 2.f);
  EXPECT_LT(camera->CurrentFollowSpeed(), 7.f);
}

TEST_F(CameraControllerTest, SettingWithoutSmoothingTakesItsSpeedsOnTheNextFrame) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd);
  EXPECT_FLOAT_EQ(camera->CurrentFollowSpeed(), 5.f);
  int switched = 0;
  camera->SetNewCameraInfo(CameraTypes::Menu, [&] { ++switched; });
  // Covers Menu's 0.25 second switch. The extra frames let it finish and give the speeds the
  // following frame in which they change.
  RunSeconds(0.25);
  RunFrames(3);
  EXPECT_EQ(switched, 1);
  ExpectNear(camera->TargetPositionOffset(), Vector3(0, 2, -4));
  EXPECT_FLOAT_EQ(camera->CurrentFollowSpeed(), 3.f);
}

TEST_F(CameraControllerTest, NewSwitchCancelsTheRunningOne) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  // Starting from Menu avoids the quick cut, so the first switch takes 2 seconds and is still
  // running when the second begins.
  camera->SetNewCameraInfo(CameraTypes::Menu, {}, {}, true);
  int firstDone = 0, secondDone = 0;
  camera->SetNewCameraInfo(CameraTypes::BoxingFight, [&] { ++firstDone; });
  RunSeconds(0.5);
  camera->SetNewCameraInfo(CameraTypes::Crowd, [&] { ++secondDone; });
  // Longer than the 1.5 seconds the first switch had left and the 1 second of the second, so a
  // tween that survived would have finished and called back.
  RunSeconds(3);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  ExpectNear(camera->TargetPositionOffset(), Vector3(0, 5, -10));
}

TEST_F(CameraControllerTest, UnknownSettingChangesNothingAndRunsNoCallback) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, {}, true);
  engine::Transform* look = engine::GameObject::Create("Look")->transform();
  camera->SetCurrentLookTarget(look);
  const Vector3 offset = camera->TargetPositionOffset();

  engine::LogCapture log;
  int calls = 0;
  // The forced and the tweened path must both reject the name before touching the current state.
  // The count of 2 below expects one message per call.
  for (bool force : {false, true}) {
    camera->SetNewCameraInfo("NoSuchCamera", [&] { ++calls; }, [&] { ++calls; }, force);
  }
  RunSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(camera->CurrentCameraInfo().Type, CameraTypes::Crowd);
  EXPECT_EQ(camera->CurrentLookTarget(), look);
  EXPECT_FALSE(camera->IsSwitching());
  ExpectNear(camera->TargetPositionOffset(), offset);
  EXPECT_EQ(log.Count("NoSuchCamera"), 2);
}

TEST_F(CameraControllerTest, SwitchResetsLookTargetsBeforeTheSetupCallback) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  engine::Transform* stale = engine::GameObject::Create("Stale")->transform();
  engine::Transform* fresh = engine::GameObject::Create("Fresh")->transform();
  camera->SetCurrentLookTarget(stale);
  camera->SetAdditionalPositionOffset(4);
  // The order matters: the reset clears the stale target first, then the callback sets the fresh
  // one. A reset after the callback would wipe what it had just set up.
  camera->SetNewCameraInfo(CameraTypes::Crowd, {}, [&] { camera->SetCurrentLookTarget(fresh); });
  EXPECT_EQ(camera->CurrentLookTarget(), fresh);
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 0.f);
}

TEST_F(CameraControllerTest, ProjectionFollowsTheSettingUnlessForced) {
  Json fields = TwoSettings();
  fields["cameraInfos"][2]["IsOrtographic"] = true;
  CameraController* camera = MakeRig(fields);
  camera->SetNewCameraInfo(CameraTypes::Menu, {}, {}, true);
  // A forced switch leaves the projection alone. The same setting applied without force, next,
  // makes the camera orthographic.
  EXPECT_FALSE(_camera->Orthographic());
  camera->SetNewCameraInfo(CameraTypes::Menu);
  EXPECT_TRUE(_camera->Orthographic());
  camera->SetNewCameraInfo(CameraTypes::Crowd);
  EXPECT_FALSE(_camera->Orthographic());
}

TEST_F(CameraControllerTest, RigStartsInPlaceAndEasesIntoTheDefaultSetting) {
  Json fields = TwoSettings();
  fields["defaultCameraType"] = CameraTypes::Crowd;
  fields["defaultTarget"] = "Target";
  const Vector3 placed(2, 3, 60);
  CameraController* camera = MakeRig(fields, placed);
  EXPECT_EQ(camera->CurrentTarget(), _target);
  EXPECT_EQ(camera->CurrentCameraInfo().Type, CameraTypes::Crowd);
  ExpectNear(camera->transform()->Position(), placed);
  // The starting offset is (2, 3, 60) - (0, 0, 100) = (2, 3, -40), which makes the placed position
  // the first goal. From there it tweens to Crowd's offset over that setting's 1 second.
  ExpectNear(camera->TargetPositionOffset(), placed - _target->Position());
  EXPECT_TRUE(camera->IsSwitching());
  RunSeconds(1);
  RunFrames(2);
  ExpectNear(camera->TargetPositionOffset(), Vector3(0, 5, -10));
}

// ---- Field of view -----------------------------------------------------------------------

TEST_F(CameraControllerTest, FieldOfViewTweensOverTimeThenCallsBack) {
  CameraController* camera = MakeRig(TwoSettings());
  // For a perspective camera the size is its field of view. The halfway value of 45 below depends
  // on this start of 60.
  ASSERT_FLOAT_EQ(camera->CameraSize(), 60.f);
  int done = 0;
  TweenInfo info;
  info.Duration = 1.f;
  info.Value = 30.f;
  camera->SwitchSize(info, [&] { ++done; });
  RunSeconds(0.5);
  EXPECT_NEAR(_camera->FieldOfView(), 45.f, 0.3f);
  EXPECT_EQ(done, 0);
  RunSeconds(0.5);
  RunFrame();
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), 30.f);
  EXPECT_EQ(done, 1);
  // A further second shows that the callback does not repeat once the tween is over.
  RunSeconds(1);
  EXPECT_EQ(done, 1);
}

TEST_F(CameraControllerTest, FieldOfViewFollowsTheAuthoredCurve) {
  CameraController* camera = MakeRig(TwoSettings());
  TweenInfo info;
  info.Duration = 1.f;
  info.Value = 80.f;
  info.Curve = engine::AnimationCurve::Constant(0, 1, 0);  // holds the start until the end
  info.Curve.AddKey({1, 1});
  camera->SwitchSize(info);
  RunSeconds(0.5);
  // A linear tween from 60 to 80 would be at 70 by now, so a value near 60 shows that the curve is
  // used.
  EXPECT_NEAR(_camera->FieldOfView(), 60.f, 0.5f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), 80.f);
}

TEST_F(CameraControllerTest, ForcedSizeIsImmediateAndANewSizeReplacesTheRunningOne) {
  CameraController* camera = MakeRig(TwoSettings());
  int forced = 0, first = 0, second = 0;
  // The values are duration, target size and curve. The callback of a forced change runs within
  // the call itself.
  camera->SwitchSize({0.f, 50.f, {}}, [&] { ++forced; }, true);
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), 50.f);
  EXPECT_EQ(forced, 1);

  camera->SwitchSize({1.f, 90.f, {}}, [&] { ++first; });
  RunSeconds(0.5);
  camera->SwitchSize({0.5f, 40.f, {}}, [&] { ++second; });
  // The first tween had half a second left and would have ended at 90, so this wait would reveal
  // it.
  RunSeconds(1);
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), 40.f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CameraControllerTest, OrthographicCameraSizeIsItsOrthographicSize) {
  CameraController* camera = MakeRig(TwoSettings());
  _camera->SetOrthographic(true);
  EXPECT_FLOAT_EQ(camera->CameraSize(), _camera->OrthographicSize());
  camera->SwitchSize({0.5f, 12.f, {}});
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(_camera->OrthographicSize(), 12.f);
  // The tween must write just the value that fits the projection and leave the field of view
  // untouched.
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), 60.f);
}

// ---- Shake -------------------------------------------------------------------------------

TEST_F(CameraControllerTest, ShakeWithoutDecreaseKeepsItsAmountThenCallsBackOnce) {
  CameraController* camera = MakeRig(TwoSettings());  // no setting: speeds 0, nothing pulls back
  int done = 0;
  // The values are duration, amount, decrease factor and whether unscaled time is used.
  camera->Shake({0.5f, 0.4f, 0.f, false}, [&] { ++done; });
  EXPECT_TRUE(camera->IsShake());

  float largest = 0.f;
  // 28 frames are about 0.47 seconds, just inside the 0.5 second shake. The 4 frames after the
  // loop carry it past the end.
  for (int frame = 0; frame < 28; ++frame) {
    const Vector3 before = camera->transform()->Position();
    RunFrame();
    const float moved = engine::math::Distance(before, camera->transform()->Position());
    EXPECT_LE(moved, 0.4f + 1e-5f);
    largest = std::fmax(largest, moved);
    EXPECT_FLOAT_EQ(camera->CurrentShakeInfo().Amount, 0.4f);
  }
  // Rules out a shake that barely moves: at least one of the 28 steps has to come close to the
  // full amount of 0.4.
  EXPECT_GT(largest, 0.3f);
  EXPECT_EQ(done, 0);
  RunFrames(4);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(camera->IsShake());
  // An ended shake leaves a duration of -1.
  EXPECT_FLOAT_EQ(camera->CurrentShakeInfo().Duration, -1.f);
  const Vector3 rest = camera->transform()->Position();
  RunFrames(30);
  EXPECT_EQ(done, 1);
  // Zero tolerance: once the shake is over, the camera must not move at all.
  ExpectNear(camera->transform()->Position(), rest, 0.f);
}

TEST_F(CameraControllerTest, ShakeFadesByItsDecreaseFactorOnItsTimeBase) {
  struct Case {
    bool unscaled;
    float perFrame;
  };
  for (Case c : {Case{false, Dt * 0.5f}, Case{true, Dt}}) {
    SCOPED_TRACE(c.unscaled);
    CameraController* camera = MakeRig(TwoSettings());
    engine::Time::SetTimeScale(0.5f);
    camera->Shake({10.f, 1.f, 2.f, c.unscaled});
    RunFrames(12);
    // On scaled time 12 frames are 0.1 seconds, so the amount falls by 0.2 to 0.8 and the duration
    // to 9.9. On unscaled time they are 0.2 seconds, giving 0.6 and 9.8.
    EXPECT_NEAR(camera->CurrentShakeInfo().Amount, 1.f - 12 * c.perFrame * 2.f, 1e-4f);
    EXPECT_NEAR(camera->CurrentShakeInfo().Duration, 10.f - 12 * c.perFrame, 1e-4f);
    // By now the fade would have gone below zero on either time base, so the amount must stop at
    // 0. More than 7 seconds of duration remain, which is why the shake still counts as running.
    RunFrames(120);
    EXPECT_FLOAT_EQ(camera->CurrentShakeInfo().Amount, 0.f);
    EXPECT_TRUE(camera->IsShake());
    // The time scale is shared by the whole engine, so it is put back before the next rig is made.
    engine::Time::SetTimeScale(1.f);
    engine::Object::Destroy(camera->gameObject());
  }
}

TEST_F(CameraControllerTest, PlainShakeUsesTheRigDefault) {
  Json fields = TwoSettings();
  CameraController* camera = MakeRig(fields);
  camera->Shake();
  // With no authored default the controller falls back to 0.2 seconds at an amount of 0.1.
  EXPECT_FLOAT_EQ(camera->CurrentShakeInfo().Duration, 0.2f);
  EXPECT_FLOAT_EQ(camera->CurrentShakeInfo().Amount, 0.1f);
  RunSeconds(0.3);
  EXPECT_FALSE(camera->IsShake());

  fields["defaultShakeInfo"] = {{"Duration", 1.5}, {"Amount", 2}, {"DecreaseFactor", 0}, {"IsUnscale", true}};
  engine::Object::Destroy(camera->gameObject());
  CameraController* authored = MakeRig(fields);
  authored->Shake();
  EXPECT_FLOAT_EQ(authored->CurrentShakeInfo().Duration, 1.5f);
  EXPECT_FLOAT_EQ(authored->CurrentShakeInfo().Amount, 2.f);
}

// ---- Lifecycle ---------------------------------------------------------------------------

TEST_F(CameraControllerTest, InitializeChangesNothingAndDisposeStopsEverySwitch) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  camera->SetNewCameraInfo(CameraTypes::Menu, {}, {}, true);
  const Vector3 offset = camera->TargetPositionOffset();
  camera->Initialize();
  ExpectNear(camera->TargetPositionOffset(), offset);
  EXPECT_EQ(camera->CurrentCameraInfo().Type, CameraTypes::Menu);

  int switched = 0, resized = 0;
  camera->SetNewCameraInfo(CameraTypes::BoxingFight, [&] { ++switched; });
  camera->SwitchSize({1.f, 20.f, {}}, [&] { ++resized; });
  RunSeconds(0.5);
  // Stops both tweens where they are: no jump to the end values and no callbacks, as the 3 seconds
  // below confirm.
  camera->Dispose();
  const Vector3 frozenOffset = camera->TargetPositionOffset();
  const float frozenFov = _camera->FieldOfView();
  EXPECT_FALSE(camera->IsSwitching());
  RunSeconds(3);
  EXPECT_EQ(switched, 0);
  EXPECT_EQ(resized, 0);
  ExpectNear(camera->TargetPositionOffset(), frozenOffset, 0.f);
  EXPECT_FLOAT_EQ(_camera->FieldOfView(), frozenFov);
  // Halfway from 60 to 20 is about 40, so this shows the size change was cut short and had not
  // simply finished.
  EXPECT_GT(frozenFov, 20.f);
}

TEST_F(CameraControllerTest, DestroyedRigLeavesNoTweenOrDelayBehind) {
  CameraController* camera = MakeRig(TwoSettings());
  camera->SetCurrentTarget(_target);
  int calls = 0;
  camera->SetNewCameraInfo(CameraTypes::BoxingFight, [&] { ++calls; });
  camera->SwitchSize({1.f, 20.f, {}}, [&] { ++calls; });
  engine::Object::Destroy(camera->gameObject());
  // Outlasts the 2 second switch and the 1 second size change, so a tween that outlived its rig
  // would have raised the count.
  RunSeconds(3);
  EXPECT_EQ(calls, 0);
}
