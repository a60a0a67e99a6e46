/*
 * Checks that an edited level file is read again when the level restarts, and that a broken edit
 * leaves the last good version in play. The fixture writes a small content folder to a temporary
 * directory, loads one level from it into a ScenePrefabManager and gives a LevelWatcher the asset
 * database and access to that manager. The tests then repeat one cycle: Edit changes a file,
 * Restart loads the level again, and the live objects' names, the reload count, the banner and the
 * log show what happened. An edit has no visible effect until Restart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelWatcher.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/EngineTest.h"

namespace {

// A level with a nested piece; `child` names the level's own object, `knob` the piece's.
std::string WatchedLevel(const std::string& child) {
  // The piece is pulled in by reference, so an edit to piece.json alone has to reach the live
  // level although this file stays the same.
  return R"({"name": "Level_A", "components": [{"type": "ScenePrefabBase"}], "children": [
    {"name": ")" +
         child + R"("},
    {"template": "levels/parts/piece", "name": "Piece"}]})";
}

std::string WatchedPiece(const std::string& knob) {
  return R"({"name": "Piece", "children": [{"name": ")" + knob + R"("}]})";
}

class LevelWatcherTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The event manager's state is static and outlives a test, so it is cleared both before and
    // after.
    helperkit::EventManager::Reset();
    std::ifstream banner(std::string(PF_SOURCE_DIR) + "/content/ui/reload_banner.json");
    std::stringstream text;
    text << banner.rdbuf();
    m_content.Write("ui/reload_banner.json", text.str());
    m_content.Write("levels/parts/piece.json", WatchedPiece("Knob"));
    m_content.Write("levels/level_a.json", WatchedLevel("Box"));
    m_assets = std::make_shared<engine::AssetDatabase>(m_content.Path());
    std::shared_ptr<engine::Template> level = m_assets->Load<engine::Template>("levels/level_a");
    // A mistake in the fixture's own JSON stops the test here instead of looking like a watcher
    // failure later.
    ASSERT_TRUE(m_assets->Errors().empty()) << pftest::JoinLines(m_assets->Errors());
    engine::GameObject* root = engine::GameObject::Create("Levels");
    m_loader = root->AddComponent<helperkit::ScenePrefabManager>();
    m_loader->SetScenePrefabsArray({level});
    // The watcher gets a callback that reads m_loader when called. The callback captures the
    // fixture, so the watcher must not outlive it.
    m_watcher = std::make_unique<pratfall::LevelWatcher>(m_assets, [this] { return m_loader; });
    Restart();
  }
  void TearDown() override {
    // The watcher goes first, while the loader its callback returns still exists; the engine's
    // teardown follows.
    m_watcher.reset();
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }

  // Writes a file of the content and dates it a few seconds ahead, so that it counts as newer
  // than anything read before however coarse the file system's clock is.
  void Edit(const std::string& relative, const std::string& text) {
    const std::string file = m_content.Write(relative, text);
    // The offset grows with each edit, so quick successive edits still get rising dates: the first
    // is now plus 2 s, the second now plus 4 s.
    m_stamp += std::chrono::seconds(2);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + m_stamp);
  }
  // The R key's restart: the same level loaded again, the old one gone at the end of the frame.
  void Restart() {
    m_loader->Load(0);
    RunFrames(1);
  }
  // The path is relative to the live level's root, so "Piece/Handle" looks inside the nested
  // piece. The answer is also false when no level is live, which is why a check for absence is
  // best paired with one for presence.
  bool LiveLevelHas(const std::string& path) const {
    engine::GameObject* live = m_loader->CurrentScene();
    return live != nullptr && live->GetTransform().Find(path) != nullptr;
  }

  pftest::TempDir m_content;
  std::shared_ptr<engine::AssetDatabase> m_assets;
  // Owned by its game object, not by the fixture.
  helperkit::ScenePrefabManager* m_loader = nullptr;
  std::unique_ptr<pratfall::LevelWatcher> m_watcher;
  std::chrono::seconds m_stamp{0};
};

TEST_F(LevelWatcherTest, AChangedLevelFileOrPieceIsReadAgainAtRestart) {
  ASSERT_TRUE(LiveLevelHas("Box"));
  Restart();
  EXPECT_EQ(m_watcher->ReloadCount(), 0) << "an unchanged file is not read again";

  Edit("levels/level_a.json", WatchedLevel("Crate"));
  EXPECT_TRUE(LiveLevelHas("Box")) << "the level in play stays until it restarts";
  Restart();
  EXPECT_TRUE(LiveLevelHas("Crate"));
  EXPECT_FALSE(LiveLevelHas("Box"));
  EXPECT_EQ(m_watcher->ReloadCount(), 1);
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Info, "level reloaded:"));

  // Only the piece changes now. The level must show the new Handle and still have Crate from the
  // earlier edit, and the count goes from 1 to 2.
  Edit("levels/parts/piece.json", WatchedPiece("Handle"));
  Restart();
  EXPECT_TRUE(LiveLevelHas("Piece/Handle"));
  EXPECT_TRUE(LiveLevelHas("Crate"));
  EXPECT_EQ(m_watcher->ReloadCount(), 2);
  EXPECT_EQ(m_watcher->BannerText(), "");
}

// Each broken edit leaves the last good version playing, and the banner names the file and the
// place in it; once the file is mended the banner goes and the mended version plays.
TEST_F(LevelWatcherTest, ABrokenEditShowsTheBannerAndKeepsTheLastGoodLevel) {
  struct Case {
    const char* what;
    std::string text;
    const char* where;  // the JSON path the banner names
  };
  // The texts fail for different reasons: JSON that does not parse, a component type that does not
  // exist, a value of the wrong kind and a template that cannot be found. For the cut-off text the
  // expected place is just the start of a path, while the others name the exact element.
  const std::vector<Case> cases = {
      {"cut short", R"({"name": "Level_A", "children": [)", ": /"},
      {"unknown component",
       R"({"name": "Level_A", "children": [{"name": "Box", "components": [{"type": "Nope"}]}]})",
       "/children/0/components/0"},
      {"field of the wrong kind",
       R"({"name": "Level_A", "children": [{"name": "Box", "components": [{"type": "BoxCollider", "m_size": "big"}]}]})",
       "/children/0/components/0/m_size"},
      {"missing piece",
       R"({"name": "Level_A", "children": [{"template": "levels/parts/gone", "name": "P"}]})", "/children/0"},
  };
  int good = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Good" + std::to_string(good++);
    // Each round plays a new name, Good0 to Good3, so the check after the broken edit proves that
    // this round's version survived and not an older one. From the second round on, this edit also
    // mends the file the previous round broke.
    Edit("levels/level_a.json", WatchedLevel(name));
    Restart();
    ASSERT_TRUE(LiveLevelHas(name));

    Edit("levels/level_a.json", c.text);
    Restart();
    EXPECT_TRUE(LiveLevelHas(name)) << "the last good version keeps playing";
    const std::string banner = m_watcher->BannerText();
    EXPECT_NE(banner.find("levels/level_a.json"), std::string::npos) << banner;
    EXPECT_NE(banner.find(c.where), std::string::npos) << banner;
    EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Warning, "level not reloaded:"));

    Restart();
    EXPECT_TRUE(LiveLevelHas(name)) << "a broken file is not tried again until it changes";
    EXPECT_NE(m_watcher->BannerText(), "") << "the banner stays while the file is broken";
  }
  // The last case left the file broken, so this edit has to clear its banner.
  Edit("levels/level_a.json", WatchedLevel("Mended"));
  Restart();
  EXPECT_TRUE(LiveLevelHas("Mended"));
  EXPECT_EQ(m_watcher->BannerText(), "");
}

}  // namespace
