/*
 * Rarity names as strings; a skin reward starts out as common.
 */
#pragma once
struct SkinRarity {
  static constexpr const char* Common = "common";
  static constexpr const char* Epic = "epic";
};
