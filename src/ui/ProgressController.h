#pragma once
// A stepped progress bar: steps up to the stored progress show completed; moving on to a
// new progress marks (and rewards) the steps passed, in order, once the bar arrives. With
// fake progress the last step counts as reached one step early.
#include <functional>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/IScreenComponent.h"
#include "ui/ProgressRewardElementBase.h"

class ProgressController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ProgressController)

 public:
  void Reflect(engine::Visitor& v) override;

  // Steps completed, kept by the owner of the progress.
  virtual int CurrentProgress() const { return 0; }
  virtual void SetCurrentProgress(int value) {}
  bool IsProgressCompleted() const;
  int LastProgressValue() const { return lastProgressValue; }
  int StepsCount() const { return static_cast<int>(progressRewardElementBases.size()); }

  void Create() override;
  void RefreshProgress();
  void ForceResetProgress();
  void ResetProgress();
  void RefreshProgressElements(int currentProgress);
  // Moves the bar to the value, then runs the callback (at once in the base).
  virtual void ApplyNextValue(float nextProgressValue, std::function<void()> applyCallback);
  void ApplyProgress(int value) { ApplyProgress(static_cast<float>(value)); }
  virtual void ApplyProgress(float value) {}

  Event<> OnProgressReached;

 protected:
  std::vector<engine::Ref<ProgressRewardElementBase>> progressRewardElementBases;
  bool shouldResetProgressAfterComplete = false;
  bool shouldRefreshProgressAfterComplete = false;
  bool shouldUseFakeProgress = false;
  int lastProgressValue = 0;
};
