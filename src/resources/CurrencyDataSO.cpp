/*
 * Passes the starting balance and icon name to a visitor, after the base fields.
 */
#include "resources/CurrencyDataSO.h"

namespace Ardmoss::ResourcesFramework {

void CurrencyDataSO::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("defaultValue", defaultValue);
  v("sprite", sprite);
}

}  // namespace Ardmoss::ResourcesFramework
