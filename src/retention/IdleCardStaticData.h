/*
 * Takes its own copy of the config's strings, so a card can be drawn without going back to the
 * settings.
 */
#pragma once
// A card's looks, copied from its config.
#include <string>

#include "retention/IdleCardConfig.h"

struct IdleCardStaticData {
  std::string type;
  std::string background;
  std::string disabledBackground;
  std::string icon;
  std::string disabledIcon;
  std::string headerText;

  static IdleCardStaticData From(const IdleCardConfig& config) {
    // The values are matched by position: keep this order equal to the fields above, since all are
    // strings and a swap would still compile.
    return {config.idleType,         config.cardBackground,   config.disabledCardBackground,
            config.cardIcon,         config.disabledCardIcon, config.name};
  }
};
