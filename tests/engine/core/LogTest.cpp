/*
 * Checks where log lines go: standard error filters by level, while the log file and a LogCapture
 * also receive debug lines. The log's settings are static, so each test changes them, collects the
 * output and sets them again before checking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {

// Returns an empty string when the file cannot be opened, which then fails the comparison.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Debug lines trace what happens often; standard error leaves them out while the file and
// captures keep them.
TEST(LogTest, DebugLinesStayOffStandardErrorButReachTheFileAndCaptures) {
  pftest::TempDir dir;
  const std::string file = dir.Path() + "/run.log";
  ASSERT_TRUE(engine::Log::SetFile(file));
  engine::LogCapture capture(true);
  testing::internal::CaptureStderr();
  engine::Log::Debug("haptic pulse: LightImpact");
  engine::Log::Info("level loaded");
  const std::string printed = testing::internal::GetCapturedStderr();
  engine::Log::SetFile("");

  EXPECT_EQ(printed, "[info] level loaded\n");
  EXPECT_EQ(ReadAll(file), "[debug] haptic pulse: LightImpact\n[info] level loaded\n");
  EXPECT_TRUE(capture.Has(engine::LogLevel::Debug, "haptic pulse: LightImpact"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1u);
}

TEST(LogTest, LoweringTheStandardErrorLevelPrintsDebugLines) {
  engine::LogCapture capture(true);
  engine::Log::SetStderrLevel(engine::LogLevel::Debug);
  testing::internal::CaptureStderr();
  engine::Log::Debug("contact pair added");
  const std::string printed = testing::internal::GetCapturedStderr();
  // Info is set again before the check so that later tests start from it; the test above counts on
  // debug lines being hidden.
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(printed, "[debug] contact pair added\n");
}

}  // namespace
