/*
 * Stretches the object's rectangle over the screen's safe area by writing anchors as fractions of
 * the screen: 100 pixels in on a 2000 pixel wide screen gives 0.05.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(SafeArea) {}

void SafeArea::Apply() {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  if (rect == nullptr) {
    return;
  }
  // At least 1, so a screen size of zero cannot cause a division by zero.
  const float w = static_cast<float>(std::max(1, Screen::Width()));
  const float h = static_cast<float>(std::max(1, Screen::Height()));
  const Rect safe = Screen::SafeArea();
  rect->SetAnchorMin(Vector2(safe.XMin() / w, safe.YMin() / h));
  rect->SetAnchorMax(Vector2(safe.XMax() / w, safe.YMax() / h));
  rect->SetOffsetMin(Vector2(0.0f, 0.0f));
  rect->SetOffsetMax(Vector2(0.0f, 0.0f));
}

}  // namespace engine
