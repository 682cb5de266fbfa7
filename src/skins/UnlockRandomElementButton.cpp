/*
 * Sells random unlocks and keeps the price display current. Show subscribes to spend refreshes and
 * finished unlocks, and either one leads to Refresh, which rewrites the price text and the
 * clickable state. A click tries to spend, and only a successful spend raises the saved count and
 * asks the section to unlock. Hide undoes Show by disposing the spend settings and dropping both
 * subscriptions.
 */
#include "skins/UnlockRandomElementButton.h"

#include "platform/scene/OwnedCallback.h"
#include "platform/storage/SaveStore.h"
#include "resources/SpendSettingsBase.h"
#include "skins/ShopSectionBase.h"
#include "ui/UiTexts.h"
#include "utils/StringUtils.h"

void UnlockRandomElementButton::Reflect(engine::Visitor& v) {
  ButtonBase::Reflect(v);
  v("_section", _section);
  v("_unlockRandomText", _unlockRandomText);
  v("_switchable", _switchable);
  v("_spendSettings", _spendSettings);
}

// Without a section the key becomes "default_opened_by_button_count", so buttons lacking one share
// a single count.
std::string UnlockRandomElementButton::OpenedByButtonKey() const {
  return (_section ? _section->SectionKey() : std::string("default")) + "_opened_by_button_count";
}

int UnlockRandomElementButton::OpenedByButtonCount() const {
  return engine::SaveStore::Instance().Load<int>(OpenedByButtonKey(), 0);
}

void UnlockRandomElementButton::SetOpenedByButtonCount(int value) {
  engine::SaveStore::Instance().Save<int>(OpenedByButtonKey(), value);
}

void UnlockRandomElementButton::Show() {
  ButtonBase::Show();
  Refresh();
  if (SpendSettingsBase* spend = _spendSettings.Get()) {
    spend->Initialize();
    _refreshSubscription = spend->OnRefresh.SubscribeScoped(this, [this] { Refresh(); });
  }
  if (ShopSectionBase* section = _section.Get())
    _unlockSubscription = section->OnItemFinishUnlock.SubscribeScoped(this, [this] { Refresh(); });
}

void UnlockRandomElementButton::Hide() {
  ButtonBase::Hide();
  if (SpendSettingsBase* spend = _spendSettings.Get()) spend->Dispose();
  _refreshSubscription.Reset();
  _unlockSubscription.Reset();
}

void UnlockRandomElementButton::Refresh() {
  SpendSettingsBase* spend = _spendSettings.Get();
  ShopSectionBase* section = _section.Get();
  if (!spend || !section) return;
  // The multiplier is set before the text and the affordability are read, so both are asked for at
  // the current count.
  spend->SetSpendOffsetMultiplier(OpenedByButtonCount());
  if (engine::Text* text = _unlockRandomText.Get())
    text->SetText(StringUtils::Format(UiTexts::Get().UnlockRandomFormat, {spend->Text()}));
  const bool active = spend->CanSpend() && section->LockedButtonsCount() > 0;
  if (engine::Button* b = GetButton()) b->SetInteractable(active);
  _switchable.SwitchActivity(active);
}

void UnlockRandomElementButton::Click() {
  ButtonBase::Click();
  SpendSettingsBase* spend = _spendSettings.Get();
  ShopSectionBase* section = _section.Get();
  if (!spend || !section || section->LockedButtonsCount() == 0) return;
  spend->SetSpendOffsetMultiplier(OpenedByButtonCount());
  spend->TrySpend(engine::OwnedCallback(this, [this](bool spent) {
    if (!spent) return;
    // The count goes up before the unlock, so a Refresh set off by the section's finish event
    // already uses the new one: after a third purchase it reads 3, not 2.
    SetOpenedByButtonCount(OpenedByButtonCount() + 1);
    if (ShopSectionBase* s = _section.Get()) s->UnlockRandom(_spendSettings->UnlockType());
    Refresh();
  }));
}
