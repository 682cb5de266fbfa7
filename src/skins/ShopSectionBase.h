#pragma once
// One category of the shop: the screen shows one section at a time and moves between them
// with arrows or tabs.
#include <string>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "ui/IScreenComponent.h"

class ShopSectionBase : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ShopSectionBase)

 public:
  void Reflect(engine::Visitor& v) override;

  Event<> OnItemFinishUnlock;
  Event<ShopSectionBase*> OnSectionSelectedEvent;
  Event<> OnPlayEvent;
  Event<std::string> OnSectionButtonSelected;

  const std::string& SectionKey() const { return _sectionKey; }
  virtual int LockedButtonsCount() const { return 0; }
  virtual int OpenedButtonsCount() const { return 0; }
  virtual std::string FirstSubsectionName() const { return {}; }

  // The screen hides every section and records this one, then it shows itself.
  void SelectSection();
  virtual void SwitchSectionActivity(bool isActive) {}
  virtual void UnlockRandom(const std::string& unlockType) {}

  void InvokePlay() { OnPlayEvent.Invoke(); }
  void InvokeFinishUnlock() { OnItemFinishUnlock.Invoke(); }
  void InvokeOnSectionButtonSelected(const std::string& type) { OnSectionButtonSelected.Invoke(type); }

 private:
  std::string _sectionKey = "default";
};
