#pragma once
// The state machine of a character's animation, authored as a settings asset and shared by
// every animator that plays it (their parameters and playback are their own):
//
//   { "type": "AnimatorController", "fields": {
//       "parameters": [ { "name": "Run", "type": "Bool" } ],
//       "states": [ { "name": "Idle", "clip": "@Animation/Clips/Idle" },
//                   { "name": "Run", "clip": "@Animation/Clips/Run" } ],
//       "defaultState": "Idle",
//       "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Run" } ] } ] } }
//
// Names are resolved when the controller is compiled (after loading, or lazily after an
// edit in code). Problems are logged and kept in Problems(); a transition that names an
// unknown state or parameter, or tests a parameter in a way its type does not allow, is
// never taken.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class AnimatorController : public ScriptableObject {
  ENGINE_TYPE(AnimatorController)

 public:
  void Reflect(Visitor& v) override;
  void OnLoaded() override { Compile(); }

  // Building in code; the controller compiles again on next use.
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  AnimatorState& AddState(std::string name, AnimationClip* clip = nullptr);
  AnimatorTransition& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {});
  void SetDefaultState(std::string name);

  // Resolves names now; done on demand by every accessor below.
  void Compile();
  // Bumped by every compile, so animators notice an edited controller.
  int Revision() const;
  const std::vector<std::string>& Problems() const;

  const std::vector<AnimatorParameter>& Parameters() const;
  const std::vector<AnimatorState>& States() const;
  const std::vector<AnimatorTransition>& Transitions() const;
  // -1 when there is no such name.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  // The authored default, else the first state; -1 without states.
  int DefaultStateIndex() const;
  // Indices into Transitions(), in authored order.
  const std::vector<int>& AnyStateTransitions() const;
  const std::vector<int>& TransitionsFrom(int stateIndex) const;

 private:
  void EnsureCompiled() const;
  void Problem(const std::string& message);

  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::string _defaultState;
  std::vector<AnimatorTransition> _transitions;

  // Compiled lookups.
  bool _dirty = true;
  int _revision = 0;
  int _defaultIndex = -1;
  std::map<std::string, int, std::less<>> _stateIndex;
  std::map<std::string, int, std::less<>> _parameterIndex;
  std::vector<int> _anyState;
  std::vector<std::vector<int>> _from;
  std::vector<std::string> _problems;
};

}  // namespace engine
