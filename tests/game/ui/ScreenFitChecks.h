#pragma once

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIElement.h"

namespace pftest {

/// Expects the shown parts of `transform` and below to lie on a `width` x `height` screen (what
/// a mask clips counts as hidden) and every shown text to fit its rectangle at `scale` (canvas
/// units to pixels).
inline void ExpectShownPartsOnScreen(const engine::Transform& transform, int width, int height, float scale) {
  const engine::GameObject& object = transform.GetGameObject();
  if (!object.IsActiveInHierarchy()) {
    return;
  }
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform);
  if (rect != nullptr && object.GetComponent<engine::Graphic>() != nullptr) {
    const auto corners = rect->GetWorldCorners();
    const float slack = 1.0f;
    EXPECT_GE(corners[0].x, -slack) << object.GetName() << " runs off the left edge";
    EXPECT_GE(corners[0].y, -slack) << object.GetName() << " runs off the bottom edge";
    EXPECT_LE(corners[2].x, static_cast<float>(width) + slack) << object.GetName() << " runs off the right";
    EXPECT_LE(corners[2].y, static_cast<float>(height) + slack) << object.GetName() << " runs off the top";
  }
  if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && rect != nullptr) {
    const engine::Rect box = rect->GetRect();
    const engine::TextLayoutResult layout =
        text->LayoutFor(engine::Vector2(box.width * scale, box.height * scale), scale, nullptr);
    EXPECT_TRUE(layout.fits) << '"' << text->GetText() << "\" is cut off in " << object.GetName();
  }
  // Rows scrolled out of a list are hidden by its mask, not off the screen.
  if (object.GetComponent<engine::RectMask2D>() != nullptr) {
    return;
  }
  for (int i = 0; i < transform.GetChildCount(); ++i) {
    ExpectShownPartsOnScreen(*transform.GetChild(i), width, height, scale);
  }
}

/// What a player checks first in a picture of `window`: all of it is on the screen, and no text
/// is cut off.
inline void ExpectWholeAndReadable(const helperkit::UIElement& window, int width, int height) {
  const engine::Canvas* canvas = window.GetGameObject().GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  ExpectShownPartsOnScreen(window.GetTransform(), width, height, canvas->GetScaleFactor());
}

}  // namespace pftest
