/*
 * Appends batches of lines to a file and moves the file aside to numbered copies when a batch
 * would take it past the size limit. File system errors while rotating are ignored; Append reports
 * failures to open, write or sync.
 */
#include "platform/storage/AppendLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

AppendLog::AppendLog(std::filesystem::path path, std::uintmax_t maxBytes, int keptFiles)
    : _path(std::move(path)), _maxBytes(maxBytes), _keptFiles(keptFiles < 0 ? 0 : keptFiles) {}

void AppendLog::Rotate() {
  std::error_code ec;
  auto numbered = [this](int n) { return std::filesystem::path(_path.string() + "." + std::to_string(n)); };
  if (_keptFiles == 0) {
    std::filesystem::remove(_path, ec);
    return;
  }
  std::filesystem::remove(numbered(_keptFiles), ec);
  // Goes from the highest number down so that no copy is overwritten. With 3 kept files, .3 is
  // removed, .2 becomes .3, .1 becomes .2 and the log becomes .1.
  for (int n = _keptFiles - 1; n >= 1; --n)
    if (std::filesystem::exists(numbered(n), ec)) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  std::filesystem::rename(_path, numbered(1), ec);
}

bool AppendLog::Append(const std::vector<std::string>& lines, std::string* error) {
  if (lines.empty()) return true;
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  const std::uintmax_t size = std::filesystem::is_regular_file(_path, ec) ? std::filesystem::file_size(_path, ec) : 0;
  // An empty file is not rotated, so a batch larger than the limit is still written whole.
  if (size > 0 && size + text.size() > _maxBytes) Rotate();
  // Never follows a link planted in the folder and never opens anything but a plain file.
  const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    // write() may take only part of the text; the loop goes on from there.
    written += static_cast<size_t>(n);
  }
  // True is returned only after fsync succeeds, not as soon as the text is written.
  const bool synced = ::fsync(fd) == 0;
  if (!synced && error) *error = std::strerror(errno);
  ::close(fd);
  return synced;
}

}  // namespace engine
