/*
 * Builds the shop's tiles from authored subsections, listens to them while shown, and carries out
 * unlocks. Create() fills _createdButtons, which the other methods walk; its entries are Refs and
 * are tested before use. A tile's unlock event and the random search both end in SelectButton(),
 * which collects and uses the skin, then selects its tile. That selection comes back as
 * OnButtonSelected, whose handler clears the previously selected tile.
 */
#include "skins/DefaultSkinShopSection.h"

#include "audio/SoundManager.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentLog.h"
#include "platform/ui/RectTransform.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/DefaultSkinShopButton.h"
#include "skins/SelectShopSectionButton.h"
#include "skins/ShopSubsectionBase.h"
#include "skins/SkinUnlockTypes.h"
#include "ui/ScreensManager.h"

void DefaultSkinShopSection::Reflect(engine::Visitor& v) {
  ShopSectionBase::Reflect(v);
  v("_shopSubsections", _shopSubsections);
  v("_buttonTemplate", _buttonTemplate);
  v("_subsectionTemplate", _subsectionTemplate);
  v("_rootSectionObject", _rootSectionObject);
  v("_subsectionsRoot", _subsectionsRoot);
  v("_finishUnlockSound", _finishUnlockSound);
  v("_selectSectionButton", _selectSectionButton);
  v("_searchRandomButtonInfo", _searchRandomButtonInfo);
  v("_findRandomSound", _findRandomSound);
}

// Runs through the subsections in authored order and stops at the first template that cannot be
// used, keeping whatever was made until then.
void DefaultSkinShopSection::Create() {
  DefaultSkinResourceHandler* store = DefaultSkinResourceHandler::Instance();
  for (const DefaultSkinSubsectionInfo& info : _shopSubsections) {
    engine::GameObject* tpl = _subsectionTemplate.Get();
    engine::GameObject* made = tpl ? engine::Object::Instantiate(tpl, _subsectionsRoot.Get(), false) : nullptr;
    ShopSubsectionBase* subsection = made ? made->GetComponent<ShopSubsectionBase>() : nullptr;
    if (!subsection) {
      engine::ComponentLog::Error(*this, "has no subsection template with a ShopSubsectionBase");
      return;
    }
    subsection->Initialize(info.SubsectionName);
    _subsections.emplace_back(subsection);
    if (engine::RectTransform* rect = subsection->RootRectTransform())
      rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, info.Height);
    for (const auto& skinRef : info.SubsectionSkins) {
      // The tile is given the store's object for this id rather than the authored reference.
      // Without a store, subsections are still made but stay empty.
      DefaultSkinReward* skin = skinRef.Get();
      // Only skins the store accepted get a tile: a broken asset is left out of the shop too.
      ISkinReward* known = (skin && store) ? store->FindSkin(skin->Id()) : nullptr;
      if (!known) continue;
      engine::GameObject* buttonObject =
          _buttonTemplate ? engine::Object::Instantiate(_buttonTemplate.Get(), subsection->ShopElementsRoot(), false)
                          : nullptr;
      DefaultSkinShopButton* button = buttonObject ? buttonObject->GetComponent<DefaultSkinShopButton>() : nullptr;
      if (!button) {
        engine::ComponentLog::Error(*this, "has no button template with a DefaultSkinShopButton");
        return;
      }
      buttonObject->SetName("Skin_" + known->Id());
      button->Initialize(known);
      _createdButtons.emplace_back(button);
    }
  }
}

void DefaultSkinShopSection::Show() {
  // Dropped first, so calling Show() twice does not handle each event twice.
  _subscriptions.clear();
  for (const auto& ref : _createdButtons) {
    DefaultSkinShopButton* button = ref.Get();
    if (!button) continue;
    button->Show();
    _subscriptions.push_back(button->OnPlayButtonClicked.SubscribeScoped(this, [this] { InvokePlay(); }));
    _subscriptions.push_back(button->OnButtonSelected.SubscribeScoped(this, [this](DefaultSkinShopButton* b) {
      // Runs before the chosen tile marks itself as selected, so clearing all active tiles here
      // leaves just the new one.
      HideSelectedButtons();
      if (b && b->Skin()) InvokeOnSectionButtonSelected(b->Skin()->SkinType());
    }));
    // No unlock type is passed, so SelectButton() falls back to the skin's own.
    _subscriptions.push_back(button->OnUnlockSkin.SubscribeScoped(
        this, [this](DefaultSkinShopButton* b, const std::string& sound) { SelectButton(b, sound); }));
  }
  if (SelectShopSectionButton* tab = _selectSectionButton.Get())
    _subscriptions.push_back(tab->OnSectionButtonClicked.SubscribeScoped(this, [this] { SelectSection(); }));
}

void DefaultSkinShopSection::Hide() {
  for (const auto& ref : _createdButtons)
    if (DefaultSkinShopButton* button = ref.Get()) button->Hide();
  // With the scoped subscriptions gone, tile events raised after this no longer reach the section.
  _subscriptions.clear();
}

// Counts worn skins as well as merely unlocked ones.
int DefaultSkinShopSection::OpenedButtonsCount() const {
  int count = 0;
  for (const auto& ref : _createdButtons)
    if (ref && ref->Skin() && ref->Skin()->CurrentSkinState() != SkinState::Locked) ++count;
  return count;
}

std::string DefaultSkinShopSection::FirstSubsectionName() const {
  return _shopSubsections.empty() ? std::string() : _shopSubsections.front().SubsectionName;
}

// Returns plain pointers for immediate use; UnlockRandom() wraps them in Refs before anything
// waits.
std::vector<DefaultSkinShopButton*> DefaultSkinShopSection::LockedButtons() const {
  std::vector<DefaultSkinShopButton*> locked;
  for (const auto& ref : _createdButtons)
    if (ref && ref->Skin() && ref->Skin()->CurrentSkinState() == SkinState::Locked) locked.push_back(ref.Get());
  return locked;
}

void DefaultSkinShopSection::SwitchSectionActivity(bool isActive) {
  if (engine::GameObject* root = _rootSectionObject.Get()) root->SetActive(isActive);
  for (const auto& subsection : _subsections)
    if (subsection) subsection->SwitchActivity(isActive);
  // Tiles are redrawn on opening because a skin's state may have changed while the section was
  // closed.
  if (isActive)
    for (const auto& button : _createdButtons)
      if (button) button->RefreshButton();
  if (SelectShopSectionButton* tab = _selectSectionButton.Get()) tab->SwitchActivity(isActive);
}

void DefaultSkinShopSection::HideSelectedButtons() {
  for (const auto& button : _createdButtons)
    if (button && button->IsActive()) button->SwitchSelectionState(false);
}

void DefaultSkinShopSection::PlaySound(const std::string& sound) const {
  if (sound.empty()) return;
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySfx(sound);
}

// Finishes an unlock, and equally puts on a skin that is already owned. The steps are ordered: the
// skin is collected before it is used, and used before its tile is selected.
void DefaultSkinShopSection::SelectButton(DefaultSkinShopButton* button, const std::string& sound,
                                          const std::string& unlockType) {
  if (!button || !button->Skin()) return;
  PlaySound(sound);
  ISkinReward* skin = button->Skin();
  // The value is 0 because any price was dealt with before this point; only the unlock type
  // matters here, and an empty one is replaced by the type the skin already carries.
  skin->Collect(SkinValue(0, SkinGetType::MainCurrency, unlockType.empty() ? skin->UnlockType() : unlockType), true);
  skin->Use(true);
  // Not a manual selection, so the tile's select sound does not play on top of the sound started
  // above.
  button->SelectButton(false);
  InvokeFinishUnlock();
}

void DefaultSkinShopSection::UnlockRandom(const std::string& unlockType) {
  std::vector<DefaultSkinShopButton*> locked = LockedButtons();
  // The search needs at least one tile to pick from, and a second search must not start while one
  // is running.
  if (locked.empty() || _isSearching) return;
  // The search lasts over several waits in which tiles may be destroyed, hence Refs instead of
  // plain pointers.
  std::vector<engine::Ref<DefaultSkinShopButton>> refs(locked.begin(), locked.end());
  StartCoroutine(PlaySearchAnimation(std::move(refs), unlockType));
}

// Flashes random tiles with growing pauses and unlocks the one that flashed last; there is no
// separate draw for the winner. The list must not be empty, which UnlockRandom() ensures. The
// screen stays blocked from the start until the last pause is over.
engine::Routine DefaultSkinShopSection::PlaySearchAnimation(std::vector<engine::Ref<DefaultSkinShopButton>> buttons,
                                                            std::string unlockType) {
  _isSearching = true;
  ScreensManager* screens = ScreensManager::Instance();
  if (screens) screens->BlockUi();
  engine::Ref<DefaultSkinShopButton> last;
  // A single locked tile wins at once, without flashes or pauses.
  if (buttons.size() == 1) {
    last = buttons.front();
  } else {
    // With two tiles the same one may flash twice in a row; with more it never does.
    const bool canRepeat = buttons.size() == 2;
    // At least one pass is made even if zero or less is configured, otherwise no tile would be
    // picked.
    const int searches = std::max(1, _searchRandomButtonInfo.SearchesCount);
    for (int i = 0; i < searches; ++i) {
      PlaySound(_findRandomSound);
      std::vector<engine::Ref<DefaultSkinShopButton>> candidates;
      for (const auto& b : buttons)
        if (canRepeat || b != last) candidates.push_back(b);
      last = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
      if (last) last->PlayFindAnimation();
      // The pause grows with each pass: a base of 0.1 and an increase of 0.05 would give 0.1,
      // 0.15, 0.2 seconds. The last flash is followed by a pause too, before the unlock.
      co_await engine::WaitForSecondsRealtime{_searchRandomButtonInfo.TimeBetweenSwitch +
                                              _searchRandomButtonInfo.IncreaseTimeDelta * static_cast<float>(i)};
    }
  }
  // The block and the flag are released before the unlock, so listeners called from SelectButton()
  // find the search finished.
  if (screens) screens->UnBlockUi();
  _isSearching = false;
  // Skipped when the chosen tile was destroyed during the last pause; nothing is unlocked then.
  if (last) SelectButton(last.Get(), _finishUnlockSound, unlockType);
}
