#pragma once
// The player's country from the geo-location service (once per run, shared by every
// caller); the default answer when the service can't be asked.
#include <functional>

#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "services/GeoDataInfo.h"
#include "services/LocationRemoteSettings.h"

class LocationManager : public SingletonComponent<LocationManager> {
  ENGINE_TYPE(LocationManager)

 public:
  void Reflect(engine::Visitor& v) override;
  void GetGeographicalCoordinates(std::function<void(const GeoDataInfo&)> callback);

 private:
  engine::Ref<LocationRemoteSettings> locationRemoteSettings;
};
