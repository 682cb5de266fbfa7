#pragma once
// The shop: one section (skin category) at a time, moved through with arrows or tabs.
// Leaving is the game state's business (the close button switches back to the menu).
#include <vector>

#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickSubscription.h"
#include "skins/ShopSectionBase.h"
#include "ui/ScreenBase.h"

class ShopScreenBase : public ScreenBase {
  ENGINE_TYPE(ShopScreenBase)

 public:
  void Reflect(engine::Visitor& v) override;

  Event<ShopSectionBase*> OnSectionChanged;
  Event<> OnFinishUnlockItem;
  Event<> OnSectionButtonSelected;

  void Create() override;
  void Show() override;
  void Hide(const ScreenHideInfoPtr& data = nullptr) override;

  // An index past the end selects the first section, a negative one the last.
  void SelectSection(int index);
  void SwitchSectionLeft() { SelectSection(_currentSectionIndex - 1); }
  void SwitchSectionRight() { SelectSection(_currentSectionIndex + 1); }

  ShopSectionBase* CurrentSection() const { return _currentSection.Get(); }
  int CurrentSectionIndex() const { return _currentSectionIndex; }
  const std::vector<engine::Ref<ShopSectionBase>>& Sections() const { return _sections; }

 protected:
  virtual void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section);
  // The worn skin's tile asks to play: back to the menu.
  virtual void ShopSectionOnOnPlayEvent();

 private:
  void HideAllSections();

  std::vector<engine::Ref<ShopSectionBase>> _sections;
  int _startSectionIndex = 0;
  engine::Ref<engine::Button> _switchSectionRight;
  engine::Ref<engine::Button> _switchSectionLeft;

  engine::Ref<ShopSectionBase> _currentSection;
  int _currentSectionIndex = 0;
  std::vector<Subscription> _subscriptions;
  ButtonClickSubscription _rightClick;
  ButtonClickSubscription _leftClick;
};
