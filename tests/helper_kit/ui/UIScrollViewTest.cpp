#include "helper_kit/ui/UIScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIPropagateEvents.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

/// A 600 x 200 view in the middle of the 1280 x 720 screen (x 340-940, y 260-460) holding 100 x 100
/// items with a pitch of 120.
class UIScrollViewTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    InitManager();
    m_item = std::make_shared<engine::Template>();
    engine::GameObject* item = m_item->Own(RectPrototype("Item"));
    Rect(*item).SetSizeDelta({100, 100});
    item->AddComponent<engine::Image>();
    item->AddComponent<engine::Button>();
  }
  helperkit::UIScrollView& MakeView(int columns, int items, float width = 600, float height = 200) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(RectPrototype("ScrollView"));
    Rect(*root).SetSizeDelta({width, height});
    root->AddComponent<engine::Image>();
    auto* view = root->AddComponent<helperkit::UIScrollView>();
    view->m_elementPrefab = m_item;
    view->m_maxHorizontalElements = columns;
    view->m_offsetBetween = {20, 20};
    view->m_topLeftOffset = {60, -60};
    m_viewTemplate = templ;
    auto* live =
        engine::Instantiate(*templ, Manager().GetParentOfElements())->GetComponent<helperkit::UIScrollView>();
    for (int i = 0; i < items; ++i) {
      live->AddElement();
    }
    RunFrames(1);
    return *live;
  }
  /// Presses at `from`, moves by `step` per frame for `frames` frames, waits `holdFrames`, releases.
  void Drag(engine::Vector2 from, engine::Vector2 step, int frames, int holdFrames = 0) {
    Input().Down(from.x, from.y);
    RunFrames(1);
    engine::Vector2 p = from;
    for (int i = 0; i < frames; ++i) {
      p += step;
      Input().Move(p.x, p.y);
      RunFrames(1);
    }
    RunFrames(holdFrames);
    Input().Up(p.x, p.y);
    RunFrames(1);
  }
  std::shared_ptr<engine::Template> m_item;
  std::shared_ptr<engine::Template> m_viewTemplate;
};

TEST_F(UIScrollViewTest, ItemsFillRowsAndTheContentGrowsToHoldThem) {
  helperkit::UIScrollView& row = MakeView(0, 10);
  EXPECT_EQ(row.GetOffsetByIndex(3), engine::Vector2(420, -60));
  EXPECT_EQ(row.GetContentSize(), engine::Vector2(9 * 120 + 120, 200));
  EXPECT_EQ(row.GetContent()->GetGameObject().GetName(), "Content");

  helperkit::UIScrollView& grid = MakeView(3, 7);
  EXPECT_EQ(grid.GetOffsetByIndex(4), engine::Vector2(180, -180));
  EXPECT_EQ(grid.GetContentSize(), engine::Vector2(600, 2 * 120 + 120));

  // Removing the first of three closes the gap.
  helperkit::UIScrollView& three = MakeView(0, 3);
  engine::Ref<engine::GameObject> second(three.GetElement(1));
  three.RemoveElement(0);
  ASSERT_EQ(three.NumElements(), 2);
  EXPECT_EQ(three.GetElement(0), second.Get());
  EXPECT_EQ(Rect(*three.GetElement(0)).GetAnchoredPosition(), three.GetOffsetByIndex(0));
  EXPECT_EQ(Rect(*three.GetElement(1)).GetAnchoredPosition(), three.GetOffsetByIndex(1));
  three.RemoveAllElements();
  EXPECT_EQ(three.NumElements(), 0);
  EXPECT_EQ(three.GetContentSize(), engine::Vector2(600, 200));
}

TEST_F(UIScrollViewTest, DragsMoveOneAxisAndStopAtTheEdges) {
  helperkit::UIScrollView& view = MakeView(0, 10);
  view.m_snapEnabled = false;
  EXPECT_EQ(view.GetResolutionFactor(), engine::Vector2(1.5f, 1.5f));
  // Straight sideways: no vertical movement, so the thresholds (both 0) are never passed.
  Drag({800, 360}, {-20, 0}, 5, 20);
  EXPECT_EQ(view.GetContentPosition().x, 0.0f);

  // With a little vertical movement the drag moves along x only, scaled to reference pixels.
  Drag({800, 360}, {-20, 1}, 5, 20);
  EXPECT_NEAR(view.GetContentPosition().x, -20 * 1.5f * 5, 1e-3f);
  EXPECT_EQ(view.GetContentPosition().y, 0.0f);

  // Past the first item to the right: held at the left edge, the velocity cleared.
  Drag({500, 360}, {40, 1}, 8, 20);
  EXPECT_EQ(view.GetContentPosition().x, 0.0f);
  EXPECT_EQ(view.GetScrollVelocity().x, 0.0f);
  // And past the last item, at the right edge.
  Drag({900, 360}, {-60, 1}, 20, 20);
  EXPECT_NEAR(view.GetContentPosition().x, 600.0f - view.GetContentSize().x, 1e-3f);
}

TEST_F(UIScrollViewTest, AFlickFlingsSlowsAndSnapsWhileAPausedReleaseSnapsAtOnce) {
  engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
  helperkit::TimeScaleManager::Pause();  // scrolling runs on unscaled time
  helperkit::UIScrollView& view = MakeView(0, 10);
  std::vector<int> centres;
  view.OnElementAtHorizontalCenterChangedEvent().Add(&view, [&](int i) { centres.push_back(i); });

  Drag({800, 360}, {-30, 1}, 4);
  EXPECT_GT(std::fabs(view.GetScrollVelocity().x), 50.0f);
  const float released = view.GetContentPosition().x;
  RunFrames(10);
  EXPECT_LT(view.GetContentPosition().x, released);  // still moving left
  RunFrames(120);
  const float pitch = 120.0f;
  const float snapped = view.GetContentPosition().x;
  EXPECT_NEAR(std::fmod(-snapped + 0.5f, pitch), 0.5f, 1.0f);  // on an item
  EXPECT_NEAR(std::fabs(view.GetScrollVelocity().x), 0.0f, 1.0f);
  ASSERT_FALSE(centres.empty());
  EXPECT_EQ(centres.back(), view.GetElementIndexHorizontalCenter());

  // Held still for longer than 0.2 s before the release: no fling, straight to the nearest item.
  view.SetContentPosition({-170, 0});
  RunFrames(1);
  Drag({800, 360}, {-10, 1}, 2, 30);
  EXPECT_EQ(view.GetScrollVelocity(), engine::Vector2());
  RunFrames(120);
  EXPECT_NEAR(view.GetContentPosition().x, -2 * pitch, 1.0f);
}

TEST_F(UIScrollViewTest, AColumnShowsItsBottomAndAnimatesToARow) {
  helperkit::UIScrollView& column = MakeView(1, 8, 200, 400);
  column.SetTargetPositionByIndex(0, 1 - column.NumElements(), false);
  // Clamped to the last full page.
  EXPECT_NEAR(column.GetContentPosition().y, column.GetContentSize().y - 400.0f, 1e-3f);

  column.SetTargetPositionByIndex(0, -2, true);
  EXPECT_TRUE(column.IsAnimating());
  RunFrames(120);
  EXPECT_FALSE(column.IsAnimating());
  EXPECT_NEAR(column.GetContentPosition().y, 240.0f, 10.0f);
  EXPECT_EQ(column.GetElementIndexVerticalCenter(), -2);
}

TEST_F(UIScrollViewTest, ADragStartingOnAButtonScrollsAndDoesNotClick) {
  helperkit::UIScrollView& view = MakeView(0, 10);
  int clicks = 0;
  for (int i = 0; i < view.NumElements(); ++i) {
    view.GetElement(i)->GetComponent<engine::Button>()->OnClick().Add(&view, [&] { ++clicks; });
  }
  // Item 1 sits at x 340 + 180 = 520.
  Drag({520, 400}, {-20, 1}, 5, 20);
  EXPECT_LT(view.GetContentPosition().x, 0.0f);
  EXPECT_EQ(clicks, 0);
  RunFrames(120);  // settled
  const engine::Vector3 item =
      view.GetElement(view.GetElementIndexHorizontalCenter())->GetTransform().GetPosition();
  Input().Down(item.x, item.y);
  RunFrames(1);
  Input().Up(item.x, item.y);
  RunFrames(1);
  EXPECT_EQ(clicks, 1);  // a plain tap still clicks
}

TEST_F(UIScrollViewTest, DragsCanBePassedToAnotherObject) {
  helperkit::UIScrollView& target = MakeView(0, 10);
  target.m_snapEnabled = false;
  // A separate panel whose drags go to the scroll view.
  auto panel = std::make_shared<engine::Template>();
  engine::GameObject* root = panel->Own(RectPrototype("Panel"));
  Rect(*root).SetSizeDelta({200, 100});
  Rect(*root).SetAnchoredPosition({0, -250});  // y 60-160
  root->AddComponent<engine::Image>();
  root->AddComponent<helperkit::UIPropagateEvents>()->m_propagateObjectOverride = &target.GetGameObject();
  engine::Instantiate(*panel, Manager().GetParentOfElements());
  RunFrames(1);
  Drag({640, 110}, {-20, 1}, 5, 20);
  EXPECT_LT(target.GetContentPosition().x, 0.0f);
}

/// A portrait phone screen.
class UIScrollViewPortraitTest : public UIScrollViewTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = 1080;
    config.screenHeight = 1920;
  }
};

TEST_F(UIScrollViewPortraitTest, DragsAreMeasuredInReferencePixels) {
  helperkit::UIScrollView& view = MakeView(0, 4);
  EXPECT_NEAR(view.GetResolutionFactor().x, 1.7777778f, 1e-5f);
  EXPECT_NEAR(view.GetResolutionFactor().y, 0.5625f, 1e-6f);
  engine::Vector2 d(10, 10);
  view.ApplyResolutionFactor(d);
  EXPECT_NEAR(d.x, 17.777778f, 1e-4f);
}

}  // namespace
