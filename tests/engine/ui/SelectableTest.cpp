/*
 * Checks how buttons and toggles react to taps, to being switched off and to the groups above
 * them, both in what they report and in what they show. Widgets are placed on the canvas that
 * SetUp makes, Tap plays a press and release at a screen point, and listeners append to m_clicks
 * or m_changes, so a test can compare the order of events as well as their number. State changes
 * are often checked with no frame in between, while colour fades need frames to run.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiTestScene.h"

namespace {

class SelectableTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_canvas = pftest::MakeUiCanvas();
  }
  // The position is the lower left corner, so a button at (0, 0) is hit in its middle by a tap at
  // (50, 50). The listener keeps its own copy of the name, because the parameter is gone by the
  // time a click arrives.
  engine::Button* MakeButton(const std::string& name, engine::Vector2 position) {
    engine::RectTransform* rect = pftest::MakeUiRect(name, m_canvas, position, {100, 100});
    engine::Button* button = rect->GetGameObject().AddComponent<engine::Button>();
    button->OnClick().Add(button, [this, name]() { m_clicks.push_back(name); });
    return button;
  }
  // The press and the release fall on separate frames, and one more frame runs after them. The
  // script replaces the one in use, so a test that needs a longer script installs its own.
  void Tap(engine::Vector2 at) {
    const std::string x = std::to_string(at.x);
    const std::string y = std::to_string(at.y);
    pftest::UsePointerScript(GetEngine(), "f1 down " + x + " " + y + "\nf2 up " + x + " " + y);
    RunFrames(3);
  }
  static void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
  }

  engine::RectTransform* m_canvas = nullptr;
  std::vector<std::string> m_clicks;
};

// Three separate things can block a click: the button's own switch, a group's switch and the
// enabled flag. Each is turned off alone and then restored, so the count stays at 1 until the last
// Press makes it 2. Press is called as well as Tap to show that a click made from code obeys the
// switch too.
TEST_F(SelectableTest, AButtonClicksOnlyWhileInteractable) {
  engine::Button* ok = MakeButton("Ok", {0, 0});
  Tap({50, 50});
  EXPECT_EQ(m_clicks, (std::vector<std::string>{"Ok"}));

  ok->SetInteractable(false);
  Tap({50, 50});
  ok->Press();
  EXPECT_EQ(m_clicks.size(), 1u) << "its own switch is off";

  ok->SetInteractable(true);
  auto* group = ok->GetGameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_FALSE(ok->IsInteractable());
  // The button's own switch is still on; IsInteractable combines it with the group's answer.
  EXPECT_TRUE(ok->GetInteractableSelf());
  Tap({50, 50});
  EXPECT_EQ(m_clicks.size(), 1u) << "a group above it is not interactable";

  group->SetInteractable(true);
  ok->SetEnabled(false);
  Tap({50, 50});
  EXPECT_EQ(m_clicks.size(), 1u) << "a disabled button does not click";
  ok->SetEnabled(true);
  ok->Press();
  EXPECT_EQ(m_clicks.size(), 2u);
}

TEST_F(SelectableTest, ColourTintFollowsTheStateOnRealTime) {
  engine::Button* ok = MakeButton("Ok", {0, 0});
  auto* image = ok->GetGameObject().GetComponent<engine::Image>();
  ASSERT_EQ(ok->GetTargetGraphic(), image) << "the object's own graphic is the default target";
  const engine::ColorBlock colors = ok->GetColors();
  image->SetColor(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
  engine::Time::SetTimeScale(0.0f);  // transitions run on real time

  // The frames run below add up against this script: 1 + 8 ends on frame 9, just before the press
  // on 10. Three more reach frame 13, half way through a fade of six frames, and three more finish
  // it. Ten more reach 26, after the release on 20 but before the pointer leaves on 30. With the
  // time scale at 0, a fade on scaled time would never move.
  pftest::UsePointerScript(GetEngine(), "f1 move 50 50\nf10 down 50 50\nf20 up 50 50\nf30 move 900 600");
  RunFrames(1);
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Highlighted);
  RunFrames(8);
  ExpectColor(image->GetTint(), colors.highlightedColor);
  // The colour itself is left alone.
  ExpectColor(image->GetColor(), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
  // What is drawn is the product of colour and tint, so the fade never has to overwrite the colour
  // the user set.
  ExpectColor(image->GetDrawColor(), engine::Color(1.0f, 0.5f, 0.0f, 1.0f) * colors.highlightedColor);

  RunFrames(1);  // pressed
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Pressed);
  RunFrames(3);  // 0.05 s of the 0.1 s fade
  ExpectColor(image->GetTint(), engine::Color::Lerp(colors.highlightedColor, colors.pressedColor, 0.5f));
  RunFrames(3);
  ExpectColor(image->GetTint(), colors.pressedColor);

  RunFrames(10);  // released over it: the button is now the selection
  EXPECT_EQ(engine::EventSystem::Current()->GetCurrentSelectedGameObject(), &ok->GetGameObject());
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Selected);

  ok->SetInteractable(false);
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Disabled);
  EXPECT_EQ(engine::EventSystem::Current()->GetCurrentSelectedGameObject(), nullptr)
      << "a button turned off drops the selection";
  // The state changed at once, but the tint still has to fade; seven frames cover the six it
  // takes.
  RunFrames(7);
  ExpectColor(image->GetTint(), colors.disabledColor);
}

// The group sits on the canvas, so its switch has to travel down to the button. No frame runs
// between a change and its check: the state must already be right when the call returns.
TEST_F(SelectableTest, AGroupTurnedOffShowsItsButtonsDisabledAtOnce) {
  engine::Button* ok = MakeButton("Ok", {0, 0});
  auto* group = m_canvas->GetGameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Disabled);
  group->SetInteractable(true);
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Normal);
  group->SetInteractable(false);
  group->SetEnabled(false);
  EXPECT_EQ(ok->GetCurrentSelectionState(), engine::SelectionState::Normal) << "a disabled group has no say";
}

// Sprites are compared by pointer, so three separate objects are enough to tell the states apart.
// A state without a sprite of its own, such as selected here after the release, falls back to the
// image's sprite. The swap leaves GetSprite untouched, which is what makes that fallback possible.
TEST_F(SelectableTest, SpriteSwapShowsTheStateSprite) {
  engine::Button* ok = MakeButton("Ok", {0, 0});
  auto* image = ok->GetGameObject().GetComponent<engine::Image>();
  auto normal = std::make_shared<engine::Sprite>("", 8, 8);
  auto pressed = std::make_shared<engine::Sprite>("", 8, 8);
  auto disabled = std::make_shared<engine::Sprite>("", 8, 8);
  image->SetSprite(normal);
  engine::SpriteState states;
  states.pressedSprite = pressed;
  states.disabledSprite = disabled;
  ok->SetSpriteState(states);
  ok->SetTransition(engine::SelectableTransition::SpriteSwap);
  pftest::UsePointerScript(GetEngine(), "f1 down 50 50\nf3 up 50 50");
  RunFrames(1);
  EXPECT_EQ(image->GetActiveSprite(), pressed);
  RunFrames(2);
  EXPECT_EQ(image->GetActiveSprite(), normal) << "no selected sprite: its own";
  ok->SetInteractable(false);
  EXPECT_EQ(image->GetActiveSprite(), disabled);
  EXPECT_EQ(image->GetSprite(), normal);
}

class ToggleTest : public SelectableTest {
 protected:
  // The check mark is a child covering the toggle's middle, so a tap at the centre lands on it and
  // must still reach the toggle. With no transition its alpha jumps between 0 and 1, and tests can
  // read it without waiting. The listener is added last, so nothing done to this toggle during
  // setup ends up in m_changes.
  engine::Toggle* MakeToggle(const std::string& name, engine::Vector2 position, bool on,
                             engine::ToggleGroup* group = nullptr) {
    engine::RectTransform* rect = pftest::MakeUiRect(name, m_canvas, position, {100, 100});
    engine::RectTransform* check = pftest::MakeUiRect(name + "Check", rect, {25, 25}, {50, 50});
    engine::Toggle* toggle = rect->GetGameObject().AddComponent<engine::Toggle>();
    toggle->SetToggleTransition(engine::ToggleTransition::None);
    toggle->SetGraphic(check->GetGameObject().GetComponent<engine::Image>());
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    toggle->OnValueChanged().Add(
        toggle, [this, name](bool value) { m_changes.push_back(name + (value ? ":on" : ":off")); });
    return toggle;
  }
  std::vector<std::string> m_changes;
};

TEST_F(ToggleTest, AClickFlipsItAndTellsWhileSettingWithoutNotifyStaysQuiet) {
  engine::Toggle* sound = MakeToggle("Sound", {0, 0}, true);
  auto* check = sound->GetGraphic();
  EXPECT_FLOAT_EQ(check->GetTint().a, 1.0f);
  Tap({50, 50});
  EXPECT_FALSE(sound->IsOn());
  EXPECT_FLOAT_EQ(check->GetTint().a, 0.0f) << "the check mark hides while off";
  Tap({50, 50});
  EXPECT_TRUE(sound->IsOn());
  EXPECT_EQ(m_changes, (std::vector<std::string>{"Sound:off", "Sound:on"}));

  sound->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(sound->IsOn());
  EXPECT_FLOAT_EQ(check->GetTint().a, 0.0f);
  // The toggle is already off, so this call adds no entry; the next one adds the third.
  sound->SetIsOn(false);
  sound->SetIsOn(true);
  EXPECT_EQ(m_changes, (std::vector<std::string>{"Sound:off", "Sound:on", "Sound:on"}))
      << "setting the same state tells nothing; a change does";
}

// B covers x from 200 to 300, so the taps at (250, 50) all land on it. Turning B on turns A off,
// and A's change is told first. A second tap would leave the group empty, so it is refused until
// switching off is allowed.
TEST_F(ToggleTest, AGroupKeepsOneOn) {
  auto* groupObject = pftest::MakeUiRect("Tabs", m_canvas, {0, 300}, {10, 10}, false);
  auto* group = groupObject->GetGameObject().AddComponent<engine::ToggleGroup>();
  engine::Toggle* a = MakeToggle("A", {0, 0}, true, group);
  engine::Toggle* b = MakeToggle("B", {200, 0}, false, group);
  RunFrames(1);
  Tap({250, 50});
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  EXPECT_EQ(m_changes, (std::vector<std::string>{"A:off", "B:on"}));

  m_changes.clear();
  Tap({250, 50});
  EXPECT_TRUE(b->IsOn()) << "the last one on stays on";
  EXPECT_TRUE(m_changes.empty()) << "and nothing changed, so nothing is told";

  group->SetAllowSwitchOff(true);
  Tap({250, 50});
  EXPECT_FALSE(b->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(m_changes, (std::vector<std::string>{"B:off"}));
}

// Both toggles join while off, and no input is played. The first frame starts the group, which
// then picks A, the one made first.
TEST_F(ToggleTest, AGroupThatMayNotBeEmptyTurnsTheFirstOnAtStart) {
  auto* groupObject = pftest::MakeUiRect("Tabs", m_canvas, {0, 300}, {10, 10}, false);
  auto* group = groupObject->GetGameObject().AddComponent<engine::ToggleGroup>();
  engine::Toggle* a = MakeToggle("A", {0, 0}, false, group);
  engine::Toggle* b = MakeToggle("B", {200, 0}, false, group);
  RunFrames(1);
  EXPECT_TRUE(a->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{a}));
}

TEST_F(SelectableTest, AWindowFlattenedToZeroDepthTakesClicksOnlyOnItsButtons) {
  // Window animations drive the z scale to 0, which makes the window's transform singular.
  engine::RectTransform* window = pftest::MakeUiRect("Window", m_canvas, {200, 100}, {400, 300});
  // The window covers (200, 100) to (600, 400), which puts Left at x 220 to 320 and Right at x 450
  // to 550, both at y 120 to 180. A hit test that relied on inverting the whole transform would
  // have no inverse to use here.
  window->SetLocalScale({1.0f, 1.0f, 0.0f});
  for (const char* name : {"Left", "Right"}) {
    const bool left = std::string(name) == "Left";
    engine::RectTransform* rect = pftest::MakeUiRect(name, window, {left ? 20.0f : 250.0f, 20.0f}, {100, 60});
    engine::Button* button = rect->GetGameObject().AddComponent<engine::Button>();
    // Capturing the bare pointer is enough, since the names are string literals and outlive the
    // loop.
    button->OnClick().Add(button, [this, name]() { m_clicks.push_back(name); });
  }
  Tap({270, 150});  // on Left
  Tap({500, 150});  // on Right
  Tap({400, 300});  // on the window, off both buttons
  Tap({50, 50});    // off the window
  EXPECT_EQ(m_clicks, (std::vector<std::string>{"Left", "Right"}));
}

}  // namespace
