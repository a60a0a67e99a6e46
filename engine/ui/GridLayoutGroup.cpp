/*
 * Arranges child rectangles in equal cells, one axis at a time. The measuring pass turns a column
 * or row count into the space to ask for, and the placing pass works out the whole grid again but
 * moves the children only along the axis it was given. For a flexible grid the row count comes
 * from the rectangle's current width, so the width has to be settled before the height is
 * measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(GridLayoutGroup) {
  type.Field("m_cellSize", &GridLayoutGroup::m_cellSize);
  type.Field("m_spacing", &GridLayoutGroup::m_spacing);
  type.Field("m_startCorner", &GridLayoutGroup::m_startCorner);
  type.Field("m_startAxis", &GridLayoutGroup::m_startAxis);
  type.Field("m_constraint", &GridLayoutGroup::m_constraint);
  type.Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
}

namespace {

// Division rounded up: 7 children in columns of 3 give 3. Using the remainder instead of adding b
// - 1 first avoids overflow when b is INT_MAX, which FittingCount can return.
int GridCeilDiv(int a, int b) {
  return b <= 0 ? a : a / b + (a % b > 0 ? 1 : 0);
}

}  // namespace

// The setters only store their values, so a new setting that affects the layout must be mixed in
// here for the hash to reflect it.
uint64_t GridLayoutGroup::SettingsHash() const {
  uint64_t h = LayoutGroup::SettingsHash();
  h = HashFloat(h, m_cellSize.x);
  h = HashFloat(h, m_cellSize.y);
  h = HashFloat(h, m_spacing.x);
  h = HashFloat(h, m_spacing.y);
  h = HashMix(h, static_cast<uint64_t>(m_startCorner));
  h = HashMix(h, static_cast<uint64_t>(m_startAxis));
  h = HashMix(h, static_cast<uint64_t>(m_constraint));
  return HashMix(h, static_cast<uint64_t>(m_constraintCount));
}

int GridLayoutGroup::FittingCount(int axis) const {
  const RectTransform* rect = GetRect();
  const float size = rect != nullptr ? (axis == 0 ? rect->GetRect().width : rect->GetRect().height) : 0.0f;
  const float cell = axis == 0 ? m_cellSize.x : m_cellSize.y;
  const float spacing = axis == 0 ? m_spacing.x : m_spacing.y;
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  // Cells that do not advance never fill the space, and dividing by this sum would be meaningless.
  if (cell + spacing <= 0.0f) {
    return INT_MAX;
  }
  // The small allowance keeps an exact fit from losing a cell to rounding.
  const float fit = std::floor((size - padding + spacing + 0.001f) / (cell + spacing));
  return fit < 1.0f ? 1 : (fit > static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  const int n = static_cast<int>(RectChildren().size());
  int minCount = 1;
  int preferredCount = 1;
  if (axis == 0) {
    if (m_constraint == GridConstraint::FixedColumnCount) {
      minCount = preferredCount = ConstraintCount();
    } else if (m_constraint == GridConstraint::FixedRowCount) {
      minCount = preferredCount = GridCeilDiv(n, ConstraintCount());
    } else {
      // The minimum stays at one column while the preferred width aims at a square: 10 children
      // prefer 4 columns.
      preferredCount = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    }
    const float minSpace = static_cast<float>(m_padding.Horizontal()) +
                           (m_cellSize.x + m_spacing.x) * static_cast<float>(minCount) - m_spacing.x;
    const float preferredSpace = static_cast<float>(m_padding.Horizontal()) +
                                 (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredCount) -
                                 m_spacing.x;
    // The preferred count is 0 without children in a flexible grid, and the maximum keeps the
    // preferred width from dropping below the minimum.
    SetLayoutInputForAxis(minSpace, std::max(minSpace, preferredSpace), -1.0f, 0);
    return;
  }
  int rows = 1;
  if (m_constraint == GridConstraint::FixedColumnCount) {
    rows = GridCeilDiv(n, ConstraintCount());
  } else if (m_constraint == GridConstraint::FixedRowCount) {
    rows = ConstraintCount();
  } else {
    rows = GridCeilDiv(n, FittingCount(0));
  }
  const float space = static_cast<float>(m_padding.Vertical()) +
                      (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  const std::vector<RectTransform*> children = RectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) {
    return;
  }
  int cellCountX = 1;
  int cellCountY = 1;
  if (m_constraint == GridConstraint::FixedColumnCount) {
    cellCountX = ConstraintCount();
    if (n > cellCountX) {
      cellCountY = GridCeilDiv(n, cellCountX);
    }
  } else if (m_constraint == GridConstraint::FixedRowCount) {
    cellCountY = ConstraintCount();
    if (n > cellCountY) {
      cellCountX = GridCeilDiv(n, cellCountY);
    }
  } else {
    cellCountX = FittingCount(0);
    cellCountY = FittingCount(1);
  }
  // The corner's numeric value holds two flags: odd means right, 2 and above means lower.
  // Renumbering GridCorner would break this.
  const int cornerX = static_cast<int>(m_startCorner) % 2;
  const int cornerY = static_cast<int>(m_startCorner) / 2;
  int cellsPerMainAxis = 1;
  int actualX = 1;
  int actualY = 1;
  if (m_startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // The block shrinks to the cells in use, so alignment ignores empty columns: 3 children where
    // 5 columns fit make a block 3 wide.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, GridCeilDiv(n, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, GridCeilDiv(n, cellsPerMainAxis));
  }
  const Vector2 required(
      static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
      static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y);
  const float start = GetStartOffset(axis, axis == 0 ? required.x : required.y);
  for (int i = 0; i < n; ++i) {
    int x = 0;
    int y = 0;
    if (m_startAxis == GridAxis::Horizontal) {
      // With 3 cells per line, child 5 lands at column 2, row 1; filling columns first swaps the
      // two.
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    if (cornerX == 1) {
      // Mirrors within the used block, not the full capacity: with 3 columns in use, column 0
      // becomes 2.
      x = actualX - 1 - x;
    }
    if (cornerY == 1) {
      y = actualY - 1 - y;
    }
    if (axis == 0) {
      SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                        start + (m_cellSize.x + m_spacing.x) * static_cast<float>(x), m_cellSize.x);
    } else {
      SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                        start + (m_cellSize.y + m_spacing.y) * static_cast<float>(y), m_cellSize.y);
    }
  }
}

}  // namespace engine
