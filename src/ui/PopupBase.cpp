/*
 * Listens to the close buttons while the popup is shown. A click runs CloseButtonClicked, then
 * ClosePopup, which asks the screens manager to do the hiding; Hide then removes the listeners.
 */
#include "ui/PopupBase.h"

#include "ui/ScreensManager.h"

void PopupBase::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("closeButtons", closeButtons);
}

void PopupBase::Show() {
  ScreenBase::Show();
  // A repeated show keeps the listeners it added the first time.
  if (!_closeListeners.empty()) return;
  for (const auto& ref : closeButtons)
    if (engine::Button* button = ref.Get()) {
      int id = button->OnClick().AddListener(this, [this] {
        // The call is virtual, so a derived popup can replace what its buttons do.
        CloseButtonClicked();
      });
      // The button is kept with the id, since removal needs both.
      _closeListeners.push_back({ref, id});
    }
}

void PopupBase::Hide(const ScreenHideInfoPtr& data) {
  ScreenBase::Hide(data);
  RemoveCloseListeners();
}

void PopupBase::RemoveCloseListeners() {
  for (const Listener& l : _closeListeners)
    if (engine::Button* button = l.button.Get()) button->OnClick().RemoveListener(l.id);
  _closeListeners.clear();
}

void PopupBase::CloseButtonClicked() { ClosePopup(); }

void PopupBase::ClosePopup() {
  if (ScreensManager* screens = ScreensManager::Instance()) screens->HidePopup(this, ScreensManager::GetDefaultHideInfo());
}
