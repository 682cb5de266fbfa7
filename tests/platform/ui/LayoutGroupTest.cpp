/*
 * Checks where row, column and grid layout groups put their children and how large they make them.
 * Tests build a parent of known size, add children, run a layout pass and compare screen
 * rectangles worked out by hand. Screen y grows upwards while groups fill from the top, so a
 * child's y is the parent's height less the top padding, what lies above it and its own height.
 * Axis 0 is width and axis 1 is height. The last tests cover the order of calls within a pass and
 * changes made between passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UiTestFixture.h"

namespace uitest {
namespace {

// Notes each layout call as "axis:name".
class LayoutRecorder : public Behaviour, public ILayoutController {
  ENGINE_TYPE(LayoutRecorder)

 public:
  // Writes through log without a check, so log must be set before the first layout pass reaches
  // this object.
  void SetLayout(int axis) override { log->push_back(std::to_string(axis) + ":" + label); }
  // True makes the recorder act as a fitter, which sizes its own object; false makes it act as a
  // group, which places children.
  bool ControlsSelf() const override { return self; }
  std::vector<std::string>* log = nullptr;
  std::string label;
  bool self = false;
};

class LayoutGroupTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  // A parent rect with its lower-left corner at the screen origin.
  RectTransform* Parent(Vector2 size) { return MakeRect("Parent", canvas, Vector2(0), Vector2(0), size, Vector2(0)); }
  // Named by the number of children already there: Child0, Child1 and so on. It starts in the
  // middle of the parent, and a group that manages it then moves it.
  RectTransform* Child(RectTransform* parent, Vector2 size) {
    return MakeRect("Child" + std::to_string(parent->transform()->ChildCount()), parent, Vector2(0.5f), Vector2(0), size);
  }
  // The lower-left corner on screen.
  static Vector2 Min(RectTransform* rt) { return rt->ScreenRect().position(); }
  Canvas* canvas = nullptr;
};

// The group does not control sizes here, so children keep their own and are only moved.
TEST_F(LayoutGroupTest, HorizontalRowKeepsChildSizesWithPaddingSpacingAndAlignment) {
  RectTransform* parent = Parent(Vector2(500, 100));
  auto* group = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: 10 on the left and 5 at the top.
  group->SetPadding({10, 0, 5, 0});
  group->SetSpacing(20);
  RectTransform* a = Child(parent, Vector2(50, 40));
  RectTransform* b = Child(parent, Vector2(60, 30));
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // The tops line up 5 below the parent's top edge: 100 - 5 - 40 is 55 for the first and 100 - 5 -
  // 30 is 65 for the second. The second starts at 10 + 50 + 20, which is 80.
  EXPECT_EQ(Min(a), Vector2(10, 55));
  EXPECT_EQ(Min(b), Vector2(80, 65));
  EXPECT_EQ(b->ScreenRect().size(), Vector2(60, 30));
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(parent, 0), 10 + 50 + 20 + 60);
  // Across the row the tallest child counts, not the sum.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(parent, 1), 5 + 40);

  // Centred: the free 360 across is split evenly, each child centred in the height left.
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // Half of 360 is 180, added to the left padding of 10. The height left is 95, so the first child
  // sits (95 - 40) / 2, or 27.5, from the bottom.
  EXPECT_EQ(Min(a), Vector2(190, 27.5f));
  EXPECT_EQ(Min(b), Vector2(260, 32.5f));

  // Inactive children and ones that ignore layout take no room.
  b->gameObject()->SetActive(false);
  RectTransform* loose = Child(parent, Vector2(10, 10));
  loose->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  RectTransform* c = Child(parent, Vector2(30, 30));
  group->SetChildAlignment(TextAnchor::UpperLeft);
  canvas->BuildDrawList();  // canvases lay themselves out
  // Takes the place the second child had: 10 + 50 + 20 across.
  EXPECT_EQ(Min(c), Vector2(80, 65));
  EXPECT_EQ(Min(loose), Vector2(245, 45)) << "left where it was placed";
}

TEST_F(LayoutGroupTest, VerticalColumnSizesChildrenItControls) {
  RectTransform* parent = Parent(Vector2(300, 400));
  auto* group = parent->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 10, 10, 10});
  group->SetSpacing(5);
  // With both axes controlled, the children's own size of 1 by 1 no longer matters; the layout
  // elements and the parent decide.
  group->SetControlChildSize(0, true);
  group->SetControlChildSize(1, true);
  group->SetChildForceExpand(0, true);
  RectTransform* a = Child(parent, Vector2(1, 1));
  RectTransform* b = Child(parent, Vector2(1, 1));
  auto* ea = a->gameObject()->AddComponent<LayoutElement>();
  auto* eb = b->gameObject()->AddComponent<LayoutElement>();
  ea->SetPreferredSize(1, 50);
  eb->SetPreferredSize(1, 70);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // The width is 300 less 10 on each side. The second child's top is 65 below the parent's:
  // padding 10, first child 50, spacing 5.
  EXPECT_EQ(a->ScreenRect(), Rect(10, 400 - 10 - 50, 280, 50));
  EXPECT_EQ(b->ScreenRect(), Rect(10, 400 - 65 - 70, 280, 70));

  // The flexible child takes all the height left over.
  eb->SetFlexibleSize(1, 1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // Preferred sizes, spacing and padding add up to 50 + 70 + 5 + 20, or 145, so 255 of the 400 is
  // free and goes to this child on top of its 70.
  EXPECT_FLOAT_EQ(b->ScreenRect().height, 70 + (400 - 145));
  EXPECT_FLOAT_EQ(b->ScreenRect().y, 10);

  // Short of room, children shrink from preferred towards their minimum.
  eb->SetFlexibleSize(1, -1);
  ea->SetMinSize(1, 20);
  eb->SetMinSize(1, 30);
  // Totals with padding and spacing: minimum 75, preferred 145; 110 is halfway.
  parent->SetSizeDelta(Vector2(300, 110));
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // Halfway between minimum and preferred: 20 to 50 gives 35, and 30 to 70 gives 50. With 25 of
  // spacing and padding that fills the 110 exactly.
  EXPECT_FLOAT_EQ(a->ScreenRect().height, 35);
  EXPECT_FLOAT_EQ(b->ScreenRect().height, 50);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* parent = Parent(Vector2(330, 500));
  auto* grid = parent->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetPadding({10, 10, 10, 10});
  grid->SetCellSize(Vector2(100, 50));
  grid->SetSpacing(Vector2(5, 5));
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child(parent, Vector2(1, 1)));

  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Has no effect while the constraint is Flexible: those cases pass 2 and still get three
    // columns.
    int count;
    GridLayoutGroup::Corner corner;
    // The expected column and row of each child in turn, with row 0 at the top and column 0 at the
    // left whatever the start corner is.
    std::vector<std::pair<int, int>> columnRow;
  } cases[] = {
      // Three 100-wide cells with 5 between fit exactly in 330 less the padding.
      {"flexible", GridLayoutGroup::Constraint::Flexible, 2, GridLayoutGroup::Corner::UpperLeft,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
      {"from the upper right", GridLayoutGroup::Constraint::Flexible, 2, GridLayoutGroup::Corner::UpperRight,
       {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    for (size_t i = 0; i < cells.size(); ++i) {
      auto [column, row] = c.columnRow[i];
      SCOPED_TRACE(std::string(c.name) + " cell " + std::to_string(i));
      // A column step is 100 + 5 and a row step 50 + 5. Column 2 in row 1 is thus at x 220 and y
      // 385.
      EXPECT_EQ(cells[i]->ScreenRect(), Rect(10 + column * 105.f, 500 - 10 - 50 - row * 55.f, 100, 50));
    }
  }
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  EXPECT_FLOAT_EQ(grid->PreferredSize(0), 20 + 2 * 100 + 5);
  // Five cells in two columns need three rows, the last one half full.
  EXPECT_FLOAT_EQ(grid->PreferredSize(1), 20 + 3 * 50 + 2 * 5);
  LogCapture capture;
  // A count below 1 is refused with a log message and the 2 set before stays.
  grid->SetConstraintCount(0);
  EXPECT_TRUE(capture.Contains("constraint count must be at least 1"));
  EXPECT_EQ(grid->ConstraintCount(), 2);
}

// The outer column sizes the inner row by asking the row's own group, which in turn adds up its
// children. Without control of both axes the row would stay 1 by 1.
TEST_F(LayoutGroupTest, NestedGroupsAskTheirChildrenForSizes) {
  RectTransform* column = Parent(Vector2(400, 600));
  auto* outer = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  outer->SetControlChildSize(0, true);
  outer->SetControlChildSize(1, true);
  outer->SetSpacing(10);
  RectTransform* row = Child(column, Vector2(1, 1));
  auto* inner = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  inner->SetPadding({0, 0, 4, 4});
  RectTransform* icon = Child(row, Vector2(30, 30));
  RectTransform* second = Child(column, Vector2(1, 1));
  second->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize(1, 20);
  canvas->UpdateLayout();
  // The row is as tall as its icon plus its padding, and the next child sits below it.
  EXPECT_FLOAT_EQ(row->ScreenRect().height, 38);
  EXPECT_FLOAT_EQ(row->ScreenRect().width, 30);
  EXPECT_FLOAT_EQ(second->ScreenRect().yMax(), 600 - 38 - 10);
  EXPECT_EQ(Min(icon), Vector2(0, 600 - 4 - 30));
}

// Recorders log each call, so the order within one pass can be compared as a whole.
TEST_F(LayoutGroupTest, APassRunsTheControllersBelowItsRootInTreeOrder) {
  std::vector<std::string> log;
  auto record = [&](RectTransform* on, const std::string& label, bool self) {
    auto* r = on->gameObject()->AddComponent<LayoutRecorder>();
    r->log = &log, r->label = label, r->self = self;
    return r;
  };
  RectTransform* panel = Parent(Vector2(100, 100));
  RectTransform* row = Child(panel, Vector2(10, 10));
  RectTransform* first = Child(panel, Vector2(10, 10));
  first->transform()->SetSiblingIndex(0);  // tree order, not the order things were made in
  record(row, "row", false);
  record(first, "first", true);
  record(panel, "panel", false);
  // Added after the panel's group, so its earlier place in the log comes from being a fitter and
  // not from the order of adding.
  record(panel, "panel-fit", true);
  // This recorder, the one on the hidden object and the one outside the panel must all be absent
  // from the log.
  record(Child(panel, Vector2(1, 1)), "disabled", false)->SetEnabled(false);
  RectTransform* hidden = Child(panel, Vector2(1, 1));
  record(hidden, "hidden", false);
  hidden->gameObject()->SetActive(false);
  record(Parent(Vector2(1, 1)), "elsewhere", false);

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // Per axis: the fitters deepest first, then every controller from the top down, an
  // object's fitters before its groups.
  const std::vector<std::string> axis0 = {"0:first", "0:panel-fit", "0:panel-fit", "0:panel", "0:first", "0:row"};
  std::vector<std::string> expected = axis0;
  // The second axis repeats the same calls after the first is complete, so just the leading digit
  // is replaced.
  for (const std::string& call : axis0) expected.push_back("1" + call.substr(1));
  EXPECT_EQ(log, expected);
}

// A group keeps which children have rectangles and which elements they carry from pass to
// pass; each change of that must show in the next pass.
TEST_F(LayoutGroupTest, ARowFollowsChildrenAndElementsAddedAfterItsFirstPass) {
  RectTransform* parent = Parent(Vector2(500, 100));
  auto* group = parent->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  RectTransform* a = Child(parent, Vector2(50, 40));
  RectTransform* b = Child(parent, Vector2(60, 30));
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // The first child's 50 plus the spacing of 10.
  EXPECT_EQ(Min(b).x, 60.f);

  a->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  EXPECT_EQ(Min(b).x, 0.f) << "the first child now ignores layout";

  RectTransform* c = Child(parent, Vector2(20, 20));
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // The first child still takes no room, so this is the second child's 60 plus 10.
  EXPECT_EQ(Min(c).x, 70.f) << "a child added later takes part";

  group->SetControlChildSize(0, true);
  auto* wide = c->gameObject()->AddComponent<LayoutElement>();
  wide->SetPreferredSize(0, 90);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  EXPECT_EQ(c->ScreenRect().width, 90.f) << "an element added later gives its preferred width";
  c->transform()->SetParent(nullptr);
  LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
  // The first child is still under the parent but ignores layout, so one child is left.
  EXPECT_EQ(group->LayoutChildren(), (std::vector<RectTransform*>{b})) << "a child moved away leaves the row";
}

}  // namespace
}  // namespace uitest
