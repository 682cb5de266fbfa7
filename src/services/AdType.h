#pragma once
// The kinds of ads; analytics writes them in lower case.
#include <string>

enum class AdType {
  None = 0,
  Interstitial = 1,
  Rewarded = 2,
  Banner = 3,
};

inline std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "rewarded";
    case AdType::Banner: return "banner";
    case AdType::None: break;
  }
  return "none";
}
