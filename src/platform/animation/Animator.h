#pragma once
// Plays an animator controller on the bones below its object. The bones are the transforms
// at the clips' paths ("Hips/Spine/Head") below this object; they are looked up once, and
// again when one is missing or was destroyed. Missing bones are skipped (logged once).
//
// The animator evaluates in LateUpdate: the game moves its objects and sets parameters in
// FixedUpdate / Update (and in tweens and routines), and the pose of this frame already
// answers them. A LateUpdate that wants the final say over a bone must run after it.
//
// Each frame: the playing state (and, during a cross-fade, the state fading out) advances
// and sends the events it passed; a finished cross-fade ends with the old state's exit;
// then, when no cross-fade is running, the first transition whose conditions hold is taken
// (AnyState transitions first, then those of the playing state, in authored order); then the
// bones are posed. Only the properties some clip animates are written; what the playing
// clip does not animate goes back to the pose the bone had when it was found.
//
// Cross-fades are not interrupted by transitions; Play and CrossFade from code are. An
// interrupted fade freezes its blended pose and fades from that, so nothing jumps.
// While fading, GetCurrentStateInfo is the state fading out and GetNextStateInfo the one
// fading in.
//
// Triggers stay set until a transition that tests them is taken, or ResetTrigger.
// Disabling the animator (or its object) returns it to the default state with default
// parameters, unless keepStateOnDisable is set.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/BonePose.h"
#include "platform/scene/Behaviour.h"

namespace engine {

class IAnimationEventReceiver;
class IAnimatorStateListener;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
  ENGINE_TYPE(Animator)

 public:
  void Reflect(Visitor& v) override;
  void LateUpdate() override;
  void OnDisable() override;

  AnimatorController* Controller() const { return _controller.Get(); }
  // A different controller starts over in its default state with its default parameters.
  void SetController(AnimatorController* controller);

  // Clips played instead of a state's: by the state's placeholder name, or by the name of
  // the clip it would play. A null clip removes the override.
  void SetOverride(const std::string& name, AnimationClip* clip);
  AnimationClip* GetOverride(const std::string& name) const;
  void ClearOverrides();
  // The clip the named state plays here, overrides applied; null when none.
  AnimationClip* ClipOf(std::string_view stateName) const;

  // Setting or reading a parameter that does not exist, or as the wrong type, is logged
  // once per name and does nothing (reads give false / 0).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  bool HasState(std::string_view name) const;

  // Jumps to the state at once (normalizedTime in clip lengths), without a fade.
  void Play(std::string_view stateName, float normalizedTime = 0);
  // Fades to the state over durationSeconds, starting it at normalizedTime.
  void CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0);

  AnimatorStateInfo GetCurrentStateInfo() const;
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return _fading; }

  // Multiplies every state's playback rate and cross-fade time.
  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  AnimatorUpdateMode UpdateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
  bool KeepStateOnDisable() const { return _keepStateOnDisable; }
  void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

  // One step of deltaTime seconds: the state machine, events, callbacks and the pose.
  // LateUpdate calls it with the frame's time.
  void Evaluate(float deltaTime);
  // Puts the bones back in the pose they had when found, finds them again, and starts over
  // in the default state with default parameters.
  void Rebind();

 private:
  struct Playing {
    int state = -1;
    double time = 0;          // clip lengths played
    double previousTime = 0;  // before the last step
    bool fresh = true;        // not stepped yet: an event at the start time still counts
  };
  struct Binding {
    std::string path;
    Ref<Transform> transform;
    BonePose rest;
    bool position = false, rotation = false, scale = false;  // animated by some clip
    bool anchored = false, alpha = false;
  };
  struct StateClip {
    Ref<AnimationClip> clip;
    bool hadClip = false;
    int revision = 0;
    std::vector<const BoneCurves*> bones;  // by binding index
  };
  struct Value {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };

  bool Prepare();
  void ResetPlayback();
  void ResetParameters();
  void RefreshBindings();
  void FindMissingBones();
  AnimationClip* ResolveClip(int stateIndex) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* action) const;
  void WarnOnce(const std::string& message) const;

  bool RunStateMachine(float deltaTime);
  bool Advance(Playing& playing, float deltaTime);
  void TakeTransitions();
  bool Eligible(const AnimatorTransition& transition) const;
  bool ConditionHolds(const AnimatorCondition& condition) const;
  void ChangeState(int stateIndex, float fadeSeconds, double normalizedTime);
  // Where a state entered by the state machine starts: its cycle offset parameter, if any.
  double EntryTime(int stateIndex) const;

  bool Loops(int stateIndex) const;
  float ClipLength(int stateIndex) const;
  float StateSpeed(int stateIndex) const;
  const std::string& StateName(int stateIndex) const;
  AnimatorStateInfo InfoOf(const Playing& playing) const;
  float FadeWeight() const;
  BonePose PoseOf(const Playing& playing, size_t binding) const;
  // Fills pose (by binding index); pose must not be _frozenPose, which it reads.
  void BlendedPose(std::vector<BonePose>& pose) const;
  void ApplyPose();

  // The components of this object that take events or state callbacks, in component order.
  struct Receiver {
    Ref<Component> component;
    IAnimationEventReceiver* events = nullptr;
    IAnimatorStateListener* states = nullptr;
  };
  // The receivers as they are now: the kept list, built again when the object's components
  // changed; from inside a callback (which may be walking the kept list) a stale list is
  // built into spare instead.
  const std::vector<Receiver>& Receivers(std::vector<Receiver>& spare);
  // Callbacks into components of this object; false when they destroyed this animator or
  // changed its state, so the caller stops what it was doing for the old state.
  bool SendEvents(std::vector<AnimationEvent>& events);
  // Calls one hook on every state listener of the object; false when the animator went away or
  // its state changed meanwhile.
  bool NotifyListeners(void (IAnimatorStateListener::*callback)(Animator&, const std::string&),
                       const std::string& stateName);
  bool NotifyEnter(const std::string& stateName);
  bool NotifyExit(const std::string& stateName);

  // Authored.
  Ref<AnimatorController> _controller;
  std::map<std::string, Ref<AnimationClip>> _overrides;
  float _speed = 1.f;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  bool _keepStateOnDisable = false;

  // Playback.
  Ref<AnimatorController> _boundController;
  int _boundRevision = -1;
  std::vector<std::string> _boundStates;
  std::vector<std::string> _boundParameters;
  std::vector<Value> _values;
  Playing _active;     // the state in control (the one fading in during a cross-fade)
  Playing _fadingOut;  // valid while _fading
  bool _fading = false;
  bool _fadingOutFrozen = false;
  std::vector<BonePose> _frozenPose;  // by binding index, when the fade-out was interrupted
  std::vector<BonePose> _pose;        // this step's pose, kept so posing allocates nothing
  double _fadeElapsed = 0;
  double _fadeDuration = 0;
  unsigned _serial = 0;  // bumped by every state change
  // The events due in a step, kept from step to step so sending them allocates nothing;
  // a step started from inside an event callback uses a list of its own.
  std::vector<AnimationEvent> _due;
  bool _dueInUse = false;
  std::vector<Receiver> _receivers;
  const GameObject* _receiversOf = nullptr;
  unsigned _receiversVersion = 0;
  int _calling = 0;  // callbacks under way

  bool _bindingsDirty = true;
  std::vector<Binding> _bindings;
  std::vector<StateClip> _stateClips;
  mutable std::set<std::string> _warned;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, {"Normal", engine::AnimatorUpdateMode::Normal},
                  {"UnscaledTime", engine::AnimatorUpdateMode::UnscaledTime})
