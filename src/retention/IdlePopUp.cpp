/*
 * Drives the income popup: SetPopUp writes the amount and starts the timed reveal, and the button
 * clicks leave as events. The popup neither pays nor closes itself; that is left to whoever
 * listens to the two events. Clicks are connected from Show until Hide.
 */
#include "retention/IdlePopUp.h"

#include <string>

#include "platform/runtime/Time.h"

void IdlePopUp::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("collectButton", collectButton);
  v("noThanksButtonCanvasGroup", noThanksButtonCanvasGroup);
  v("collectIncreaseButton", collectIncreaseButton);
  v("incomeText", incomeText);
  v("beforeShowTime", beforeShowTime);
  v("showTime", showTime);
  v("currencySpawnPoint", currencySpawnPoint);
}

void IdlePopUp::SetPopUp(int income) {
  if (engine::Text* text = incomeText.Get()) text->SetText("+ " + std::to_string(income));
  // An earlier reveal is stopped first, otherwise two would set the alpha and the button by turns.
  StopCoroutine(_reveal);
  _reveal = StartCoroutine(Reveal());
}

engine::Routine IdlePopUp::Reveal() {
  if (engine::CanvasGroup* group = noThanksButtonCanvasGroup.Get()) group->SetAlpha(0.f);
  if (engine::Button* button = collectButton.Get()) button->SetInteractable(false);
  co_await engine::WaitForSeconds{beforeShowTime};
  // The references are fetched anew after each wait, since the objects may be gone by the time the
  // routine resumes.
  if (engine::Button* button = collectButton.Get()) button->SetInteractable(true);
  float remaining = showTime;
  while (remaining > 0.f) {
    remaining -= engine::Time::DeltaTime();
    // With showTime 1 and 0.25 seconds remaining the alpha is 0.75.
    if (engine::CanvasGroup* group = noThanksButtonCanvasGroup.Get())
      group->SetAlpha(showTime > 0.f ? 1.f - remaining / showTime : 1.f);
    if (remaining > 0.f) co_await engine::NextFrame{};
  }
}

void IdlePopUp::Show() {
  PopupBase::Show();
  _collectClick.Add(this, collectButton.Get(), [this] {
    OnCollectDefaultClicked();
  });
  _collectIncreaseClick.Add(this, collectIncreaseButton.Get(), [this] {
    OnCollectSpecialClicked();
  });
}

void IdlePopUp::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _collectClick.Remove();
  _collectIncreaseClick.Remove();
}

void IdlePopUp::OnCollectDefaultClicked() {
  // The button is not interactable before the wait ends, but a direct call must agree.
  if (engine::Button* button = collectButton.Get(); button && !button->IsInteractable()) return;
  CollectEvent.Invoke();
}

// Unlike the plain choice, this one is not held back by the wait.
void IdlePopUp::OnCollectSpecialClicked() { CollectIncreaseEvent.Invoke(); }
