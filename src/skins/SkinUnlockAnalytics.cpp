/*
 * Reports an unlock with the skin's name in lower case; without an analytics manager nothing is
 * sent.
 */
#include "skins/SkinUnlockAnalytics.h"

#include <algorithm>
#include <cctype>

#include "services/AnalyticsManager.h"

void SkinUnlockAnalytics::Send(const ISkinReward& skin, const std::string& unlockType) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  std::string name = skin.Text();
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  analytics->SendEvent(EventName, {{"skin_type", skin.SkinType()},
                                   {"skin_name", name},
                                   {"skin_rarity", skin.SkinRarity()},
                                   {"unlock_type", unlockType}});
}
