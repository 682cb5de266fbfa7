#pragma once
// The game's save data: typed values under string keys, one JSON object per file in the save
// folder ("Progress.es3" unless a file is named). Files are read once and kept in memory;
// every change rewrites its whole file atomically, so a crash never leaves half a save.
// Bad data never reaches the game as an exception: wrong types give the caller's default,
// damaged files are set aside and read as empty. Used from the game's main thread.
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/WriteDurability.h"

namespace engine {

class SaveStore {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* DefaultFile = "Progress.es3";

  // The game's store. Other instances exist only for tools and tests that read a folder afresh.
  static SaveStore& Instance();
  SaveStore();
  // Unsynced is for the fuzzers alone (see WriteDurability); the game's store is Synced.
  explicit SaveStore(const std::filesystem::path& directory, WriteDurability durability = WriteDurability::Synced);
  WriteDurability Durability() const { return _durability; }

  // Points the store at another folder and forgets every cached document.
  void SetDirectory(const std::filesystem::path& directory);
  const std::filesystem::path& Directory() const { return _directory; }
  // $XDG_DATA_HOME/crowdrun (when absolute), else $HOME/.local/share/crowdrun, else ./save.
  static std::filesystem::path DefaultDirectory();
  // Changes whenever the folder's contents are dropped (SetDirectory, DeleteAll), so stores
  // sharing the folder know to read again.
  std::uint64_t Epoch() const { return _epoch; }

  template <class T>
  void Save(const std::string& key, const T& value, const std::string& file = DefaultFile) {
    nlohmann::json encoded;
    try {
      encoded = value;
    } catch (const std::exception& error) {
      ReportUnstorable(key, file, error.what());
      return;
    }
    SaveJson(key, std::move(encoded), file);
  }

  template <class T>
  T Load(const std::string& key, const T& defaultValue, const std::string& file = DefaultFile) {
    const nlohmann::json* stored = Find(key, file);
    if (!stored) return defaultValue;
    try {
      return Decode<T>(*stored);
    } catch (const std::exception& error) {
      ReportUnparsable(key, file, error.what());
      return defaultValue;
    }
  }
  std::string Load(const std::string& key, const char* defaultValue, const std::string& file = DefaultFile) {
    return Load<std::string>(key, std::string(defaultValue), file);
  }

  // The stored value as it is, or null when the key (or the file) is absent.
  nlohmann::json LoadJson(const std::string& key, const std::string& file = DefaultFile);
  void SaveJson(const std::string& key, nlohmann::json value, const std::string& file = DefaultFile);
  // Stores every member of an object in one write, so related keys never reach the disk apart.
  void SaveMany(const nlohmann::json& values, const std::string& file = DefaultFile);

  // Holds every file's writes back while it lives and writes each changed file once when the
  // last one ends, so the keys of one step reach the disk together or not at all: a kill in
  // the middle of the step leaves the files as they were before it. Reads see the changes at
  // once. Batches nest; only the outermost one writes.
  class Batch {
   public:
    explicit Batch(SaveStore& store) : _store(store) { ++_store._batchDepth; }
    ~Batch() { _store.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& _store;
  };

  bool KeyExists(const std::string& key, const std::string& file = DefaultFile);
  void DeleteKey(const std::string& key, const std::string& file = DefaultFile);
  void DeleteFile(const std::string& file);
  // Removes every file of the save folder: save files, preferences, set-aside copies.
  void DeleteAll();

  // Files of the folder this user may not open, each with what to do about it; empty when all
  // is well. Such a file is never written over: its keys read as defaults and saves to it are
  // dropped, so the game should not start on it. Checks every file directly in the folder
  // (not only the ones read so far), so a front end can ask before the game starts.
  std::vector<std::string> RefusedFiles();
  // Why saves can't be written in the folder (it can't be made, or a new file can't be
  // created in it), with what to do; empty when they can. Makes the folder when it is
  // missing and leaves nothing else behind.
  std::optional<std::string> FolderProblem();
  // Records a file of the folder that could not be opened (the preferences use this).
  void NoteRefused(const std::string& file, const std::string& message);

  // Dates are kept as ISO-8601 UTC text with milliseconds: "2024-05-01T12:30:00.250Z".
  static std::string FormatDate(TimePoint time);
  // Reads that form back; also takes no fraction or up to nine digits, and "+hh:mm"/"-hh:mm"
  // instead of "Z". Empty when the text is not such a date or is out of the clock's range.
  static std::optional<TimePoint> ParseDate(std::string_view text);

  // Converts a stored value, checking its shape: a whole number in range for integers, any
  // number for floating point, true/false for bool, text for strings and dates, arrays and
  // objects element by element; other types go through their nlohmann conversion.
  // Throws std::exception on a mismatch.
  template <class T>
  static T Decode(const nlohmann::json& value);

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsStringMap : std::false_type {};
  template <class T, class C, class A>
  struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

  static void Expect(bool ok, const char* expected, const nlohmann::json& value);

  // The cached document of file, read on first use; null when the name is refused.
  nlohmann::json* Document(const std::string& file);
  const nlohmann::json* Find(const std::string& key, const std::string& file);
  void Write(const std::string& file, const nlohmann::json& document);
  void EndBatch();

  static void ReportUnparsable(const std::string& key, const std::string& file, const char* reason);
  static void ReportUnstorable(const std::string& key, const std::string& file, const char* reason);

  std::filesystem::path _directory;
  WriteDurability _durability = WriteDurability::Synced;
  std::unordered_map<std::string, nlohmann::json> _documents;
  // What each file was last written with: a save that changes nothing is not written again
  // (quitting saves every service, most of them unchanged since the pause before).
  std::unordered_map<std::string, nlohmann::json> _written;
  // Files that could not be opened, with the message that says so; never written.
  std::map<std::string, std::string> _refused;
  int _batchDepth = 0;
  std::set<std::string> _held;  // files changed inside the open batch
  bool _sweptTemporaries = false;
  std::uint64_t _epoch = 1;
};

template <class T>
T SaveStore::Decode(const nlohmann::json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    Expect(value.is_boolean(), "true or false", value);
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // nlohmann would quietly truncate 2.5 or turn true into 1; a save holding those is wrong.
    Expect(value.is_number_integer(), "a whole number", value);
    const bool inRange = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                    : std::in_range<T>(value.get<std::int64_t>());
    if (!inRange) throw std::out_of_range("number " + value.dump() + " is out of range");
    return static_cast<T>(value.is_number_unsigned() ? value.get<std::uint64_t>() : value.get<std::int64_t>());
  } else if constexpr (std::is_floating_point_v<T>) {
    Expect(value.is_number(), "a number", value);
    return value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    Expect(value.is_string(), "text", value);
    return value.get_ref<const std::string&>();
  } else if constexpr (std::is_same_v<T, TimePoint>) {
    Expect(value.is_string(), "a date", value);
    const std::optional<TimePoint> time = ParseDate(value.get_ref<const std::string&>());
    if (!time) throw std::invalid_argument("\"" + value.get_ref<const std::string&>() + "\" is not a date");
    return *time;
  } else if constexpr (IsVector<T>::value) {
    Expect(value.is_array(), "an array", value);
    T result;
    result.reserve(value.size());
    for (const nlohmann::json& element : value) result.push_back(Decode<typename T::value_type>(element));
    return result;
  } else if constexpr (IsStringMap<T>::value) {
    Expect(value.is_object(), "an object", value);
    T result;
    for (const auto& [name, element] : value.items()) result.emplace(name, Decode<typename T::mapped_type>(element));
    return result;
  } else {
    return value.get<T>();
  }
}

}  // namespace engine

// Lets dates sit inside saved records, vectors and maps like any other value.
namespace nlohmann {
template <>
struct adl_serializer<std::chrono::system_clock::time_point> {
  static void to_json(json& j, const std::chrono::system_clock::time_point& time) {
    j = engine::SaveStore::FormatDate(time);
  }
  static void from_json(const json& j, std::chrono::system_clock::time_point& time) {
    time = engine::SaveStore::Decode<std::chrono::system_clock::time_point>(j);
  }
};
}  // namespace nlohmann
