#pragma once
// Identifiers of shipped templates and settings assets. An identifier is 32 lowercase hex
// characters, the 128-bit FNV-1a hash of the file's project path
// ("Content/Resources/Levels/Level_3.prefab"), so it can be computed anywhere without the
// map file. The build writes the map (content/StreamingAssets/guids): one line per file,
// sorted by path, the identifier immediately followed by the project path.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetIds {
 public:
  static constexpr size_t IdLength = 32;
  static constexpr const char* ProjectPrefix = "Content/Resources/";

  struct Entry {
    std::string id;
    std::string projectPath;
    bool operator==(const Entry&) const = default;
  };
  using IdFunction = std::string (*)(std::string_view projectPath);

  static std::string ForPath(std::string_view projectPath);
  // "Levels/Level_3.prefab" (a file below Resources/) -> "Content/Resources/Levels/Level_3.prefab".
  static std::string ProjectPath(const std::string& resourceFile);

  // One entry per resource file (paths below Resources/ with extension), sorted by project
  // path. False, with both paths named in error, when two paths share an identifier.
  static bool BuildMap(const std::vector<std::string>& resourceFiles, std::vector<Entry>& entries, std::string& error,
                       IdFunction id = &ForPath);
  static std::string FormatMap(const std::vector<Entry>& entries);
  // Lines that are not an identifier followed by a path are reported in problems and skipped.
  static std::vector<Entry> ParseMap(const std::string& text, std::vector<std::string>* problems = nullptr);

  // Writes through a temporary file and a rename, and only when the text differs from what
  // the file holds; changed tells which happened. False with a message when it cannot write.
  static bool WriteFileIfChanged(const std::filesystem::path& file, const std::string& text, bool& changed,
                                 std::string& error);
};

}  // namespace engine
