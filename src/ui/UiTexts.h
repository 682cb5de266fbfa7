#pragma once
// The game's display strings for interface labels: the texts settings of the game
// container (or the built-in defaults when none are wired in), each replaced by the
// player's language when the English localization table holds the authored text.
#include <string>

#include "core/TextsSettings.h"

class UiTexts {
 public:
  static const TextsSettings& Get();
  // The table's text for `key`, or `fallback` when the table has none (no log line: the
  // caller's text is the authored default).
  static std::string Localized(const std::string& key, const std::string& fallback);
  // An authored English text in the player's language (unchanged when no table has it).
  static std::string Translate(const std::string& englishText);
};
