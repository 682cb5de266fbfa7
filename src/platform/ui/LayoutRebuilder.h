#pragma once
// Runs the layout controllers (layout groups, size fitters) of a tree. Canvases do this
// before every raycast and draw list, so game code only calls it to read sizes right after
// changing content in the same frame.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  // Widths first, then heights. Size fitters run deepest first, then every controller from
  // the top down, so a group sees the sizes its children fitted themselves to.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
