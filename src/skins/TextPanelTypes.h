#pragma once
// What the info panel under a shop tile shows.
enum class TextPanelTypes {
  Info = 0,
  Action = 1,
  PriceMainCurrency = 2,
  PricePremiumCurrency = 3,
  PriceAds = 4,
};
