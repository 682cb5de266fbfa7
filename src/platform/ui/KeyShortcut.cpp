/*
 * Exposes the chosen key to the visitor as "key".
 */
#include "platform/ui/KeyShortcut.h"

namespace engine {

void KeyShortcut::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("key", _key);
}

}  // namespace engine
