#pragma once
// A screen shown above the current one; any number can be up at once. Its close buttons
// hide it through the screens manager while it is shown.
#include <vector>

#include "platform/ui/Button.h"
#include "ui/ScreenBase.h"

class PopupBase : public ScreenBase {
  ENGINE_TYPE(PopupBase)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;
  // What the close buttons do.
  virtual void CloseButtonClicked();
  // Asks the manager to hide this popup with the default hide info.
  virtual void ClosePopup();
  // The first close button, for players that tap it.
  engine::Button* CloseButton() const { return closeButtons.empty() ? nullptr : closeButtons.front().Get(); }

 protected:
  std::vector<engine::Ref<engine::Button>> closeButtons;

 private:
  void RemoveCloseListeners();

  struct Listener {
    engine::Ref<engine::Button> button;
    int id = 0;
  };
  std::vector<Listener> _closeListeners;
};
