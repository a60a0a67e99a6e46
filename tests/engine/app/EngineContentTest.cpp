#include <gtest/gtest.h>

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/LayerMask.h"
#include "engine/content/ProjectSettings.h"
#include "tests/support/EngineTest.h"

namespace {

class EngineContentTest : public pftest::EngineTest {
 protected:
  void TearDown() override {
    pftest::EngineTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }
};

// Layers, tags and the collision matrix are read process-wide: content read after the engine's
// own (a tool checking another folder, an earlier test) must not change what the engine runs on.
TEST_F(EngineContentTest, TheEngineRunsOnTheSettingsOfItsOwnContent) {
  pftest::TempDir own;
  own.Write("project.json", R"({"type": "ProjectSettings", "layers": ["Default", "PlayerRagdoll"]})");
  pftest::TempDir other;
  other.Write("project.json", R"({"type": "ProjectSettings", "layers": ["Default", "", "", "Water"]})");
  auto ownAssets = std::make_shared<engine::AssetDatabase>(own.Path());
  auto otherAssets = std::make_shared<engine::AssetDatabase>(other.Path());
  ASSERT_EQ(engine::LayerMask::NameToLayer("PlayerRagdoll"), -1) << "the last content read is in effect";

  GetEngine().SetAssets(ownAssets);
  EXPECT_EQ(engine::LayerMask::NameToLayer("PlayerRagdoll"), 1);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), -1);
}

}  // namespace
