/*
 * Checks where UI rectangles end up and how a canvas draws them: the corners that anchors, pivot
 * and offsets give, the scale for a screen size, the vertices built from a JSON template, and how
 * live rectangles are created. The placement tests own their objects as prototypes, set layout
 * values on the transforms and read world corners or positions back. The drawing and creation
 * tests work on live objects instead. Where a test parents one prototype under another, it cuts
 * that link again before the objects are destroyed.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"

namespace {

class RectTransformTest : public pftest::EngineTest {};

// Makes an object whose transform is a RectTransform and hands its ownership to the caller. The
// static_casts on GetTransform() in the tests rely on the type passed here.
std::unique_ptr<engine::GameObject> RectMake(const char* name) {
  return engine::GameObject::CreatePrototype(name, &engine::RectTransform::StaticType());
}

/// A 400 x 200 root rectangle with its pivot (and lower-left corner) at the origin, and a child.
struct RectFamily {
  // Members are initialised in declaration order, so both objects must stand above the pointers
  // taken from their transforms.
  std::unique_ptr<engine::GameObject> root = RectMake("Root");
  std::unique_ptr<engine::GameObject> child = RectMake("Child");
  engine::RectTransform* rootRect = static_cast<engine::RectTransform*>(&root->GetTransform());
  engine::RectTransform* rect = static_cast<engine::RectTransform*>(&child->GetTransform());
  RectFamily() {
    rootRect->SetPivot({0, 0});
    rootRect->SetSizeDelta({400, 200});
    rect->SetParent(rootRect, false);
  }
  // The body runs before the members are destroyed, so the child no longer hangs under the root
  // when the two owners release their objects.
  ~RectFamily() { rect->SetParent(nullptr, false); }
};

struct RectCase {
  const char* name;
  engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  engine::Vector2 expectedMin, expectedMax;  // world corners lower-left and upper-right
};

// The size is the parent's share between the anchors plus the size delta; the pivot sits at its
// own fraction between the anchors plus the anchored position. For "horizontal band" the width is
// 400 - 40 = 360 and the height 0 + 20 = 20. The pivot lands at x = 100 + 200 = 300 and y = 50 +
// 100 + 10 = 160, and with pivot (0.5, 0) the rectangle spans x 120 to 480 and y 160 to 180.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheCorners) {
  // Parent: a 400 x 200 rectangle with its lower-left corner at (100, 50).
  const std::vector<RectCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130}, {350, 170}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 250}},
      {"inset by 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60}, {490, 240}},
      {"top-left pinned", {0, 1}, {0, 1}, {0, 1}, {24, -20}, {60, 30}, {124, 200}, {184, 230}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {445, 55}, {495, 105}},
      {"horizontal band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-40, 20}, {120, 160}, {480, 180}},
      {"pivot offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {80, 20}, {300, 150}, {380, 170}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Build a root rectangle (placed by hand, as a canvas would) and a child.
    auto root = RectMake("Root");
    auto* rootRect = static_cast<engine::RectTransform*>(&root->GetTransform());
    rootRect->SetPivot({0, 0});
    rootRect->SetSizeDelta({400, 200});
    rootRect->SetLocalPosition({100, 50, 0});
    auto child = RectMake("Child");
    auto* rect = static_cast<engine::RectTransform*>(&child->GetTransform());
    rect->SetParent(rootRect, false);
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.expectedMin.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.expectedMax.y, 1e-3f);
    // Upper-left and lower-right complete the rectangle.
    EXPECT_NEAR(corners[1].x, c.expectedMin.x, 1e-3f);
    EXPECT_NEAR(corners[1].y, c.expectedMax.y, 1e-3f);
    EXPECT_NEAR(corners[3].x, c.expectedMax.x, 1e-3f);
    EXPECT_NEAR(corners[3].y, c.expectedMin.y, 1e-3f);
    rect->SetParent(nullptr, false);
  }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndResizingTheParentMovesTheChildren) {
  RectFamily family;
  engine::RectTransform* rootRect = family.rootRect;
  engine::RectTransform* rect = family.rect;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  EXPECT_EQ(rect->GetOffsetMin(), engine::Vector2(10, 20));
  EXPECT_EQ(rect->GetOffsetMax(), engine::Vector2(-30, -40));
  auto corners = rect->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 10.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 370.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 160.0f, 1e-3f);
  rootRect->SetSizeDelta({800, 400});
  // The offsets are kept when the parent grows, so the upper-right corner follows it to (800 - 30,
  // 400 - 40) = (770, 360), without a layout call by the test.
  corners = rect->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 770.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 360.0f, 1e-3f);
}

// The match value blends the width and height ratios as base-2 logarithms. For 640 x 1440 the
// ratios are 0.5 and 2, with logarithms -1 and 1; a match of 0.25 gives -1 x 0.75 + 1 x 0.25 =
// -0.5, and 2 to the power -0.5 is 0.7071. Expand takes the smaller ratio, 0.5, and Shrink the
// larger, 2.
TEST_F(RectTransformTest, CanvasScalerFollowsTheMatchFormula) {
  struct Case {
    engine::Vector2 screen;
    engine::ScreenMatchMode mode;
    float match;
    float expected;
  };
  const engine::Vector2 reference(1280, 720);
  const std::vector<Case> cases = {
      {{1280, 720}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
      {{2560, 1440}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
      {{1280, 1440}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
      {{1280, 1440}, engine::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
      {{1280, 1440}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
      {{640, 1440}, engine::ScreenMatchMode::MatchWidthOrHeight, 0.25f, 0.70710678f},
      {{640, 1440}, engine::ScreenMatchMode::Expand, 0.0f, 0.5f},
      {{640, 1440}, engine::ScreenMatchMode::Shrink, 0.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.ToString());
    EXPECT_NEAR(engine::CanvasScaler::ScaleForScreen(c.screen, reference, c.mode, c.match), c.expected,
                1e-5f);
  }
}

TEST_F(RectTransformTest, ACanvasFillsTheScreenAndDrawsInSiblingOrderWithGroupAlpha) {
  pftest::TempDir dir;
  // Both screen ratios are 2 (1280 / 640 and 720 / 360), so the scale is 2 whatever the match
  // value.
  dir.Write("ui.json", R"({"name": "Canvas", "transform": {"type": "RectTransform"},
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "m_uiScaleMode": "ScaleWithScreenSize",
                    "m_referenceResolution": [640, 360], "m_matchWidthOrHeight": 0.5}],
    "children": [
      {"name": "Back", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image", "m_color": [1, 0, 0, 1]}]},
      {"name": "Faded", "transform": {"type": "RectTransform", "anchoredPosition": [10, 0], "sizeDelta": [50, 20]},
       "components": [{"type": "CanvasGroup", "m_alpha": 0.5}],
       "children": [{"name": "Front", "transform": {"type": "RectTransform", "sizeDelta": [50, 20]},
                     "components": [{"type": "Image", "m_color": [0, 0, 1, 0.8]}]}]}
    ]})");
  engine::AssetDatabase assets(dir.Path());
  auto templ = assets.Load<engine::Template>("ui");
  ASSERT_NE(templ, nullptr);
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  engine::Instantiate(*templ);
  engine::UiDrawList list;
  engine::UiBuilder::BuildFrame(list, 1280, 720);
  // Four vertices for each image and none for the group. The first vertex of a quad is its
  // lower-left corner and the third its upper-right, hence 0 and 2 for "Back", 4 and 6 for
  // "Front".
  ASSERT_EQ(list.vertices.size(), 8u);
  // The back image covers the whole screen; the front one is drawn after it (on top), at twice
  // the canvas size (scale 2), 20 pixels right of the centre, with alpha 0.8 x 0.5.
  EXPECT_EQ(list.vertices[0].position, engine::Vector2(0, 0));
  EXPECT_EQ(list.vertices[2].position, engine::Vector2(1280, 720));
  EXPECT_EQ(list.vertices[4].position, engine::Vector2(640 + 20 - 50, 360 - 20));
  EXPECT_EQ(list.vertices[6].position, engine::Vector2(640 + 20 + 50, 360 + 20));
  EXPECT_EQ(list.vertices[4].color, engine::Color32(0, 0, 255, 102));
  EXPECT_EQ(list.commands.size(), 1u);  // both untextured: one draw
}

}  // namespace

namespace {

class RectTransformCreateProbe : public engine::Component {
  PF_COMPONENT(RectTransformCreateProbe, engine::Component)

 public:
  void Awake() override { awake = true; }
  bool awake = false;
};
PF_DEFINE_COMPONENT(RectTransformCreateProbe) {}

TEST_F(RectTransformTest, LiveObjectsWithARectTransformAreMadeUnderAParent) {
  engine::GameObject* parent = engine::GameObject::Create("Parent", engine::RectTransform::StaticType());
  // The parent has to be inactive before the probe is added, or Awake would not be held back until
  // SetActive(true) below.
  parent->SetActive(false);
  engine::GameObject* child =
      engine::GameObject::Create("Child", engine::RectTransform::StaticType(), &parent->GetTransform());
  ASSERT_NE(dynamic_cast<engine::RectTransform*>(&child->GetTransform()), nullptr);
  EXPECT_EQ(child->GetTransform().GetParent(), &parent->GetTransform());
  auto* probe = child->AddComponent<RectTransformCreateProbe>();
  EXPECT_FALSE(probe->awake) << "under an inactive parent nothing wakes";
  parent->SetActive(true);
  EXPECT_TRUE(probe->awake);
  engine::GameObject* plain = engine::GameObject::Create("Plain", engine::Image::StaticType());
  EXPECT_EQ(plain->GetTransform().GetType().Name(), "Transform")
      << "a type that is no transform gives a plain one";
  // A prototype cannot be the parent of a live object: Create still returns an object, but leaves
  // it without a parent and logs an error.
  auto prototype = engine::GameObject::CreatePrototype("Prototype");
  engine::GameObject* refused =
      engine::GameObject::Create("Refused", engine::Transform::StaticType(), &prototype->GetTransform());
  EXPECT_EQ(refused->GetTransform().GetParent(), nullptr);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "GameObject::Create: the parent must be a live object"));
}

TEST_F(RectTransformTest, MovingARectangleDirectlyMovesItsAnchoredPositionSoLayoutKeepsIt) {
  RectFamily family;
  engine::RectTransform* rootRect = family.rootRect;
  engine::RectTransform* rect = family.rect;
  // Both anchors sit at the parent's upper-right corner, (400, 200), so anchored positions are
  // measured from there and are negative inside the parent.
  rect->SetAnchorMin({1, 1});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition({-10, -10});

  // A world position, a local position, and a new parent keeping the world pose.
  rect->SetPosition({100, 50, 0});
  EXPECT_EQ(rect->GetAnchoredPosition(), engine::Vector2(100 - 400, 50 - 200));
  // Layout works the position out again from the anchors, and would pull the rectangle back if
  // SetPosition had left the anchored position unchanged.
  rootRect->ApplyLayout();
  EXPECT_EQ(rect->GetPosition(), engine::Vector3(100, 50, 0));
  rect->SetLocalPosition({30, 20, 5});
  // The local move to (30, 20) makes the anchored position (-370, -180). Widening the parent takes
  // the anchor to x = 500, so the rectangle lands at 500 - 370 = 130, while y and the depth of 5
  // stay.
  rootRect->SetSizeDelta({500, 200});  // a resized parent moves it with its anchors
  EXPECT_EQ(rect->GetPosition(), engine::Vector3(130, 20, 5));

  auto other = RectMake("Other");
  auto* otherRect = static_cast<engine::RectTransform*>(&other->GetTransform());
  otherRect->SetSizeDelta({100, 100});
  otherRect->SetLocalPosition({1000, 0, 0});
  // Keeping the world pose needs a new anchored position, measured against `other`; the layout
  // pass shows that it leads back to the same place.
  rect->SetParent(otherRect, true);
  otherRect->ApplyLayout();
  EXPECT_EQ(rect->GetPosition(), engine::Vector3(130, 20, 5));
  rect->SetParent(rootRect, false);  // back before `other` goes
}

}  // namespace
