/*
 * Holds a claim button back for a delay, then fades it in, and keeps the callers' click listeners
 * until Hide. Show adds the listener at once and leaves the reveal to the delay manager, or runs
 * it directly when there is none.
 */
#include "retention/ClaimRewardButton.h"

#include "core/DelayManager.h"
#include "platform/scene/GameObject.h"

void ClaimRewardButton::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("claimButton", claimButton);
  v("currencySpawnPoint", currencySpawnPoint);
  v("delayToShowButton", delayToShowButton);
  v("buttonShowDuration", buttonShowDuration);
  v("canvasGroup", canvasGroup);
  v("text", text);
}

void ClaimRewardButton::Awake() {
  // Parts left unset come from the button's own object.
  if (!claimButton) claimButton = gameObject()->GetComponent<engine::Button>();
  if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
  if (!currencySpawnPoint) currencySpawnPoint = transform();
}

// Covers both stages, the wait and the fade. Without it, a reveal left from an earlier Show could
// enable the button during the new delay.
void ClaimRewardButton::StopReveal() {
  _fade.Kill();
  _fade = {};
  if (_delayed) engine::Routines::Stop(_delayed);
  _delayed = {};
}

void ClaimRewardButton::Show(std::function<void()> clickCallback, const std::string& buttonText) {
  StopReveal();
  // Not to be tapped before it can be seen.
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->SetAlpha(0.f);
    group->SetInteractable(false);
  }
  // The listener's id is kept so Hide can remove it; another Show before Hide adds to the list.
  if (engine::Button* button = claimButton.Get(); button && clickCallback)
    _listeners.push_back(button->OnClick().AddListener(std::move(clickCallback)));
  if (!buttonText.empty())
    if (engine::Text* label = text.Get()) label->SetText(buttonText);
  auto reveal = [this] {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->SetInteractable(true);
    // The tween's callbacks hold a Ref, so once the group is gone the setter does nothing and the
    // getter answers the end value, 1.
    engine::Ref<engine::CanvasGroup> target(group);
    _fade = engine::Tween::To([target] { return target ? target->Alpha() : 1.f; },
                                    [target](float a) {
                                      if (target) target->SetAlpha(a);
                                    },
                                    1.f, buttonShowDuration);
  };
  if (DelayManager* delays = DelayManager::Instance()) _delayed = delays->ExecuteInTime(this, delayToShowButton, reveal);
  else reveal();
}

void ClaimRewardButton::Hide() {
  // Alpha and interactability stay as they are; only the pending reveal and the listeners go.
  StopReveal();
  if (engine::Button* button = claimButton.Get())
    for (int id : _listeners) button->OnClick().RemoveListener(id);
  _listeners.clear();
}

void ClaimRewardButton::SimulateClick() {
  if (engine::Button* button = claimButton.Get()) button->OnClick().Invoke();
}
