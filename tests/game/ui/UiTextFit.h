#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pftest {

/// Expects `content`, set on `text`, to fit its rectangle on one line, without a line dropped,
/// at the canvas scales the game is drawn at (1 on 1280 x 720 and 720 x 1280, 1.5 on 1920 x 1080).
/// The text keeps `content`. Its rectangle must have been laid out.
inline void ExpectFitsOnOneLine(engine::Text& text, const std::string& content) {
  text.SetText(content);
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&text.GetTransform());
  ASSERT_NE(rect, nullptr);
  const engine::Rect box = rect->GetRect();
  for (float scale : {1.0f, 1.5f}) {
    const engine::TextLayoutResult layout =
        text.LayoutFor(engine::Vector2(box.width * scale, box.height * scale), scale, nullptr);
    EXPECT_TRUE(layout.fits) << '"' << content << "\" in " << text.GetGameObject().GetName() << " at scale "
                             << scale;
    EXPECT_EQ(layout.lines.size(), 1u)
        << '"' << content << "\" in " << text.GetGameObject().GetName() << " at scale " << scale;
  }
}

}  // namespace pftest
