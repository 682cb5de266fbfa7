/*
 * Spends a stored allowance of free colour switches and falls back to a rewarded video when none
 * is left. Create() refills the allowance when it is due and stores it; Show() reads the stored
 * record again and starts listening for clicks. A click either spends a free switch, saves and
 * recolours at once, or waits for the video's result to recolour. Both ways end in SwitchColor(),
 * and only the free one touches the record.
 */
#include "skins/ColorSwitchUiComponent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "characters/CharacterColorSettings.h"
#include "core/SettingsSource.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/storage/SaveStore.h"
#include "resources/GameSettings.h"
#include "services/AdvertisementManager.h"

void ColorSwitchUiComponent::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_switchColorButton", _switchColorButton);
  v("_freeObjectsSwitcher", _freeObjectsSwitcher);
  v("_shouldChangeColorFree", _shouldChangeColorFree);
}

int ColorSwitchUiComponent::FreeColorSwitchesInDay() {
  ::GameSettings* settings = SettingsSource<::GameSettings>::Current();
  // Without a settings object two switches a day are free.
  return settings ? settings->FreeColorSwitchesInDay : 2;
}

void ColorSwitchUiComponent::Load() {
  // Starts from a blank record, so the early returns below leave no values from a previous load.
  _currentSwitchColorSaveInfo = {};
  const nlohmann::json saved = engine::SaveStore::Instance().LoadJson(SaveKey);
  if (saved.is_null()) return;
  // Types are checked before get(), which throws on a mismatch, and a key is looked up only once
  // contains() has confirmed it.
  const auto date = saved.is_object() && saved.contains("LockSwitchColorDate") && saved["LockSwitchColorDate"].is_string()
                        ? engine::SaveStore::ParseDate(saved["LockSwitchColorDate"].get<std::string>())
                        : std::nullopt;
  const bool switchesOk = saved.is_object() && saved.contains("AvailableSwitches") && saved["AvailableSwitches"].is_number_integer();
  if (!date || !switchesOk) {
    // Read as never used: the player gets the day's free switches again.
    engine::ComponentLog::Warning(*this, std::string("saved '") + SaveKey + "' cannot be read: " + saved.dump());
    return;
  }
  _currentSwitchColorSaveInfo.LockSwitchColorDate = *date;
  // A negative stored count is read as zero.
  _currentSwitchColorSaveInfo.AvailableSwitches = std::max(0, saved["AvailableSwitches"].get<int>());
}

void ColorSwitchUiComponent::Save() const {
  // A record that counts as never used is not written, so whatever is stored stays as it was.
  if (_currentSwitchColorSaveInfo.IsNeverUsed()) return;
  engine::SaveStore::Instance().SaveJson(
      SaveKey, {{"LockSwitchColorDate", engine::SaveStore::FormatDate(_currentSwitchColorSaveInfo.LockSwitchColorDate)},
                {"AvailableSwitches", _currentSwitchColorSaveInfo.AvailableSwitches}});
}

void ColorSwitchUiComponent::Create() {
  Load();
  const int freeSwitches = FreeColorSwitchesInDay();
  // An unused record is refilled without looking at its date; any other must be at least 24 hours
  // old, so at 23 hours the remaining count is kept.
  if (_currentSwitchColorSaveInfo.IsNeverUsed() ||
      engine::DeviceClock::Now() - _currentSwitchColorSaveInfo.LockSwitchColorDate >= std::chrono::hours(24))
    _currentSwitchColorSaveInfo.Reset(freeSwitches);
  Save();
}

void ColorSwitchUiComponent::Show() {
  Load();
  _click.Add(this, _switchColorButton.Get(), [this] { OnSwitchColorClicked(); });
  RefreshElement();
}

void ColorSwitchUiComponent::Hide() { _click.Remove(); }

void ColorSwitchUiComponent::RefreshElement() { _freeObjectsSwitcher.SwitchActivity(CanChangeColorFree()); }

void ColorSwitchUiComponent::OnSwitchColorClicked() {
  if (CanChangeColorFree()) {
    SwitchColorSaveInfo& info = _currentSwitchColorSaveInfo;
    // The clamp matters when _shouldChangeColorFree allows a click with no switches left: the
    // count stays at 0.
    info.AvailableSwitches = std::max(0, info.AvailableSwitches - 1);
    // The first free switch after a refill starts the day.
    if (info.AvailableSwitches + 1 == FreeColorSwitchesInDay()) info.LockSwitchColorDate = engine::DeviceClock::Now();
    Save();
    SwitchColor();
    RefreshElement();
    return;
  }
  // The video may end after the colour switch went away.
  AdvertisementManager::ShowRewardedVideo(engine::OwnedCallback(this, [this](bool watched) { OnVideoEnded(watched); }),
                                          VideoPlacement);
}

void ColorSwitchUiComponent::OnVideoEnded(bool watched) {
  if (watched) SwitchColor();
}

void ColorSwitchUiComponent::SwitchColor() {
  CharacterColorSettings* colors = SettingsSource<CharacterColorSettings>::Current();
  StatisticsManager* statistics = StatisticsManager::Instance();
  if (colors && statistics) statistics->SetCharacterColorType(colors->RandomStorageColor());
}
