/*
 * Allows the payment while a network is reported and hands the caller's callback on to the
 * rewarded video; a missing network manager counts as no connection.
 */
#include "resources/SpendForAdSettings.h"

#include "services/AdvertisementManager.h"
#include "services/NetworkManager.h"

void SpendForAdSettings::Reflect(engine::Visitor& v) {
  SpendSettingsBase::Reflect(v);
  v("_placement", _placement);
  v("_text", _text);
}

bool SpendForAdSettings::CanSpend() const {
  // A video needs the internet.
  const NetworkManager* network = NetworkManager::Instance();
  return network && network->HasNetwork();
}

void SpendForAdSettings::TrySpend(const std::function<void(bool)>& callback) {
  AdvertisementManager::ShowRewardedVideo(callback, _placement);
}
