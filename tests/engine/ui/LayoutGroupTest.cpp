/*
 * Checks where grid, row and column groups put their children, what sizes they give them, and when
 * a canvas repeats that work. Tests build a panel under the shared m_canvas, set up a group and
 * its children, and then either force a rebuild or run frames before measuring. The order matters:
 * a measurement taken before the layout pass would show the children's initial rectangles.
 * Positions are compared as offsets from the panel's upper-left corner, so the expected numbers do
 * not depend on where the canvas lies.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Vector2;

class LayoutGroupTest : public pftest::EngineTest {
 protected:
  // This override replaces the base version, so the base has to be called explicitly, and first,
  // before any UI object is made.
  void SetUp() override {
    EngineTest::SetUp();
    m_canvas = pftest::MakeUiCanvas();
  }
  engine::RectTransform* Panel(Vector2 size) { return pftest::MakeUiRect("Panel", m_canvas, {0, 0}, size); }
  // Creation order is both the sibling order that the groups follow and the index in the returned
  // list. The small default size differs from the cell sizes used here, so a child that was never
  // resized shows up.
  std::vector<engine::RectTransform*> Children(engine::RectTransform* parent, int n,
                                               Vector2 size = {10, 10}) {
    std::vector<engine::RectTransform*> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(pftest::MakeUiRect("Item" + std::to_string(i), parent, {0, 0}, size));
    }
    return out;
  }
  // A child's upper-left corner from its parent's upper-left corner, y measured down.
  static Vector2 Offset(const engine::RectTransform& parent, const engine::RectTransform& child) {
    // Corner 1 is the upper-left one. World y points up, so the y difference is taken the other
    // way round: a child whose top is 100 below its parent's top gives +100.
    const auto p = parent.GetWorldCorners()[1];
    const auto c = child.GetWorldCorners()[1];
    return Vector2(c.x - p.x, p.y - c.y);
  }
  static Vector2 Size(const engine::RectTransform& rect) {
    return Vector2(rect.GetRect().width, rect.GetRect().height);
  }
  // Failures are reported at the lines in this helper, so the text in `what` is what tells the
  // calls apart.
  static void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  }

  engine::RectTransform* m_canvas = nullptr;
};

struct GridCase {
  const char* name;
  int children;
  Vector2 cell;
  Vector2 spacing;
  // The order is left, right, top, bottom: {10, 0, 20, 0} moves the first cell to (10, 20).
  engine::RectOffset padding;
  engine::GridConstraint constraint;
  // Counts columns or rows under a fixed constraint. It does not limit Flexible: the first case
  // passes 2 and still gets three columns of 100 in 300 units.
  int count;
  // The corner of the block of cells where the first child goes, not the corner of the panel. With
  // two columns and three children, LowerRight starts at (100, 100) in a 200 x 200 block that
  // itself stays at the upper left.
  engine::GridCorner corner;
  engine::GridAxis axis;
  // Moves the whole block within the room left over. Two cells of 100 centred in the panel leave
  // (300 - 200) / 2 = 50 on the left and (300 - 100) / 2 = 100 above.
  engine::TextAnchor alignment;
  // Needs one entry for each child, because the check loop indexes it by child.
  std::vector<Vector2> expected;  // upper-left offsets in a 300 x 300 panel
};

TEST_F(LayoutGroupTest, GridPlacesCellsByConstraintCornerAxisAndAlignment) {
  using C = engine::GridConstraint;
  using K = engine::GridCorner;
  using A = engine::GridAxis;
  using T = engine::TextAnchor;
  // With spacing 10, three columns would need 320 units and do not fit in 300, so the second case
  // wraps after two. In the last case the padding is taken off the far edges: 300 - 10 - 100 = 190
  // and 300 - 5 - 50 = 245.
  const std::vector<GridCase> cases = {
      {"flexible fits three columns",
       4,
       {100, 100},
       {0, 0},
       {},
       C::Flexible,
       2,
       K::UpperLeft,
       A::Horizontal,
       T::UpperLeft,
       {{0, 0}, {100, 0}, {200, 0}, {0, 100}}},
      {"spacing leaves room for two",
       3,
       {100, 100},
       {10, 10},
       {},
       C::Flexible,
       2,
       K::UpperLeft,
       A::Horizontal,
       T::UpperLeft,
       {{0, 0}, {110, 0}, {0, 110}}},
      {"fixed columns inside padding",
       3,
       {50, 40},
       {5, 5},
       {10, 0, 20, 0},
       C::FixedColumnCount,
       2,
       K::UpperLeft,
       A::Horizontal,
       T::UpperLeft,
       {{10, 20}, {65, 20}, {10, 65}}},
      {"fixed rows fill columns first",
       3,
       {100, 100},
       {0, 0},
       {},
       C::FixedRowCount,
       2,
       K::UpperLeft,
       A::Vertical,
       T::UpperLeft,
       {{0, 0}, {0, 100}, {100, 0}}},
      {"from the lower-right corner",
       3,
       {100, 100},
       {0, 0},
       {},
       C::FixedColumnCount,
       2,
       K::LowerRight,
       A::Horizontal,
       T::UpperLeft,
       {{100, 100}, {0, 100}, {100, 0}}},
      {"the block of cells centred",
       2,
       {100, 100},
       {0, 0},
       {},
       C::FixedColumnCount,
       2,
       K::UpperLeft,
       A::Horizontal,
       T::MiddleCenter,
       {{50, 100}, {150, 100}}},
      {"aligned to the lower right",
       1,
       {100, 50},
       {0, 0},
       {0, 10, 0, 5},
       C::Flexible,
       2,
       K::UpperLeft,
       A::Horizontal,
       T::LowerRight,
       {{190, 245}}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RectTransform* panel = Panel({300, 300});
    auto* grid = panel->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(c.cell);
    grid->SetSpacing(c.spacing);
    grid->SetPadding(c.padding);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    const auto items = Children(panel, c.children);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    for (size_t i = 0; i < items.size(); ++i) {
      ExpectVector(Offset(*panel, *items[i]), c.expected[i], "item " + std::to_string(i));
      ExpectVector(Size(*items[i]), c.cell, "cell size of item " + std::to_string(i));
    }
    // Removed at once, so that the panel and its grid do not stay on the shared canvas during the
    // next case.
    engine::DestroyImmediate(&panel->GetGameObject());
  }
}

TEST_F(LayoutGroupTest, GridSkipsInactiveAndIgnoringChildrenAndReportsItsSize) {
  engine::RectTransform* panel = Panel({300, 300});
  auto* grid = panel->GetGameObject().AddComponent<engine::GridLayoutGroup>();
  grid->SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetSpacing({10, 20});
  const auto items = Children(panel, 5);
  // An inactive child and an ignoring child both give up their cell, so items 0, 3 and 4 take the
  // first three places. Item 3 then starts at 100 + 10 = 110 and item 4 at 100 + 20 = 120 down,
  // using the default cell of 100 x 100.
  items[1]->GetGameObject().SetActive(false);
  items[2]->GetGameObject().AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  ExpectVector(Offset(*panel, *items[0]), {0, 0}, "first");
  ExpectVector(Offset(*panel, *items[3]), {110, 0}, "next to it, the two left out");
  ExpectVector(Offset(*panel, *items[4]), {0, 120}, "second row");
  ExpectVector(Size(*items[2]), {10, 10}, "the ignoring child keeps its size");
  // Axis 0 is the width and axis 1 the height. Two columns need 2 x 100 + 10, and three counted
  // children make two rows of 2 x 100 + 20.
  EXPECT_FLOAT_EQ(grid->GetTotalPreferredSize(0), 210.0f);
  EXPECT_FLOAT_EQ(grid->GetTotalPreferredSize(1), 220.0f);
}

TEST_F(LayoutGroupTest, ARowSharesTheRoomLeftByFlexibleSize) {
  engine::RectTransform* panel = Panel({300, 100});
  auto* row = panel->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(10);
  const auto items = Children(panel, 2);
  items[0]->GetGameObject().AddComponent<engine::LayoutElement>()->SetPreferredSize(0, 50);
  items[1]->GetGameObject().AddComponent<engine::LayoutElement>()->SetPreferredSize(0, 100);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  // 140 units left over, shared 1 : 1 (force expand).
  ExpectVector(Offset(*panel, *items[0]), {0, 0}, "first");
  // The preferred 50 plus half of the spare 140 gives 120; the second child gets 100 + 70 = 170
  // and starts after the spacing at 130. The height follows the panel.
  ExpectVector(Size(*items[0]), {120, 100}, "first");
  ExpectVector(Offset(*panel, *items[1]), {130, 0}, "second");
  ExpectVector(Size(*items[1]), {170, 100}, "second");

  // Without forced expansion the spare 140 units are not handed out, so the alignment decides
  // where they go: UpperRight puts them before the first child.
  row->SetChildForceExpandWidth(false);
  row->SetChildAlignment(engine::TextAnchor::UpperRight);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  ExpectVector(Offset(*panel, *items[0]), {140, 0}, "pushed right when nothing is flexible");
  ExpectVector(Size(*items[0]), {50, 100}, "preferred width");
}

TEST_F(LayoutGroupTest, AColumnOfFixedSizedChildrenAndAFitterAroundIt) {
  engine::RectTransform* panel = Panel({200, 300});
  auto* column = panel->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(5);
  // With control switched off the group only positions the children, so their own sizes decide the
  // result: (200 - 50) / 2 = 75 and (200 - 80) / 2 = 60 across, and 40 + 5 = 45 down.
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  column->SetChildAlignment(engine::TextAnchor::UpperCenter);
  auto* a = pftest::MakeUiRect("A", panel, {0, 0}, {50, 40});
  auto* b = pftest::MakeUiRect("B", panel, {0, 0}, {80, 60});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  ExpectVector(Offset(*panel, *a), {75, 0}, "centred across");
  ExpectVector(Offset(*panel, *b), {60, 45}, "below with spacing");
  ExpectVector(Size(*b), {80, 60}, "sizes kept");

  // The fitter changes the panel's height only; A still sits at 75 across because the width stays
  // 200.
  panel->GetGameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::FitMode::PreferredSize);
  column->SetPadding(engine::RectOffset(0, 0, 7, 3));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
  EXPECT_FLOAT_EQ(panel->GetRect().height, 7.0f + 40.0f + 5.0f + 60.0f + 3.0f);
  ExpectVector(Offset(*panel, *a), {75, 7}, "inside the top padding");
}

TEST_F(LayoutGroupTest, CanvasesRedoLayoutOnlyWhenSomethingChanged) {
  engine::RectTransform* panel = Panel({300, 300});
  auto* grid = panel->GetGameObject().AddComponent<engine::GridLayoutGroup>();
  const auto items = Children(panel, 2);
  // No rebuild is forced in this test, so the placement has to come from the frame itself.
  RunFrames(1);
  ExpectVector(Offset(*panel, *items[1]), {100, 0}, "laid out before the frame's UI work");

  // A child moved by code (a tween) stays where it was put while nothing changes ...
  items[1]->SetAnchoredPosition(items[1]->GetAnchoredPosition() + Vector2(0, -30));
  RunFrames(2);
  ExpectVector(Offset(*panel, *items[1]), {100, 30}, "moved by code");
  // ... and a new child puts everything back in its place.
  auto* third = pftest::MakeUiRect("Third", panel, {0, 0}, {10, 10});
  RunFrames(1);
  ExpectVector(Offset(*panel, *items[1]), {100, 0}, "laid out again");
  ExpectVector(Offset(*panel, *third), {200, 0}, "the newcomer");
  // The third cell now starts at 2 x 50 = 100.
  grid->SetCellSize({50, 50});
  RunFrames(1);
  ExpectVector(Offset(*panel, *third), {100, 0}, "settings count as a change");
}

}  // namespace
