/*
 * Supplies the default payment, which takes nothing and reports false to the callback.
 */
#include "resources/SpendSettingsBase.h"

void SpendSettingsBase::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("_unlockType", _unlockType);
}

void SpendSettingsBase::TrySpend(const std::function<void(bool)>& callback) {
  if (callback) callback(false);
}
