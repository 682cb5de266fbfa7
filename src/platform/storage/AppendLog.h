#pragma once
// A text file that only grows at its end, one record per line, for logs that must survive a
// crash of the game: every Append() writes the lines and syncs them to the disk before it
// returns. When a file would grow past its cap it is rotated first: "<name>" becomes
// "<name>.1", "<name>.1" becomes "<name>.2" ... and the oldest beyond the kept count goes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AppendLog {
 public:
  AppendLog(std::filesystem::path path, std::uintmax_t maxBytes, int keptFiles);

  // False (and `error` says why) when the lines could not be written; nothing is lost from
  // the file by a failed write.
  bool Append(const std::vector<std::string>& lines, std::string* error = nullptr);
  const std::filesystem::path& Path() const { return _path; }

 private:
  void Rotate();

  std::filesystem::path _path;
  std::uintmax_t _maxBytes;
  int _keptFiles;
};

}  // namespace engine
