#pragma once
// Named easing functions for tweens. Content files refer to eases by name ("OutQuad"), so
// every ease has a stable name that round-trips through EaseName/EaseFromName.
#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // no ease chosen: behaves as OutQuad, the default feel of our UI motion
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Number of named eases; enumerators run 0 .. EaseCount - 1.
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in [0, 1] (t is clamped; NaN counts as 0). Every ease maps 0 to 0
// and 1 to 1; elastic and back eases overshoot in between.
float EaseValue(Ease ease, float t);
// ASCII letters compared without case: how ease and curve names are read.
bool NameEqualsIgnoreCase(std::string_view a, std::string_view b);

// Case-insensitive lookup of an ease by its name. On an unknown name returns false and
// leaves `out` untouched, so the caller keeps its default and reports the bad name.
bool EaseFromName(std::string_view name, Ease& out);

// The name used in content files, or "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
