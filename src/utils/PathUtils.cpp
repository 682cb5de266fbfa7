/*
 * Cuts a path at its last dot, searching backwards.
 */
#include "utils/PathUtils.h"

std::string PathUtils::RemovePathExtension(const std::string& str) {
  // Keeps size() - 2 below from wrapping around on shorter strings.
  if (str.size() <= 1) return "";
  size_t dot = str.rfind(CHAR_DOT, str.size() - 2);
  if (dot == std::string::npos || dot == 0) return "";
  return str.substr(0, dot);
}
