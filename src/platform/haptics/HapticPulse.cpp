/*
 * Hands a pulse's fields to a visitor under fixed names.
 */
#include "platform/haptics/HapticPulse.h"

namespace engine {

void HapticPulse::Reflect(Visitor& v) {
  v("kind", kind);
  v("low", low);
  v("high", high);
  v("milliseconds", milliseconds);
}

}  // namespace engine
