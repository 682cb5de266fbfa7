#include "platform/storage/JsonFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "platform/runtime/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// For tools/kill-test.sh: CROWDRUN_KILL_AT_RENAME=N kills the process just before its Nth
// save rename (the new contents written and synced, the old file still in place), the worst
// moment a crash or a power cut can pick.
void KillHereWhenAsked() {
  static const long target = [] {
    const char* value = std::getenv("CROWDRUN_KILL_AT_RENAME");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  if (target <= 0) return;
  static std::atomic<long> renames{0};
  if (++renames == target) ::raise(SIGKILL);
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kCorruptSuffix = ".corrupt";

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// ".<target>.<pid>-<sequence>.tmp": hidden, next to the target so the rename stays on one
// file system, and unique per process and per write.
fs::path TemporaryPathFor(const fs::path& target) {
  static std::atomic<unsigned long> sequence{0};
  std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                     std::to_string(++sequence) + std::string(kTemporarySuffix);
  return target.parent_path() / name;
}

// The writer's pid when name is one of our temporary files.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
  if (name.size() <= kTemporarySuffix.size() + 1 || name.front() != '.' || !name.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  std::string_view stem = name.substr(0, name.size() - kTemporarySuffix.size());
  const size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string_view tag = stem.substr(dot + 1);
  const size_t dash = tag.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == tag.size()) return std::nullopt;
  long pid = 0;
  auto [end, error] = std::from_chars(tag.data(), tag.data() + dash, pid);
  if (error != std::errc() || end != tag.data() + dash || pid <= 0) return std::nullopt;
  for (char c : tag.substr(dash + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

// "<name>.corrupt" for the newest set-aside copy, "<name>.corrupt.<n>" for older ones.
fs::path CorruptCopy(const fs::path& path, int age) {
  fs::path copy = path;
  copy += std::string(kCorruptSuffix);
  if (age > 0) copy += "." + std::to_string(age);
  return copy;
}

// Moves a damaged file out of the way so the next save starts clean, and says so once.
// Earlier copies move one number up, so a second damage keeps the first one's evidence;
// beyond JsonFile::KeptCorruptCopies the oldest goes.
void SetAside(const fs::path& path, const std::string& reason) {
  const fs::path corrupt = CorruptCopy(path, 0);
  std::error_code error;
  fs::remove(CorruptCopy(path, JsonFile::KeptCorruptCopies - 1), error);
  for (int age = JsonFile::KeptCorruptCopies - 2; age >= 0; --age) {
    error.clear();
    if (fs::exists(fs::symlink_status(CorruptCopy(path, age), error))) {
      fs::rename(CorruptCopy(path, age), CorruptCopy(path, age + 1), error);
    }
  }
  error.clear();
  fs::rename(path, corrupt, error);
  if (error) {
    Log::Warning("Damaged data file " + Quoted(path) + " (" + reason + "); could not move it aside (" +
                 error.message() + "); reading it as empty");
  } else {
    Log::Warning("Damaged data file " + Quoted(path) + " (" + reason + "); kept it as " + Quoted(corrupt) +
                 " and reading it as empty");
  }
}

bool WriteAll(int fd, std::string_view text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; without it a power cut could bring back the old entry.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

nlohmann::json JsonFile::ReadObject(const fs::path& path, std::string* refused) {
  // Non-blocking, so a named pipe in the file's place is seen for what it is instead of
  // waiting for a writer; regular files read the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      // The file may well be fine: only this user can't see it. Setting it aside or writing
      // over it would throw away progress that a change of permissions brings back.
      const std::string message = RefusalMessage(path, error);
      Log::Error(message);
      if (refused) *refused = message;
    } else if (error != ENOENT && error != ENOTDIR) {
      SetAside(path, "can't be opened: " + ErrnoText(error));
    }
    return nlohmann::json::object();
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    SetAside(path, "not a regular file");
    return nlohmann::json::object();
  }
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      SetAside(path, "read failed: " + ErrnoText(error));
      return nlohmann::json::object();
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);

  nlohmann::json document;
  try {
    // Writing and copying a document recurse once per level, so a deeper one is refused here.
    bool tooDeep = false;
    document = nlohmann::json::parse(text, [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > MaxDepth) tooDeep = true;
      return !tooDeep;
    });
    if (tooDeep) {
      SetAside(path, "nested deeper than " + std::to_string(MaxDepth) + " levels");
      return nlohmann::json::object();
    }
  } catch (const nlohmann::json::exception& error) {
    SetAside(path, std::string("not valid JSON: ") + error.what());
    return nlohmann::json::object();
  }
  if (!document.is_object()) {
    SetAside(path, std::string("holds a JSON ") + document.type_name() + " instead of an object");
    return nlohmann::json::object();
  }
  return document;
}

std::string JsonFile::RefusalMessage(const fs::path& path, int error) {
  return "the data file " + Quoted(path) + " can't be opened (" + ErrnoText(error) +
         "); give this user read and write access to it (chmod u+rw), or point the game at another save "
         "folder with --save-dir";
}

bool JsonFile::Write(const fs::path& path, const nlohmann::json& document, WriteDurability durability) {
  std::string text;
  try {
    // Invalid UTF-8 in a string is replaced rather than failing the whole save.
    text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& error) {
    Log::Error("Can't write " + Quoted(path) + ": " + error.what());
    return false;
  }
  text += '\n';

  const fs::path directory = path.parent_path();
  if (!directory.empty()) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
      Log::Error("Can't write " + Quoted(path) + ": can't create its folder (" + error.message() + ")");
      return false;
    }
  }

  std::string problem;
  if (!ReplaceContents(path, text, &problem, durability)) {
    Log::Error("Can't write " + Quoted(path) + ": " + problem);
    return false;
  }
  return true;
}

bool JsonFile::ReplaceContents(const fs::path& path, std::string_view bytes, std::string* problem,
                               WriteDurability durability) {
  const bool synced = durability == WriteDurability::Synced;
  // Renaming over a device or a pipe would replace the node itself, not fill it.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    if (problem) *problem = "not a regular file";
    errno = EINVAL;
    return false;
  }
  const fs::path temporary = TemporaryPathFor(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (problem) *problem = ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && (!synced || ::fsync(fd) == 0);
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) KillHereWhenAsked();
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    if (problem) *problem = ErrnoText(error);
    errno = error;  // for callers that report errno themselves
    return false;
  }
  if (synced) SyncDirectory(path.parent_path());
  return true;
}

void JsonFile::RemoveStaleTemporaries(const fs::path& directory) {
  std::error_code error;
  fs::directory_iterator entries(directory, error);
  if (error) return;
  const pid_t self = ::getpid();
  for (const fs::directory_entry& entry : entries) {
    const std::optional<pid_t> owner = TemporaryOwner(entry.path().filename().string());
    if (!owner || *owner == self) continue;
    // A writer that still runs may be about to rename its file; only the dead ones' are litter.
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(entry.path(), ignored);
  }
}

bool JsonFile::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path JsonFile::FromUtf8(std::string_view name) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

}  // namespace engine
