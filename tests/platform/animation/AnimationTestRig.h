/*
 * Runs an engine frame by frame on a clock the test controls, so that clip time, poses and
 * callbacks come out the same on every run. SetUp builds the scene and then the engine on top of
 * it. MakeAnimator puts the recorders and an animator on a runner and points the fixture's members
 * at it. A test then steps whole frames, reads the pose back through HipsX and HipsYaw, and reads
 * the callbacks from the recorders. The fixture owns the clips and controllers it is given and
 * hands out raw pointers to them.
 */
#pragma once
// What the animation tests share: a live scene driven by a virtual clock, the runner's
// skeleton as docs/content-format.md describes it, clips that hold one pose, and components
// that record the animator's callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/animation/IAnimatorStateListener.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine::animtest {

// Seconds per frame. Sixty frames make one second, which is one pass of a default PoseClip.
constexpr double Frame = 1.0 / 60.0;

// The parent is a path from the runner's root, empty for a bone directly under it. The position is
// relative to that parent.
struct RigBone {
  const char* name;
  const char* parent;
  Vector3 position;
};

// The runner's skeleton and rest positions (docs/content-format.md, "The runner's skeleton").
inline const std::vector<RigBone>& RunnerBones() {
  // A parent has to stand before its children, because BuildRunner looks the parent up among the
  // bones it has already attached.
  static const std::vector<RigBone> bones = {
      {"Hips", "", {0, 0.9f, 0}},          {"Spine", "Hips", {0, 0.15f, 0}},
      {"Head", "Hips/Spine", {0, 0.55f, 0}}, {"ArmL", "Hips/Spine", {-0.22f, 0.45f, 0}},
      {"ForearmL", "Hips/Spine/ArmL", {0, -0.3f, 0}}, {"ArmR", "Hips/Spine", {0.22f, 0.45f, 0}},
      {"ForearmR", "Hips/Spine/ArmR", {0, -0.3f, 0}}, {"LegL", "Hips", {-0.1f, 0, 0}},
      {"ShinL", "Hips/LegL", {0, -0.45f, 0}},       {"LegR", "Hips", {0.1f, 0, 0}},
      {"ShinR", "Hips/LegR", {0, -0.45f, 0}},
  };
  return bones;
}

inline std::vector<std::string> RunnerBonePaths() {
  std::vector<std::string> paths;
  // Head under "Hips/Spine" gives "Hips/Spine/Head", while Hips has an empty parent and stays
  // "Hips" without a leading slash.
  for (const RigBone& b : RunnerBones())
    paths.push_back(std::string(b.parent).empty() ? b.name : std::string(b.parent) + "/" + b.name);
  return paths;
}

inline GameObject* BuildRunner(const std::string& name = "Runner") {
  GameObject* root = GameObject::Create(name);
  for (const RigBone& b : RunnerBones()) {
    GameObject* bone = GameObject::Create(b.name);
    Transform* parent = std::string(b.parent).empty() ? root->transform() : root->transform()->Find(b.parent);
    bone->transform()->SetParent(parent, false);
    // Local to the parent, so heights add up along the chain: Head rests 0.9 + 0.15 + 0.55 = 1.6
    // above the root.
    bone->transform()->SetLocalPosition(b.position);
  }
  return root;
}

// A clip that holds the given Hips x position and Hips y rotation (degrees) for its length.
inline std::unique_ptr<AnimationClip> PoseClip(const std::string& name, float hipsX, float hipsYaw = 0,
                                               float length = 1.f, bool loop = true) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(name);
  clip->SetLength(length);
  clip->SetLooping(loop);
  // Component 0 is x and 1 is y. The other axes get no curve, so Hips keeps its rest height of 0.9
  // while the clip plays.
  clip->SetCurve("Hips", BoneProperty::Position, 0, AnimationCurve::Constant(0, length, hipsX));
  clip->SetCurve("Hips", BoneProperty::Rotation, 1, AnimationCurve::Constant(0, length, hipsYaw));
  return clip;
}

// The time is a fraction of the clip's length, not seconds: 0.5 in a clip of 0.2 seconds is due
// after 0.1 seconds.
inline AnimationEvent Event(float time, std::string function, std::string text = {}) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(function);
  e.stringParameter = std::move(text);
  return e;
}

inline AnimatorCondition When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                              float threshold = 0) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.mode = mode;
  c.threshold = threshold;
  return c;
}

class AnimEventRecorder : public Behaviour, public IAnimationEventReceiver {
  ENGINE_TYPE(AnimEventRecorder)

 public:
  struct Record {
    std::string function, text, state;
    double stateTime;  // where the animator's state was when the event arrived
    int frame;
  };
  void OnAnimationEvent(const AnimationEvent& e) override {
    // Stays at -1 when the event names no animator.
    double at = e.animator ? e.animator->GetCurrentStateInfo().normalizedTime : -1;
    records.push_back({e.functionName, e.stringParameter, e.stateName, at, Time::FrameCount()});
    last = e;
    // The hook runs last because a test may destroy this recorder's object from it. No member may
    // be touched after this call.
    if (onEvent) onEvent(e);
  }
  int Count(const std::string& function) const {
    int n = 0;
    for (const Record& r : records) n += r.function == function;
    return n;
  }
  std::vector<Record> records;
  AnimationEvent last;
  std::function<void(const AnimationEvent&)> onEvent;
};

class AnimStateRecorder : public Behaviour, public IAnimatorStateListener {
  ENGINE_TYPE(AnimStateRecorder)

 public:
  void OnStateEnter(Animator& animator, const std::string& state) override {
    // Logged before the hook runs, so a state change made inside the hook appears after the entry
    // that caused it.
    calls.push_back("enter " + state);
    if (onEnter) onEnter(animator, state);
  }
  void OnStateExit(Animator&, const std::string& state) override { calls.push_back("exit " + state); }
  std::vector<std::string> calls;
  std::function<void(Animator&, const std::string&)> onEnter;
};

// Registered so that runners carrying them can be cloned.

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TypeRegistry::AddComponent<AnimEventRecorder>("AnimEventRecorder");
    engine::TypeRegistry::AddComponent<AnimStateRecorder>("AnimStateRecorder");
    scene = std::make_unique<Scene>("Animation", true);
    auto c = std::make_unique<VirtualClock>(Frame);
    // The engine takes ownership of the clock on the next line. This pointer lets a test change
    // the frame length later.
    clock = c.get();
    engine = std::make_unique<Engine>(std::move(c), scene.get());
  }
  void TearDown() override {
    // The engine holds a plain pointer to the scene, so it has to go first.
    engine.reset();
    scene.reset();
  }

  // The runner with an animator playing controller (and the recorders on the same object).
  Animator* MakeAnimator(AnimatorController* controller, GameObject* go = nullptr) {
    // A second call points runner, hips, events and states at the newer object. A test with two
    // animators must save the earlier pointers itself.
    runner = go ? go : BuildRunner();
    hips = runner->transform()->Find("Hips");
    events = runner->AddComponent<AnimEventRecorder>();
    states = runner->AddComponent<AnimStateRecorder>();
    Animator* a = runner->AddComponent<Animator>();
    a->SetController(controller);
    return a;
  }
  AnimationClip* Keep(std::unique_ptr<AnimationClip> clip) {
    // The vector may move its unique_ptrs as it grows, but the clips stay where they are, so the
    // returned pointer holds until the fixture is destroyed.
    clips.push_back(std::move(clip));
    return clips.back().get();
  }
  void Frames(int n) { engine->RunFrames(n); }
  float HipsX() const { return hips->LocalPosition().x; }
  float HipsYaw() const {
    float y = math::EulerAngles(hips->LocalRotation()).y;
    // Brings angles above 180 down to negative ones: 270 reads as -90, while 180 stays 180.
    return y > 180.f ? y - 360.f : y;
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engine;
  VirtualClock* clock = nullptr;
  std::vector<std::unique_ptr<AnimationClip>> clips;
  std::vector<std::unique_ptr<AnimatorController>> controllers;
  GameObject* runner = nullptr;
  Transform* hips = nullptr;
  AnimEventRecorder* events = nullptr;
  AnimStateRecorder* states = nullptr;
};

}  // namespace engine::animtest
