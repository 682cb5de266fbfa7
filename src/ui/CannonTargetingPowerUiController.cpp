/*
 * Turns the gauge's current fill into both the marker's height and the power of a shot. Progress
 * reads the fill, LateUpdate places the marker from it, and Shoot passes it to the callback that
 * Initialize took from the show info. Show hooks the button and Hide releases it.
 */
#include "ui/CannonTargetingPowerUiController.h"

#include "ui/CannonTargetingScreenShowInfo.h"

void CannonTargetingPowerUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_progressImage", _progressImage);
  v("_barRect", _barRect);
  v("_targetRect", _targetRect);
  v("_shootButton", _shootButton);
}

void CannonTargetingPowerUiController::Initialize(const ScreenShowInfoPtr& info) {
  // Another kind of info leaves no callback: a stale one would fire the previous cannon.
  auto* targeting = dynamic_cast<CannonTargetingScreenShowInfo*>(info.get());
  _completeCallback = targeting ? targeting->CompleteCallback : nullptr;
}

void CannonTargetingPowerUiController::Show() {
  _shoot.Add(this, _shootButton.Get(), [this] {
    Shoot();
  });
}

void CannonTargetingPowerUiController::Hide() { _shoot.Remove(); }

float CannonTargetingPowerUiController::Progress() const {
  const engine::Image* gauge = _progressImage.Get();
  return gauge ? gauge->FillAmount() : 0.f;
}

void CannonTargetingPowerUiController::Shoot() {
  // Runs a local copy, so a callback that leads to Initialize can replace _completeCallback
  // without destroying the function being run.
  if (std::function<void(float)> callback = _completeCallback) callback(Progress());
}

void CannonTargetingPowerUiController::LateUpdate() {
  engine::RectTransform* bar = _barRect.Get();
  engine::RectTransform* marker = _targetRect.Get();
  if (!bar || !marker) return;
  engine::Vector2 position = marker->AnchoredPosition();
  // With a fill of 0.25 and a bar 400 high the marker goes to y = 100; x stays as it was.
  position.y = Progress() * bar->rect().height;
  marker->SetAnchoredPosition(position);
}
