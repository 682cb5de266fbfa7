#pragma once
// One step of a stepped progress bar: its completion look, and what reaching it gives.
#include "platform/scene/Behaviour.h"
#include "utils/SceneObjectsSwitcher.h"

class ProgressRewardElementBase : public engine::Behaviour {
  ENGINE_TYPE(ProgressRewardElementBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Complete(bool shouldGetReward = false);
  void UnComplete() { SwitchCompletion(false); }
  void SwitchCompletion(bool isCompleted) { completeSwitcher.SwitchActivity(isCompleted, true); }
  void SetCompleted() { SwitchCompletion(true); }
  void SetUncompleted() { SwitchCompletion(false); }
  // Both looks on, as authored.
  void ResetCompleted() { completeSwitcher.SwitchFullActivity(true); }
  virtual void GetReward() {}
  // The look switched last.
  bool IsShownCompleted() const { return completeSwitcher.State().value_or(false); }

 protected:
  SceneObjectsSwitcher completeSwitcher;
};
