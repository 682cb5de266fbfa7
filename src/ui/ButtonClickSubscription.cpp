/*
 * Holds at most one click listener, with the button and id needed to remove it.
 */
#include "ui/ButtonClickSubscription.h"

void ButtonClickSubscription::Add(const engine::Component* owner, engine::Button* button,
                                  std::function<void()> onClick) {
  // Comes before the null check, so a null button still ends the old subscription.
  Remove();
  if (!button) return;
  _button = button;
  _id = button->OnClick().AddListener(owner, std::move(onClick));
}

void ButtonClickSubscription::Remove() {
  if (engine::Button* button = _button.Get()) button->OnClick().RemoveListener(_id);
  _button = nullptr;
  _id = 0;
}
