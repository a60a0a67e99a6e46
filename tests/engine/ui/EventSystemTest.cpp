/*
 * Plays scripted pointer input into the event system and checks which objects receive which
 * events. Probe components append lines such as "A.down" to a trace shared by the whole file,
 * which the fixture empties before a test. A test builds a canvas scene, plays a script for some
 * frames, then compares the trace or asks the event system what lies under the pointer. Script
 * frames count from the moment the script is installed, so a later script in the same test can
 * begin at f2 again.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTestScene.h"

namespace {

// Both variables are global so that probes can reach them without knowing the test. They outlive a
// test, which is why SetUp resets them.
std::vector<std::string> g_eventTrace;
bool g_eventTraceHover = false;

void EventTrace(const engine::Component& c, const char* what) {
  g_eventTrace.push_back(c.GetName() + "." + what);
}

/// Records presses, releases, clicks and (when asked) hovering.
class EventClickProbe : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
  PF_COMPONENT(EventClickProbe, engine::Component)

 public:
  void OnPointerDown(engine::PointerEventData&) override { EventTrace(*this, "down"); }
  void OnPointerUp(engine::PointerEventData&) override { EventTrace(*this, "up"); }
  void OnPointerClick(engine::PointerEventData& data) override {
    EventTrace(*this, "click");
    lastClickCount = data.clickCount;
  }
  // Hovering is left out unless a test asks for it, since moving the pointer over a probe would
  // otherwise add lines to the expected press and drag sequences.
  void OnPointerEnter(engine::PointerEventData&) override {
    if (g_eventTraceHover) {
      EventTrace(*this, "enter");
    }
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (g_eventTraceHover) {
      EventTrace(*this, "exit");
    }
  }
  int lastClickCount = 0;
};
PF_DEFINE_COMPONENT(EventClickProbe) {}

/// Records drags, like a scroll view behind buttons.
class EventDragProbe : public engine::Component,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  PF_COMPONENT(EventDragProbe, engine::Component)

 public:
  void OnInitializePotentialDrag(engine::PointerEventData&) override { EventTrace(*this, "init"); }
  void OnBeginDrag(engine::PointerEventData&) override { EventTrace(*this, "begin"); }
  void OnDrag(engine::PointerEventData& data) override {
    EventTrace(*this, "drag");
    // Summing the deltas lets a test compare the total with the distance the pointer travelled,
    // which shows whether a movement was lost.
    dragged += data.delta;
  }
  void OnEndDrag(engine::PointerEventData&) override { EventTrace(*this, "end"); }
  engine::Vector2 dragged;
};
PF_DEFINE_COMPONENT(EventDragProbe) {}

// Runs of the same entry count once ("Back.drag" per frame of a drag).
std::vector<std::string> EventCollapse(const std::vector<std::string>& trace) {
  std::vector<std::string> out;
  for (const std::string& line : trace) {
    if (out.empty() || out.back() != line) {
      out.push_back(line);
    }
  }
  return out;
}

class EventSystemTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_eventTrace.clear();
    g_eventTraceHover = false;
  }
  // Replaces the current pointer script and runs the given number of frames. The count must reach
  // the last frame named in the script, or its final actions are not played.
  void Play(std::string_view script, int frames) {
    pftest::UsePointerScript(GetEngine(), script);
    RunFrames(frames);
  }
  // Dereferences the current event system without a check, so it must be called after the set-up
  // has made one.
  engine::EventSystem& Events() { return *engine::EventSystem::Current(); }

  /// Back (0,0 400x400, drags) holding A (50,50 100x100) and then B (100,100 100x100), both
  /// clickable; Outside (600,0 100x100) clickable with nothing behind it.
  void BuildRoutingScene() {
    engine::RectTransform* canvas = pftest::MakeUiCanvas();
    engine::RectTransform* back = pftest::MakeUiRect("Back", canvas, {0, 0}, {400, 400});
    back->GetGameObject().AddComponent<EventDragProbe>();
    pftest::MakeUiRect("A", back, {50, 50}, {100, 100})->GetGameObject().AddComponent<EventClickProbe>();
    // A and B overlap in the square from 100 to 150 on both axes. B is made later and so lies on
    // top there.
    pftest::MakeUiRect("B", back, {100, 100}, {100, 100})->GetGameObject().AddComponent<EventClickProbe>();
    pftest::MakeUiRect("Outside", canvas, {600, 0}, {100, 100})
        ->GetGameObject()
        .AddComponent<EventClickProbe>();
  }
};

// A script line holds a frame, an action and a position. When the position is left out the pointer
// stays where it was.
struct EventRoutingCase {
  const char* name;
  const char* script;
  std::vector<std::string> expected;
};

TEST_F(EventSystemTest, PointerScriptsReachTheRightObjects) {
  // A press goes to the object hit and at the same time prepares a drag on the nearest drag
  // handler above it, hence "A.down" and then "Back.init". Once the pointer is 10 pixels away the
  // drag begins and A gets its up without a click. Outside has no drag handler, so moving off and
  // back keeps the press, and the click depends on where the release happens. A press that hits
  // nothing produces no events, even if the release is over A.
  const std::vector<EventRoutingCase> cases = {
      {"a tap on A", "f2 down 60 60\nf3 up 60 60", {"A.down", "Back.init", "A.up", "A.click"}},
      {"the later sibling takes the overlap",
       "f2 down 120 120\nf3 up 120 120",
       {"B.down", "Back.init", "B.up", "B.click"}},
      {"a move below the threshold still clicks",
       "f2 down 60 60\nf3 move 65 62\nf4 up 65 62",
       {"A.down", "Back.init", "A.up", "A.click"}},
      {"9 pixels do not start a drag",
       "f2 down 60 60\nf3 move 69 60\nf4 up 69 60",
       {"A.down", "Back.init", "A.up", "A.click"}},
      {"10 pixels start the drag, which takes the press from A",
       "f2 down 60 60\nf3 move 70 60\nf4 move 80 60\nf5 up 80 60",
       {"A.down", "Back.init", "Back.begin", "A.up", "Back.drag", "Back.end"}},
      {"a drag released off every object still ends",
       "f2 down 60 60\nf3 move 60 300\nf4 move 900 600\nf5 up",
       {"A.down", "Back.init", "Back.begin", "A.up", "Back.drag", "Back.end"}},
      {"a drag starting on the drag handler itself",
       "f2 down 10 10\nf3 move 10 50\nf4 up 10 50",
       {"Back.init", "Back.begin", "Back.drag", "Back.end"}},
      {"released elsewhere: up without a click",
       "f2 down 610 10\nf3 move 900 600\nf4 up 900 600",
       {"Outside.down", "Outside.up"}},
      {"moved away and back without a drag handler: a click",
       "f2 down 610 10\nf3 move 900 600\nf4 move 690 90\nf5 up",
       {"Outside.down", "Outside.up", "Outside.click"}},
      {"pressed off A, released on A: no click", "f2 down 900 600\nf3 move 60 60\nf4 up 60 60", {}},
      {"press and release in one frame",
       "f2 move 60 60\nf3 down 60 60\nf3 up 60 60",
       {"A.down", "Back.init", "A.up", "A.click"}},
  };
  // One scene serves all the cases, so a case must leave no press or drag behind that could change
  // the next one.
  BuildRoutingScene();
  for (const EventRoutingCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_eventTrace.clear();
    Play(c.script, 8);
    EXPECT_EQ(EventCollapse(g_eventTrace), c.expected);
    EXPECT_FALSE(Events().GetPointerEventData().dragging);
    // The press reference may be unset or may refer to nothing that is alive; both mean that no
    // object is held.
    EXPECT_TRUE(Events().GetPointerEventData().pointerPress.IsEmpty() ||
                Events().GetPointerEventData().pointerPress.Get() == nullptr);
  }
}

TEST_F(EventSystemTest, DragEventsCarryTheMovementAndTheThresholdScalesWithDpi) {
  BuildRoutingScene();
  // This test has a single root canvas, so index 0 is the one just built.
  auto* back = engine::Canvas::RootCanvases()[0]
                   ->GetTransform()
                   .Find("Back")
                   ->GetGameObject()
                   .GetComponent<EventDragProbe>();
  Play("f2 down 10 10\nf3 move 10 30\nf4 move 10 70\nf5 up 10 70", 6);
  // Every movement of the drag arrives, the one that crossed the threshold included.
  EXPECT_NEAR(back->dragged.y, 60.0f, 1e-4f);

  EXPECT_FLOAT_EQ(Events().GetPixelDragThreshold(), 10.0f);
  // At 288 dpi the threshold grows from 10 to 30 pixels, so the 20-pixel move below, which would
  // have started a drag before, ends as a click.
  GetEngine().Screen().dpi = 288.0f;
  EXPECT_FLOAT_EQ(Events().GetPixelDragThreshold(), 30.0f);
  g_eventTrace.clear();
  Play("f2 down 60 60\nf3 move 80 60\nf4 up 80 60", 5);
  EXPECT_EQ(EventCollapse(g_eventTrace), (std::vector<std::string>{"A.down", "Back.init", "A.up", "A.click"}))
      << "20 pixels are below the threshold of a 288 dpi screen";
}

TEST_F(EventSystemTest, QuickPressesOnOneObjectCountUpClicks) {
  BuildRoutingScene();
  auto* a = engine::Canvas::RootCanvases()[0]
                ->GetTransform()
                .Find("Back/A")
                ->GetGameObject()
                .GetComponent<EventClickProbe>();
  // The presses are four frames apart, about 0.07 s, so they count as one series.
  Play("f2 down 60 60\nf3 up\nf6 down\nf7 up", 8);
  EXPECT_EQ(a->lastClickCount, 2);
  // The earlier script ran two frames past its second press, and this press comes at frame 30, so
  // the gap is 32 frames or about 0.53 s, and the count starts again at 1.
  Play("f30 down 60 60\nf31 up", 32);
  EXPECT_EQ(a->lastClickCount, 1) << "presses more than 0.3 s apart start again";
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerUpToTheCommonAncestor) {
  engine::RectTransform* canvas = pftest::MakeUiCanvas();
  engine::RectTransform* panel = pftest::MakeUiRect("Panel", canvas, {0, 0}, {400, 400});
  panel->GetGameObject().AddComponent<EventClickProbe>();
  pftest::MakeUiRect("A", panel, {50, 50}, {100, 100})->GetGameObject().AddComponent<EventClickProbe>();
  pftest::MakeUiRect("B", panel, {200, 200}, {100, 100})->GetGameObject().AddComponent<EventClickProbe>();
  g_eventTraceHover = true;
  // Entering A also enters Panel, child first. Going from A to B leaves Panel alone, because it
  // contains both. At 10,10 the pointer is on Panel itself, so B gets its exit and Panel gets
  // nothing until the pointer leaves it.
  Play("f1 move 900 600\nf2 move 60 60\nf3 move 250 250\nf4 move 10 10\nf5 move 900 600", 6);
  // The raw trace is compared, not the collapsed one, so a repeated enter or exit would fail.
  EXPECT_EQ(g_eventTrace, (std::vector<std::string>{"A.enter", "Panel.enter", "A.exit", "B.enter", "B.exit",
                                                    "Panel.exit"}));
}

struct HitCase {
  const char* name;
  // Fills the canvas that the loop makes for this case. It may add further root canvases, which
  // the loop also destroys.
  std::function<void(engine::RectTransform& canvas)> build;
  engine::Vector2 point;
  const char* expectedHit;  // null: nothing under the point
};

TEST_F(EventSystemTest, HitTestsRespectOrderGroupsMasksAndCanvases) {
  using engine::Vector2;
  const std::vector<HitCase> cases = {
      {"later sibling on top",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("First", &c, {0, 0}, {100, 100});
         pftest::MakeUiRect("Second", &c, {50, 50}, {100, 100});
       },
       {75, 75},
       "Second"},
      {"a child above its parent",
       [](engine::RectTransform& c) {
         engine::RectTransform* parent = pftest::MakeUiRect("Parent", &c, {0, 0}, {100, 100});
         pftest::MakeUiRect("Child", parent, {10, 10}, {20, 20});
       },
       {15, 15},
       "Child"},
      {"not a raycast target",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("Below", &c, {0, 0}, {100, 100});
         // The rect carries an Image, which is what the pointer hits. With its raycast target off
         // the pointer passes through to the rect beneath.
         pftest::MakeUiRect("Above", &c, {0, 0}, {100, 100})
             ->GetGameObject()
             .GetComponent<engine::Image>()
             ->SetRaycastTarget(false);
       },
       {50, 50},
       "Below"},
      {"a group that does not block raycasts",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("Below", &c, {0, 0}, {100, 100});
         engine::RectTransform* above = pftest::MakeUiRect("Above", &c, {0, 0}, {100, 100});
         // The setting covers the whole subtree, so AboveChild is passed over as well, although
         // the point lies inside it.
         above->GetGameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
         pftest::MakeUiRect("AboveChild", above, {0, 0}, {50, 50});
       },
       {25, 25},
       "Below"},
      {"a group that ignores its parents starts afresh",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("Below", &c, {0, 0}, {100, 100});
         engine::RectTransform* above = pftest::MakeUiRect("Above", &c, {0, 0}, {100, 100});
         above->GetGameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
         engine::RectTransform* inner = pftest::MakeUiRect("Inner", above, {0, 0}, {50, 50});
         // Ignoring the parent groups cuts the link to the non-blocking group above, and this
         // group's own default is to block.
         inner->GetGameObject().AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       {25, 25},
       "Inner"},
      {"a transparent group still catches the pointer",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("Below", &c, {0, 0}, {100, 100});
         // Zero alpha hides the object without affecting hit tests; blocking is a separate
         // setting.
         pftest::MakeUiRect("Faded", &c, {0, 0}, {100, 100})
             ->GetGameObject()
             .AddComponent<engine::CanvasGroup>()
             ->SetAlpha(0.0f);
       },
       {50, 50},
       "Faded"},
      {"a mask hides what sticks out",
       [](engine::RectTransform& c) {
         engine::RectTransform* view = pftest::MakeUiRect("View", &c, {0, 0}, {100, 100}, false);
         view->GetGameObject().AddComponent<engine::RectMask2D>();
         // Item spans 50 to 150 while the mask spans 0 to 100. The point at 120 is inside Item but
         // clipped away, whereas 80, used in the next case, is inside both.
         pftest::MakeUiRect("Item", view, {50, 50}, {100, 100});
       },
       {120, 120},
       nullptr},
      {"inside the mask the item is hit",
       [](engine::RectTransform& c) {
         engine::RectTransform* view = pftest::MakeUiRect("View", &c, {0, 0}, {100, 100}, false);
         view->GetGameObject().AddComponent<engine::RectMask2D>();
         pftest::MakeUiRect("Item", view, {50, 50}, {100, 100});
       },
       {80, 80},
       "Item"},
      {"a mask's hidden graphic still catches the pointer",
       [](engine::RectTransform& c) {
         engine::RectTransform* view = pftest::MakeUiRect("View", &c, {0, 0}, {100, 100});
         view->GetGameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
       },
       {50, 50},
       "View"},
      {"an inactive object and a disabled image are missed",
       [](engine::RectTransform& c) {
         pftest::MakeUiRect("Below", &c, {0, 0}, {100, 100});
         pftest::MakeUiRect("Hidden", &c, {0, 0}, {100, 100})->GetGameObject().SetActive(false);
         pftest::MakeUiRect("Off", &c, {0, 0}, {100, 100})
             ->GetGameObject()
             .GetComponent<engine::Image>()
             ->SetEnabled(false);
       },
       {50, 50},
       "Below"},
      {"a canvas sorted higher is on top, whatever the creation order",
       [](engine::RectTransform& c) {
         engine::RectTransform* popup = pftest::MakeUiCanvas("Popup", 5);
         pftest::MakeUiRect("PopupPanel", popup, {0, 0}, {100, 100});
         // Hud is made last, yet the popup's sorting order of 5 decides before creation order is
         // looked at.
         pftest::MakeUiRect("Hud", &c, {0, 0}, {100, 100});
       },
       {50, 50},
       "PopupPanel"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RectTransform* canvas = pftest::MakeUiCanvas();
    c.build(*canvas);
    // The single scripted move happens in frame 1, so one frame is enough for the event system to
    // update what lies under the pointer.
    Play(std::string("f1 move ") + std::to_string(c.point.x) + " " + std::to_string(c.point.y), 1);
    engine::GameObject* hit = Events().GetObjectUnderPointer();
    if (c.expectedHit == nullptr) {
      // The message is evaluated only when the check fails, that is when hit is not null, so the
      // null pointer expected here is not dereferenced.
      EXPECT_EQ(hit, nullptr) << hit->GetName();
      EXPECT_FALSE(Events().IsPointerOverGameObject());
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->GetName(), c.expectedHit);
      EXPECT_TRUE(Events().IsPointerOverGameObject());
    }
    // Takes the scene down at once. Rects left over from one case could otherwise lie under the
    // pointer in the next.
    for (engine::Canvas* root : engine::Canvas::RootCanvases()) {
      engine::DestroyImmediate(&root->GetGameObject());
    }
  }
}

TEST_F(EventSystemTest, OverAnInteractableAsksTheNearestSelectable) {
  engine::RectTransform* canvas = pftest::MakeUiCanvas();
  engine::RectTransform* ok = pftest::MakeUiRect("Ok", canvas, {0, 0}, {100, 100});
  ok->GetGameObject().AddComponent<engine::Button>();
  // The label is hit first and is no Selectable, so the search climbs to the button that holds it.
  // The first case below uses 75,75, which misses the label's 50 by 50 area and hits the button
  // directly.
  pftest::MakeUiRect("Label", ok, {0, 0}, {50, 50}, false)->GetGameObject().AddComponent<engine::Text>();
  engine::RectTransform* off = pftest::MakeUiRect("Off", canvas, {200, 0}, {100, 100});
  off->GetGameObject().AddComponent<engine::Button>()->SetInteractable(false);
  engine::RectTransform* covered = pftest::MakeUiRect("Covered", canvas, {400, 0}, {100, 100});
  covered->GetGameObject().AddComponent<engine::Button>();
  // This panel covers the button as a later sibling, not as its child. The search goes up from the
  // panel and meets no Selectable, so the button beneath does not count.
  pftest::MakeUiRect("Panel", canvas, {400, 0}, {100, 100});
  engine::RectTransform* grouped = pftest::MakeUiRect("Grouped", canvas, {600, 0}, {100, 100});
  grouped->GetGameObject().AddComponent<engine::Button>();
  // The button itself stays interactable; the group on the same object is what turns it off.
  grouped->GetGameObject().AddComponent<engine::CanvasGroup>()->SetInteractable(false);

  struct OverCase {
    const char* name;
    engine::Vector2 point;
    bool overObject;
    bool overInteractable;
  };
  const std::vector<OverCase> cases = {
      {"a button", {75, 75}, true, true},
      {"the button's label", {25, 25}, true, true},
      {"a button that is not interactable", {250, 50}, true, false},
      {"a panel over a button", {450, 50}, true, false},
      {"a button in a group that is not interactable", {650, 50}, true, false},
      {"nothing", {900, 600}, false, false},
  };
  for (const OverCase& c : cases) {
    SCOPED_TRACE(c.name);
    Play(std::string("f1 move ") + std::to_string(c.point.x) + " " + std::to_string(c.point.y), 1);
    EXPECT_EQ(Events().IsPointerOverGameObject(), c.overObject);
    EXPECT_EQ(Events().IsPointerOverInteractable(), c.overInteractable);
  }
}

TEST_F(EventSystemTest, GameplayStillSeesEveryPressTheUiTook) {
  BuildRoutingScene();
  pftest::UsePointerScript(GetEngine(), "f2 down 60 60\nf3 up 60 60");
  // Button-down is true for the frame of the press, so the run stops exactly at frame 2 for these
  // checks, then takes one more frame for the release.
  RunFrames(2);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Events().IsPointerOverInteractable() == false) << "probes are not Selectables";
  EXPECT_TRUE(Events().IsPointerOverGameObject());
  RunFrames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

}  // namespace
