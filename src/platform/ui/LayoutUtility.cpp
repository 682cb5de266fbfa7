/*
 * Answers size questions about one object by polling the layout elements its RectTransform lists.
 * The three sizes share Query, which settles disagreements by priority. Nothing is stored here, so
 * an answer follows the elements as they are at the call.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "platform/scene/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// The answer of the highest-priority element with an opinion, or fallback.
template <class F>
float Query(const RectTransform* rect, float fallback, F&& get) {
  if (!rect || !rect->gameObject()) return fallback;
  float value = fallback;
  int best = std::numeric_limits<int>::min();
  for (const RectTransform::ElementEntry& entry : rect->LayoutElements()) {
    if (!entry.component->IsActiveAndEnabled()) continue;
    const ILayoutElement* e = entry.element;
    float v = get(*e);
    // A negative size means no opinion; written this way round, the test also drops NaN.
    if (!(v >= 0.f)) continue;
    int priority = e->LayoutPriority();
    if (priority > best) {
      best = priority;
      value = v;
    } else if (priority == best) {
      // Equal priorities settle on the larger size: 50 and 80 at priority 1 give 80, even beside a
      // 200 at priority 0.
      value = std::max(value, v);
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return Query(rect, 0.f, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float preferred = Query(rect, 0.f, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
  // With a minimum of 120 and a preferred size of 80 the answer is 120.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return Query(rect, 0.f, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  // A null or detached rectangle counts as ignored, so callers need no check of their own.
  if (!rect || !rect->gameObject() || !rect->gameObject()->ActiveInHierarchy()) return true;
  for (const RectTransform::ElementEntry& entry : rect->LayoutElements())
    if (entry.layoutElement && entry.layoutElement->IsActiveAndEnabled() && entry.layoutElement->IgnoreLayout()) return true;
  return false;
}

}  // namespace engine
