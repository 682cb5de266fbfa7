#include "resources/SpendForAdSettings.h"

void SpendForAdSettings::Reflect(engine::Visitor& v) {
  SpendSettingsBase::Reflect(v);
  v("_placement", _placement);
  v("_text", _text);
}

bool SpendForAdSettings::CanSpend() const {
  // SEAM(network): return whether the device reports any internet reachability. Until the
  // network service can tell, no video can be shown, so the price cannot be paid.
  return false;
}

void SpendForAdSettings::TrySpend(const std::function<void(bool)>& callback) {
  // SEAM(advertisement): AdvertisementManager::Instance()->ShowVideo(callback, _placement).
  // Without the ad service no video can play: report it as not watched.
  if (callback) callback(false);
}
