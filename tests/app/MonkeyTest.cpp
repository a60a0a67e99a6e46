/*
 * Tests the random input source from the inside out. First it is polled without a game, and each
 * frame's input is reduced to a record that can be compared between seeds or walked for rules such
 * as paired focus events. Then it drives a small canvas of buttons through the engine to show
 * which ones it presses. Last, whole headless runs of the program use it, and their exit code, log
 * and save file are checked.
 */
#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/SaveTools.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"
#include "tests/support/UiTestScene.h"

namespace {

// What the monkey fed in one frame, reduced to what the game can see.
struct MonkeyTestFrame {
  engine::Vector2 mouse;
  bool held = false;
  std::vector<engine::KeyCode> keys;  // down this frame
  float scroll = 0.0f;
  int focus = -1;   // -1 no event, 0 lost, 1 gained
  int paused = -1;  // -1 no event, 0 back, 1 away

  // Floats are compared exactly on purpose: the same seed has to repeat the input to the bit, not
  // just closely.
  bool operator==(const MonkeyTestFrame& o) const {
    return mouse == o.mouse && held == o.held && keys == o.keys && scroll == o.scroll && focus == o.focus &&
           paused == o.paused;
  }
};

// Keys outside this list are not recorded. The order matters, because the mix test counts by index
// and compares entry 0 (Space) with entry 4 (Tab).
const std::vector<engine::KeyCode>& MonkeyTestWatchedKeys() {
  static const std::vector<engine::KeyCode> keys = {
      engine::KeyCode::Space, engine::KeyCode::R,      engine::KeyCode::Escape,  engine::KeyCode::Return,
      engine::KeyCode::Tab,   engine::KeyCode::A,      engine::KeyCode::W,       engine::KeyCode::LeftShift,
      engine::KeyCode::F1,    engine::KeyCode::Alpha1, engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow};
  return keys;
}

// Plays the monkey into a bare InputState and returns one record per frame. Time is computed from
// the frame number at 60 frames a second, so no real clock can make two recordings differ.
std::vector<MonkeyTestFrame> MonkeyTestRecord(uint32_t seed, int frames) {
  pratfall::Monkey monkey(seed, 1280, 720);
  engine::InputState state;
  std::vector<MonkeyTestFrame> trace;
  for (int frame = 1; frame <= frames; ++frame) {
    // The order is that of a real frame: begin, feed, end the feed, and only then read the state.
    state.BeginFrame();
    engine::AppEvents events;
    monkey.Poll(state, events, frame / 60.0, frame);
    state.EndFeed();
    MonkeyTestFrame f;
    f.mouse = state.MousePosition();
    f.held = state.GetMouseButton(0);
    for (engine::KeyCode key : MonkeyTestWatchedKeys()) {
      if (state.GetKey(key)) {
        f.keys.push_back(key);
      }
    }
    f.scroll = state.ScrollDelta().y;
    // The event is an optional bool: no event gives -1, false gives 0 and true gives 1.
    f.focus = events.focus ? (*events.focus ? 1 : 0) : -1;
    f.paused = events.paused ? (*events.paused ? 1 : 0) : -1;
    EXPECT_FALSE(events.quit) << "the frame budget ends a monkey run, never the monkey";
    trace.push_back(f);
  }
  return trace;
}

class MonkeyTest : public pftest::EngineTest {};

TEST_F(MonkeyTest, TheSameSeedGivesTheSameInputAndAnotherSeedOther) {
  const std::vector<MonkeyTestFrame> first = MonkeyTestRecord(7, 3000);
  EXPECT_TRUE(first == MonkeyTestRecord(7, 3000));
  EXPECT_FALSE(first == MonkeyTestRecord(8, 3000));
}

TEST_F(MonkeyTest, ItMixesClicksDragsKeysFocusAndPauseAndLetsGoOfEverything) {
  // The long trace, over five minutes at 60 frames a second, gives the rarer events room to reach
  // the minimum counts at the end.
  const std::vector<MonkeyTestFrame> trace = MonkeyTestRecord(3, 20000);
  int clicks = 0;
  int drags = 0;
  int scrolls = 0;
  std::vector<int> keyPresses(MonkeyTestWatchedKeys().size(), 0);
  int focusAway = -1;  // frame the focus went, -1 while it is here
  int pauseAway = -1;
  int focusLosses = 0;
  int pauses = 0;
  // Length in frames of the press in progress, 0 while the button is up.
  int held = 0;
  for (size_t i = 0; i < trace.size(); ++i) {
    const MonkeyTestFrame& f = trace[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    if (f.held) {
      ++held;
      ASSERT_LE(held, 46) << "a press or drag ended long ago";
    } else if (held > 0) {
      // The press is sorted on the frame after its release: one held frame is a click, two or more
      // are a drag. A press still held when the trace ends counts as neither.
      held == 1 ? ++clicks : ++drags;
      held = 0;
    }
    if (!f.keys.empty()) {
      // The previous frame must have been free of keys, so every frame with a key is a new press
      // and the loop below can count frames as presses.
      ASSERT_TRUE(f.keys.size() == 1 && (i == 0 || trace[i - 1].keys.empty()))
          << "a key press lasts one frame";
    }
    for (size_t k = 0; k < MonkeyTestWatchedKeys().size(); ++k) {
      for (engine::KeyCode key : f.keys) {
        keyPresses[k] += key == MonkeyTestWatchedKeys()[k] ? 1 : 0;
      }
    }
    scrolls += f.scroll != 0.0f ? 1 : 0;
    // Going away (focus lost, paused) and coming back pair up, within 2 seconds.
    const int focusAwayEvent = f.focus == -1 ? -1 : 1 - f.focus;
    // Both events go through the same checks, with 1 for leaving and 0 for coming back. Focus is
    // recorded the other way round, so it is flipped first: lost 0 becomes 1, gained 1 becomes 0,
    // and -1 stays. The pointers let the loop update the state and count of the event at hand.
    for (auto [event, away, count] : {std::tuple<int, int*, int*>{focusAwayEvent, &focusAway, &focusLosses},
                                      std::tuple<int, int*, int*>{f.paused, &pauseAway, &pauses}}) {
      if (event == 1) {
        ASSERT_EQ(*away, -1) << "went away twice without coming back";
        ASSERT_FALSE(f.held) << "nothing is held while the window goes away";
        *away = static_cast<int>(i);
        ++*count;
      } else if (event == 0) {
        ASSERT_NE(*away, -1) << "came back without having gone";
        // 120 frames are 2 seconds at 60 frames a second.
        ASSERT_LE(static_cast<int>(i) - *away, 120);
        *away = -1;
      }
    }
    // This runs after the events are applied, so the frame of leaving is covered and the frame of
    // return is not. Away at index 100 and back at 180 means that 100 to 179 must carry no input.
    if (focusAway != -1 || pauseAway != -1) {
      ASSERT_TRUE(f.keys.empty() && !f.held) << "no input while the window is away";
    }
  }
  EXPECT_GT(clicks, 100);
  EXPECT_GT(drags, 50);
  EXPECT_GT(scrolls, 5);
  EXPECT_GT(focusLosses, 5);
  EXPECT_GT(pauses, 5);
  for (size_t k = 0; k < keyPresses.size(); ++k) {
    EXPECT_GT(keyPresses[k], 0) << engine::KeyCodeName(MonkeyTestWatchedKeys()[k]);
  }
  EXPECT_GT(keyPresses[0], keyPresses[4]) << "space comes up more often than the keys the game ignores";
}

TEST_F(MonkeyTest, ItAimsAtTheButtonsAPlayerCouldPress) {
  engine::RectTransform* canvas = pftest::MakeUiCanvas();
  struct Made {
    const char* name;
    engine::Vector2 position;
    engine::Button* button = nullptr;
    int clicks = 0;
  };
  std::vector<Made> made = {{"Shown", {300, 200}},
                            {"Locked", {600, 200}},
                            {"Hidden", {900, 200}},
                            {"Offscreen", {1400, 200}},
                            {"Quit", {100, 400}}};  // the settings' Quit would end the run
  for (Made& m : made) {
    // Quit is large, so that random presses land on it too.
    const engine::Vector2 size =
        std::string(m.name) == "Quit" ? engine::Vector2(1000, 280) : engine::Vector2(40, 40);
    engine::RectTransform* rect = pftest::MakeUiRect(m.name, canvas, m.position, size);
    m.button = rect->GetGameObject().AddComponent<engine::Button>();
    // The callback keeps a reference to an element of the vector, so the vector must not grow or
    // be moved from here on.
    m.button->OnClick().Add(m.button, [&m] { ++m.clicks; });
  }
  // Each of the next buttons is ruled out in its own way: Locked cannot be pressed, Hidden is
  // inactive, and Offscreen lies at x 1400 on a screen 1280 wide.
  made[1].button->SetInteractable(false);
  made[2].button->GetGameObject().SetActive(false);
  // No frame has run yet, so the layout is brought up to date by hand before positions are read.
  canvas->GetComponent<engine::Canvas>()->UpdateLayout();

  const std::vector<engine::Vector2> centres = pratfall::Monkey::VisibleButtonCentres(1280, 720);
  ASSERT_EQ(centres.size(), 1u);
  // The rect starts at (300, 200) and is 40 by 40, so its centre is 20 further along both axes.
  EXPECT_EQ(centres[0], engine::Vector2(320, 220));
  EXPECT_TRUE(pratfall::Monkey::CharacterPoints(1280, 720).empty()) << "no level is loaded";

  GetEngine().SetInputBackend(std::make_unique<pratfall::Monkey>(11, 1280, 720));
  RunFrames(1200);
  // About a third of some 60 actions aim at the one button; a random click rarely finds 40x40.
  EXPECT_GT(made[0].clicks, 5);
  EXPECT_EQ(made[1].clicks + made[2].clicks + made[3].clicks, 0);
  // Quit covers 1000 by 280 pixels, so zero clicks in 1200 frames shows that presses on it are
  // held back, not that they happened to miss.
  EXPECT_EQ(made[4].clicks, 0);
  // The centre of Quit: 100 + 500 and 400 + 140.
  EXPECT_TRUE(pratfall::Monkey::IsOverRunEndingButton(engine::Vector2(600, 540)));
}

// Errors the game writes on purpose during a run. Empty: a monkey run on the shipped content has
// no expected error.
const std::vector<std::string>& MonkeySoakAllowedErrors() {
  static const std::vector<std::string> allowed = {};
  return allowed;
}

// Frames and seeds come from the environment so the long soak runs the same test; the normal
// suite runs a short one.
std::string MonkeySoakSetting(const char* name, const char* fallback) {
  // A variable that is set but empty counts as unset.
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

TEST(MonkeySoakTest, MonkeyRunsEndCleanlyAndLeaveASaveThatLoads) {
  const std::string frames = MonkeySoakSetting("PF_MONKEY_FRAMES", "5000");
  std::stringstream seeds(MonkeySoakSetting("PF_MONKEY_SEEDS", "1,2"));
  const std::string content = std::string(PF_SOURCE_DIR) + "/content";
  // One run per comma-separated seed, so "1,2" gives two, each with a data folder of its own so
  // that no save carries over.
  for (std::string seed; std::getline(seeds, seed, ',');) {
    SCOPED_TRACE("seed " + seed + ", " + frames + " frames");
    pftest::TempDir data;
    std::vector<std::string> unexpected;
    int code = 0;
    size_t errors = 0;
    {
      engine::LogCapture log;
      // Errors counted earlier in this process must not affect the run's exit code.
      engine::Log::ResetCounters();
      code = pftest::RunPratfallVisible({"--headless", "--monkey", "--seed", seed, "--frames", frames,
                                         "--data-dir", data.Path(), "--content-dir", content});
      EXPECT_TRUE(log.Has(engine::LogLevel::Info, "monkey input, seed " + seed));
      for (const engine::Log::Line& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) {
          ++errors;
          bool allowed = false;
          for (const std::string& prefix : MonkeySoakAllowedErrors()) {
            // True only when the line starts with the prefix, as the search is limited to position
            // 0.
            allowed = allowed || line.text.rfind(prefix, 0) == 0;
          }
          if (!allowed) {
            unexpected.push_back(line.text);
          }
        }
      }
      // The exit code reflects every logged error, including allowed ones; the allowed list only
      // decides what is reported as unexpected.
      EXPECT_EQ(code, errors == 0 ? 0 : 1) << "a run that logged no error ends with 0";
    }
    EXPECT_TRUE(unexpected.empty()) << pftest::JoinLines(unexpected);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(pratfall::SaveTools::Check(data.Path() + "/savedata.dat", content, 16, false, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("loads"), std::string::npos) << out.str();
  }
}

}  // namespace
