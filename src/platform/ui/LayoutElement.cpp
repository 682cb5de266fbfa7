/*
 * Exposes the size overrides to the visitor, splitting each two-axis vector into a width (x) and a
 * height (y).
 */
#include "platform/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Reflect(Visitor& v) {
  Behaviour::Reflect(v);
  v("ignoreLayout", _ignoreLayout);
  v("minWidth", _min.x);
  v("minHeight", _min.y);
  v("preferredWidth", _preferred.x);
  v("preferredHeight", _preferred.y);
  v("flexibleWidth", _flexible.x);
  v("flexibleHeight", _flexible.y);
  v("layoutPriority", _priority);
}

}  // namespace engine
