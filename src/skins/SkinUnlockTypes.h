/*
 * These strings travel in SkinValue::UnlockType to the analytics event. A SkinValue starts with
 * Default, and the store sets Default again before collecting its default skins.
 */
#pragma once
// How a skin was unlocked, as reported with "skin_unlock".
struct SkinUnlockTypes {
  static constexpr const char* Default = "default";
  static constexpr const char* RandomAds = "random_ads";
  static constexpr const char* SpecificAds = "specific_ads";
  static constexpr const char* RandomCurrency = "random_currency";
  static constexpr const char* SpecificCurrency = "specific_currency";
  static constexpr const char* PercentProgress = "percent_progress";
  static constexpr const char* ChestRoom = "chest_room";
};
