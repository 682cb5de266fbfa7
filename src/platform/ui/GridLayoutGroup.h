#pragma once
// Places the children in a grid of equal cells, filling rows (or columns, by start axis)
// from the start corner. The number of columns comes from the constraint: a fixed column
// count, a fixed row count, or as many as fit the width.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
  ENGINE_TYPE(GridLayoutGroup)

 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  void Reflect(Visitor& v) override;

  const Vector2& CellSize() const { return _cellSize; }
  void SetCellSize(const Vector2& size) { _cellSize = size; }
  const Vector2& Spacing() const { return _spacing; }
  void SetSpacing(const Vector2& spacing) { _spacing = spacing; }
  Corner StartCorner() const { return _startCorner; }
  void SetStartCorner(Corner corner) { _startCorner = corner; }
  Axis StartAxis() const { return _startAxis; }
  void SetStartAxis(Axis axis) { _startAxis = axis; }
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint constraint) { _constraint = constraint; }
  int ConstraintCount() const { return _constraintCount; }
  // At least 1; smaller counts are refused with a message.
  void SetConstraintCount(int count);

  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;
  void SetLayout(int axis) override;

 private:
  int Count() const { return _constraintCount < 1 ? 1 : _constraintCount; }
  // How many columns the current width holds.
  int ColumnsThatFit() const;
  int RowsThatFit() const;
  float SpanOf(int axis, int cells) const;

  Vector2 _cellSize{100.f, 100.f};
  Vector2 _spacing{0.f, 0.f};
  Corner _startCorner = Corner::UpperLeft;
  Axis _startAxis = Axis::Horizontal;
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, {"UpperLeft", engine::GridLayoutGroup::Corner::UpperLeft},
                  {"UpperRight", engine::GridLayoutGroup::Corner::UpperRight},
                  {"LowerLeft", engine::GridLayoutGroup::Corner::LowerLeft},
                  {"LowerRight", engine::GridLayoutGroup::Corner::LowerRight})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, {"Horizontal", engine::GridLayoutGroup::Axis::Horizontal},
                  {"Vertical", engine::GridLayoutGroup::Axis::Vertical})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {"Flexible", engine::GridLayoutGroup::Constraint::Flexible},
                  {"FixedColumnCount", engine::GridLayoutGroup::Constraint::FixedColumnCount},
                  {"FixedRowCount", engine::GridLayoutGroup::Constraint::FixedRowCount})
