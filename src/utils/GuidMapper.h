#pragma once
// Translates the 32-character asset identifiers kept in content to project paths, through
// the "guids" file that the build ships in the streaming-assets folder. Each line of that
// file is an identifier immediately followed by its path; empty lines are skipped.
#include <functional>
#include <string>
#include <unordered_map>

class GuidMapper {
 public:
  static constexpr int GuidLength = 32;
  static constexpr const char* GuidsFileName = "guids";

  // The path for the identifier, "" when it is unknown. Reads the file on first use.
  static std::string GuidToAssetPath(const std::string& guid);

  // Reads the file once per run; later calls do nothing. A missing file is logged once and
  // leaves the map empty. The callback (when given) runs when the call returns with the map
  // ready, whichever way it got there.
  static void Parse(std::function<void()> callback = {});
  // Reads the file as the game starts, so the first level does not pay for it.
  static void RuntimeInitialize();

  static std::string GuidsPath();
  static const std::unordered_map<std::string, std::string>& GuidMap() { return _guidMap; }
  static bool IsParsed() { return _isParsed; }

 private:
  static void ParseText(const std::string& text);

  static inline std::unordered_map<std::string, std::string> _guidMap;
  static inline bool _isParsed = false;
};
