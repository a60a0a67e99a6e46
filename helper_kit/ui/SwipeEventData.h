#pragma once

#include "engine/math/Vector2.h"

namespace helperkit {

/// One recognised swipe: its direction (right (1, 0), left (-1, 0), up (0, 1) or down (0, -1))
/// and where the stroke began and ended, screen pixels.
struct SwipeEventData {
  engine::Vector2 direction;
  engine::Vector2 startMousePos;
  engine::Vector2 endMousePos;
};

}  // namespace helperkit
