/*
 * Checks the statistics made from an analytics store, both through the counting code and through
 * the game's stats command. A scripted pair of sessions writes a store with known contents, and
 * the expected numbers are counted by hand from that script, so changing an event there changes
 * the checks in two tests. The recorders are gone before the store is opened for reading. Other
 * tests cover a missing or unreadable store and a store filled by the built-in player with and
 * without consent.
 */
#include "app/AnalyticsStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AnalyticsRecorder.h"
#include "ads/AnalyticsStore.h"
#include "engine/content/JsonParser.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RunPratfall.h"

namespace {

/// Two play sessions written as the game writes them: a level lost and retried, a rewarded ad
/// watched and one closed early, skins bought and won.
void AnalyticsStatsScriptedRun(const std::string& dataDir) {
  // The clock lives outside the loop and moves on by one second each time it is read, so times
  // keep rising and the second session falls after the first.
  double now = 1.0e9;
  for (int session = 0; session < 2; ++session) {
    // A recorder is made for each session and destroyed at the end of the pass, so the store is
    // released before anyone reads it. Consent is always given here.
    ads::AnalyticsRecorder recorder(
        dataDir, [] { return true; }, [&now] { return now += 1.0; });
    const auto level = [](int n) { return ads::AnalyticsParameters{{"level_number", n}}; };
    const auto rv = [](const char* placement) {
      return ads::AnalyticsParameters{{"rewarded_type_name", std::string("rv_coins")},
                                      {"placement_name", std::string(placement)}};
    };
    const auto skin = [](const char* route) {
      return ads::AnalyticsParameters{{"skin_type", std::string("character")},
                                      {"unlock_type", std::string(route)}};
    };
    recorder.Record("session_start", {});
    if (session == 0) {
      recorder.Record("level_start", level(1));
      recorder.Record("level_fail", level(1));
      recorder.Record("level_start", level(1));  // a retry
      recorder.Record("level_complete", level(1));
      // Carries its number in the event name and adds to the total of events, but not to the
      // starts, fails or completions of level 1.
      recorder.Record("level_1", {});
      recorder.Record("rv_clicked", rv("win_screen"));
      recorder.Record("rv_reward", rv("win_screen"));
      recorder.Record("rv_closed", rv("win_screen"));
      recorder.Record("skin_unlock", skin("skin_selection_buy"));
      recorder.Record("level_start", level(2));
    } else {
      recorder.Record("level_start", level(2));  // a new session: not a retry
      recorder.Record("level_fail", level(2));
      // Two fails in a row count as two fails, but the start that follows is still a single retry.
      recorder.Record("level_fail", level(2));
      recorder.Record("level_start", level(2));  // a retry
      recorder.Record("rv_clicked", rv("win_screen"));
      recorder.Record("rv_closed", rv("win_screen"));  // closed early: no reward
      recorder.Record("rv_clicked", rv("skin_selection"));
      recorder.Record("skin_unlock", skin("skin_selection_buy"));
      recorder.Record("skin_unlock", skin("daily_reward"));
    }
  }
}

TEST(AnalyticsStatsTest, TheCountsMatchAScriptedRun) {
  pftest::TempDir data;
  AnalyticsStatsScriptedRun(data.Path());
  std::string error;
  auto store = ads::AnalyticsStore::OpenForReading(pratfall::AnalyticsStats::StoreFile(data.Path()), error);
  ASSERT_NE(store, nullptr) << error;
  pratfall::AnalyticsStats::Counts counts;
  ASSERT_TRUE(pratfall::AnalyticsStats::Count(*store, counts, error)) << error;
  EXPECT_EQ(counts.sessions, 2);
  // The first session writes 11 events and the second 10, each counting its session_start.
  EXPECT_EQ(counts.events, 21);
  ASSERT_EQ(counts.levels.size(), 2u);
  // The index is the level number, not a position: with two entries, levels[2] is level 2.
  const pratfall::AnalyticsStats::Level& one = counts.levels[1];
  EXPECT_EQ(one.starts, 2);
  EXPECT_EQ(one.completions, 1);
  EXPECT_EQ(one.fails, 1);
  EXPECT_EQ(one.retries, 1);
  const pratfall::AnalyticsStats::Level& two = counts.levels[2];
  // Level 2 starts once in the first session and twice in the second. Only the last start follows
  // a fail in its own session, so there is one retry.
  EXPECT_EQ(two.starts, 3);
  EXPECT_EQ(two.completions, 0);
  EXPECT_EQ(two.fails, 2);
  EXPECT_EQ(two.retries, 1);
  const pratfall::AnalyticsStats::Rewarded& win = counts.rewardedByPlacement["win_screen"];
  EXPECT_EQ(win.clicked, 2);
  EXPECT_EQ(win.rewarded, 1);
  // Closed counts both endings, the video that rewarded and the one given up, so it can be larger
  // than rewarded.
  EXPECT_EQ(win.closed, 2);
  EXPECT_EQ(counts.rewardedByPlacement["skin_selection"].clicked, 1);
  EXPECT_EQ(counts.skinUnlocksByRoute["skin_selection_buy"], 2);
  EXPECT_EQ(counts.skinUnlocksByRoute["daily_reward"], 1);
}

TEST(AnalyticsStatsTest, TheCommandReadsAStoreCopiedFromAnotherMachine) {
  pftest::TempDir data;
  AnalyticsStatsScriptedRun(data.Path());
  pftest::TempDir copy;
  // Only this one file is copied, so the report has to work without anything else from the
  // original data directory.
  std::filesystem::copy_file(data.Path() + "/analytics.db", copy.Path() + "/analytics.db");
  std::string out;
  std::string err;
  ASSERT_EQ(pftest::RunPratfall({"stats", "--data-dir", copy.Path(), "--json"}, out, err), 0) << err;
  const std::optional<engine::JsonValue> report = engine::ParseJson(out);
  ASSERT_TRUE(report && report->IsObject()) << out;
  EXPECT_TRUE(report->Find("ok")->AsBool());
  EXPECT_EQ(report->Find("sessions")->AsInteger(), 2);
  EXPECT_EQ(report->Find("skinUnlocks")->Find("skin_selection_buy")->AsInteger(), 2);
  EXPECT_EQ(report->Find("rewardedAds")->Find("win_screen")->Find("rewarded")->AsInteger(), 1);
  ASSERT_EQ(report->Find("levels")->Items().size(), 2u);
  // In the report the levels are a list, so position 1 holds level 2, unlike the lookup by number
  // in the counts.
  EXPECT_EQ(report->Find("levels")->Items()[1].Find("retries")->AsInteger(), 1);

  ASSERT_EQ(pftest::RunPratfall({"stats", "--data-dir", copy.Path()}, out, err), 0) << err;
  EXPECT_NE(out.find("play sessions: 2"), std::string::npos) << out;
  EXPECT_NE(out.find("win_screen"), std::string::npos) << out;
  EXPECT_NE(out.find("daily_reward"), std::string::npos) << out;
}

TEST(AnalyticsStatsTest, AMissingOrBrokenStoreExitsOneWithItsReason) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file
    const char* reason;
  };
  for (const Case& c :
       {Case{"missing", nullptr, "no analytics store at"},
        Case{"not a database", "hello, this is text and not SQLite at all", "not an analytics store"}}) {
    SCOPED_TRACE(c.name);
    pftest::TempDir data;
    if (c.contents != nullptr) {
      data.Write("analytics.db", c.contents);
    }
    std::string out;
    std::string err;
    // The plain form gives its reason on the error output. With --json the reason goes to standard
    // output along with ok set to false, so a script reading the report still gets an answer; both
    // exit with 1.
    EXPECT_EQ(pftest::RunPratfall({"stats", "--data-dir", data.Path()}, out, err), 1);
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(pftest::RunPratfall({"stats", "--data-dir", data.Path(), "--json"}, out, err), 1);
    EXPECT_NE(out.find("\"ok\":false"), std::string::npos) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
  }
}

// The built-in player answers the consent window: accepting fills the store as it plays, declining
// leaves no store at all.
TEST(AnalyticsStatsTest, TheBuiltInPlayerFillsTheStoreOnlyWhenItAccepts) {
  // Both passes use the same seed and number of frames, so the answer to the consent window is the
  // only difference between them.
  for (const char* consent : {"accept", "decline"}) {
    SCOPED_TRACE(consent);
    pftest::TempDir data;
    ASSERT_EQ(pftest::RunPratfall({"--headless", "--autoplay", "--consent", consent, "--seed", "3",
                                   "--frames", "900", "--data-dir", data.Path(), "--content-dir",
                                   std::string(PF_SOURCE_DIR) + "/content"}),
              0);
    std::string out;
    std::string err;
    const int code = pftest::RunPratfall({"stats", "--data-dir", data.Path(), "--json"}, out, err);
    if (std::string(consent) == "decline") {
      // After declining, the stats command fails as it does for a missing store, and the file
      // check confirms that nothing was written.
      EXPECT_EQ(code, 1);
      EXPECT_FALSE(std::filesystem::exists(data.Path() + "/analytics.db"));
      continue;
    }
    ASSERT_EQ(code, 0) << out;
    const std::optional<engine::JsonValue> report = engine::ParseJson(out);
    ASSERT_TRUE(report && report->IsObject()) << out;
    EXPECT_EQ(report->Find("sessions")->AsInteger(), 1);
    // An empty list would make the access to the first item below invalid, so the test stops here.
    ASSERT_FALSE(report->Find("levels")->Items().empty()) << out;
    const engine::JsonValue& first = report->Find("levels")->Items()[0];
    EXPECT_EQ(first.Find("level")->AsInteger(), 1);
    // Lower bounds, because the player may start or finish level 1 more than once in its 900
    // frames.
    EXPECT_GE(first.Find("starts")->AsInteger(), 1);
    EXPECT_GE(first.Find("completions")->AsInteger(), 1);
  }
}

}  // namespace
