#pragma once
// The player's language as a lower-case two-letter code ("en", "de", "ru" ...): the one a
// front end set (the command line), else the system's LC_ALL, LC_MESSAGES or LANG in that
// order, else "en". "C" and "POSIX" count as no language.
#include <string>

namespace engine {

class SystemLanguage {
 public:
  static std::string Current();
  // An empty code clears the choice.
  static void SetOverride(std::string code);
  // The code of a locale name such as "de_DE.UTF-8" or "pt-BR"; empty when it names none.
  static std::string FromLocale(const std::string& locale);
};

}  // namespace engine
