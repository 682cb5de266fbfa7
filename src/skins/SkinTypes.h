#pragma once
// Skin categories, as reported with "skin_unlock" and used to sort the shop.
struct SkinTypes {
  static constexpr const char* Default = "default";
  static constexpr const char* Sets = "sets";
  static constexpr const char* Hat = "hat";
};
