/*
 * Serves integer preferences from one JSON object in memory and writes the whole file again when
 * one is set or deleted. Reads and changes go through Values(), which loads the file on first use
 * and again once the save store's epoch has moved. The folder, the durability and the list of
 * files that can't be opened belong to the save store.
 */
#include "platform/storage/PrefsStore.h"

#include <exception>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/storage/JsonFile.h"

namespace engine {

PrefsStore& PrefsStore::Instance() {
  static PrefsStore prefs(SaveStore::Instance());
  return prefs;
}

PrefsStore::PrefsStore(SaveStore& saves) : _saves(saves) {}

nlohmann::json& PrefsStore::Values() {
  if (!_loaded || _epoch != _saves.Epoch()) {
    std::string refused;
    _values = JsonFile::ReadObject(_saves.Directory() / FileName, &refused);
    _refused = !refused.empty();
    // Passed on so that the save store's RefusedFiles() names this file along with the saves.
    if (_refused) _saves.NoteRefused(FileName, refused);
    _epoch = _saves.Epoch();
    _loaded = true;
  }
  return _values;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) {
  const nlohmann::json& values = Values();
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  try {
    return SaveStore::Decode<int>(*found);
  } catch (const std::exception& error) {
    Log::Warning("Can't parse value of preference \"" + key + "\" in " + FileName + " (" + error.what() +
                 "); using the default");
    return defaultValue;
  }
}

void PrefsStore::SetInt(const std::string& key, int value) {
  Values()[key] = value;
  Save();
}

bool PrefsStore::HasKey(const std::string& key) { return Values().contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
  if (Values().erase(key) > 0) Save();
}

void PrefsStore::DeleteAll() {
  Values() = nlohmann::json::object();
  std::error_code error;
  std::filesystem::remove(_saves.Directory() / FileName, error);
  if (error) Log::Error("PrefsStore: can't delete " + std::string(FileName) + ": " + error.message());
}

void PrefsStore::Save() {
  // Values() has to run before _refused is tested: it may load the file of a new folder here and
  // change the flag.
  const nlohmann::json& values = Values();
  // Writing what is in memory over a file we could not read would wipe the player's settings.
  if (!_refused) JsonFile::Write(_saves.Directory() / FileName, values, _saves.Durability());
}

}  // namespace engine
