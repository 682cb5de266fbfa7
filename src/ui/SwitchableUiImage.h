#pragma once
// A toggle button of a screen: a click runs its callback, then its look follows the state
// its delegate reports (music on or off, a tab selected or not).
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "ui/SwitchableUiElementBase.h"

class SwitchableUiImage : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(SwitchableUiImage)

 public:
  using IsActive = std::function<bool()>;

  void Reflect(engine::Visitor& v) override;

  using IScreenComponent::Initialize;
  void Initialize(std::function<void()> clickCallback, IsActive activeDelegate);
  void Show() override;
  void Hide() override;

  // Shows the state the delegate reports (off without a delegate).
  void Refresh();
  virtual void Refresh(bool isActive);
  void Click();

  engine::Button* GetButton() const { return _button.Get(); }

 protected:
  engine::Ref<engine::Button> _button;
  engine::Ref<SwitchableUiElementBase> _switchableUiElement;

 private:
  std::function<void()> _clickCallback;
  IsActive _activeDelegate;
  ButtonClickSubscription _click;
};
