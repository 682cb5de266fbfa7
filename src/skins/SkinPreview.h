#pragma once
// The colours a skin shows on a shop tile, read from the skin itself: its body colour (the
// crowd colour it brings, or the body material it sets) and the colour of its first worn
// part, so a new skin needs no picture of its own.
#include <optional>

#include "platform/math/Math.h"

class ISkinReward;

class SkinPreview {
 public:
  static engine::Color BodyColor(const ISkinReward& skin, const engine::Color& crowdColor);
  // None when the skin puts nothing on besides the body.
  static std::optional<engine::Color> PartColor(const ISkinReward& skin);
};
