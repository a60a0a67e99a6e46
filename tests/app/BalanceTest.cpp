/*
 * Checks how a level's balance is measured and judged: a grid of attempts is played through a
 * runner, the reports are gathered per level, and rules over them yield lines of broken rules.
 * Judging is tested on hand-built reports and measuring on a fake runner, so both need no
 * simulation. Later tests read the shipped level list, play real attempts in a child process and
 * in this one, and go through the command with its exit codes. The helpers build a push level that
 * breaks no rule, so a case spoils one aspect and expects just the lines which follow from it.
 */
#include "app/Balance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/JsonParser.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

namespace {

using pratfall::Balance;
using GridKind = pratfall::Balance::GridKind;

std::string BalanceTestContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

// The report counts as pushed, so the rule about attempts that never started stays quiet unless a
// case clears the flag itself. Stars are stored even for a loss, which lets the tests show that a
// loss earns none whatever its report says.
pratfall::Sim::Report BalanceTestReport(const std::string& result, int score, int stars) {
  pratfall::Sim::Report report;
  report.result = result;
  report.score = score;
  report.stars = stars;
  report.pushed = true;
  report.scoreDecides = result == "won";
  return report;
}

/// A push level that holds every rule: at every aim the weakest push loses and each stronger
/// one scores more, from one star up to three.
Balance::LevelResult BalanceTestPushLevel() {
  Balance::LevelResult level;
  level.level = {0, "Level_01", game::LevelInputType::Default};
  level.kind = GridKind::Power;
  level.measured = true;
  for (const Balance::GridPoint& point : Balance::Grid(GridKind::Power)) {
    // Adding a half before the cast rounds to the nearest whole number; plain truncation could
    // turn a float just under 7 into 6 and shift both score and stars.
    const int step = static_cast<int>(point.value * 10.0f + 0.5f);  // 1, 3, 5, 7, 9
    const int score = step * 10000;
    // Integer division gives the stars: step 3 gives 1, step 5 gives 2, step 7 gives 3, and step 9
    // gives 4, which is capped at 3. Step 1 is the loss, so three of the fifteen attempts lose,
    // one at each aim.
    level.attempts.push_back({point, step == 1 ? BalanceTestReport("lost", score, 1)
                                               : BalanceTestReport("won", score, std::min(3, step / 2))});
  }
  return level;
}

/// The attempt at `aim` and `power` of a push level.
pratfall::Sim::Report& BalanceTestAt(Balance::LevelResult& level, const std::string& aim, float power) {
  for (Balance::Attempt& a : level.attempts) {
    // Powers are compared exactly, so callers must pass the same float literal as the grid, such
    // as 0.1f; a double or a computed value may find no match.
    if (a.point.aim == aim && a.point.value == power) {
      return a.report;
    }
  }
  // This failure doesn't end the test, and a reference must still be returned, so the first
  // attempt stands in. The level therefore needs at least one attempt.
  ADD_FAILURE() << "no attempt " << aim << " " << power;
  return level.attempts.front().report;
}

TEST(BalanceTest, EachInputTypeHasItsGridAndSimArguments) {
  struct Case {
    game::LevelInputType input;
    GridKind kind;
    size_t size;
    std::vector<std::string> firstArguments;
    std::vector<std::string> lastArguments;
  };
  const std::vector<Case> cases = {
      {game::LevelInputType::Default,
       GridKind::Power,
       15,
       {"--aim", "torso", "--power", "0.1"},
       {"--aim", "pelvis", "--power", "0.9"}},
      {game::LevelInputType::DriveVehicle, GridKind::Steer, 5, {"--steer", "-8"}, {"--steer", "8"}},
      {game::LevelInputType::ClickToEject,
       GridKind::ReleaseAt,
       5,
       {"--release-at", "0.5"},
       {"--release-at", "2.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.input));
    ASSERT_EQ(Balance::KindOf(c.input), c.kind);
    const std::vector<Balance::GridPoint> grid = Balance::Grid(c.kind);
    // Fatal on purpose: front() and back() below are undefined on an empty grid.
    ASSERT_EQ(grid.size(), c.size);
    // The arguments are compared as text, so number formatting counts too: a power reads 0.1
    // rather than the longer digits of its float, and a steer of -8 has no decimals.
    EXPECT_EQ(Balance::SimArguments(c.kind, grid.front()), c.firstArguments);
    EXPECT_EQ(Balance::SimArguments(c.kind, grid.back()), c.lastArguments);
  }
  // The push grid goes aim by aim, each from the weakest power up.
  const std::vector<Balance::GridPoint> push = Balance::Grid(GridKind::Power);
  // With five powers to an aim, index 4 is the last torso push and index 5 the first head push.
  // Tests below rely on this order when they pick attempts by index.
  EXPECT_EQ(push[4].aim, "torso");
  EXPECT_FLOAT_EQ(push[4].value, 0.9f);
  EXPECT_EQ(push[5].aim, "head");
  EXPECT_FLOAT_EQ(push[5].value, 0.1f);
}

TEST(BalanceTest, APushLevelBreaksExactlyTheRulesItsGridBreaks) {
  struct Case {
    const char* name;
    std::function<void(Balance::LevelResult&)> change;
    std::vector<std::string> broken;  // the start of each broken line, in order
  };
  const std::vector<Case> cases = {
      {"every rule holds", [](Balance::LevelResult&) {}, {}},
      {"no three stars",
       [](Balance::LevelResult& l) {
         for (auto& a : l.attempts) {
           a.report.stars = std::min(a.report.stars, 2);
         }
       },
       {"no push earns three stars"}},
      {"a loss reported with three stars earns none",
       [](Balance::LevelResult& l) {
         for (auto& a : l.attempts) {
           a.report.stars = std::min(a.report.stars, 2);
         }
         // The other attempts are capped at two stars, so the only three-star report left is this
         // loss. If losses could earn stars, the rule would hold and the expected line would be
         // missing.
         BalanceTestAt(l, "head", 0.9f) = BalanceTestReport("lost", 90000, 3);
       },
       {"no push earns three stars"}},
      {"every push wins",
       [](Balance::LevelResult& l) {
         // The weakest push at the three aims is the only loss in the base level, so turning these
         // three into wins makes it fifteen of fifteen.
         for (const char* aim : {"torso", "head", "pelvis"}) {
           BalanceTestAt(l, aim, 0.1f) = BalanceTestReport("won", 10000, 1);
         }
       },
       {"every push wins"}},
      {"an undecided attempt loses",
       [](Balance::LevelResult& l) {
         for (const char* aim : {"head", "pelvis"}) {
           BalanceTestAt(l, aim, 0.1f) = BalanceTestReport("won", 10000, 1);
         }
         // Fourteen attempts win and this one is undecided. No line is expected, so an undecided
         // attempt counts as not won and is enough to keep the rule against winning every time.
         BalanceTestAt(l, "torso", 0.1f) = BalanceTestReport("undecided", 10000, 1);
       },
       {}},
      {"the weakest push earns three stars",
       [](Balance::LevelResult& l) { BalanceTestAt(l, "pelvis", 0.1f) = BalanceTestReport("won", 10000, 3); },
       {"a push at power 0.1 earns three stars"}},
      {"the torso gives one outcome",
       [](Balance::LevelResult& l) {
         for (float power : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
           // Scores still climb from 10000 to 90000 here, so an outcome means the result with its
           // stars and leaves the score out. Head and pelvis keep their losses and three-star
           // wins, which keeps the other rules quiet.
           BalanceTestAt(l, "torso", power) = BalanceTestReport("won", static_cast<int>(power * 100000), 2);
         }
       },
       {"the torso push gives one outcome at every power (won, 2 stars)"}},
      {"the torso's scores differ but not its outcome",
       [](Balance::LevelResult& l) {
         for (float power : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
           // The reports carry one star, yet the expected line says 0 stars: the stars of a loss
           // are dropped before outcomes are compared.
           BalanceTestAt(l, "torso", power) = BalanceTestReport("lost", static_cast<int>(power * 100000), 1);
         }
       },
       {"the torso push gives one outcome at every power (lost, 0 stars)"}},
      {"strong pushes score no more than weak ones",
       [](Balance::LevelResult& l) {
         for (auto& a : l.attempts) {
           // Only 0.7 and 0.9 are changed. The weak side averages 10000 and 30000 at each aim,
           // giving 20000 with the lost pushes included, and 0.5 belongs to neither side. Stars
           // stay as they were, so the three-star rule still holds.
           if (a.point.value >= 0.7f) {
             a.report.score = 15000;
           }
         }
       },
       {"the strong pushes (0.7 and up) score 15000 on average, no more than the weak ones (0.3 and down) "
        "with "
        "20000"}},
      {"an attempt that never pushed",
       [](Balance::LevelResult& l) { BalanceTestAt(l, "head", 0.5f).pushed = false; },
       {"the attempt head 0.5 never started"}},
      {"not measured",
       [](Balance::LevelResult& l) {
         l.measured = false;
         l.error = "torso 0.1: sim: exited with code 1";
         // With no attempts left, rules such as the one about three stars could fail as well; the
         // single expected line shows that an unmeasured level is reported for that reason alone.
         l.attempts.clear();
       },
       {"not measurable: torso 0.1: sim: exited with code 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Balance::LevelResult level = BalanceTestPushLevel();
    c.change(level);
    Balance::Judge(level);
    // The loop below indexes both lists, so their sizes must agree first. The check for empty
    // guards front() when a line was expected but none came.
    ASSERT_EQ(level.broken.size(), c.broken.size()) << (level.broken.empty() ? "" : level.broken.front());
    for (size_t i = 0; i < c.broken.size(); ++i) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // the line may go on with details which the table leaves out.
      EXPECT_EQ(level.broken[i].rfind(c.broken[i], 0), 0u) << level.broken[i];
    }
  }
}

// Released and driven levels: the same rules over their five attempts, where driving straight on
// takes the place of the weakest push and a release has no weakest moment.
TEST(BalanceTest, AReleasedOrDrivenLevelBreaksExactlyTheRulesItsGridBreaks) {
  struct Case {
    const char* name;
    GridKind kind;
    std::vector<pratfall::Sim::Report> reports;  // in grid order
    std::vector<std::string> broken;
  };
  const pratfall::Sim::Report lost = BalanceTestReport("lost", 1000, 1);
  const pratfall::Sim::Report one = BalanceTestReport("won", 30000, 1);
  const pratfall::Sim::Report three = BalanceTestReport("won", 90000, 3);
  const std::vector<Case> cases = {
      {"steering decides", GridKind::Steer, {lost, one, one, three, lost}, {}},
      {"straight on earns three stars",
       GridKind::Steer,
       {lost, one, three, one, lost},
       {"driving straight on (steer 0) earns three stars"}},
      {"every drive lost",
       GridKind::Steer,
       {lost, lost, lost, lost, lost},
       {"no attempt earns three stars", "every attempt gives one outcome (lost, 0 stars)"}},
      {"every drive wins three stars",
       GridKind::Steer,
       {three, three, one, three, three},
       {"every attempt wins"}},
      {"timing decides", GridKind::ReleaseAt, {lost, three, one, one, lost}, {}},
      {"any release time may earn three stars", GridKind::ReleaseAt, {lost, lost, three, one, one}, {}},
      {"every release the same",
       GridKind::ReleaseAt,
       {one, one, one, one, one},
       {"no attempt earns three stars", "every attempt wins",
        "every attempt gives one outcome (won, 1 stars)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Balance::LevelResult level;
    // The input type stays the same even for the steering cases, which still expect the line about
    // driving straight on: judging follows the kind of grid, not the level's input type.
    level.level = {5, "Level_06", game::LevelInputType::ClickToEject};
    level.kind = c.kind;
    level.measured = true;
    const std::vector<Balance::GridPoint> grid = Balance::Grid(c.kind);
    ASSERT_EQ(grid.size(), c.reports.size());
    for (size_t i = 0; i < grid.size(); ++i) {
      level.attempts.push_back({grid[i], c.reports[i]});
    }
    Balance::Judge(level);
    // Whole lines are compared here, unlike the prefixes of the push test, and their order
    // matters: three stars first, then winning every time, then the single outcome.
    EXPECT_EQ(level.broken, c.broken);
  }
}

/// A fake sim: push levels win from power 0.3 up; driven levels are refused as a sim without
/// --steer refuses them; released levels win (with three stars) only when let go at 1.5 s.
Balance::Runner BalanceTestFakeRunner(std::atomic<int>& calls) {
  return [&calls](const Balance::Level&, GridKind kind, const Balance::GridPoint& point,
                  pratfall::Sim::Report& report, std::string& error) {
    ++calls;
    switch (kind) {
      case GridKind::Power: {
        const int step = static_cast<int>(point.value * 10.0f + 0.5f);
        report = step == 1 ? BalanceTestReport("lost", 10000, 1)
                           : BalanceTestReport("won", step * 10000, std::min(3, step / 2));
        return true;
      }
      case GridKind::Steer:
        error = "sim: The following arguments were not expected: -8 --steer";
        return false;
      case GridKind::ReleaseAt:
        // Comparing with == is exact here since 1.5 has an exact float form. The losing releases
        // report two stars, which again must not count.
        report =
            point.value == 1.5f ? BalanceTestReport("won", 20000, 3) : BalanceTestReport("lost", 20000, 2);
        return true;
    }
    return false;
  };
}

// One level for each input type, so a full measurement takes 15 + 5 + 5 = 25 attempts.
const std::vector<Balance::Level> kBalanceTestLevels = {{0, "Level_01", game::LevelInputType::Default},
                                                        {1, "Level_02", game::LevelInputType::DriveVehicle},
                                                        {2, "Level_03", game::LevelInputType::ClickToEject}};

TEST(BalanceTest, MeasureRunsEveryGridAndReportsALevelTheSimCannotPlay) {
  std::atomic<int> calls{0};
  std::vector<std::pair<int, int>> progress;
  const Balance::Result result =
      Balance::Measure(kBalanceTestLevels, true, BalanceTestFakeRunner(calls), 1,
                       [&](int done, int total) { progress.emplace_back(done, total); });
  // A refusal doesn't cut a level short: the five steering attempts are still made and counted in
  // the progress, although the level keeps no attempts and only the error of its first grid point.
  EXPECT_EQ(calls.load(), 25);
  ASSERT_EQ(progress.size(), 25u);
  EXPECT_EQ(progress.front(), std::make_pair(1, 25));
  EXPECT_EQ(progress.back(), std::make_pair(25, 25));
  ASSERT_EQ(result.levels.size(), 3u);

  const Balance::LevelResult& push = result.levels[0];
  EXPECT_TRUE(push.measured);
  ASSERT_EQ(push.attempts.size(), 15u);
  EXPECT_EQ(push.attempts[0].report.result, "lost");
  EXPECT_EQ(push.attempts[14].report.score, 90000);
  EXPECT_TRUE(push.broken.empty());

  const Balance::LevelResult& driven = result.levels[1];
  EXPECT_FALSE(driven.measured);
  EXPECT_TRUE(driven.attempts.empty());
  EXPECT_EQ(driven.error, "steer -8: sim: The following arguments were not expected: -8 --steer");
  EXPECT_TRUE(result.levels[2].measured);
  EXPECT_TRUE(result.levels[2].broken.empty());

  // 3 of 15 pushes lose: below the wanted share, which is a rule when every push level ran.
  EXPECT_EQ(result.pushAttempts, 15);
  // Only push levels enter this count, so the four lost releases are left out: 3 of 15 is 20 %,
  // under the lower bound of 25 %.
  EXPECT_EQ(result.pushLosing, 3);
  EXPECT_TRUE(result.shareIsRule);
  const std::vector<std::string> broken = {
      "Level_02: not measurable: steer -8: sim: The following arguments were not expected: -8 --steer",
      "push levels: 20 % of the pushes lose, not 25-65 %"};
  EXPECT_EQ(result.broken, broken);

  // The second argument says whether the push levels are complete. With false, the same 20 % share
  // breaks nothing and only the refused level's line remains.
  const Balance::Result part = Balance::Measure(kBalanceTestLevels, false, BalanceTestFakeRunner(calls), 1);
  EXPECT_FALSE(part.shareIsRule);
  EXPECT_EQ(part.broken, std::vector<std::string>{broken.front()});
}

TEST(BalanceTest, ParallelJobsGiveTheSameRunAsOne) {
  std::atomic<int> calls{0};
  const std::string alone =
      Balance::ToJson(Balance::Measure(kBalanceTestLevels, true, BalanceTestFakeRunner(calls), 1));
  const std::string together =
      Balance::ToJson(Balance::Measure(kBalanceTestLevels, true, BalanceTestFakeRunner(calls), 6));
  EXPECT_EQ(calls.load(), 50);
  // Equal text means that attempts are stored in grid order rather than in the order in which
  // parallel jobs finish.
  EXPECT_EQ(alone, together);
}

TEST(BalanceTest, TheJsonLineAndTheTextTellTheSameRun) {
  std::atomic<int> calls{0};
  const Balance::Result result = Balance::Measure(kBalanceTestLevels, true, BalanceTestFakeRunner(calls), 2);
  const std::string line = Balance::ToJson(result);
  ASSERT_EQ(line.find('\n'), std::string::npos);
  const auto parsed = engine::ParseJson(line);
  ASSERT_TRUE(parsed && parsed->IsObject()) << line;
  const engine::JsonValue* levels = parsed->Find("levels");
  ASSERT_TRUE(levels != nullptr && levels->Size() == 3) << line;
  const engine::JsonValue& push = levels->Items()[0];
  EXPECT_EQ(push.Find("grid")->AsString(), "power");
  EXPECT_EQ(push.Find("wins")->AsInteger(), 12);
  EXPECT_DOUBLE_EQ(push.Find("win_rate")->AsNumber(), 0.8);
  const engine::JsonValue::Array& stars = push.Find("stars")->Items();
  ASSERT_EQ(stars.size(), 4u);
  // The position in this array is the number of stars. Powers 0.7 and 0.9 both earn three at each
  // of the three aims, hence the 6 at the end; the four counts add up to 15.
  EXPECT_EQ(stars[0].AsInteger(), 3);  // the three losses earn none
  EXPECT_EQ(stars[1].AsInteger(), 3);  // 0.3: one star at every aim
  EXPECT_EQ(stars[2].AsInteger(), 3);
  EXPECT_EQ(stars[3].AsInteger(), 6);
  EXPECT_EQ(push.Find("best")->Find("score")->AsInteger(), 90000);
  const engine::JsonValue& first = push.Find("attempts")->Items()[0];
  EXPECT_EQ(first.Find("aim")->AsString(), "torso");
  EXPECT_NEAR(first.Find("power")->AsNumber(), 0.1, 1e-6);
  EXPECT_EQ(first.Find("result")->AsString(), "lost");
  EXPECT_EQ(levels->Items()[1].Find("measurable")->AsBool(), false);
  EXPECT_NEAR(levels->Items()[2].Find("attempts")->Items()[2].Find("release_at")->AsNumber(), 1.5, 1e-6);
  EXPECT_NEAR(parsed->Find("push_losing_share")->AsNumber(), 0.2, 1e-9);
  EXPECT_EQ(parsed->Find("broken")->Size(), 2u);
  EXPECT_FALSE(parsed->Find("ok")->AsBool());

  std::ostringstream text;
  Balance::WriteText(result, text);
  // Each piece is searched for on its own, so their order isn't checked. The text turns the push
  // grid round, with one row per power across the aims, and the best attempt is torso 0.9 although
  // head and pelvis score the same.
  for (const char* expected :
       {"Level_01 (0, Default): wins 12 of 15 (80 %), stars 0/1/2/3: 3 3 3 6, best torso 0.9: won 90000 (3 "
        "stars)\n",
        "  power 0.1: torso lost 10000, head lost 10000, pelvis lost 10000\n",
        "  power 0.5: torso won 50000 (2 stars), head won 50000 (2 stars), pelvis won 50000 (2 stars)\n",
        "Level_02 (1, DriveVehicle): not measurable: steer -8: sim: ",
        "  release at 1.5 s: won 20000 (3 stars)\n",
        "push levels: 3 of 15 pushes lose (20 %; 25-65 % wanted)\n",
        "broken rules:\n  Level_02: not measurable"}) {
    EXPECT_NE(text.str().find(expected), std::string::npos) << expected << "\nin:\n" << text.str();
  }
}

TEST(BalanceTest, RangesOfLevelIndices) {
  struct Case {
    const char* text;
    bool valid;
    int first;
    int last;
  };
  // A single number gives a range of one level, and a leading minus isn't taken as a range
  // starting at 0. The last case is refused although it would fit a 32-bit int.
  const std::vector<Case> cases = {{"0-15", true, 0, 15},  {"4", true, 4, 4},        {"3-3", true, 3, 3},
                                   {"5-2", false, 0, 0},   {"-3", false, 0, 0},      {"2-", false, 0, 0},
                                   {"a-b", false, 0, 0},   {"1.5", false, 0, 0},     {"", false, 0, 0},
                                   {"1-2-3", false, 0, 0}, {"99999999", false, 0, 0}};
  for (const Case& c : cases) {
    int first = -1;
    int last = -1;
    EXPECT_EQ(Balance::ParseRange(c.text, first, last), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(last, c.last) << c.text;
    }
  }
}

TEST(BalanceTest, TheShippedLevelListIsRead) {
  std::vector<Balance::Level> levels;
  std::vector<std::string> errors;
  ASSERT_TRUE(Balance::ReadLevels(BalanceTestContent(), levels, errors)) << errors.front();
  // Must hold before the indexing below, which reaches up to level 8.
  ASSERT_GE(levels.size(), 15u);
  EXPECT_EQ(levels[0].index, 0);
  EXPECT_EQ(levels[0].name, "Level_01");
  EXPECT_EQ(levels[0].inputType, game::LevelInputType::Default);
  EXPECT_EQ(levels[5].inputType, game::LevelInputType::ClickToEject);
  EXPECT_EQ(levels[8].inputType, game::LevelInputType::DriveVehicle);

  pftest::TempDir empty;
  // The error list is reused from the first call, so the newest message is looked for at its end.
  EXPECT_FALSE(Balance::ReadLevels(empty.Path(), levels, errors));
  EXPECT_NE(errors.back().find("no level list"), std::string::npos) << errors.back();
}

// The command's runner and the in-process one play the same attempt the same way, and a sim that
// refuses an attempt gives its own reason.
TEST(BalanceTest, TheRunnersPlayTheSimAndPassOnItsRefusal) {
  const Balance::Level first = {0, "Level_01", game::LevelInputType::Default};
  const Balance::GridPoint point = {"head", 0.7f};
  const Balance::Runner process = Balance::ProcessRunner(PF_PRATFALL_EXE, BalanceTestContent());
  const Balance::Runner inProcess = Balance::InProcessRunner(BalanceTestContent());
  pratfall::Sim::Report a;
  pratfall::Sim::Report b;
  std::string error;
  ASSERT_TRUE(process(first, GridKind::Power, point, a, error)) << error;
  ASSERT_TRUE(inProcess(first, GridKind::Power, point, b, error)) << error;
  // Comparing the full JSON covers the reported fields at once, and it needs the simulation to
  // give the same result each time it plays an attempt.
  EXPECT_EQ(pratfall::Sim::ToJson(a), pratfall::Sim::ToJson(b));
  EXPECT_TRUE(a.pushed);
  EXPECT_GT(a.score, 0);

  const Balance::Level past = {999, "Level_999", game::LevelInputType::Default};
  for (const Balance::Runner* runner : {&process, &inProcess}) {
    // Cleared for each runner, so a message left by the previous one can't satisfy the prefix
    // check.
    error.clear();
    EXPECT_FALSE((*runner)(past, GridKind::Power, point, a, error));
    EXPECT_EQ(error.rfind("sim: --level takes a level index from 0 to ", 0), 0u) << error;
  }
  error.clear();
  // A program that can't be started is an ordinary failed attempt with a message, in the same form
  // as a refusal by the simulation.
  EXPECT_FALSE(Balance::ProcessRunner("/nonexistent/pratfall", "")(first, GridKind::Power, point, a, error));
  EXPECT_NE(error.find("cannot start /nonexistent/pratfall"), std::string::npos) << error;
}

TEST(BalanceTest, TheCommandRefusesBadArgumentsWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"balance", "--levels", "99"}, "--levels takes A-B or A, level indices from 0 to "},
      {{"balance", "--levels", "4-2"}, "--levels takes A-B or A"},
      {{"balance", "--levels", "x"}, "--levels takes A-B or A"},
      {{"balance", "--jobs", "0"}, "--jobs"},
      {{"balance", "--jobs", "100000"}, "--jobs: Value 100000 not in range 1 to 256"},
      {{"balance", "--content-dir", "/nonexistent"}, "no level list"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string err;
    // Exit code 2 is kept apart from 1, which means that a rule is broken. Standard output must
    // stay empty, so a caller reading JSON never gets half a result.
    EXPECT_EQ(pftest::RunPratfall(c.args, out, err), 2) << c.args.back();
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args.back() << ": " << err;
    EXPECT_EQ(out, "");
  }
}

// One level through the command as a player of the tool runs it: one JSON line, the exit code
// saying whether its rules hold, and a progress bar only when asked for.
TEST(BalanceTest, TheCommandReportsOneLevelAsOneJsonLine) {
  Balance::Options options;
  options.levels = "0";
  options.jobs = 4;
  options.contentDir = BalanceTestContent();
  options.executable = PF_PRATFALL_EXE;
  for (bool bar : {false, true}) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Balance::Run(options, true, bar, out, err);
    const auto parsed = engine::ParseJson(out.str());
    ASSERT_TRUE(parsed && parsed->IsObject()) << out.str();
    ASSERT_EQ(parsed->Find("levels")->Size(), 1u);
    EXPECT_EQ(parsed->Find("levels")->Items()[0].Find("attempts")->Size(), 15u);
    EXPECT_FALSE(parsed->Find("share_is_rule")->AsBool()) << "one level is not every push level";
    // The test doesn't demand that the shipped level is balanced, only that the exit code agrees
    // with the JSON: 0 when ok is true, 1 otherwise.
    EXPECT_EQ(code, parsed->Find("ok")->AsBool() ? 0 : 1);
    if (bar) {
      // The bar goes to the error stream, which keeps the output parseable as JSON. The carriage
      // return redraws it on the same line, so the full bar is searched for among the earlier
      // states.
      EXPECT_NE(err.str().find("\rbalance [##############################] 15/15"), std::string::npos)
          << err.str();
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
}

}  // namespace
