/*
 * Loads numbered levels from bundles on disk, in steps that the caller drives with Update. A
 * request goes from Creating, while its bundle opens, to Loading, while the level is read, and
 * ends finished or Failed. Each step needs a frame to pass before an Update can pick up its
 * result, so the tests alternate RunFrames and Update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "helper_kit/level/LevelPrefabLoader.h"
#include "tests/support/EngineTest.h"

namespace {

using State = helperkit::LevelPrefabLoader::State;

class LevelPrefabLoaderTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.contentDir = m_dir.Path() + "/content";
  }
  void SetUp() override {
    // The files are written before the base SetUp, so the content folder is already there when the
    // engine comes up.
    m_dir.Write("content/project.json", "{\"type\": \"ProjectSettings\"}");
    m_dir.Write("content/StreamingAssets/Android/level1/bundle.json",
                R"({"assets": {"Level_01": "first.json"}})");
    m_dir.Write("content/StreamingAssets/Android/level1/first.json", R"({"name": "Level_01"})");
    // This bundle opens but holds Level_09 where index 1 asks for Level_02, so the failure comes
    // in the second step.
    m_dir.Write("content/StreamingAssets/Android/level2/bundle.json",
                R"({"assets": {"Level_09": "other.json"}})");
    pftest::EngineTest::SetUp();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(m_dir.Path() + "/content"));
  }
  pftest::TempDir m_dir;
};

TEST_F(LevelPrefabLoaderTest, ABundleOpensThenItsLevelLoadsOneStepPerFrame) {
  // The second argument is added to the index to fill the pattern, so index 0 reads bundle level1.
  helperkit::LevelPrefabLoader loader("level{0}", 1);
  loader.StartLoad(0);
  // Asking again for a level already under way leaves its state as it was.
  loader.StartLoad(0);
  EXPECT_EQ(loader.GetState(0), State::Creating);
  loader.Update();
  EXPECT_EQ(loader.GetState(0), State::Creating) << "nothing completes in the frame it was started";
  RunFrames(1);
  loader.Update();
  EXPECT_EQ(loader.GetState(0), State::Loading);
  // A second Update in the same frame gains nothing, since the level's read has only just begun.
  loader.Update();
  EXPECT_FALSE(loader.IsLoadingFinished(0));
  RunFrames(1);
  loader.Update();
  ASSERT_TRUE(loader.IsLoadingFinished(0));
  EXPECT_EQ(loader.GetLoadedLevel(0)->GetName(), "Level_01");
}

TEST_F(LevelPrefabLoaderTest, RequestsGrowTheListAndUnknownIndicesAreNotLoaded) {
  helperkit::LevelPrefabLoader loader("level{0}", 1);
  loader.StartLoad(5);
  // Index 5 needs entries 0 to 5. Those in between exist but were never requested, so they answer
  // as not loaded.
  EXPECT_EQ(loader.EntryCount(), 6u);
  EXPECT_FALSE(loader.IsLoadingFinished(3));
  EXPECT_EQ(loader.GetLoadedLevel(3), nullptr);
  EXPECT_FALSE(loader.IsLoadingFinished(99)) << "an index past the list answers instead of crashing";
  EXPECT_EQ(loader.GetLoadedLevel(-1), nullptr);
  // Asset numbers start at 1 and have two digits, so index 11 becomes 12 and index 0 becomes 01.
  EXPECT_EQ(helperkit::LevelPrefabLoader::AssetNameFor(11), "Level_12");
}

TEST_F(LevelPrefabLoaderTest, AMissingBundleOrLevelEndsFailedInsteadOfWaitingForever) {
  helperkit::LevelPrefabLoader loader("level{0}", 1);
  loader.StartLoad(1);  // bundle level2 has no Level_02
  loader.StartLoad(2);  // no bundle level3 at all
  for (int i = 0; i < 4; ++i) {
    RunFrames(1);
    loader.Update();
  }
  EXPECT_EQ(loader.GetState(1), State::Failed);
  EXPECT_EQ(loader.GetState(2), State::Failed);
  EXPECT_EQ(loader.GetLoadedLevel(1), nullptr);
  // One error for each failed request, counted before the loader below adds its own.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 2u);
  helperkit::LevelPrefabLoader escaping("../../outside{0}", 0);
  escaping.StartLoad(0);
  // The state is read without any frame or Update, so this path is refused within StartLoad
  // itself.
  EXPECT_EQ(escaping.GetState(0), State::Failed) << "bundle paths stay inside the streaming-assets folder";
}

}  // namespace
