/*
 * Exercises an on-disk event store and the recorder above it with real files in temporary folders.
 * The store tests write through one connection and read back through AnalyticsRows, which opens
 * the file separately, so they check what another reader sees. One test kills a forked writer to
 * check that the store survives it. The recorder tests switch a consent flag held by the fixture
 * and check, after Update or Record, whether the store file exists.
 */
#include "ads/AnalyticsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AnalyticsRecorder.h"
#include "tests/support/EngineTest.h"

namespace {

// A failed open is reported but still returns an empty list, so callers assert the size before
// they index.
std::vector<ads::AnalyticsStore::Row> AnalyticsRows(const std::string& path) {
  std::string error;
  std::unique_ptr<ads::AnalyticsStore> store = ads::AnalyticsStore::OpenForReading(path, error);
  EXPECT_NE(store, nullptr) << error;
  std::vector<ads::AnalyticsStore::Row> rows;
  if (store != nullptr) {
    EXPECT_TRUE(store->ForEachRow([&](const ads::AnalyticsStore::Row& row) { rows.push_back(row); }, error))
        << error;
  }
  return rows;
}

TEST(AnalyticsStoreTest, EventsAreKeptInOrderWithTheirSessionAndParametersInWalMode) {
  pftest::TempDir dir;
  const std::string path = dir.Path() + "/analytics.db";
  std::string error;
  {
    auto store = ads::AnalyticsStore::OpenForWriting(path, {}, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->BeginSession(), 1);
    EXPECT_TRUE(store->Append(100.0, 1, "session_start", "{}"));
    EXPECT_TRUE(store->Append(101.5, 1, "level_start", R"({"level_number":3})"));
    // Checked while the store is open, since SQLite normally removes this file when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));  // the journal of WAL mode
  }
  {
    auto again = ads::AnalyticsStore::OpenForWriting(path, {}, error);
    ASSERT_NE(again, nullptr) << error;
    // The number continues from what the file holds, as the first store object is gone by now.
    EXPECT_EQ(again->BeginSession(), 2);
    EXPECT_TRUE(again->Append(200.0, 2, "rv_clicked", R"({"placement_name":"it's \"quoted\""})"));
  }
  const std::vector<ads::AnalyticsStore::Row> rows = AnalyticsRows(path);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "session_start");
  EXPECT_EQ(rows[1].session, 1);
  EXPECT_DOUBLE_EQ(rows[1].time, 101.5);
  EXPECT_EQ(rows[1].parametersJson, R"({"level_number":3})");
  EXPECT_EQ(rows[2].session, 2);
  EXPECT_EQ(rows[2].parametersJson, R"({"placement_name":"it's \"quoted\""})");
}

TEST(AnalyticsStoreTest, TrimmingHoldsTheStoreToItsAgeAndSize) {
  pftest::TempDir dir;
  const std::string path = dir.Path() + "/analytics.db";
  std::string error;
  ads::AnalyticsStore::Limits limits;
  limits.maxAgeSeconds = 100.0;
  limits.maxRows = 5;
  auto store = ads::AnalyticsStore::OpenForWriting(path, limits, error);
  ASSERT_NE(store, nullptr) << error;
  for (int i = 0; i < 10; ++i) {
    store->Append(1000.0 + i * 30.0, 1, "e" + std::to_string(i), "{}");  // 1000 .. 1270
  }
  // At 1300 the rows before 1200 are too old (e0..e6); of the rest all fit the size.
  EXPECT_EQ(store->Trim(1300.0), 7);
  EXPECT_EQ(store->RowCount(), 3);
  for (int i = 10; i < 20; ++i) {
    store->Append(1300.0 + i, 1, "e" + std::to_string(i), "{}");
  }
  // The age limit is now 1220, which removes e7 at 1210. Of the remaining 12 rows the size limit
  // removes the 7 oldest, giving 8 in all and leaving e15 to e19.
  EXPECT_EQ(store->Trim(1320.0), 8);  // 13 rows, 5 kept: the newest
  const std::vector<ads::AnalyticsStore::Row> rows = AnalyticsRows(path);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.front().name, "e15");
  EXPECT_EQ(rows.back().name, "e19");
}

TEST(AnalyticsStoreTest, AMissingOrForeignFileIsRefusedWithItsReason) {
  pftest::TempDir dir;
  std::string error;
  EXPECT_EQ(ads::AnalyticsStore::OpenForReading(dir.Path() + "/none.db", error), nullptr);
  EXPECT_NE(error.find("no analytics store at"), std::string::npos) << error;
  const std::string garbage =
      dir.Write("garbage.db", "this is not a database, just text that goes on and on");
  EXPECT_EQ(ads::AnalyticsStore::OpenForReading(garbage, error), nullptr);
  EXPECT_NE(error.find("is not an analytics store"), std::string::npos) << error;
  // Opening for writing does not create the folders on the way.
  EXPECT_EQ(ads::AnalyticsStore::OpenForWriting(dir.Path() + "/no/such/folder/a.db", {}, error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A writer killed at an arbitrary moment, over and over: every time the store opens whole, keeps
// every event committed before the kill, and takes more.
TEST(AnalyticsStoreTest, AStoreKilledMidWriteOpensWholeWithEveryCommittedEvent) {
  pftest::TempDir dir;
  const std::string path = dir.Path() + "/analytics.db";
  int64_t before = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // No store is open in the parent here: those of the previous round were closed with their
    // scopes. An SQLite connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      auto store = ads::AnalyticsStore::OpenForWriting(path, {}, error);
      if (store == nullptr) {
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // process.
        _exit(3);
      }
      const int64_t session = store->BeginSession();
      const std::string parameters(2000, 'x');
      // Has no end of its own, so the signal is what stops the child.
      for (int i = 0;; ++i) {
        store->Append(i, session, "event", "{\"padding\":\"" + parameters + "\"}");
      }
    }
    // Killed once it has written past what was there, somewhere in the middle of a write.
    for (int wait = 0; wait < 400; ++wait) {
      std::string error;
      auto reader = ads::AnalyticsStore::OpenForReading(path, error);
      if (reader != nullptr && reader->RowCount() > before) {
        break;
      }
      usleep(5000);
    }
    // The delay grows from 1 ms in round 0 to 19.5 ms in round 5, so the kills land at different
    // points of the writing.
    usleep(static_cast<useconds_t>(1000 + round * 3700));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the store is
    // opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
    std::string error;
    auto store = ads::AnalyticsStore::OpenForWriting(path, {}, error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    // Becomes the next round's floor, so rows lost from earlier rounds are not simply accepted.
    const int64_t now = store->RowCount();
    EXPECT_GT(now, before) << "the killed writer got something written";
    before = now;
  }
}

/// A recorder over a store in a temporary data folder, with a consent the test switches.
class AnalyticsRecorderTest : public ::testing::Test {
 protected:
  // The functions read the fixture's members when called, so a test can change consent or time
  // after making the recorder.
  ads::AnalyticsRecorder Make() {
    return ads::AnalyticsRecorder(
        m_dir.Path(), [this] { return m_consent; }, [this] { return m_now; });
  }
  std::string StorePath() const { return m_dir.Path() + "/analytics.db"; }

  pftest::TempDir m_dir;
  bool m_consent = false;
  double m_now = 1000.0;
};

TEST_F(AnalyticsRecorderTest, NothingIsWrittenWithoutConsent) {
  ads::AnalyticsRecorder recorder = Make();
  recorder.Update();
  EXPECT_FALSE(recorder.Record("session_start", {}));
  EXPECT_FALSE(std::filesystem::exists(StorePath()));
  m_consent = true;
  recorder.Update();
  EXPECT_TRUE(recorder.Record("level_start", {{"level_number", 2}}));
  // The refused Record above used up no session number.
  EXPECT_EQ(recorder.Session(), 1);
  const std::vector<ads::AnalyticsStore::Row> rows = AnalyticsRows(StorePath());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].parametersJson, R"({"level_number":2})");
  EXPECT_DOUBLE_EQ(rows[0].time, 1000.0);
}

TEST_F(AnalyticsRecorderTest, WithdrawingConsentDeletesWhatWasStored) {
  struct Case {
    const char* name;
    // When false, this recorder has written nothing itself, so the deletion must not depend on its
    // having recorded first.
    bool recordFirst;  // this run wrote before the withdrawal
  };
  for (const Case& c : {Case{"written this run", true}, Case{"written in an earlier run", false}}) {
    SCOPED_TRACE(c.name);
    m_consent = true;
    {
      // Its scope ends before the next recorder is made, so the file is left behind as by a
      // finished run.
      ads::AnalyticsRecorder earlier = Make();
      ASSERT_TRUE(earlier.Record("session_start", {}));
    }
    ads::AnalyticsRecorder recorder = Make();
    recorder.Update();
    if (c.recordFirst) {
      ASSERT_TRUE(recorder.Record("skin_unlock", {{"unlock_type", std::string("skin_selection_buy")}}));
    }
    ASSERT_TRUE(std::filesystem::exists(StorePath()));
    m_consent = false;
    recorder.Update();
    // SQLite keeps recent rows in the -wal file, so deleting the main file alone could leave
    // recorded events on disk.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      EXPECT_FALSE(std::filesystem::exists(StorePath() + suffix)) << suffix;
    }
    EXPECT_FALSE(recorder.Record("rv_clicked", {}));
    EXPECT_FALSE(std::filesystem::exists(StorePath()));
  }
}

TEST_F(AnalyticsRecorderTest, AStoreLeftFromARunWithoutConsentGoesAtTheNextStart) {
  m_consent = true;
  {
    ads::AnalyticsRecorder earlier = Make();
    ASSERT_TRUE(earlier.Record("session_start", {}));
  }
  m_consent = false;  // withdrawn, and the run ended before it was noticed
  ads::AnalyticsRecorder recorder = Make();
  // This recorder has not seen consent granted, so the deletion must follow from the current
  // value, not from a change.
  recorder.Update();
  EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

}  // namespace
