#include "resources/CurrencyDataSO.h"

#include "platform/scene/TypeRegistry.h"

namespace Ardmoss::ResourcesFramework {

void CurrencyDataSO::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("defaultValue", defaultValue);
  v("sprite", sprite);
}

ENGINE_REGISTER_ASSET(CurrencyDataSO)

}  // namespace Ardmoss::ResourcesFramework
