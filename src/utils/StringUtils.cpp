#include "utils/StringUtils.h"

#include <cctype>
#include <regex>

std::string StringUtils::ToSnakeCase(const std::string& str) {
  // Words: "[A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+". The \b is
  // written outside the lookahead (the same thing, as both are zero-width) because
  // libstdc++ checks a \b inside a lookahead without the character before it and so
  // finds a boundary everywhere ("ABCTest" would split as "ABCT" + "est").
  static const std::regex words("[A-Z]{2,}(?:(?=[A-Z][a-z]+[0-9]*)|\\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+",
                                std::regex::ECMAScript);
  std::string result;
  for (auto it = std::sregex_iterator(str.begin(), str.end(), words); it != std::sregex_iterator(); ++it) {
    if (it->position() != 0) result += SnakeCaseSeparator;
    for (char c : it->str()) result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

std::string StringUtils::ToLower(std::string str) {
  for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return str;
}

std::string StringUtils::Format(const std::string& format, const std::vector<std::string>& args) {
  std::string result;
  result.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string::npos && close > i + 1) {
        const std::string digits = format.substr(i + 1, close - i - 1);
        bool numeric = digits.size() <= 3;
        for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        if (numeric) {
          size_t index = static_cast<size_t>(std::stoul(digits));
          if (index < args.size()) {
            result += args[index];
            i = close + 1;
            continue;
          }
        }
      }
    }
    result += format[i++];
  }
  return result;
}
