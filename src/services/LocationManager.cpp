/*
 * Forwards a request for the player's location, with the assigned settings, to RemoteUtils; it
 * keeps no answer itself.
 */
#include "services/LocationManager.h"

#include "services/RemoteUtils.h"

void LocationManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("locationRemoteSettings", locationRemoteSettings);
}

void LocationManager::GetGeographicalCoordinates(std::function<void(const GeoDataInfo&)> callback) {
  RemoteUtils::GetRemoteInfo<GeoDataInfo>(locationRemoteSettings.Get(), std::move(callback));
}
