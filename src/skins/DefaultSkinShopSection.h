#pragma once
// A shop section of the crowd's skins: titled subsections of tiles, made once when the
// screen is created. Buying, earning or wearing through a tile ends here: the skin is owned,
// worn and its tile selected. The section can also unlock a random locked skin after a short
// search that flashes the locked tiles.
#include <string>
#include <vector>

#include "core/Subscription.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/GameObject.h"
#include "skins/DefaultSkinSubsectionInfo.h"
#include "skins/SearchRandomButtonInfo.h"
#include "skins/ShopSectionBase.h"

class DefaultSkinShopButton;
class SelectShopSectionButton;
class ShopSubsectionBase;

class DefaultSkinShopSection : public ShopSectionBase {
  ENGINE_TYPE(DefaultSkinShopSection)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide() override;

  int LockedButtonsCount() const override { return static_cast<int>(LockedButtons().size()); }
  int OpenedButtonsCount() const override;
  std::string FirstSubsectionName() const override;
  void SwitchSectionActivity(bool isActive) override;
  void UnlockRandom(const std::string& unlockType) override;

  std::vector<DefaultSkinShopButton*> LockedButtons() const;
  const std::vector<engine::Ref<DefaultSkinShopButton>>& CreatedButtons() const { return _createdButtons; }
  bool IsSearching() const { return _isSearching; }

  // The common end of every unlock or wear: sound, ownership, the skin worn, its tile selected.
  void SelectButton(DefaultSkinShopButton* button, const std::string& sound, const std::string& unlockType = "");

 private:
  engine::Routine PlaySearchAnimation(std::vector<engine::Ref<DefaultSkinShopButton>> buttons, std::string unlockType);
  void HideSelectedButtons();
  void PlaySound(const std::string& sound) const;

  std::vector<DefaultSkinSubsectionInfo> _shopSubsections;
  engine::Ref<engine::GameObject> _buttonTemplate;
  engine::Ref<engine::GameObject> _subsectionTemplate;
  engine::Ref<engine::GameObject> _rootSectionObject;
  engine::Ref<engine::Transform> _subsectionsRoot;
  std::string _finishUnlockSound;
  engine::Ref<SelectShopSectionButton> _selectSectionButton;
  SearchRandomButtonInfo _searchRandomButtonInfo;
  std::string _findRandomSound;

  std::vector<engine::Ref<DefaultSkinShopButton>> _createdButtons;
  std::vector<engine::Ref<ShopSubsectionBase>> _subsections;
  std::vector<Subscription> _subscriptions;
  bool _isSearching = false;
};
