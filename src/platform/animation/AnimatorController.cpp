/*
 * Collects parameters, states and transitions by name, then turns the names into vector indices so
 * that playback need not search by string. Reflect and the building methods store data as given
 * and mark the controller dirty. Compile does all the checking: it repairs bad numbers, logs
 * problems and sorts the usable transitions into one AnyState list and one list per source state.
 * The accessors go through EnsureCompiled first, so a query after an edit sees freshly resolved
 * indices.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

// Finds the name by a linear search of the enum's name table, and gives "?" for a value that is
// not in it. Used only to word problem messages.
const char* ModeName(AnimatorConditionMode mode) {
  for (const auto& [name, value] : EnumNames<AnimatorConditionMode>::Values())
    if (value == mode) return name;
  return "?";
}

const char* ParameterTypeName(AnimatorParameterType type) {
  for (const auto& [name, value] : EnumNames<AnimatorParameterType>::Values())
    if (value == type) return name;
  return "?";
}

// Decides which tests a parameter type allows. A Trigger can only be tested with If, and Equals
// needs an Int: Equals on a Float gives false, so Compile drops that transition. The return after
// the switch covers a value outside the enum.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

}  // namespace

// Marks the controller dirty whatever the visitor did, since any of the fields may have been
// replaced.
void AnimatorController::Reflect(Visitor& v) {
  v("parameters", _parameters);
  v("states", _states);
  v("defaultState", _defaultState);
  v("transitions", _transitions);
  _dirty = true;
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  _parameters.push_back({std::move(name), type, {defaultValue}});
  _dirty = true;
}

// The reference points into the vector, so another AddState can invalidate it. Finish changing the
// state before calling any accessor: that compiles and clears the dirty flag, and later changes
// through the reference do not set it again.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip* clip) {
  AnimatorState state;
  state.name = std::move(name);
  state.clip = clip;
  _states.push_back(std::move(state));
  _dirty = true;
  return _states.back();
}

// The returned reference has the same limits as the one from AddState. Unknown names are accepted
// here and reported by Compile.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  _transitions.push_back(std::move(t));
  _dirty = true;
  return _transitions.back();
}

void AnimatorController::SetDefaultState(std::string name) {
  _defaultState = std::move(name);
  _dirty = true;
}

// Labels the log line with the resource path, else the name, else a fixed text; the kept message
// has no label.
void AnimatorController::Problem(const std::string& message) {
  std::string label = ResourcePath().empty() ? (Name().empty() ? "animator controller" : Name()) : ResourcePath();
  _problems.push_back(message);
  Log::Error(label + ": " + message);
}

// The order matters: states look up parameters, and transitions look up both, so each index map
// must be full before the next loop. Indices are positions in the authored vectors, which are
// never reordered here.
void AnimatorController::Compile() {
  _dirty = false;
  ++_revision;
  _problems.clear();
  _stateIndex.clear();
  _parameterIndex.clear();
  _anyState.clear();
  _from.assign(_states.size(), {});
  _defaultIndex = -1;

  for (size_t i = 0; i < _parameters.size(); ++i) {
    const AnimatorParameter& p = _parameters[i];
    if (p.name.empty()) Problem("parameter " + std::to_string(i) + " has no name");
    else if (!_parameterIndex.emplace(p.name, static_cast<int>(i)).second) Problem("parameter '" + p.name + "' is declared twice; the first one is used");
  }
  for (size_t i = 0; i < _states.size(); ++i) {
    AnimatorState& s = _states[i];
    if (s.name.empty()) Problem("state " + std::to_string(i) + " has no name");
    else if (!_stateIndex.emplace(s.name, static_cast<int>(i)).second) Problem("state '" + s.name + "' is declared twice; the first one is used");
    // Only reported; the state can still be entered.
    if (!s.clip && s.placeholder.empty()) Problem("state '" + s.name + "' has neither a clip nor a placeholder");
    if (!std::isfinite(s.speed)) {
      Problem("state '" + s.name + "' has a speed that is not a number; using 1");
      // The repair overwrites the authored value, so the next compile finds nothing to report.
      s.speed = 1.f;
    }
    // Cleared first so that an index from an earlier compile cannot survive an unknown name or a
    // wrong type.
    s.speedParameterIndex = -1;
    if (!s.speedParameter.empty()) {
      auto it = _parameterIndex.find(s.speedParameter);
      if (it == _parameterIndex.end()) Problem("state '" + s.name + "' uses unknown speed parameter '" + s.speedParameter + "'");
      else if (_parameters[it->second].type != AnimatorParameterType::Float)
        Problem("state '" + s.name + "': speed parameter '" + s.speedParameter + "' is not a Float");
      else s.speedParameterIndex = it->second;
    }
    s.cycleOffsetParameterIndex = -1;
    if (!s.cycleOffsetParameter.empty()) {
      auto it = _parameterIndex.find(s.cycleOffsetParameter);
      if (it == _parameterIndex.end())
        Problem("state '" + s.name + "' uses unknown cycle offset parameter '" + s.cycleOffsetParameter + "'");
      else if (_parameters[it->second].type != AnimatorParameterType::Float)
        Problem("state '" + s.name + "': cycle offset parameter '" + s.cycleOffsetParameter + "' is not a Float");
      else s.cycleOffsetParameterIndex = it->second;
    }
  }
  if (!_states.empty()) {
    if (_defaultState.empty()) {
      _defaultIndex = 0;
    } else {
      auto it = _stateIndex.find(_defaultState);
      if (it == _stateIndex.end()) {
        Problem("default state '" + _defaultState + "' is not a state; starting in '" + _states[0].name + "'");
        _defaultIndex = 0;
      } else {
        _defaultIndex = it->second;
      }
    }
  }

  for (size_t i = 0; i < _transitions.size(); ++i) {
    AnimatorTransition& t = _transitions[i];
    std::string label = "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ")";
    // Starts as true on each compile, so a transition rejected earlier can become usable after an
    // edit.
    t.usable = true;
    t.fromIndex = -1;
    t.toIndex = -1;
    if (!t.FromAnyState()) {
      auto it = _stateIndex.find(t.from);
      if (it == _stateIndex.end()) {
        Problem(label + ": unknown source state '" + t.from + "'");
        t.usable = false;
      } else {
        t.fromIndex = it->second;
      }
    }
    auto to = _stateIndex.find(t.to);
    if (to == _stateIndex.end()) {
      Problem(label + ": unknown target state '" + t.to + "'");
      t.usable = false;
    } else {
      t.toIndex = to->second;
    }
    // The isfinite test is needed for NaN, which compares false with < 0.
    if (!std::isfinite(t.duration) || t.duration < 0.f) {
      Problem(label + ": duration must be zero or more seconds; using 0");
      t.duration = 0.f;
    }
    if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0.f)) {
      Problem(label + ": exit time must be zero or more; using 1");
      t.exitTime = 1.f;
    }
    // Without conditions or an exit time it would fire on every frame.
    if (t.conditions.empty() && !t.hasExitTime) {
      Problem(label + ": has neither conditions nor an exit time");
      t.usable = false;
    }
    for (AnimatorCondition& c : t.conditions) {
      c.parameterIndex = -1;
      auto it = _parameterIndex.find(c.parameter);
      if (it == _parameterIndex.end()) {
        Problem(label + ": unknown parameter '" + c.parameter + "'");
        t.usable = false;
        // Goes on to the next condition, so one compile reports every bad condition of the
        // transition.
        continue;
      }
      AnimatorParameterType type = _parameters[it->second].type;
      if (!ModeFits(c.mode, type)) {
        Problem(label + ": mode " + ModeName(c.mode) + " does not apply to " + ParameterTypeName(type) + " parameter '" +
                c.parameter + "'");
        t.usable = false;
        continue;
      }
      c.parameterIndex = it->second;
    }
    if (!t.usable) continue;
    if (t.FromAnyState()) _anyState.push_back(static_cast<int>(i));
    else _from[t.fromIndex].push_back(static_cast<int>(i));
  }
}

// The first const accessor after an edit therefore writes to the object, and rebuilding the lists
// invalidates references taken from them earlier.
void AnimatorController::EnsureCompiled() const {
  if (_dirty) const_cast<AnimatorController*>(this)->Compile();
}

// Compiles before reading, so a pending edit already counts: at revision 3 with an edit waiting,
// this returns 4.
int AnimatorController::Revision() const {
  EnsureCompiled();
  return _revision;
}

const std::vector<std::string>& AnimatorController::Problems() const {
  EnsureCompiled();
  return _problems;
}

const std::vector<AnimatorParameter>& AnimatorController::Parameters() const {
  EnsureCompiled();
  return _parameters;
}

const std::vector<AnimatorState>& AnimatorController::States() const {
  EnsureCompiled();
  return _states;
}

const std::vector<AnimatorTransition>& AnimatorController::Transitions() const {
  EnsureCompiled();
  return _transitions;
}

int AnimatorController::FindState(std::string_view name) const {
  EnsureCompiled();
  auto it = _stateIndex.find(name);
  return it == _stateIndex.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
  EnsureCompiled();
  auto it = _parameterIndex.find(name);
  return it == _parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::DefaultStateIndex() const {
  EnsureCompiled();
  return _defaultIndex;
}

const std::vector<int>& AnimatorController::AnyStateTransitions() const {
  EnsureCompiled();
  return _anyState;
}

// An index out of range, such as the -1 of a failed FindState, gives a shared empty list, so
// callers can loop over the result without a check.
const std::vector<int>& AnimatorController::TransitionsFrom(int stateIndex) const {
  EnsureCompiled();
  static const std::vector<int> none;
  if (stateIndex < 0 || stateIndex >= static_cast<int>(_from.size())) return none;
  return _from[stateIndex];
}

}  // namespace engine
