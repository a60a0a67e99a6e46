#pragma once

#include "engine/content/Reflect.h"
#include "engine/math/Color.h"

namespace engine {

/// The tints a Selectable's target graphic takes in each state (times `colorMultiplier`), and
/// how long the change takes (real seconds).
struct ColorBlock {
  PF_RECORD(ColorBlock)

 public:
  Color normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
  Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1.0f);
  Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
  Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

}  // namespace engine
