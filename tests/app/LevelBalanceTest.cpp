#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Balance.h"
#include "app/Sim.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/LevelManager.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Subprocess.h"

namespace {

using pratfall::Balance;

std::string LevelBalanceContent() {
  return std::string(PF_SOURCE_DIR) + "/content";
}

/// The shipped level list, read once.
const std::vector<Balance::Level>& LevelBalanceLevels() {
  static const std::vector<Balance::Level> levels = [] {
    std::vector<Balance::Level> read;
    std::vector<std::string> errors;
    Balance::ReadLevels(LevelBalanceContent(), read, errors);
    return read;
  }();
  return levels;
}

/// The minimum score of a shipped level's template (its LevelManager's m_winConditionMinScore).
int LevelBalanceMinimum(int index) {
  engine::LogCapture quiet;
  engine::AssetDatabase assets(LevelBalanceContent());
  const auto& scenes = assets.Project().Scenes();
  auto scene = scenes.size() > 1 ? assets.Load<engine::Template>(scenes[1]) : nullptr;
  if (!scene || scene->Root() == nullptr) {
    return -1;
  }
  const engine::Transform& root = scene->Root()->GetTransform();
  for (int i = 0; i < root.GetChildCount(); ++i) {
    if (auto* list = root.GetChild(i)->GetGameObject().GetComponent<helperkit::ScenePrefabManager>()) {
      const auto& level = list->ScenePrefabs()[static_cast<size_t>(index)];
      const auto* manager =
          level && level->Root() ? level->Root()->GetComponent<game::LevelManager>() : nullptr;
      return manager != nullptr ? manager->m_winConditionMinScore : -1;
    }
  }
  return -1;
}

std::string LevelBalanceText(const Balance::Result& result) {
  std::ostringstream text;
  Balance::WriteText(result, text);
  return text.str();
}

// Each shipped level holds the balance rules on its grid with the thresholds it ships with: in a
// push level the aim and the power decide (a three-star push, a losing one, no three stars for
// the weakest, the torso's outcome changing, strong pushes scoring more); a released or driven
// level can be won. Where this build's sim cannot play a level's grid, its plain attempt must win.
class LevelBalanceTest : public testing::TestWithParam<int> {};

TEST_P(LevelBalanceTest, HoldsTheBalanceRules) {
  const Balance::Level& level = LevelBalanceLevels()[static_cast<size_t>(GetParam())];
  const Balance::Result result =
      Balance::Measure({level}, false, Balance::InProcessRunner(LevelBalanceContent()), 1);
  ASSERT_EQ(result.levels.size(), 1u);
  const Balance::LevelResult& measured = result.levels.front();
  if (!measured.measured) {
    ASSERT_NE(level.inputType, game::LevelInputType::Default) << measured.error;
    pratfall::Sim::Options options;
    options.level = level.index;
    options.contentDir = LevelBalanceContent();
    pratfall::Sim::Report report;
    std::vector<std::string> errors;
    engine::LogCapture quiet;
    ASSERT_EQ(pratfall::Sim::Simulate(options, report, errors), 0) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(report.pushed);
    EXPECT_EQ(report.result, "won") << level.name << " (its grid: " << measured.error << ")";
    return;
  }
  EXPECT_TRUE(measured.broken.empty()) << LevelBalanceText(result);

  // The thresholds are set from each attempt's score and whether its end left the result to the
  // score; that must predict the result at the level's own minimum.
  const int minimum = LevelBalanceMinimum(level.index);
  ASSERT_GE(minimum, 0);
  for (const Balance::Attempt& a : measured.attempts) {
    SCOPED_TRACE(a.point.aim + " " + std::to_string(a.point.value) + ": " + pratfall::Sim::ToJson(a.report));
    if (a.report.scoreDecides) {
      EXPECT_EQ(a.report.result, a.report.score >= minimum ? "won" : "lost");
    } else {
      EXPECT_NE(a.report.result, "won");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelBalanceTest,
                         testing::Range(0, static_cast<int>(LevelBalanceLevels().size())),
                         [](const testing::TestParamInfo<int>& instance) {
                           return LevelBalanceLevels()[static_cast<size_t>(instance.param)].name;
                         });

// Across the push levels a fixed share of the grid's pushes lose: neither a game won by any push
// nor one lost by most. Every push level's grid at once, in parallel sim processes.
TEST(LevelBalanceShareTest, PushLevelsLoseTheirShareOfPushes) {
  std::vector<Balance::Level> push;
  std::copy_if(LevelBalanceLevels().begin(), LevelBalanceLevels().end(), std::back_inserter(push),
               [](const Balance::Level& l) { return l.inputType == game::LevelInputType::Default; });
  ASSERT_GE(push.size(), 10u);
  const int jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  const Balance::Result result =
      Balance::Measure(push, true, Balance::ProcessRunner(PF_PRATFALL_EXE, LevelBalanceContent()), jobs);
  ASSERT_EQ(result.pushAttempts, static_cast<int>(push.size()) * 15) << LevelBalanceText(result);
  ASSERT_TRUE(result.shareIsRule);
  const double share = static_cast<double>(result.pushLosing) / result.pushAttempts;
  EXPECT_GE(share, Balance::kLosingShareMin) << LevelBalanceText(result);
  EXPECT_LE(share, Balance::kLosingShareMax) << LevelBalanceText(result);
}

// ---- The level tables (tools/make_levels.py) ----

std::string LevelTablesPython() {
  return pftest::FindProgram("python3");
}

TEST(LevelTablesTest, TheCommittedLevelsAreWhatTheTablesGive) {
  const std::string python = LevelTablesPython();
  if (python.empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  std::string output;
  EXPECT_EQ(
      pftest::RunProcess({python, std::string(PF_SOURCE_DIR) + "/tools/make_levels.py", "--check"}, &output),
      0)
      << output;
}

std::string LevelTablesAttempts(const std::vector<int>& scores, const std::vector<bool>& decides) {
  std::string list;
  const std::vector<Balance::GridPoint> grid = Balance::Grid(Balance::GridKind::Power);
  for (size_t i = 0; i < scores.size(); ++i) {
    std::ostringstream one;
    one << (i == 0 ? "" : ",") << R"({"aim":")" << grid[i].aim << R"(","power":)" << grid[i].value
        << R"(,"result":"lost","score":)" << scores[i] << R"(,"stars":0,"score_decides":)"
        << (decides[i] ? "true" : "false") << "}";
    list += one.str();
  }
  return "[" + list + "]";
}

// The thresholds a level ships with follow from its grid by the documented rule: the minimum in
// the widest jump of the scores with 25-65 % of the grid below it (or the lowest score on the pad
// where the pad already decides), two and three stars at the median and the 80th percentile of
// the winning scores, three stars out of reach of the weakest push; levels the rule cannot serve
// keep theirs, and the run says so.
TEST(LevelTablesTest, ThresholdsFollowTheBalanceGrid) {
  const std::string python = LevelTablesPython();
  if (python.empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  pftest::TempDir root;
  std::ifstream shipped(std::string(PF_SOURCE_DIR) + "/tools/level_thresholds.json");
  std::stringstream table;
  table << shipped.rdbuf();
  auto start = engine::ParseJson(table.str());
  ASSERT_TRUE(start && start->IsObject());
  // Level_02 and Level_06 start with thresholds of their own, which must survive.
  for (const auto& [name, values] : {std::pair<const char*, std::vector<int>>{"Level_02", {5, 6, 7}},
                                     std::pair<const char*, std::vector<int>>{"Level_06", {1, 2, 3}}}) {
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (int v : values) {
      list.Push(v);
    }
    start->Set(name, std::move(list));
  }
  root.Write("tools/level_thresholds.json", engine::WriteJson(*start, true));

  const std::vector<bool> all(15, true);
  const std::string report =
      R"({"levels":[)"
      // A jump from 14000 to 40000; the weakest torso push scores 82000, so three stars start above it.
      R"({"name":"Level_01","input_type":"Default","measurable":true,"attempts":)" +
      LevelTablesAttempts({82000, 12000, 40000, 60000, 90000, 11000, 13000, 45000, 65000, 80000, 9000, 14000,
                           50000, 70000, 85000},
                          all) +
      R"(},)"
      // The best push is the weakest: no thresholds can serve it.
      R"({"name":"Level_02","input_type":"Default","measurable":true,"attempts":)" +
      LevelTablesAttempts({95000, 12000, 40000, 60000, 90000, 11000, 13000, 45000, 65000, 80000, 9000, 14000,
                           50000, 70000, 85000},
                          all) +
      R"(},)"
      // Ten pushes miss the pad: every one that reached it wins.
      R"({"name":"Level_03","input_type":"Default","measurable":true,"attempts":)" +
      LevelTablesAttempts({10000, 20000, 30520, 99000, 99000, 10000, 20000, 42000, 51000, 99000, 10000, 20000,
                           99000, 64090, 77000},
                          {false, false, true, false, false, false, false, true, true, false, false, false,
                           false, true, true}) +
      R"(},)"
      R"({"name":"Level_06","input_type":"ClickToEject","measurable":false,"attempts":[]},)"
      R"({"name":"Level_09","input_type":"DriveVehicle","measurable":true,"attempts":[)"
      R"({"steer":-8,"score":20500,"score_decides":true},{"steer":-4,"score":41000,"score_decides":true},)"
      R"({"steer":0,"score":30000,"score_decides":true},{"steer":4,"score":90000,"score_decides":false},)"
      R"({"steer":8,"score":5000,"score_decides":false}]},)"
      // Driving straight on scores best: no thresholds keep three stars from it.
      R"({"name":"Level_14","input_type":"DriveVehicle","measurable":true,"attempts":[)"
      R"({"steer":-8,"score":20500,"score_decides":true},{"steer":-4,"score":35000,"score_decides":true},)"
      R"({"steer":0,"score":61000,"score_decides":true},{"steer":4,"score":90000,"score_decides":false},)"
      R"({"steer":8,"score":5000,"score_decides":false}]}]})";
  const std::string file = root.Write("balance.json", report + "\n");
  std::string output;
  const int code = pftest::RunProcess({python, std::string(PF_SOURCE_DIR) + "/tools/make_levels.py", "--root",
                                       root.Path(), "--thresholds-from", file},
                                      &output);
  EXPECT_EQ(code, 1) << "a level the rule cannot serve is a problem: " << output;
  EXPECT_NE(output.find("Level_02: thresholds kept (the best attempt is one at power 0.1"), std::string::npos)
      << output;
  EXPECT_NE(output.find("Level_14: thresholds kept (the best attempt is driving straight on"),
            std::string::npos)
      << output;

  std::ifstream written(root.Path() + "/tools/level_thresholds.json");
  std::stringstream text;
  text << written.rdbuf();
  const auto result = engine::ParseJson(text.str());
  ASSERT_TRUE(result && result->IsObject()) << text.str();
  struct Expected {
    const char* level;
    std::vector<int64_t> thresholds;
  };
  const std::vector<Expected> expected = {{"Level_01", {40000, 65000, 85000}},
                                          {"Level_02", {5, 6, 7}},
                                          {"Level_03", {30000, 51000, 64000}},
                                          {"Level_06", {1, 2, 3}},
                                          {"Level_09", {20000, 30000, 41000}}};
  for (const Expected& e : expected) {
    const engine::JsonValue* entry = result->Find(e.level);
    ASSERT_NE(entry, nullptr) << e.level;
    std::vector<int64_t> values;
    for (const engine::JsonValue& v : entry->Items()) {
      values.push_back(v.AsInteger());
    }
    EXPECT_EQ(values, e.thresholds) << e.level;
  }
  // The generated level ships with what the table says.
  std::ifstream level(root.Path() + "/content/levels/level_01.json");
  std::stringstream levelText;
  levelText << level.rdbuf();
  EXPECT_NE(levelText.str().find("\"m_winConditionMinScore\": 40000"), std::string::npos);
  EXPECT_NE(levelText.str().find("\"m_minScore3Stars\": 85000"), std::string::npos);
}

}  // namespace
