#pragma once
// Small integer preferences (sound on, vibration, tutorial shown...) kept in "prefs.json"
// next to the save files. It follows the save store's folder, and every change is written at
// once with the same atomic write and damaged-file handling as the saves.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/SaveStore.h"

namespace engine {

class PrefsStore {
 public:
  static constexpr const char* FileName = "prefs.json";

  // The game's preferences, living in SaveStore::Instance()'s folder.
  static PrefsStore& Instance();
  explicit PrefsStore(SaveStore& saves);

  int GetInt(const std::string& key, int defaultValue = 0);
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  // Forgets every preference and removes the file.
  void DeleteAll();
  // Writes the preferences in memory over the file, e.g. to repair it after a failed write.
  void Save();

 private:
  // The preferences of the save store's current folder, read again whenever it changed.
  nlohmann::json& Values();

  SaveStore& _saves;
  nlohmann::json _values = nlohmann::json::object();
  bool _loaded = false;
  bool _refused = false;  // the file exists but could not be opened: it is never written
  std::uint64_t _epoch = 0;
};

}  // namespace engine
