#pragma once
#include <string>
#include <string_view>
#include <vector>

class StringUtils {
 public:
  static constexpr std::string_view SnakeCaseSeparator = "_";

  // "ResultWinScreen" -> "result_win_screen", "ABCTest" -> "abc_test". Words are runs of
  // capitals before a capitalised word or a word end, capitalised or lower-case words with
  // trailing digits, single capitals and digit runs; each is lower-cased, and every word
  // that does not start the text is preceded by the separator (so a leading "_" stays).
  static std::string ToSnakeCase(const std::string& str);
  // Fills the placeholders {0}, {1} ... of an authored format with the arguments; a
  // placeholder without an argument stays as written.
  static std::string Format(const std::string& format, const std::vector<std::string>& args);
  // ASCII letters lower-cased; other bytes (UTF-8 included) unchanged.
  static std::string ToLower(std::string str);
};
