/*
 * Drives a scroll view with scripted pointer input and checks where its content ends up, how fast
 * it still moves and what it reports. Build must run first, since Play, ContentY and the checks
 * use the pointers it stores. Play installs a script and runs frames; a script's frame numbers
 * count from that call, and a pointer left down by one script is still down in the next.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTestScene.h"

namespace {

// A 200 x 200 view at (100, 100) on the screen scrolling a 200 x `height` content vertically,
// its top at the view's top; a button "Item" fills the content's top 100 units.
class ScrollRectTest : public pftest::EngineTest {
 protected:
  // Anchors and pivot sit at the top left corner, so the anchored y is how far the content's top
  // has risen above the view's top. With height 600 it starts at y 0 with 400 units hidden below.
  // The anchored position is set after the anchors and pivot because it is measured from them.
  void Build(float height, engine::ScrollRectMovementType type) {
    engine::RectTransform* canvas = pftest::MakeUiCanvas();
    engine::RectTransform* view = pftest::MakeUiRect("View", canvas, {100, 100}, {200, 200});
    view->GetGameObject().AddComponent<engine::RectMask2D>();
    m_content = pftest::MakeUiRect("Content", view, {0, 0}, {200, height}, false);
    m_content->SetAnchorMin({0, 1});
    m_content->SetAnchorMax({0, 1});
    m_content->SetPivot({0, 1});
    m_content->SetAnchoredPosition({0, 0});
    engine::RectTransform* item = pftest::MakeUiRect("Item", m_content, {0, height - 100}, {200, 100});
    item->GetGameObject().AddComponent<engine::Button>()->OnClick().Add([this]() { ++m_clicks; });
    m_scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
    m_scroll->SetContent(m_content);
    m_scroll->SetHorizontal(false);
    m_scroll->SetMovementType(type);
    m_scroll->OnValueChanged().Add(m_scroll, [this](engine::Vector2 p) { m_reported.push_back(p); });
  }
  void Play(std::string_view script, int frames) {
    pftest::UsePointerScript(GetEngine(), script);
    RunFrames(frames);
  }
  float ContentY() const { return m_content->GetAnchoredPosition().y; }
  // Expected give of an elastic edge: it grows with the overshoot but stays below the view's size.
  // For 80 over in a view of 200, 80 * 0.55 / 200 is 0.22, and (1 - 1 / 1.22) * 200 is about 36.1.
  // The sign is lost here, so the caller adds it.
  static float Rubber(float over, float view) {
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / view + 1.0f)) * view;
  }

  engine::RectTransform* m_content = nullptr;
  engine::ScrollRect* m_scroll = nullptr;
  int m_clicks = 0;
  std::vector<engine::Vector2> m_reported;
};

TEST_F(ScrollRectTest, ATapClicksTheButtonInsideAndADragScrollsInstead) {
  Build(600, engine::ScrollRectMovementType::Elastic);
  Play("f1 down 200 250\nf2 up 200 250", 3);
  EXPECT_EQ(m_clicks, 1);
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);

  // From the frame the drag starts (10 pixels out) the content follows the pointer.
  Play("f1 down 200 210\nf2 move 200 220\nf3 move 200 240\nf4 move 200 260", 4);
  // The content counts from 220, where the drag started, so a pointer at 260 gives 40 and not 50.
  EXPECT_NEAR(ContentY(), 40.0f, 1e-3f);
  EXPECT_TRUE(m_scroll->IsDragging());
  Play("f1 up 200 260", 2);
  EXPECT_EQ(m_clicks, 1) << "the drag took the press from the button";
  EXPECT_FALSE(m_scroll->IsDragging());
  ASSERT_FALSE(m_reported.empty());
  EXPECT_NEAR(m_reported.back().y, m_scroll->GetNormalizedPosition().y, 1e-5f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsByTheDecelerationRate) {
  // The height leaves 3800 units of travel, so the glide can run out before the bottom edge
  // affects it.
  Build(4000, engine::ScrollRectMovementType::Elastic);
  Play("f1 down 200 120\nf2 move 200 140\nf3 move 200 170\nf4 move 200 200\nf5 move 200 230\nf6 up 200 260",
       6);
  const float released = ContentY();
  const float speed = m_scroll->GetVelocity().y;
  EXPECT_GT(speed, 100.0f) << "the drag's speed carries over";
  RunFrames(60);
  EXPECT_GT(ContentY(), released + 50.0f);
  EXPECT_NEAR(m_scroll->GetVelocity().y, speed * 0.135f, speed * 0.135f * 0.02f) << "one second later";
  // Six seconds after the release the factor is 0.135^6, about 0.000006, so even thousands of
  // units per second have dropped below the limit.
  RunFrames(300);
  EXPECT_EQ(m_scroll->GetVelocity().y, 0.0f) << "below 1 unit per second it stops";
  const float stopped = ContentY();
  RunFrames(5);
  EXPECT_EQ(ContentY(), stopped);

  // A press stops a glide at once.
  Play("f1 down 200 120\nf2 move 200 140\nf3 move 200 170\nf4 move 200 200\nf5 up 200 200", 5);
  ASSERT_GT(m_scroll->GetVelocity().y, 0.0f);
  Play("f1 down 200 200", 1);
  EXPECT_EQ(m_scroll->GetVelocity().y, 0.0f);
}

struct OverscrollCase {
  const char* name;
  engine::ScrollRectMovementType type;
  float whileDragging;  // content y with the pointer 80 units past the top edge
  float afterRelease;   // held still for a second (so nothing glides), let go, a second later
};

TEST_F(ScrollRectTest, PullingPastTheEdgeGivesWayByMovementType) {
  const std::vector<OverscrollCase> cases = {
      {"elastic gives way less and springs back", engine::ScrollRectMovementType::Elastic, -Rubber(80, 200),
       0.0f},
      {"clamped stops at the edge", engine::ScrollRectMovementType::Clamped, 0.0f, 0.0f},
      {"unrestricted follows and stays", engine::ScrollRectMovementType::Unrestricted, -80.0f, -80.0f},
  };
  for (const OverscrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(600, c.type);
    // The drag starts at 190, and 110 is 80 further down, which puts the content at -80 if nothing
    // holds it back.
    Play("f1 down 200 200\nf2 move 200 190\nf3 move 200 110", 3);
    EXPECT_NEAR(ContentY(), c.whileDragging, 1e-3f);
    Play("f61 up 200 110", 121);
    EXPECT_NEAR(ContentY(), c.afterRelease, 0.5f);
    EXPECT_EQ(m_scroll->GetVelocity().y, 0.0f);
    // Build makes a new canvas for each case; an old one would leave a second view in the same
    // place.
    for (engine::Canvas* root : engine::Canvas::RootCanvases()) {
      engine::DestroyImmediate(&root->GetGameObject());
    }
  }
}

TEST_F(ScrollRectTest, NormalisedPositionAndTheWheel) {
  Build(600, engine::ScrollRectMovementType::Clamped);
  RunFrames(1);
  EXPECT_NEAR(m_scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-5f) << "at the top";
  m_scroll->SetVerticalNormalizedPosition(0.0f);
  // 600 - 200 leaves 400 units to scroll, and y is (1 - position) * 400: 0 gives 400 and 0.25
  // gives 300.
  EXPECT_NEAR(ContentY(), 400.0f, 1e-3f) << "the bottom shows";
  m_scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(), 300.0f, 1e-3f);
  EXPECT_NEAR(m_scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-5f);

  m_scroll->SetScrollSensitivity(20.0f);
  Play("f1 move 200 200\nf2 scroll 0 1", 2);
  EXPECT_NEAR(ContentY(), 280.0f, 1e-3f) << "the wheel turned away shows what is above";
  // 30 steps of 20 would take y from 280 to 880, but the range ends at 400.
  Play("f1 scroll 0 -30", 1);
  EXPECT_NEAR(ContentY(), 400.0f, 1e-3f) << "clamped at the bottom";
}

}  // namespace
