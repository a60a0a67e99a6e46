/*
 * Checks how screenshots are named and saved: the file name built from a folder and a time, real
 * captures in an offscreen engine, and a run that draws nothing. The naming test passes a fixed
 * tick count and so needs no engine, while the capture test relies on frames having been drawn
 * first.
 */
#include "helper_kit/effects/CaptureCamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "tests/support/OffscreenEngineTest.h"

namespace {

// 2026-01-01 00:00:00 UTC in 100 ns ticks since year 1.
constexpr int64_t kNewYear = 639028224000000000LL;

TEST(CaptureCameraNameTest, NamesAreDatedAndNeverReplaceAnEarlierPicture) {
  pftest::TempDir dir;
  // 61 s at 10,000,000 ticks each is one minute and one second past midnight, hence 000101 in the
  // name.
  const std::string first = helperkit::CaptureCamera::UniqueName(dir.Path(), kNewYear + 10000000LL * 61);
  EXPECT_EQ(std::filesystem::path(first).filename(), "pratfall-20260101-000101.png");
  // A name counts as taken once a file with it is in the folder. The same time then gets a suffix,
  // which starts at 2.
  dir.Write("pratfall-20260101-000101.png", "taken");
  const std::string second = helperkit::CaptureCamera::UniqueName(dir.Path(), kNewYear + 10000000LL * 61);
  EXPECT_EQ(std::filesystem::path(second).filename(), "pratfall-20260101-000101-2.png");
  dir.Write("pratfall-20260101-000101-2.png", "taken");
  EXPECT_EQ(
      std::filesystem::path(helperkit::CaptureCamera::UniqueName(dir.Path(), kNewYear + 10000000LL * 61))
          .filename(),
      "pratfall-20260101-000101-3.png");
}

/// A drawn frame with a data folder whose screenshots folder does not exist yet.
class CaptureCameraTest : public pftest::OffscreenEngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    // The base settings go in first, so the data folder chosen here is the one that stands.
    OffscreenEngineTest::ConfigureEngine(config);
    config.dataDir = m_data.Path() + "/player";
  }
  pftest::TempDir m_data;
};

TEST_F(CaptureCameraTest, SavesEachPictureUnderItsOwnNameInAFolderItMakes) {
  auto* capture = engine::GameObject::Create("Capture")->AddComponent<helperkit::CaptureCamera>();
  RunFrames(2);
  const std::string first = capture->Capture();
  const std::string second = capture->Capture();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // This holds even if the clock ticks over between the two captures, as the time part then
  // differs instead of the suffix.
  EXPECT_NE(first, second) << "the same second twice: the second gets a number";
  EXPECT_EQ(std::filesystem::path(first).parent_path(),
            std::filesystem::path(m_data.Path() + "/player/screenshots"));
  // A PNG signature and header chunk alone take 33 bytes, so more than 100 rules out an empty or
  // barely started file.
  EXPECT_GT(std::filesystem::file_size(first), 100u);
  EXPECT_GT(std::filesystem::file_size(second), 100u);
  EXPECT_EQ(capture->FileCounter, 2);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "screenshot saved: " + first));
}

TEST(CaptureCameraHeadlessTest, WithoutAPictureItSaysSoAndWritesNothing) {
  engine::LogCapture log;
  pftest::TempDir data;
  engine::EngineConfig config;
  config.dataDir = data.Path();
  engine::Engine engine(std::move(config));
  auto* capture = engine::GameObject::Create("Capture")->AddComponent<helperkit::CaptureCamera>();
  EXPECT_EQ(capture->Capture(), "");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no screenshot: nothing is drawn in this run"));
  EXPECT_FALSE(std::filesystem::exists(data.Path() + "/screenshots"));
}

}  // namespace
