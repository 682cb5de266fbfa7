#include "core/CurvesStorage.h"

#include "platform/scene/TypeRegistry.h"

void CurvesStorage::Reflect(engine::Visitor& v) {
  ScriptableSingleton::Reflect(v);
  v("PingPong", PingPong);
}

ENGINE_REGISTER_ASSET(CurvesStorage)
