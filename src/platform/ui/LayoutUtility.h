#pragma once
// Reads the sizes an object asks for from its layout elements (text, images, layout
// groups, layout elements). The minimum defaults to 0, the preferred size is at least the
// minimum, the flexible share defaults to 0.
namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  // Whether a layout group should leave the object alone (inactive, or a layout element
  // that says to ignore layout).
  static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
