#pragma once
// The game's display strings for interface labels: the texts settings of the game
// container, or the built-in defaults when none are wired in.
#include "core/TextsSettings.h"

class UiTexts {
 public:
  static const TextsSettings& Get();
};
