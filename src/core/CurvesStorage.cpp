/*
 * Reflects the shared curve on top of the base's own fields.
 */
#include "core/CurvesStorage.h"

void CurvesStorage::Reflect(engine::Visitor& v) {
  ScriptableSingleton::Reflect(v);
  v("PingPong", PingPong);
}
