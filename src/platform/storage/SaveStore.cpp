/*
 * Caches each save file as one JSON object and turns changes into whole-file writes. Loads and
 * saves reach a file through Document(), which checks its name and reads the disk on first use. A
 * change is made in the cached object first and then handed to Write(), which drops it for a
 * refused file, holds it during a batch, or passes it to JsonFile if it differs from the last
 * write. The caches are keyed by bare file name, so they are cleared together when the folder
 * changes or is emptied. The date functions keep no state.
 */
#include "platform/storage/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/storage/JsonFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool CheckFileName(const std::string& file) {
  if (JsonFile::IsPlainFileName(file)) return true;
  Log::Error("SaveStore: refused file name \"" + file + "\": it must be a plain name inside the save folder");
  return false;
}

// Reads exactly count digits at text[pos].
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& out) {
  // pos and out change only when the whole field matches; a short or non-digit field leaves both
  // as they were.
  if (pos + count > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool ReadChar(std::string_view text, size_t& pos, char expected) {
  if (pos >= text.size() || text[pos] != expected) return false;
  ++pos;
  return true;
}

}  // namespace

SaveStore& SaveStore::Instance() {
  static SaveStore store;
  return store;
}

SaveStore::SaveStore() : _directory(DefaultDirectory()) {}

SaveStore::SaveStore(const fs::path& directory, WriteDurability durability)
    : _directory(directory), _durability(durability) {}

// Changes still held by an open batch are dropped, since they belong to the old folder.
// _batchDepth stays, because the live Batch objects will still count it down.
void SaveStore::SetDirectory(const fs::path& directory) {
  _directory = directory;
  _documents.clear();
  _written.clear();
  _refused.clear();
  _held.clear();
  _sweptTemporaries = false;
  ++_epoch;
}

fs::path SaveStore::DefaultDirectory() {
  // Relative XDG paths are to be ignored, as the base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "crowdrun";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "crowdrun";
  return fs::path(".") / "save";
}

// The pointer goes into _documents, whose elements don't move when other files are added; it holds
// until SetDirectory() or DeleteAll() clears the map.
nlohmann::json* SaveStore::Document(const std::string& file) {
  if (!CheckFileName(file)) return nullptr;
  auto found = _documents.find(file);
  if (found != _documents.end()) return &found->second;
  if (!_sweptTemporaries) {
    JsonFile::RemoveStaleTemporaries(_directory);
    _sweptTemporaries = true;
  }
  std::string refused;
  nlohmann::json document = JsonFile::ReadObject(_directory / JsonFile::FromUtf8(file), &refused);
  if (!refused.empty()) _refused[file] = refused;
  return &_documents.emplace(file, std::move(document)).first->second;
}

// The result points into the cached document, so use or copy it before that document changes
// again.
const nlohmann::json* SaveStore::Find(const std::string& key, const std::string& file) {
  const nlohmann::json* document = Document(file);
  if (!document) return nullptr;
  auto found = document->find(key);
  return found == document->end() ? nullptr : &*found;
}

void SaveStore::Write(const std::string& file, const nlohmann::json& document) {
  // What is in memory lacks the file's real contents; writing it would wipe them.
  if (_refused.count(file)) return;
  if (_batchDepth > 0) {
    // Only the name is kept: EndBatch() looks the document up again and so writes its final state,
    // however many changes came in between.
    _held.insert(file);
    return;
  }
  // _written is filled by successful writes, not by reads, so the first save after a read goes to
  // disk even if it changes nothing. A failed write drops the entry, so the next save isn't
  // skipped as already written.
  auto written = _written.find(file);
  if (written != _written.end() && written->second == document) return;
  // On failure the values stay in memory for this session and the next change retries.
  if (JsonFile::Write(_directory / JsonFile::FromUtf8(file), document, _durability)) _written[file] = document;
  else if (written != _written.end()) _written.erase(written);
}

void SaveStore::EndBatch() {
  // With two nested batches the depth goes from 2 to 1 here and nothing is written; the outer one
  // brings it to 0, and Write() then no longer holds files back.
  if (--_batchDepth > 0) return;
  std::set<std::string> held;
  held.swap(_held);
  for (const std::string& file : held) {
    auto found = _documents.find(file);
    if (found != _documents.end()) Write(file, found->second);
  }
}

nlohmann::json SaveStore::LoadJson(const std::string& key, const std::string& file) {
  // A stored null and an absent key look the same to the caller; KeyExists() tells them apart.
  const nlohmann::json* stored = Find(key, file);
  return stored ? *stored : nlohmann::json();
}

void SaveStore::SaveJson(const std::string& key, nlohmann::json value, const std::string& file) {
  nlohmann::json* document = Document(file);
  if (!document) return;
  (*document)[key] = std::move(value);
  // For a refused file the new value stays in memory, so later loads in this session see it
  // although it never reaches the disk.
  Write(file, *document);
}

void SaveStore::SaveMany(const nlohmann::json& values, const std::string& file) {
  if (!values.is_object()) {
    Log::Error(std::string("SaveStore: SaveMany needs an object of keys, got a ") + values.type_name());
    return;
  }
  nlohmann::json* document = Document(file);
  if (!document) return;
  // Members are merged into the document: keys not named in values keep what they had.
  for (const auto& [key, value] : values.items()) (*document)[key] = value;
  Write(file, *document);
}

bool SaveStore::KeyExists(const std::string& key, const std::string& file) { return Find(key, file) != nullptr; }

void SaveStore::DeleteKey(const std::string& key, const std::string& file) {
  nlohmann::json* document = Document(file);
  if (!document || document->erase(key) == 0) return;
  Write(file, *document);
}

void SaveStore::DeleteFile(const std::string& file) {
  if (!CheckFileName(file)) return;
  const fs::path path = _directory / JsonFile::FromUtf8(file);
  std::error_code error;
  fs::remove(path, error);
  if (error) Log::Error("SaveStore: can't delete \"" + path.string() + "\": " + error.message());
  // An empty document is cached rather than none, so later loads find no keys without going back
  // to the disk, even if the removal failed.
  _documents[file] = nlohmann::json::object();
  // Without this, saving the same contents again would count as unchanged and the deleted file
  // would not come back.
  _written.erase(file);
  // Otherwise the end of an open batch would recreate the file as an empty object.
  _held.erase(file);
}

void SaveStore::DeleteAll() {
  // The folder belongs to the store, so everything directly in it goes; subfolders are left.
  std::error_code error;
  fs::directory_iterator entries(_directory, error);
  if (!error) {
    for (const fs::directory_entry& entry : entries) {
      std::error_code ignored;
      // This test follows symbolic links, so a link to a folder is left in place too.
      if (entry.is_directory(ignored)) continue;
      std::error_code removeError;
      fs::remove(entry.path(), removeError);
      if (removeError) {
        Log::Error("SaveStore: can't delete \"" + entry.path().string() + "\": " + removeError.message());
      }
    }
  }
  _documents.clear();
  _written.clear();
  _refused.clear();
  _held.clear();
  // Makes PrefsStore drop its own copy and read again on its next access.
  ++_epoch;
}

std::vector<std::string> SaveStore::RefusedFiles() {
  std::error_code error;
  fs::directory_iterator entries(_directory, error);
  if (!error) {
    for (const fs::directory_entry& entry : entries) {
      std::error_code ignored;
      if (!entry.is_regular_file(ignored)) continue;
      const std::string file = entry.path().filename().string();
      // A file already recorded keeps its message and isn't tried again until SetDirectory() or
      // DeleteAll() clears the list.
      if (_refused.count(file)) continue;
      // Only a look: non-blocking and nothing read, so no file is judged or moved here.
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
      if (fd >= 0) {
        ::close(fd);
      } else if (errno == EACCES || errno == EPERM) {
        // Recording it here also stops Write() from touching the file later, even if it was never
        // loaded.
        _refused[file] = JsonFile::RefusalMessage(entry.path(), errno);
      }
    }
  }
  std::vector<std::string> messages;
  for (const auto& [file, message] : _refused) messages.push_back(message);
  return messages;
}

std::optional<std::string> SaveStore::FolderProblem() {
  const auto problem = [this](const std::string& why) {
    return "the save folder \"" + _directory.string() + "\" " + why +
           "; give this user write access to it, or point the game at another save folder with --save-dir";
  };
  std::error_code error;
  fs::create_directories(_directory, error);
  if (error) return problem("can't be made (" + error.message() + ")");
  if (!fs::is_directory(_directory, error)) return problem("is not a folder");
  // A real file made and removed: permissions, read-only mounts and full inode tables all show.
  const fs::path probe = _directory / (".write-check-" + std::to_string(::getpid()));
  // O_EXCL makes the open fail if the name is already taken, so the unlink below removes only a
  // file made by this call.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return problem("can't be written (" + std::system_category().message(errno) + ")");
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

void SaveStore::NoteRefused(const std::string& file, const std::string& message) { _refused[file] = message; }

std::string SaveStore::FormatDate(TimePoint time) {
  using namespace std::chrono;
  // Rounds down rather than towards zero, which matters before 1970: one millisecond before the
  // epoch falls on day -1 and prints as 1969-12-31T23:59:59.999Z, where truncation would give day
  // 0 and a negative clock.
  const auto milliseconds = floor<std::chrono::milliseconds>(time);
  const auto day = floor<days>(milliseconds);
  const year_month_day date(day);
  const hh_mm_ss clock(milliseconds - day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  std::string result(text);
  // Adding 1000 and cutting the first digit keeps leading zeros: 7 ms becomes "1007", then "007",
  // and goes in before the final "Z".
  result.insert(result.size() - 1, "." + std::to_string(1000 + clock.subseconds().count()).substr(1));
  return result;
}

// Walks the text once with pos as the cursor; each part must match where the previous one ended.
std::optional<SaveStore::TimePoint> SaveStore::ParseDate(std::string_view text) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadDigits(text, pos, 4, y) || !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
      !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !ReadChar(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, h) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
      !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, s)) {
    return std::nullopt;
  }
  long long millis = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the third are counted but cut off, not rounded: ".1239" gives 123 ms.
      if (digits < 3) millis = millis * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0 || digits > 9) return std::nullopt;
    // Short fractions are scaled up to milliseconds: ".5" reads as 5 and becomes 500.
    for (int i = digits; i < 3; ++i) millis *= 10;
  }
  long long offsetMinutes = 0;
  if (ReadChar(text, pos, 'Z')) {
    // UTC, no offset.
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = 0, om = 0;
    if (!ReadDigits(text, pos, 2, oh) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, om) || oh > 23 ||
        om > 59) {
      return std::nullopt;
    }
    // The offset is subtracted from the local time below: 14:30 with "+02:00" gives 120 minutes
    // and so 12:30 UTC.
    offsetMinutes = sign * (oh * 60LL + om);
  } else {
    return std::nullopt;
  }
  // Text left after the zone is refused, and so are hour 24 and a leap second written as 60.
  if (pos != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // Refuses days the calendar lacks, such as 30 February, which sys_days would otherwise carry
  // into March.
  if (!date.ok()) return std::nullopt;

  const long long days = sys_days(date).time_since_epoch().count();
  // For 1970-01-02T00:01:00Z, days is 1, which makes 1441 minutes and 86460000 ms. Four-digit
  // years keep this far inside 64 bits.
  const long long total = ((days * 24 + h) * 60 + mi - offsetMinutes) * 60'000LL + s * 1000LL + millis;
  // The system clock counts nanoseconds in 64 bits: about 1678 to 2262.
  const long long limit = duration_cast<std::chrono::milliseconds>(TimePoint::max().time_since_epoch()).count();
  // Must come before the conversion below, where a date beyond the limit would overflow the
  // clock's finer unit.
  if (total >= limit || total <= -limit) return std::nullopt;
  return TimePoint(duration_cast<TimePoint::duration>(std::chrono::milliseconds(total)));
}

// The exception is how Decode() reports a wrong shape; Load() and PrefsStore::GetInt() catch it
// and return the default.
void SaveStore::Expect(bool ok, const char* expected, const nlohmann::json& value) {
  if (!ok) throw std::invalid_argument(std::string("expected ") + expected + ", found a " + value.type_name());
}

// Called from Load(); the value that didn't parse stays in the document until something saves over
// it.
void SaveStore::ReportUnparsable(const std::string& key, const std::string& file, const char* reason) {
  Log::Warning("Can't parse value of key \"" + key + "\" in " + file + " (" + reason + "); using the default");
}

// Called from Save() when encoding throws, before the document is touched, so the key keeps its
// earlier value.
void SaveStore::ReportUnstorable(const std::string& key, const std::string& file, const char* reason) {
  Log::Error("Can't store value of key \"" + key + "\" in " + file + ": " + reason);
}

}  // namespace engine
