/*
 * Checks input played from a text script. Parse turns lines of time, command and arguments into
 * events and collects an error for each bad line; the resulting ScriptedInput becomes the engine's
 * input backend, and Input then reports its state frame by frame. Frames count from 1, so after
 * RunFrames(n) in a new test the state is that of frame n. Load adds the checks on the file itself
 * before its text is used.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"

namespace {

class ScriptedInputTest : public pftest::EngineTest {
 protected:
  // Replaces the engine's input backend with the parsed script, so it has to be called before the
  // first frame for the frame numbers to match.
  void Play(const std::string& script) {
    std::vector<std::string> errors;
    auto input =
        std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Parse(script, "test", errors));
    // errors.front() is evaluated only when the assertion fails, that is when the list has an
    // entry.
    ASSERT_TRUE(errors.empty()) << errors.front();
    GetEngine().SetInputBackend(std::move(input));
  }
};

// A click on frame 2 is followed through four frames: nothing on 1, pressed on 2, released on 3,
// gone on 4. The touch lives one frame longer than the held button, because its Ended phase is
// still reported on frame 3.
TEST_F(ScriptedInputTest, ClickIsDownForOneFrameAndActsAsTheFirstTouch) {
  Play("f2 click 100 200\n");
  RunFrames(1);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  RunFrames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(100, 200, 0));
  ASSERT_EQ(engine::Input::TouchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  RunFrames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  RunFrames(1);
  EXPECT_EQ(engine::Input::TouchCount(), 0);
}

// The last argument is a duration, not an end frame: a drag from frame 1 lasting 4 frames ends on
// frame 5. On frame 3 it is 2/4 of the way, at (50, 25), and the release comes on the frame that
// reaches the end point.
TEST_F(ScriptedInputTest, DragMovesInAStraightLineAndReleasesAtTheEnd) {
  Play("f1 drag 0 0 100 50 f4\n");
  RunFrames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(0, 0, 0));
  RunFrames(2);
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(50, 25, 0));
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  RunFrames(2);
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vector3(100, 50, 0));
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(ScriptedInputTest, TimesInSecondsKeysFocusAndQuit) {
  // At 60 frames a second 0.05 s is frame 3 and 0.1 s is frame 6, so the four events fall on
  // frames 3, 4, 5 and 6. Press holds the key for one frame, which puts its release on frame 4
  // together with the loss of focus.
  Play("0.05s key space press\nf4 focus lost\nf5 focus gained\n0.1s quit\n");
  RunFrames(2);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Space));
  RunFrames(1);  // frame 3 is at 0.05 s
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Space));
  RunFrames(1);
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Space));
  EXPECT_FALSE(GetEngine().IsFocused());
  RunFrames(1);
  EXPECT_TRUE(GetEngine().IsFocused());
  EXPECT_FALSE(GetEngine().QuitRequested());
  RunFrames(1);
  EXPECT_TRUE(GetEngine().QuitRequested());
  EXPECT_TRUE(GetEngine().GetInputBackend()->Finished());
}

TEST(ScriptedInputParse, BadLinesAreReportedWithTheirLineNumber) {
  std::vector<std::string> errors;
  auto script = engine::ScriptedInput::Parse(
      "# comment\n\nf1 move 1 2\nsoon click 1 2\nf2 key hyperspace down\nf3 drag 1 2 3\nf4 wiggle\nf5 up\n",
      "s.txt", errors);
  EXPECT_EQ(script.EventCount(), 2u);
  EXPECT_EQ(errors, (std::vector<std::string>{"s.txt:4: bad time \"soon\" (use f<frame> or <seconds>s)",
                                              "s.txt:5: unknown key \"hyperspace\"",
                                              "s.txt:6: drag takes X1 Y1 X2 Y2 DURATION",
                                              "s.txt:7: unknown command \"wiggle\""}));
}

// Only a regular file of bounded length is read: a device or a pipe would be read forever.
TEST(ScriptedInputParse, OnlyABoundedRegularFileIsLoaded) {
  pftest::TempDir dir;
  const std::string fine = dir.Write("fine.txt", "f1 move 1 2\n");
  const std::string pipe = dir.Path() + "/pipe";
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // One byte over the limit, the smallest size that must be refused.
  const std::string huge =
      dir.Write("huge.txt", std::string(engine::ScriptedInput::kMaxScriptBytes + 1, '#'));
  struct LoadCase {
    std::string path;
    std::string error;  // "" when it loads
  };
  const LoadCase cases[] = {
      {fine, ""},
      {"/dev/zero", "/dev/zero: cannot read the input script: not a regular file"},
      {pipe, pipe + ": cannot read the input script: not a regular file"},
      {dir.Path(), dir.Path() + ": cannot read the input script: cannot read: Is a directory"},
      {huge,
       huge + ": cannot read the input script: the file has 16777217 bytes, more than the limit of 16777216"},
      {dir.Path() + "/none.txt",
       dir.Path() + "/none.txt: cannot read the input script: cannot open: No such file or directory"},
  };
  for (const LoadCase& c : cases) {
    std::vector<std::string> errors;
    const engine::ScriptedInput script = engine::ScriptedInput::Load(c.path, errors);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.path;
      EXPECT_EQ(script.EventCount(), 1u);
    } else {
      // A refused file gives exactly one error and a script without events.
      EXPECT_EQ(errors, std::vector<std::string>{c.error});
      EXPECT_EQ(script.EventCount(), 0u) << c.path;
    }
  }
}

}  // namespace
