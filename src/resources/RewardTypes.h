#pragma once
// The kinds of reward, compared as plain strings.

namespace Ardmoss::ResourcesFramework {

struct RewardTypes {
  static constexpr const char* CurrencyMain = "Main";
  static constexpr const char* Skin = "Skin";
  static constexpr const char* Key = "Key";
  static constexpr const char* Chest = "Chest";
};

}  // namespace Ardmoss::ResourcesFramework
