#pragma once
// The geo-location service's address and the answer used without it.
#include "services/GeoDataInfo.h"
#include "services/RemoteSettingsBase.h"

class LocationRemoteSettings : public RemoteSettingsBase<GeoDataInfo> {
  ENGINE_TYPE(LocationRemoteSettings)
};
