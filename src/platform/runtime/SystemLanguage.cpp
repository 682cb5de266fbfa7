/*
 * Picks the language code from the override, then the environment, then a default. Both sources
 * pass through FromLocale, so an override naming no language is stored empty and counts as unset.
 */
#include "platform/runtime/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
std::string& Override() {
  static std::string code;
  return code;
}
}  // namespace

std::string SystemLanguage::FromLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "de_DE.UTF-8" stops at the underscore and gives "de"; "C.UTF-8" gives "c" and is dropped, so
  // Current tries the next variable.
  if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::string SystemLanguage::Current() {
  if (!Override().empty()) return Override();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string code = FromLocale(value);
    if (!code.empty()) return code;
  }
  return "en";
}

void SystemLanguage::SetOverride(std::string code) { Override() = FromLocale(code); }

}  // namespace engine
