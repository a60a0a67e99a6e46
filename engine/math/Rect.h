#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned rectangle from its minimum corner (x, y) and its size; in screen space (pixels, origin at
/// the bottom-left, y up) (x, y) is the bottom-left corner. Width and height are expected to be >= 0: a
/// rectangle with a negative size contains no point. Default-constructed it is all zeros.
struct Rect {
  /// Left edge.
  float x = 0.0f;
  /// Bottom edge.
  float y = 0.0f;
  /// Extent along x, >= 0.
  float width = 0.0f;
  /// Extent along y, >= 0.
  float height = 0.0f;

  /// All zeros: an empty rectangle at the origin.
  constexpr Rect() = default;
  /// Minimum corner (x, y) and size.
  constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}
  /// The rectangle at `position` (minimum corner) with `size`.
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  /// The rectangle spanning [xMin, xMax] by [yMin, yMax].
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  /// The left edge, x.
  constexpr float XMin() const { return x; }
  /// The right edge, x + width.
  constexpr float XMax() const { return x + width; }
  /// The bottom edge, y.
  constexpr float YMin() const { return y; }
  /// The top edge, y + height.
  constexpr float YMax() const { return y + height; }
  /// The minimum corner (x, y).
  constexpr Vector2 Position() const { return {x, y}; }
  /// (width, height).
  constexpr Vector2 Size() const { return {width, height}; }
  /// The middle point.
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  /// True when `point` lies inside: the minimum edges are included, the maximum edges excluded, so
  /// rectangles that tile the plane never both claim a point.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }
  /// True when the interiors intersect; rectangles that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
  }
  /// "(x:0.00, y:0.00, width:1.00, height:1.00)" with two decimals.
  std::string ToString() const;

  /// Exact comparison of all four fields.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  /// Not operator==.
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace engine
