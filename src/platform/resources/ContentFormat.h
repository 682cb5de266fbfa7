#pragma once
// The one layout every content file is kept in, so designers read the same shape everywhere
// and a diff shows only what changed (docs/content-format.md, "Layout"). The layout is worked
// out from the file's tokens, not from parsed values: numbers and strings keep the exact text
// they were written with, and comments stay where they were.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFormat {
 public:
  // A line of the canonical layout is at most this many characters wide, where it can be.
  static constexpr int LineWidth = 100;

  // Writes text in the canonical layout into out. False, with a message naming the line and
  // column, when text is not JSON (comments allowed); out is then left alone.
  static bool Format(std::string_view text, std::string& out, std::string& error);

  // Whether a path names a content JSON file (.prefab, .asset, .scene, .json).
  static bool IsContentFile(const std::filesystem::path& path);
  // Every content JSON file at or below path, sorted; path itself when it is such a file.
  static std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& path);
};

}  // namespace engine
