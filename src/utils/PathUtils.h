#pragma once
#include <string>

class PathUtils {
 public:
  static constexpr char CHAR_DOT = '.';

  // "Levels/Level_3.prefab" -> "Levels/Level_3". The dot is looked for from the
  // second-to-last character back; a path without one, or whose only dot is the first
  // character, gives "" (the asset links treat that as "no resource").
  static std::string RemovePathExtension(const std::string& str);
};
