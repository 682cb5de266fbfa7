/*
 * Sizes and places children in equal cells, one axis at a time. The size queries turn the child
 * count and constraint into columns or rows, and SpanOf turns those into a length with padding.
 * SetLayout works out the grid afresh for each axis and places every child along that axis only. A
 * flexible grid reads the current rectangle, so its height depends on a width that must already be
 * set.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Rounds up, so a partly filled line counts: 7 children in threes give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::Reflect(Visitor& v) {
  LayoutGroup::Reflect(v);
  v("cellSize", _cellSize);
  v("spacing", _spacing);
  v("startCorner", _startCorner);
  v("startAxis", _startAxis);
  v("constraint", _constraint);
  v("constraintCount", _constraintCount);
}

void GridLayoutGroup::SetConstraintCount(int count) {
  if (count < 1) {
    Log::Error("GridLayoutGroup '" + Name() + "': constraint count must be at least 1, not " + std::to_string(count));
    return;
  }
  _constraintCount = count;
}

float GridLayoutGroup::SpanOf(int axis, int cells) const {
  // Without cells there are no gaps either; the formula below would subtract one spacing.
  if (cells <= 0) return Padding().Total(axis);
  return Padding().Total(axis) + cells * _cellSize[axis] + (cells - 1) * _spacing[axis];
}

int GridLayoutGroup::ColumnsThatFit() const {
  float width = rectTransform()->rect().width;
  float step = _cellSize.x + _spacing.x;
  // Cells that take no room would divide by zero or less, so all children count as fitting.
  if (step <= 0) return std::max(1, static_cast<int>(LayoutChildren().size()));
  // The small allowance keeps an exact fit from losing a column to rounding.
  return std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) / step)));
}

int GridLayoutGroup::RowsThatFit() const {
  float height = rectTransform()->rect().height;
  float step = _cellSize.y + _spacing.y;
  if (step <= 0) return std::max(1, static_cast<int>(LayoutChildren().size()));
  return std::max(1, static_cast<int>(std::floor((height - Padding().Vertical() + _spacing.y + 0.001f) / step)));
}

float GridLayoutGroup::MinSize(int axis) const {
  int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    int columns = _constraint == Constraint::FixedColumnCount ? Count()
                  : _constraint == Constraint::FixedRowCount  ? CeilDiv(n, Count())
                                                              : 1;
    // A fixed count larger than the number of children does not widen the minimum, though the
    // preferred width keeps the full count.
    return SpanOf(0, std::min(columns, std::max(n, 1)));
  }
  return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
  int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    // A flexible grid prefers a roughly square shape: 7 children ask for ceil(2.65) = 3 columns.
    int columns = _constraint == Constraint::FixedColumnCount ? Count()
                  : _constraint == Constraint::FixedRowCount  ? CeilDiv(n, Count())
                                                              : static_cast<int>(std::ceil(std::sqrt(n)));
    return SpanOf(0, columns);
  }
  int rows = _constraint == Constraint::FixedColumnCount ? CeilDiv(n, Count())
             : _constraint == Constraint::FixedRowCount  ? Count()
                                                         : CeilDiv(n, ColumnsThatFit());
  return SpanOf(1, rows);
}

void GridLayoutGroup::SetLayout(int axis) {
  std::vector<RectTransform*> children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;

  int columns, rows;
  if (_constraint == Constraint::FixedColumnCount) {
    columns = Count();
    rows = CeilDiv(n, columns);
  } else if (_constraint == Constraint::FixedRowCount) {
    rows = Count();
    columns = CeilDiv(n, rows);
  } else {
    columns = ColumnsThatFit();
    rows = RowsThatFit();
  }

  // Lines fill along the start axis; as many lines as needed follow in the other direction.
  int perLine = _startAxis == Axis::Horizontal ? columns : rows;
  // Counts only the cells in use, so alignment centres or shifts the occupied block and not the
  // empty columns or rows.
  int usedColumns = _startAxis == Axis::Horizontal ? std::min(columns, n) : CeilDiv(n, perLine);
  int usedRows = _startAxis == Axis::Horizontal ? CeilDiv(n, perLine) : std::min(rows, n);

  int used = axis == 0 ? usedColumns : usedRows;
  // Leaves out the padding, unlike SpanOf.
  float required = used * _cellSize[axis] + (used - 1) * _spacing[axis];
  float start = StartOffset(axis, required);
  bool fromFarSide = axis == 0 ? (_startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight)
                               : (_startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight);
  for (int i = 0; i < n; ++i) {
    int column = _startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int row = _startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    int cell = axis == 0 ? column : row;
    // Mirrors within the used cells. With three per line, child 5 falls in column 2, row 1; from
    // an upper right corner its column becomes 3 - 1 - 2 = 0.
    if (fromFarSide) cell = used - 1 - cell;
    PlaceChild(children[i], axis, start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]);
  }
}

}  // namespace engine
