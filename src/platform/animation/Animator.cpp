/*
 * Plays an AnimatorController's states on the object's bones. Evaluate is the frame step: Prepare
 * brings parameters, states and bone bindings in line with the controller and clips,
 * RunStateMachine moves time, sends events, ends fades and takes transitions, and ApplyPose writes
 * the blended result to the transforms. Playback time is counted in clip lengths. Callbacks run in
 * the middle of these steps and may change state or destroy the animator, so code that resumes
 * after one compares _serial, raised by ChangeState and ResetPlayback, and checks the object held
 * by Life().
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/animation/IAnimatorStateListener.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// A step that covers more passes of a looping clip than this (a hitch, an absurd speed)
// sends the events of the last passes only, so one frame cannot flood the receivers.
constexpr double MaxEventPassesPerStep = 16;
// A state without a clip still takes time, as a clip of this length would.
constexpr float EmptyStateLength = 1.f;

const char* TypeLabel(AnimatorParameterType type) {
  for (const auto& [name, value] : EnumNames<AnimatorParameterType>::Values())
    if (value == type) return name;
  return "?";
}

// The events of one clip whose times playback passed going from `from` to `to` (clip
// lengths). The end reached counts, the start only on a state's first step.
void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, bool includeStart,
                   std::vector<AnimationEvent>& out) {
  const auto& events = clip.Events();
  // A step that goes nowhere passes nothing, except that a state's first step still sends events
  // lying exactly on its start.
  if (events.empty() || (from == to && !includeStart)) return;
  bool forward = to >= from;
  if (loop && std::fabs(to - from) > MaxEventPassesPerStep) {
    // Going from 0 to 40 keeps 24 to 40. The moved start is not where the state began, so it no
    // longer counts.
    from = forward ? to - MaxEventPassesPerStep : to + MaxEventPassesPerStep;
    includeStart = false;
  }
  // One end is open and the other closed, so an event on the border of two steps is sent by the
  // first of them and not again by the second.
  auto inRange = [&](double at, const AnimationEvent& e) {
    // The end of a looping clip is the start of its next pass, not of the first one.
    bool atStart = at == from && includeStart && (!loop || e.time < 1.f);
    return forward ? ((at > from || atStart) && at <= to) : ((at < from || atStart) && at >= to);
  };
  if (!loop) {
    if (forward) {
      for (const AnimationEvent& e : events)
        if (inRange(e.time, e)) out.push_back(e);
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (inRange(it->time, *it)) out.push_back(*it);
    }
    return;
  }
  // An event falls at pass + time, so with an event at 0.05 a step from 0.9 to 1.1 sends it at
  // 1.05. The extra pass below matters for an event at time 1: a backward step ending at 2.0 meets
  // it as pass 1 plus 1.
  double lo = std::floor(std::min(from, to)) - 1, hi = std::floor(std::max(from, to)) + 1;
  if (forward) {
    for (double pass = lo; pass <= hi; ++pass)
      for (const AnimationEvent& e : events)
        if (inRange(pass + e.time, e)) out.push_back(e);
  } else {
    for (double pass = hi; pass >= lo; --pass)
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (inRange(pass + it->time, *it)) out.push_back(*it);
  }
}

}  // namespace

void Animator::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("controller", _controller);
  v("overrides", _overrides);
  v("speed", _speed);
  v("updateMode", _updateMode);
  v("keepStateOnDisable", _keepStateOnDisable);
  // The visitor may have replaced the controller or overrides without their setters, so the next
  // Prepare resolves clips again.
  _bindingsDirty = true;
}

void Animator::LateUpdate() {
  Evaluate(_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Playback is dropped without exit callbacks, and the next Evaluate enters the default state
// again. Parameters go back to the controller's defaults.
void Animator::OnDisable() {
  if (_keepStateOnDisable) return;
  ResetPlayback();
  if (_boundController) ResetParameters();
}

void Animator::SetController(AnimatorController* controller) {
  _controller = controller;
  _bindingsDirty = true;
}

// Keyed by a state's placeholder or by the name of its own clip, as ResolveClip looks it up; a
// null clip removes the entry. A playing state keeps its position, since that is counted in clip
// lengths.
void Animator::SetOverride(const std::string& name, AnimationClip* clip) {
  if (clip) _overrides[name] = clip;
  else _overrides.erase(name);
  _bindingsDirty = true;
}

AnimationClip* Animator::GetOverride(const std::string& name) const {
  auto it = _overrides.find(name);
  return it == _overrides.end() ? nullptr : it->second.Get();
}

void Animator::ClearOverrides() {
  _overrides.clear();
  _bindingsDirty = true;
}

AnimationClip* Animator::ClipOf(std::string_view stateName) const {
  AnimatorController* c = _controller.Get();
  return c ? ResolveClip(c->FindState(stateName)) : nullptr;
}

// The placeholder's override wins, then an override for the name of the state's own clip, then
// that clip. An override whose clip is gone counts as none and falls through.
AnimationClip* Animator::ResolveClip(int stateIndex) const {
  AnimatorController* c = _controller.Get();
  if (!c || stateIndex < 0 || stateIndex >= static_cast<int>(c->States().size())) return nullptr;
  const AnimatorState& state = c->States()[stateIndex];
  if (!state.placeholder.empty())
    if (AnimationClip* o = GetOverride(state.placeholder)) return o;
  AnimationClip* clip = state.clip.Get();
  if (clip && !clip->Name().empty())
    if (AnimationClip* o = GetOverride(clip->Name())) return o;
  return clip;
}

void Animator::WarnOnce(const std::string& message) const {
  if (_warned.insert(message).second) Log::Warning(message);
}

// ---- Binding ---------------------------------------------------------------------------

bool Animator::Prepare() {
  AnimatorController* c = _controller.Get();
  if (!c) {
    // Cleared only when something is left to clear, since ResetPlayback raises _serial and Prepare
    // can run several times a frame.
    if (_boundController || !_values.empty() || _active.state >= 0) {
      _boundController = nullptr;
      _values.clear();
      ResetPlayback();
    }
    if (gameObject()) WarnOnce("Animator on " + Name() + " has no controller; nothing plays");
    return false;
  }
  if (c != _boundController.Get()) {
    _boundController = c;
    _boundRevision = c->Revision();
    ResetPlayback();
    ResetParameters();
    _bindingsDirty = true;
  } else if (c->Revision() != _boundRevision) {
    // The controller was edited: keep parameter values and playing states by name.
    _boundRevision = c->Revision();
    // Copied first because ResetParameters rebuilds these lists. Indexes can shift in an edit, so
    // everything is matched by name: if Run moves from index 2 to 3, a playing 2 becomes 3. A
    // parameter whose type changed takes its new default.
    std::vector<Value> oldValues = _values;
    std::vector<std::string> oldParameters = _boundParameters;
    std::vector<std::string> oldStates = _boundStates;
    ResetParameters();
    for (size_t i = 0; i < oldParameters.size(); ++i) {
      int now = c->FindParameter(oldParameters[i]);
      if (now >= 0 && _values[now].type == oldValues[i].type) _values[now] = oldValues[i];
    }
    auto remap = [&](Playing& p) {
      if (p.state >= 0) p.state = p.state < static_cast<int>(oldStates.size()) ? c->FindState(oldStates[p.state]) : -1;
    };
    remap(_active);
    remap(_fadingOut);
    if (_active.state < 0 || (_fading && _fadingOut.state < 0)) ResetPlayback();
    _bindingsDirty = true;
  }
  if (!_bindingsDirty) {
    // A clip that was unloaded or edited since the bones were bound.
    for (const StateClip& sc : _stateClips) {
      AnimationClip* clip = sc.clip.Get();
      // StateClip holds pointers into the clip's curves, which must be fetched again once the clip
      // changes or goes away.
      if ((sc.hadClip && !clip) || (clip && clip->Revision() != sc.revision)) {
        _bindingsDirty = true;
        break;
      }
    }
  }
  if (_bindingsDirty) RefreshBindings();
  return true;
}

// Raising _serial makes a step that is waiting on a callback stop instead of continuing with the
// old state.
void Animator::ResetPlayback() {
  _active = Playing{};
  _fadingOut = Playing{};
  _fading = false;
  _fadingOutFrozen = false;
  _frozenPose.clear();
  _fadeElapsed = _fadeDuration = 0;
  ++_serial;
}

void Animator::ResetParameters() {
  AnimatorController* c = _boundController.Get();
  _values.clear();
  _boundParameters.clear();
  _boundStates.clear();
  if (!c) return;
  // The three lists follow the controller's order, so its indexes work on them directly. One
  // default fills each form of a value: 2 gives f 2, i 2 and b true.
  for (const AnimatorParameter& p : c->Parameters()) {
    Value v;
    v.type = p.type;
    v.f = p.defaultValue.value;
    v.i = math::RoundToInt(p.defaultValue.value);
    v.b = p.defaultValue.value != 0.f;
    _values.push_back(v);
    _boundParameters.push_back(p.name);
  }
  for (const AnimatorState& s : c->States()) _boundStates.push_back(s.name);
}

// Collects the bones that the states' clips animate into one list shared by all states, then gives
// each state a parallel list of curves, with null where its clip lacks the bone. If Walk moves
// Hips and Wave moves Arm, both bones are bound, and Arm is at rest during Walk.
void Animator::RefreshBindings() {
  _bindingsDirty = false;
  AnimatorController* c = _controller.Get();
  size_t stateCount = c ? c->States().size() : 0;
  _stateClips.assign(stateCount, {});
  struct Wanted {
    bool position = false, rotation = false, scale = false, anchored = false, alpha = false;
  };
  std::map<std::string, Wanted> wanted;
  for (size_t i = 0; i < stateCount; ++i) {
    AnimationClip* clip = ResolveClip(static_cast<int>(i));
    StateClip& sc = _stateClips[i];
    sc.clip = clip;
    sc.hadClip = clip != nullptr;
    sc.revision = clip ? clip->Revision() : 0;
    if (!clip) {
      const AnimatorState& s = c->States()[i];
      WarnOnce("Animator on " + Name() + ": state '" + s.name + "' has no clip" +
               (s.placeholder.empty() ? std::string() : " (no override for '" + s.placeholder + "')") +
               "; it holds the rest pose");
      continue;
    }
    for (const auto& [path, bone] : clip->Bones()) {
      if (!bone.Animated()) continue;
      Wanted& w = wanted[path];
      w.position |= bone.position.Animated();
      w.rotation |= bone.rotation.Animated();
      w.scale |= bone.scale.Animated();
      w.anchored |= bone.anchoredPosition.Animated();
      w.alpha |= !bone.alpha.keys.empty();
    }
  }
  // Bones bound before keep their rest pose: they may have been animated since.
  std::map<std::string, Binding> previous;
  for (Binding& b : _bindings) previous.emplace(b.path, std::move(b));
  _bindings.clear();
  for (const auto& [path, w] : wanted) {
    auto it = previous.find(path);
    Binding b = it != previous.end() ? std::move(it->second) : Binding{};
    b.path = path;
    b.position = w.position;
    b.rotation = w.rotation;
    b.scale = w.scale;
    b.anchored = w.anchored;
    b.alpha = w.alpha;
    _bindings.push_back(std::move(b));
  }
  // Runs after _bindings is complete, because bones[b] and _bindings[b] must mean the same bone.
  for (StateClip& sc : _stateClips) {
    AnimationClip* clip = sc.clip.Get();
    sc.bones.assign(_bindings.size(), nullptr);
    if (!clip) continue;
    for (size_t b = 0; b < _bindings.size(); ++b) sc.bones[b] = clip->FindBone(_bindings[b].path);
  }
  FindMissingBones();
}

void Animator::FindMissingBones() {
  Transform* root = transform();
  if (!root) return;
  for (Binding& b : _bindings) {
    // rest is read once, when the transform is first found and before ApplyPose writes to it. A
    // bone that appears later is picked up on a later call.
    if (b.transform) continue;
    Transform* t = root->Find(b.path);
    if (!t) {
      WarnOnce("Animator on " + Name() + ": no bone '" + b.path + "' below it; that bone is skipped");
      continue;
    }
    b.transform = t;
    b.rest = BonePose::Of(*t);
  }
}

void Animator::Rebind() {
  // Bones go back to rest first, because clearing the bindings makes the next Prepare read rest
  // poses from the transforms as they stand.
  for (const Binding& b : _bindings) {
    Transform* t = b.transform.Get();
    if (!t) continue;
    b.rest.ApplyTo(*t, b.position, b.rotation, b.scale, b.anchored, b.alpha);
  }
  _bindings.clear();
  _bindingsDirty = true;
  ResetPlayback();
  if (_boundController && _boundController.Get() == _controller.Get()) ResetParameters();
  else _boundController = nullptr;
  Prepare();
}

// ---- Parameters ------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* action) const {
  // Getters are const but still need the values bound, hence the cast. A name or type that does
  // not fit gives -1 and one warning, and callers then do nothing or return zero or false. Types
  // must match exactly: SetFloat on an Int parameter is refused.
  if (!const_cast<Animator*>(this)->Prepare()) return -1;
  AnimatorController* c = _boundController.Get();
  int index = c->FindParameter(name);
  if (index < 0) {
    WarnOnce("Animator on " + Name() + ": " + action + " of unknown parameter '" + std::string(name) + "'");
    return -1;
  }
  AnimatorParameterType actual = c->Parameters()[index].type;
  if (actual != type) {
    WarnOnce("Animator on " + Name() + ": " + action + " of parameter '" + std::string(name) + "', which is of type " +
             TypeLabel(actual) + ", not " + TypeLabel(type));
    return -1;
  }
  return index;
}

// Stays raised until a transition that tests it is taken, ResetTrigger lowers it or the parameters
// are reset.
void Animator::SetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) _values[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) _values[i].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) _values[i].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && _values[i].b;
}

void Animator::SetFloat(std::string_view name, float value) {
  // A stored NaN could reach the playback time through StateSpeed and stay there.
  if (!std::isfinite(value)) {
    WarnOnce("Animator on " + Name() + ": SetFloat of '" + std::string(name) + "' with a value that is not a number; ignored");
    return;
  }
  int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat");
  if (i >= 0) _values[i].f = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? _values[i].f : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = ParameterIndex(name, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) _values[i].i = value;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? _values[i].i : 0;
}

bool Animator::HasParameter(std::string_view name) const {
  AnimatorController* c = _controller.Get();
  return c && c->FindParameter(name) >= 0;
}

bool Animator::HasState(std::string_view name) const {
  AnimatorController* c = _controller.Get();
  return c && c->FindState(name) >= 0;
}

// Negative speed plays backward. Zero also stops a running fade, and no transition is taken while
// one runs.
void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Log::Warning("Animator on " + Name() + ": speed must be a number; kept " + std::to_string(_speed));
    return;
  }
  _speed = speed;
}

// ---- Playback --------------------------------------------------------------------------

const std::string& Animator::StateName(int stateIndex) const {
  static const std::string none;
  AnimatorController* c = _boundController.Get();
  if (!c || stateIndex < 0 || stateIndex >= static_cast<int>(c->States().size())) return none;
  return c->States()[stateIndex].name;
}

bool Animator::Loops(int stateIndex) const {
  AnimatorController* c = _boundController.Get();
  if (!c || stateIndex < 0) return false;
  switch (c->States()[stateIndex].loop) {
    case AnimatorLoopMode::Loop:
      return true;
    case AnimatorLoopMode::Once:
      return false;
    case AnimatorLoopMode::Clip:
      break;
  }
  AnimationClip* clip = stateIndex < static_cast<int>(_stateClips.size()) ? _stateClips[stateIndex].clip.Get() : nullptr;
  return clip && clip->IsLooping();
}

// The fallback keeps time moving in a state without a clip, so its exit times still come: at speed
// 1, an exit time of 0.5 is reached after half a second.
float Animator::ClipLength(int stateIndex) const {
  AnimationClip* clip = stateIndex >= 0 && stateIndex < static_cast<int>(_stateClips.size())
                            ? _stateClips[stateIndex].clip.Get()
                            : nullptr;
  return clip ? clip->Length() : EmptyStateLength;
}

float Animator::StateSpeed(int stateIndex) const {
  AnimatorController* c = _boundController.Get();
  if (!c || stateIndex < 0) return 0.f;
  const AnimatorState& s = c->States()[stateIndex];
  float multiplier = s.speedParameterIndex >= 0 && s.speedParameterIndex < static_cast<int>(_values.size())
                         ? _values[s.speedParameterIndex].f
                         : 1.f;
  return s.speed * multiplier * _speed;
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  info.valid = true;
  info.name = StateName(p.state);
  info.normalizedTime = p.time;
  info.length = ClipLength(p.state);
  info.speed = StateSpeed(p.state);
  info.loop = Loops(p.state);
  return info;
}

// During a fade the state being left counts as current and _active, the one coming in, as next.
// After the fade, _active is current.
AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  const_cast<Animator*>(this)->Prepare();
  return InfoOf(_fading ? _fadingOut : _active);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
  const_cast<Animator*>(this)->Prepare();
  return _fading ? InfoOf(_active) : AnimatorStateInfo{};
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  CrossFade(stateName, 0.f, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime) {
  if (!Prepare()) return;
  int index = _boundController->FindState(stateName);
  if (index < 0) {
    WarnOnce("Animator on " + Name() + ": no state '" + std::string(stateName) + "' to play");
    return;
  }
  // A negative or non-finite duration becomes an immediate cut, a non-finite position the start.
  // Naming the state already playing restarts it, with its exit and enter callbacks.
  if (!std::isfinite(durationSeconds) || durationSeconds < 0) durationSeconds = 0;
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  ChangeState(index, durationSeconds, normalizedTime);
}

// Swaps the playing states first and runs callbacks last, so a callback that asks for the state or
// calls Play sees the finished change. If an exit callback changes state itself, _serial moves and
// the enter callback for this change is left out.
void Animator::ChangeState(int stateIndex, float fadeSeconds, double normalizedTime) {
  ++_serial;
  unsigned serial = _serial;
  auto life = Life();
  Playing next;
  next.state = stateIndex;
  next.time = next.previousTime = normalizedTime;
  std::vector<std::string> exits;
  if (_active.state < 0) {
    _active = next;
  } else if (fadeSeconds <= 0.f) {
    if (_fading) exits.push_back(StateName(_fadingOut.state));
    exits.push_back(StateName(_active.state));
    _fading = false;
    _fadingOutFrozen = false;
    _frozenPose.clear();
    _active = next;
  } else {
    if (_fading) {
      // Fade on from what is showing now; the state that was fading out is gone.
      BlendedPose(_pose);
      _frozenPose = _pose;
      exits.push_back(StateName(_fadingOut.state));
      _fadingOutFrozen = true;
    } else {
      _fadingOutFrozen = false;
    }
    // In a fade from A to B interrupted by C, A exits now, while B stays as _fadingOut and exits
    // when the new fade ends.
    _fadingOut = _active;
    _active = next;
    _fading = true;
    _fadeElapsed = 0;
    _fadeDuration = fadeSeconds;
  }
  // A copy, since an exit callback may edit the controller that owns the name.
  std::string entered = StateName(stateIndex);
  for (const std::string& name : exits)
    if (!NotifyExit(name)) return;
  if (!life->object || _serial != serial) return;
  NotifyEnter(entered);
}

bool Animator::Advance(Playing& p, float deltaTime) {
  int state = p.state;
  // Seconds become clip lengths: 0.1 s at speed 2 on a clip of 0.5 s moves time by 0.4.
  double step = static_cast<double>(deltaTime) * StateSpeed(state) / ClipLength(state);
  p.previousTime = p.time;
  p.time += step;
  bool includeStart = p.fresh;
  p.fresh = false;
  AnimationClip* clip = state < static_cast<int>(_stateClips.size()) ? _stateClips[state].clip.Get() : nullptr;
  if (!clip) return true;
  std::vector<AnimationEvent> nested;
  // A callback that evaluates this animator again arrives while _due is still being walked, so the
  // inner call fills its own list.
  std::vector<AnimationEvent>& due = _dueInUse ? nested : _due;
  due.clear();
  CollectEvents(*clip, Loops(state), p.previousTime, p.time, includeStart, due);
  if (due.empty()) return true;
  const std::string& name = StateName(state);
  for (AnimationEvent& e : due) {
    e.stateName = name;
    e.clip = clip;
    e.animator = this;
  }
  if (&due == &nested) return SendEvents(due);
  auto life = Life();
  _dueInUse = true;
  bool going = SendEvents(due);
  // A callback may have destroyed this animator.
  if (life->object) _dueInUse = false;
  return going;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  if (c.parameterIndex < 0 || c.parameterIndex >= static_cast<int>(_values.size())) return false;
  const Value& v = _values[c.parameterIndex];
  bool isInt = _boundController->Parameters()[c.parameterIndex].type == AnimatorParameterType::Int;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return v.b;
    case AnimatorConditionMode::IfNot:
      return !v.b;
    case AnimatorConditionMode::Greater:
      // Ints meet the threshold unrounded: 2 is greater than 1.5. Equals and NotEqual round it
      // first, so 1.8 matches 2.
      return isInt ? v.i > c.threshold : v.f > c.threshold;
    case AnimatorConditionMode::Less:
      return isInt ? v.i < c.threshold : v.f < c.threshold;
    case AnimatorConditionMode::Equals:
      return v.i == math::RoundToInt(c.threshold);
    case AnimatorConditionMode::NotEqual:
      return v.i != math::RoundToInt(c.threshold);
  }
  return false;
}

bool Animator::Eligible(const AnimatorTransition& t) const {
  if (!t.usable) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (!ConditionHolds(c)) return false;
  if (!t.hasExitTime) return true;
  const Playing& p = _active;
  double e = t.exitTime;
  if (Loops(p.state) && e < 1.0) {
    // Once per pass: the last time the exit point came round must be within this step.
    double lo = std::min(p.previousTime, p.time), hi = std::max(p.previousTime, p.time);
    // With e at 0.9, a step from 1.85 to 1.95 finds last at 1.9 and passes; the next, to 2.05,
    // finds 1.9 again, now behind lo, and fails.
    double last = std::floor(hi - e) + e;
    return last > lo && last <= hi;
  }
  // Without looping, or with an exit time of 1 or more, the point stays passed in forward play:
  // 2.5 waits two and a half passes and holds from then on.
  return p.time >= e;
}

// Any-state transitions come before the active state's own, and within each list the first
// eligible one wins.
void Animator::TakeTransitions() {
  AnimatorController* c = _boundController.Get();
  const auto& transitions = c->Transitions();
  const AnimatorTransition* chosen = nullptr;
  for (int i : c->AnyStateTransitions()) {
    const AnimatorTransition& t = transitions[i];
    if (!t.canTransitionToSelf && t.toIndex == _active.state) continue;
    if (Eligible(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen)
    for (int i : c->TransitionsFrom(_active.state))
      if (Eligible(transitions[i])) {
        chosen = &transitions[i];
        break;
      }
  if (!chosen) return;
  // Uses up the triggers of the chosen transition only. This comes before ChangeState because its
  // callbacks may raise a trigger again or edit the controller that chosen points into.
  for (const AnimatorCondition& cond : chosen->conditions)
    if (c->Parameters()[cond.parameterIndex].type == AnimatorParameterType::Trigger) _values[cond.parameterIndex].b = false;
  ChangeState(chosen->toIndex, chosen->duration, EntryTime(chosen->toIndex));
}

double Animator::EntryTime(int stateIndex) const {
  const auto& states = _boundController->States();
  if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) return 0.0;
  const int parameter = states[stateIndex].cycleOffsetParameterIndex;
  if (parameter < 0 || parameter >= static_cast<int>(_values.size())) return 0.0;
  const double offset = _values[parameter].f;
  if (!std::isfinite(offset)) return 0.0;
  // Keeps the fraction, so 1.25 enters at 0.25 and -0.25 at 0.75.
  return offset - std::floor(offset);
}

// False means the animator was destroyed and no member may be touched. Once the states advance, a
// callback that changes state ends the step early with true, and the new state takes its first
// step on the next call.
bool Animator::RunStateMachine(float deltaTime) {
  auto life = Life();
  if (_active.state < 0) {
    int start = _boundController->DefaultStateIndex();
    if (start < 0) {
      WarnOnce("Animator on " + Name() + ": the controller has no states");
      return true;
    }
    ChangeState(start, 0.f, EntryTime(start));
    if (!life->object) return false;
  }
  unsigned serial = _serial;
  if (!Advance(_active, deltaTime) || _serial != serial) return life->object != nullptr;
  if (_fading) {
    if (!_fadingOutFrozen && (!Advance(_fadingOut, deltaTime) || _serial != serial)) return life->object != nullptr;
    // The animator's speed scales the fade but state speeds do not; the absolute value lets a fade
    // finish in backward play too. 0.1 s at speed 2 counts as 0.2 s.
    _fadeElapsed += deltaTime * std::fabs(_speed);
    if (_fadeElapsed >= _fadeDuration) {
      // The fade is closed before the exit callback, so a CrossFade called from it starts from one
      // state.
      std::string leaving = StateName(_fadingOut.state);
      _fading = false;
      _fadingOutFrozen = false;
      _frozenPose.clear();
      if (!NotifyExit(leaving) || _serial != serial) return life->object != nullptr;
    }
  }
  if (!_fading) TakeTransitions();
  return life->object != nullptr;
}

void Animator::Evaluate(float deltaTime) {
  if (!Prepare()) return;
  // Reverse play comes from speed, not from negative time. A zero step still writes the pose.
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  if (!RunStateMachine(deltaTime)) return;
  // Callbacks may have changed the controller or the overrides.
  if (!Prepare()) return;
  ApplyPose();
}

// ---- Pose ------------------------------------------------------------------------------

float Animator::FadeWeight() const {
  // 0.1 s into a fade of 0.4 s gives 0.25; with no fade the active state has full weight.
  if (!_fading || _fadeDuration <= 0.f) return 1.f;
  return math::Clamp01(static_cast<float>(_fadeElapsed / _fadeDuration));
}

BonePose Animator::PoseOf(const Playing& p, size_t binding) const {
  const Binding& b = _bindings[binding];
  if (p.state < 0 || p.state >= static_cast<int>(_stateClips.size())) return b.rest;
  const StateClip& sc = _stateClips[p.state];
  AnimationClip* clip = sc.clip.Get();
  const BoneCurves* bone = binding < sc.bones.size() ? sc.bones[binding] : nullptr;
  if (!clip || !bone) return b.rest;
  return AnimationClip::SampleBone(*bone, clip->TimeAt(p.time, Loops(p.state)), b.rest);
}

// Computes without touching a transform, so ChangeState can capture the pose on show in the middle
// of a fade.
void Animator::BlendedPose(std::vector<BonePose>& pose) const {
  pose.resize(_bindings.size());
  float weight = FadeWeight();
  for (size_t i = 0; i < _bindings.size(); ++i) {
    BonePose in = PoseOf(_active, i);
    if (!_fading) {
      pose[i] = in;
      continue;
    }
    BonePose out = _fadingOutFrozen ? (i < _frozenPose.size() ? _frozenPose[i] : _bindings[i].rest) : PoseOf(_fadingOut, i);
    pose[i] = BonePose::Blend(out, in, weight);
  }
}

void Animator::ApplyPose() {
  if (_active.state < 0) return;
  FindMissingBones();
  BlendedPose(_pose);
  for (size_t i = 0; i < _bindings.size(); ++i) {
    Transform* t = _bindings[i].transform.Get();
    if (!t) continue;
    const Binding& b = _bindings[i];
    // The flags leave properties that no clip animates to other code.
    _pose[i].ApplyTo(*t, b.position, b.rotation, b.scale, b.anchored, b.alpha);
  }
}

// ---- Callbacks -------------------------------------------------------------------------

const std::vector<Animator::Receiver>& Animator::Receivers(std::vector<Receiver>& spare) {
  const GameObject* go = gameObject();
  // The list is kept until the object or its ComponentsVersion changes. While a callback runs, an
  // outer loop may be walking _receivers, so a rebuild goes to the caller's spare list.
  const bool fresh = go == _receiversOf && go && go->ComponentsVersion() == _receiversVersion;
  if (fresh) return _receivers;
  std::vector<Receiver>& list = _calling > 0 ? spare : _receivers;
  list.clear();
  if (go)
    for (Component* c : go->Components()) {
      auto* events = dynamic_cast<IAnimationEventReceiver*>(c);
      auto* states = dynamic_cast<IAnimatorStateListener*>(c);
      // The Ref tells whether the component still exists; the two raw interface pointers may be
      // used only after it has been checked.
      if (events || states) list.push_back({Ref<Component>(c), events, states});
    }
  if (&list == &_receivers) {
    _receiversOf = go;
    _receiversVersion = go ? go->ComponentsVersion() : 0;
  }
  return list;
}

// Active receivers still get the current event when an earlier one changed the state; the events
// after it are then dropped and false is returned.
bool Animator::SendEvents(std::vector<AnimationEvent>& events) {
  auto life = Life();
  unsigned serial = _serial;
  std::vector<Receiver> spare;
  for (const AnimationEvent& e : events) {
    // Walked by index: a receiver added meanwhile waits for the next event.
    const std::vector<Receiver>& receivers = Receivers(spare);
    const size_t count = receivers.size();
    for (size_t i = 0; i < count; ++i) {
      const Receiver& r = receivers[i];
      Component* c = r.component.Get();
      if (!c || !r.events || !c->IsActiveAndEnabled()) continue;
      ++_calling;
      r.events->OnAnimationEvent(e);
      // _calling is a member, so once the animator is gone it must not be lowered.
      if (!life->object) return false;
      --_calling;
    }
    if (_serial != serial) return false;
  }
  return true;
}

// False tells the caller that the animator is gone or that playback changed. The callback pointer
// lets enter and exit share the walk, and stateName must not refer into the controller, which a
// listener may edit.
bool Animator::NotifyListeners(void (IAnimatorStateListener::*callback)(Animator&, const std::string&),
                               const std::string& stateName) {
  auto life = Life();
  unsigned serial = _serial;
  std::vector<Receiver> spare;
  const std::vector<Receiver>& receivers = Receivers(spare);
  const size_t count = receivers.size();
  for (size_t i = 0; i < count; ++i) {
    const Receiver& r = receivers[i];
    Component* c = r.component.Get();
    if (!c || !r.states || !c->IsActiveAndEnabled()) continue;
    ++_calling;
    (r.states->*callback)(*this, stateName);
    if (!life->object) return false;
    --_calling;
  }
  return _serial == serial;
}

bool Animator::NotifyEnter(const std::string& stateName) {
  return NotifyListeners(&IAnimatorStateListener::OnStateEnter, stateName);
}

bool Animator::NotifyExit(const std::string& stateName) {
  return NotifyListeners(&IAnimatorStateListener::OnStateExit, stateName);
}

}  // namespace engine
