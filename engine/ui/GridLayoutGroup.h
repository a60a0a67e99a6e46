#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// The corner a grid starts filling from.
enum class GridCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
PF_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
/// Whether a grid fills rows first (Horizontal) or columns first (Vertical).
enum class GridAxis : int32_t { Horizontal = 0, Vertical = 1 };
PF_ENUM(GridAxis, Horizontal, Vertical)
/// What fixes a grid's number of columns or rows.
enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
PF_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

/// Places its children in a grid of `m_cellSize` cells with `m_spacing` between them, each child
/// sized to a cell. Flexible fits as many columns (and rows) as the rectangle holds inside the
/// padding (at least one); FixedColumnCount and FixedRowCount take `m_constraintCount` (at
/// least 1) and as many of the other as the children need. Cells fill from `m_startCorner`
/// along `m_startAxis`; the block of used cells is aligned in the padded rectangle by
/// `m_childAlignment`. As a layout element it asks for the width of its columns and the height
/// of its rows (Flexible: about a square of cells for width, the rows the width leaves for
/// height).
class GridLayoutGroup : public LayoutGroup {
  PF_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  using Corner = GridCorner;
  using Axis = GridAxis;
  using Constraint = GridConstraint;

  Vector2 GetCellSize() const { return m_cellSize; }
  void SetCellSize(Vector2 size) { m_cellSize = size; }
  Vector2 GetSpacing() const { return m_spacing; }
  void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
  GridCorner GetStartCorner() const { return m_startCorner; }
  void SetStartCorner(GridCorner corner) { m_startCorner = corner; }
  GridAxis GetStartAxis() const { return m_startAxis; }
  void SetStartAxis(GridAxis axis) { m_startAxis = axis; }
  GridConstraint GetConstraint() const { return m_constraint; }
  void SetConstraint(GridConstraint constraint) { m_constraint = constraint; }
  int GetConstraintCount() const { return m_constraintCount; }
  /// At least 1.
  void SetConstraintCount(int count) { m_constraintCount = count < 1 ? 1 : count; }

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  uint64_t SettingsHash() const override;

 private:
  int ConstraintCount() const { return m_constraintCount < 1 ? 1 : m_constraintCount; }
  /// Columns that fit the width (Flexible).
  int FittingCount(int axis) const;

  Vector2 m_cellSize = Vector2(100.0f, 100.0f);
  Vector2 m_spacing;
  GridCorner m_startCorner = GridCorner::UpperLeft;
  GridAxis m_startAxis = GridAxis::Horizontal;
  GridConstraint m_constraint = GridConstraint::Flexible;
  int m_constraintCount = 2;
};

}  // namespace engine
