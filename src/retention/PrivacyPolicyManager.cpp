/*
 * Remembers whether the policy was accepted, finds the player's country and tests it against the
 * authored list, and erases save files on request. Acceptance lives in the save store, so each
 * query reads it from there. The popup info carries the callback that records acceptance and then
 * raises OnAccepted, the same event that lets other players go on.
 */
#include "retention/PrivacyPolicyManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SaveStore.h"
#include "services/LocationManager.h"
#include "services/GeoDataInfo.h"

void PrivacyPolicyManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("privacyPolicySettings", privacyPolicySettings);
}

bool PrivacyPolicyManager::IsAccepted() const {
  return engine::SaveStore::Instance().Load<bool>(AcceptStorageKey, false);
}

void PrivacyPolicyManager::SetIsAccepted(bool value) { engine::SaveStore::Instance().Save<bool>(AcceptStorageKey, value); }

bool PrivacyPolicyManager::IsListed(const std::string& country) const {
  const PrivacyPolicySettings* settings = privacyPolicySettings.Get();
  // Without settings no country is listed, so CheckPrivacyPolicy lets the player go on.
  if (!settings) return false;
  const auto& list = settings->countriesWithPrivacy;
  return std::find(list.begin(), list.end(), country) != list.end();
}

std::shared_ptr<PrivacyPolicyPopupInfo> PrivacyPolicyManager::MakePopupInfo() {
  auto info = std::make_shared<PrivacyPolicyPopupInfo>();
  info->ShouldShowWithAnimation = true;
  if (privacyPolicySettings) info->Texts = privacyPolicySettings->PolicyTexts();
  info->AcceptCallback = engine::OwnedCallback(this, [this] {
    // The value is saved before the event, so a listener that asks IsAccepted gets true.
    SetIsAccepted(true);
    OnAccepted.Invoke();
  });
  return info;
}

void PrivacyPolicyManager::RequestCountry(std::function<void(const std::string&)> onCountry) {
  // The geo service answers when it found the player; otherwise (no address set, offline, a
  // bad answer) the authored stand-in does.
  const std::string standIn = privacyPolicySettings ? privacyPolicySettings->standInCountry : std::string();
  LocationManager* geo = LocationManager::Instance();
  if (!geo) {
    if (onCountry) onCountry(standIn);
    return;
  }
  geo->GetGeographicalCoordinates([onCountry, standIn](const GeoDataInfo& info) {
    if (onCountry) onCountry(info.IsSuccess() && !info.country.empty() ? info.country : standIn);
  });
}

// Decides by name alone: "a.es3" and "a.es3.bak" match, "a.es3x" does not. The preferences file
// matches by its exact name or by that name followed by a dot.
bool PrivacyPolicyManager::IsGameSaveFile(const std::string& name) {
  auto endsWith = [&name](const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail.
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  const std::string prefs = engine::PrefsStore::FileName;
  if (name == prefs || name.rfind(prefs + ".", 0) == 0) return true;
  if (endsWith(".es3")) return true;
  // Set-aside copies and unfinished writes of a save file: "<name>.es3.<anything>".
  return name.find(".es3.") != std::string::npos;
}

void PrivacyPolicyManager::RemoveData() {
  engine::SaveStore& saves = engine::SaveStore::Instance();
  const std::filesystem::path folder = saves.Directory();
  std::error_code error;
  // Paths are gathered before anything is erased, since removing files during a directory
  // iteration leaves it unspecified whether the iterator still sees them.
  std::vector<std::filesystem::path> doomed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsGameSaveFile(entry.path().filename().string())) doomed.push_back(entry.path());
  }
  for (const auto& path : doomed) {
    std::error_code removeError;
    // A file that is already gone is not an error here; a real failure is logged and the loop goes
    // on to the next file.
    std::filesystem::remove(path, removeError);
    if (removeError) engine::Log::Error("PrivacyPolicyManager: can't erase \"" + path.string() + "\": " + removeError.message());
  }
  // The store forgets what it had read, so nothing erased comes back from memory.
  saves.SetDirectory(folder);
  engine::Log::Info("PrivacyPolicyManager: the saved data in " + folder.string() + " was erased");
}
