#pragma once

#include "engine/content/Reflect.h"

namespace engine {

/// Padding inside a layout group's rectangle, canvas units per side.
struct RectOffset {
  PF_RECORD(RectOffset)

 public:
  RectOffset() = default;
  RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}

  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

}  // namespace engine
