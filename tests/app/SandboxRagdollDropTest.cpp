/*
 * Tests the ragdoll drop sandbox through both of its entrances: Run, which writes text or JSON to
 * two streams and returns an exit code, and Simulate, which fills a Report and a list of errors.
 * The tests start from Short(), 4 simulated seconds over the source tree's content, and change
 * what they need. Those that check printed output go through the fixture's own Run, which bundles
 * the exit code with the text of both streams; the physical limits are read from the Report. The
 * ragdoll's rest threshold and the current project settings are static state shared by the tests,
 * so TearDown clears both.
 */
#include "app/SandboxRagdollDrop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/content/JsonParser.h"
#include "engine/content/JsonValue.h"
#include "engine/content/ProjectSettings.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "tests/support/EngineTest.h"

namespace {

using pratfall::SandboxRagdollDrop;

// The path comes from the PF_SOURCE_DIR macro and not from the working directory, so the macro has
// to be defined when this test is compiled.
std::string SandboxContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

class SandboxRagdollDropTest : public ::testing::Test {
 protected:
  // Both setters are static, so what they hold outlives the fixture. Clearing them here, which
  // also happens after an ASSERT has ended a test early, keeps one test's threshold or settings
  // from reaching the next.
  void TearDown() override {
    game::Player::SetRagdollIsMovingEpsilon(std::nullopt);
    engine::ProjectSettings::SetCurrent(nullptr);
  }
  // Four seconds leave room for a 2 m fall and for coming to rest. The JSON test relies on this
  // length: 4.0 s at 0.02 s a step gives the 200 steps it expects, so change the two together.
  static SandboxRagdollDrop::Options Short() {
    SandboxRagdollDrop::Options options;
    options.contentDir = SandboxContent();
    options.seconds = 4.0f;
    return options;
  }
  struct Output {
    int code;
    std::string out;
    std::string err;
  };
  // The streams are read after the sandbox has returned, so they hold everything it wrote. The
  // braces fill Output by position, so the order code, out, err must match the struct.
  static Output Run(const SandboxRagdollDrop::Options& options, bool json) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = SandboxRagdollDrop::Run(options, json, out, err);
    return {code, out.str(), err.str()};
  }
  // A missing key records a failure and gives -1.0, so the test goes on to its other checks
  // without following a null pointer. That -1.0 would meet an upper bound such as 0.06; it is the
  // recorded failure that fails the test.
  static double Number(const engine::JsonValue& line, const char* key) {
    const engine::JsonValue* value = line.Find(key);
    EXPECT_NE(value, nullptr) << key;
    return value != nullptr ? value->AsNumber() : -1.0;
  }
  // A missing key reads as false after recording a failure, so a check like EXPECT_FALSE on "nan"
  // cannot make an absent field look like a good result.
  static bool Flag(const engine::JsonValue& line, const char* key) {
    const engine::JsonValue* value = line.Find(key);
    EXPECT_NE(value, nullptr) << key;
    return value != nullptr && value->AsBool();
  }
};

TEST_F(SandboxRagdollDropTest, BadOptionsAreEachReportedAndExitWithTwo) {
  struct Case {
    const char* name;
    float height;
    int count;
    float seconds;
    // The expected error lines in order, without their line ends; the loop below adds one to each.
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"height below 0", -0.5f, 1, 1.0f, {"pratfall: --height takes metres from 0 to 100"}},
      {"height above 100", 101.0f, 1, 1.0f, {"pratfall: --height takes metres from 0 to 100"}},
      {"no characters", 2.0f, 0, 1.0f, {"pratfall: --count takes a number of characters from 1 to 1000"}},
      {"too many", 2.0f, 1001, 1.0f, {"pratfall: --count takes a number of characters from 1 to 1000"}},
      {"everything at once",
       -1.0f,
       -1,
       601.0f,
       {"pratfall: --height takes metres from 0 to 100",
        "pratfall: --count takes a number of characters from 1 to 1000",
        "pratfall: --seconds takes simulated seconds from 0 to 600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SandboxRagdollDrop::Options options = Short();
    options.height = c.height;
    options.count = c.count;
    options.seconds = c.seconds;
    // JSON is asked for on purpose: errors must still go to the error stream as plain lines and
    // leave the output empty, so a reader of the JSON never meets half a report.
    const Output result = Run(options, true);
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.out.empty());
    // The whole error text is compared, so a surplus line fails as surely as a missing one. The
    // last case has three bad values and must give three lines, which shows that checking does not
    // stop at the first.
    std::string expected;
    for (const std::string& line : c.lines) {
      expected += line + "\n";
    }
    EXPECT_EQ(result.err, expected);
  }
  SandboxRagdollDrop::Options missing = Short();
  missing.contentDir = SandboxContent() + "/no-such-folder";
  const Output result = Run(missing, false);
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("pratfall: "), std::string::npos);
}

TEST_F(SandboxRagdollDropTest, JsonIsOneLineDescribingTheDropOfTheShippedDummy) {
  const Output result = Run(Short(), true);
  ASSERT_EQ(result.code, 0) << result.err;
  ASSERT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line";
  std::optional<engine::JsonValue> line = engine::ParseJson(result.out);
  ASSERT_TRUE(line && line->IsObject()) << result.out;
  EXPECT_EQ(Number(*line, "characters"), 1);
  EXPECT_EQ(Number(*line, "bodies_per_character"), 16);
  EXPECT_EQ(Number(*line, "joints_per_character"), 15);
  EXPECT_EQ(Number(*line, "height"), 2);
  // 4 seconds divided by steps of 0.02 s.
  EXPECT_EQ(Number(*line, "steps"), 200);
  // 0.02 has no exact binary form, and a float widened to double differs from the double literal,
  // hence the tolerance. The whole numbers above are exact and can be compared directly.
  EXPECT_NEAR(Number(*line, "step_seconds"), 0.02, 1e-6);
  EXPECT_NEAR(Number(*line, "rest_epsilon"), 0.5, 1e-6) << "the shipped tuning record's";
  EXPECT_TRUE(Flag(*line, "rested"));
  const double rest = Number(*line, "rest_seconds");
  EXPECT_GT(rest, 0.3) << "a 2 m fall takes time";
  // The bound lies inside the 4 simulated seconds, so the dummy has to come to rest before the run
  // ends.
  EXPECT_LT(rest, 3.5);
  EXPECT_LT(Number(*line, "max_joint_separation"), 0.06);
  EXPECT_GT(Number(*line, "max_penetration"), 0.0) << "the dummy lands: something touched the floor";
  EXPECT_FALSE(Flag(*line, "nan"));
  EXPECT_GT(Number(*line, "us_per_step"), 0.0);
  EXPECT_GT(Number(*line, "us_per_step_awake"), 0.0);
  // Looked up without Number because null is a legal value here, and Number would ask it for a
  // number. The ASSERT guards the dereference in the next check.
  const engine::JsonValue* resting = line->Find("us_per_step_resting");
  ASSERT_NE(resting, nullptr);
  EXPECT_TRUE(resting->IsNull() || resting->AsNumber() > 0.0) << "a cost, or null when nothing slept";
  // The record's rest rule held for that run only.
  EXPECT_EQ(game::Player::RagdollIsMovingEpsilon(), game::GameManagerData().m_ragdollIsMovingEpsilon);
}

TEST_F(SandboxRagdollDropTest, PlainTextSaysLimpOrStandingAndLivingOnesStandOnTheFloor) {
  SandboxRagdollDrop::Options limp = Short();
  const Output fallen = Run(limp, false);
  ASSERT_EQ(fallen.code, 0) << fallen.err;
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test. The expected text stops after "from " because a measured time follows.
  EXPECT_EQ(
      fallen.out.rfind("ragdoll-drop: 1 character(s) of 16 bodies and 15 joints, limp, feet 2.00 m above "
                       "the floor\nat rest (average body speed below 0.50 m/s) from ",
                       0),
      0u)
      << fallen.out;
  EXPECT_NE(fallen.out.find("NaN: none\n"), std::string::npos);
  EXPECT_NE(fallen.out.find("\nlargest penetration into the floor or a ramp: "), std::string::npos);
  EXPECT_NE(fallen.out.find("\ncost awake: "), std::string::npos);

  // Height is left unset here, which makes a living character stand on the floor; the limp one
  // above, also without a height, starts 2.00 m up. Simulate is called directly because the final
  // positions are read from the Report.
  SandboxRagdollDrop::Options alive = Short();
  alive.alive = true;
  SandboxRagdollDrop::Report report;
  std::vector<std::string> errors;
  ASSERT_EQ(SandboxRagdollDrop::Simulate(alive, report, errors), 0);
  ASSERT_EQ(report.finalPositions.size(), 16u);
  // Starts above the limit checked below, so it passes only if some body really lowers it.
  float lowest = 10.0f;
  for (const engine::Vector3& p : report.finalPositions) {
    lowest = std::min(lowest, p.y);
  }
  EXPECT_GT(lowest, 0.0f);
  EXPECT_LT(lowest, 0.15f) << "the feet stand on the floor, not in the air";
  // Relies on the pelvis being the first body in the list.
  EXPECT_GT(report.finalPositions.front().y, 0.8f) << "the pelvis stays up: it stands";
  EXPECT_NE(Run(alive, false).out.find("15 joints, standing on the floor\n"), std::string::npos);
}

TEST_F(SandboxRagdollDropTest, ALivingCharacterPutHigherFallsToTheFloorInsteadOfHovering) {
  SandboxRagdollDrop::Options alive = Short();
  alive.alive = true;
  alive.height = 1.5f;
  SandboxRagdollDrop::Report report;
  std::vector<std::string> errors;
  ASSERT_EQ(SandboxRagdollDrop::Simulate(alive, report, errors), 0);
  ASSERT_FALSE(report.finalPositions.empty());
  float lowest = 10.0f;
  for (const engine::Vector3& p : report.finalPositions) {
    lowest = std::min(lowest, p.y);
  }
  // A hovering character would keep its lowest body near 1.5 m, far above this bound.
  EXPECT_LT(lowest, 0.3f) << "it came down from 1.5 m";
  const Output text = Run(alive, false);
  EXPECT_NE(text.out.find("15 joints, alive, feet 1.50 m above the floor\n"), std::string::npos) << text.out;
  std::optional<engine::JsonValue> line = engine::ParseJson(Run(alive, true).out);
  ASSERT_TRUE(line && line->IsObject());
  // 1.5 is exact in both float and double, so no tolerance is needed.
  EXPECT_EQ(Number(*line, "height"), 1.5);
}

// Dropped limp from 5 and 10 m the dummy lands without coming apart at its joints or sinking
// into the floor or the ramp: at most 3 cm of either, at any step of the landing. Once it
// rests, every one of its bodies falls asleep.
TEST_F(SandboxRagdollDropTest, TheDummyLandsCleanlyFromFiveAndTenMetres) {
  struct Case {
    const char* name;
    float height;
  };
  for (const Case& c : {Case{"5 m", 5.0f}, Case{"10 m", 10.0f}}) {
    SCOPED_TRACE(c.name);
    SandboxRagdollDrop::Options options = Short();
    options.height = c.height;
    options.seconds = 8.0f;  // lands, comes to rest, and two seconds later sleeps
    SandboxRagdollDrop::Report report;
    std::vector<std::string> errors;
    ASSERT_EQ(SandboxRagdollDrop::Simulate(options, report, errors), 0) << pftest::JoinLines(errors);
    // A value above zero shows that separation was really measured; an untouched zero would also
    // meet the upper limit below.
    EXPECT_GT(report.maxJointSeparation, 0.0f);
    EXPECT_LE(report.maxJointSeparation, 0.03f);
    EXPECT_GT(report.maxPenetration, 0.0f) << "it touched down";
    EXPECT_LE(report.maxPenetration, 0.03f);
    EXPECT_FALSE(report.anyNaN);
    EXPECT_TRUE(report.rested);
    EXPECT_GT(report.restingSteps, 0) << "every body asleep by the end";
  }
}

TEST_F(SandboxRagdollDropTest, TheSameOptionsGiveTheSamePosesRunAfterRun) {
  SandboxRagdollDrop::Options options = Short();
  options.count = 3;
  SandboxRagdollDrop::Report first;
  SandboxRagdollDrop::Report second;
  std::vector<std::string> errors;
  ASSERT_EQ(SandboxRagdollDrop::Simulate(options, first, errors), 0);
  // The second run follows in the same process, so any state the first one left behind would show
  // up as a different pose.
  ASSERT_EQ(SandboxRagdollDrop::Simulate(options, second, errors), 0);
  // Three characters of 16 bodies each.
  ASSERT_EQ(first.finalPositions.size(), 48u);
  for (size_t i = 0; i < first.finalPositions.size(); ++i) {
    EXPECT_EQ(first.finalPositions[i], second.finalPositions[i]) << i;
    const engine::Quaternion& a = first.finalRotations[i];
    const engine::Quaternion& b = second.finalRotations[i];
    // The four components are compared exactly. A NaN would fail too, since it never equals
    // itself.
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i << " bit for bit";
  }
}

// The drop sandbox takes any character template: a skin drops like the ragdoll, and a path that
// is no character is bad content.
TEST_F(SandboxRagdollDropTest, DropsTheNamedCharacterAndRefusesOneThatIsNone) {
  engine::LogCapture quiet;
  SandboxRagdollDrop::Options options = Short();
  // One second is enough, as this test asks for the body count and finite numbers and not for
  // rest.
  options.seconds = 1.0f;
  options.character = "characters/skin_chunky";
  SandboxRagdollDrop::Report report;
  std::vector<std::string> errors;
  ASSERT_EQ(SandboxRagdollDrop::Simulate(options, report, errors), 0) << pftest::JoinLines(errors);
  EXPECT_EQ(report.bodiesPerCharacter, 16);
  EXPECT_FALSE(report.anyNaN);

  for (const char* bad : {"characters/no_such_character", "materials/floor"}) {
    SCOPED_TRACE(bad);
    options.character = bad;
    // Without this, a message left from the previous path could satisfy the check that errors were
    // given.
    errors.clear();
    EXPECT_EQ(SandboxRagdollDrop::Simulate(options, report, errors), 2);
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
