#pragma once
// A floor button: a crowd member stepping on it swaps its unpressed look for the pressed one
// and plays the press on its animator. Buttons that operate parts of the level build on it.
#include <string>
#include <vector>

#include "obstacles/TriggerBase.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Ref.h"
#include "utils/SceneObjectsSwitcher.h"

class ButtonTriggerBase : public TriggerBase {
  ENGINE_TYPE(ButtonTriggerBase)

 public:
  // The animator's trigger parameter of the press.
  static constexpr const char* Collide = "Collide";

  void Reflect(engine::Visitor& v) override;
  void PlayerTeamTrigger(RunningCharacter* character) override;

  engine::Animator* ButtonAnimator() const { return _animator.Get(); }
  const SceneObjectsSwitcher& TriggerObjects() const { return _triggerObjects; }

 protected:
  // One line for a button that operates nothing, or for the entries that point at nothing.
  template <class T>
  void ReportTargets(const std::vector<engine::Ref<T>>& targets, const char* what) const {
    int missing = 0;
    for (const auto& target : targets)
      if (!target) ++missing;
    if (targets.empty()) ReportTargetProblem(std::string("operates no ") + what + "; pressing it only plays the press");
    else if (missing > 0)
      ReportTargetProblem(std::to_string(missing) + " of its " + std::to_string(targets.size()) + " " + what +
                          " point at nothing; they are skipped");
  }

 private:
  void ReportTargetProblem(const std::string& message) const;

  engine::Ref<engine::Animator> _animator;
  SceneObjectsSwitcher _triggerObjects;
};
