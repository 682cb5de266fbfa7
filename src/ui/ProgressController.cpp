/*
 * Tracks two numbers: the stored progress, and the last progress the bar has shown.
 * RefreshProgress draws the last one, moves the bar toward the stored one and, on arrival,
 * completes the steps between them, raises the event and resets if configured.
 */
#include "ui/ProgressController.h"

#include "platform/scene/OwnedCallback.h"

void ProgressController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("progressRewardElementBases", progressRewardElementBases);
  v("shouldResetProgressAfterComplete", shouldResetProgressAfterComplete);
  v("shouldRefreshProgressAfterComplete", shouldRefreshProgressAfterComplete);
  v("shouldUseFakeProgress", shouldUseFakeProgress);
}

bool ProgressController::IsProgressCompleted() const {
  const int n = StepsCount();
  // With 5 steps, fake progress completes at 4 and ordinary progress at 5.
  return shouldUseFakeProgress ? CurrentProgress() + 1 == n : CurrentProgress() >= n;
}

void ProgressController::Create() {
  if (IsProgressCompleted() && shouldResetProgressAfterComplete) SetCurrentProgress(0);
  // Steps completed earlier count as shown, so a later refresh does not reward them again.
  lastProgressValue = CurrentProgress();
  RefreshProgressElements(lastProgressValue);
}

void ProgressController::RefreshProgressElements(int currentProgress) {
  ApplyProgress(lastProgressValue);
  const int n = StepsCount();
  // With fake progress at 4 of 5, the loop's index test covers steps 0 to 3 and this adds step 4.
  const bool allShown = shouldUseFakeProgress && n == currentProgress + 1;
  for (int i = 0; i < n; ++i)
    if (ProgressRewardElementBase* step = progressRewardElementBases[i].Get())
      step->SwitchCompletion(i < currentProgress || allShown);
}

void ProgressController::RefreshProgress() {
  const int c = CurrentProgress();
  const int n = StepsCount();
  RefreshProgressElements(lastProgressValue);
  if (c < 0 || c > n || n == 0) return;
  ApplyNextValue(static_cast<float>(c) / static_cast<float>(n), engine::OwnedCallback(this, [this, c, n] {
    // Going from 1 to 3 completes and rewards the steps at index 1 and 2.
    for (int i = lastProgressValue; i < c; ++i)
      if (ProgressRewardElementBase* step = progressRewardElementBases[i].Get()) step->Complete(true);
    // Must precede the reset below, which sets it to 0.
    lastProgressValue = c;
    if (shouldUseFakeProgress && n == c + 1)
      if (ProgressRewardElementBase* last = progressRewardElementBases[c].Get()) last->Complete(true);
    if (IsProgressCompleted()) {
      OnProgressReached.Invoke();
      if (shouldResetProgressAfterComplete) ResetProgress();
    }
  }));
}

void ProgressController::ResetProgress() {
  lastProgressValue = 0;
  SetCurrentProgress(0);
  if (shouldRefreshProgressAfterComplete) RefreshProgress();
}

void ProgressController::ForceResetProgress() {
  ResetProgress();
  // Redraws the steps as not completed even when the reset itself does not refresh.
  RefreshProgressElements(0);
}

void ProgressController::ApplyNextValue(float, std::function<void()> applyCallback) {
  if (applyCallback) applyCallback();
}
