/*
 * Registers the prompt switch and both store links under fixed names.
 */
#include "retention/RateSettings.h"

void RateSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("TestShow", TestShow);
  v("androidAppLink", androidAppLink);
  v("iOSAppLink", iOSAppLink);
}
