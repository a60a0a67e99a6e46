#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/OffscreenSceneTest.h"

namespace {

/// Every shipped level drawn offscreen at 1280 x 720 with its character and the HUD, at spawn: a
/// level's draw calls stay within the budget whatever it holds, because meshes of one kind and
/// material are drawn as one batch.
class ShippedLevelDrawCallsTest : public pftest::OffscreenSceneTest {};

constexpr int kLevelDrawCallBudget = 150;

TEST_F(ShippedLevelDrawCallsTest, EveryLevelStaysWithinTheDrawCallBudget) {
  helperkit::ScenePrefabManager* levels = game::GameManager::GetScenePrefabManager();
  ASSERT_NE(levels, nullptr);
  ASSERT_GT(levels->SceneCount(), 0);
  int most = 0;
  for (int index = 0; index < levels->SceneCount(); ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    levels->Load(index);
    RunFrames(3);
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
    const engine::RenderStats atSpawn = m_renderer->LastFrameStats();
    // A level draws something besides the UI: the character, the course, the sky.
    EXPECT_GT(atSpawn.drawCalls - atSpawn.uiDrawCalls, 1);
    EXPECT_LE(atSpawn.drawCalls, kLevelDrawCallBudget);
    most = std::max(most, atSpawn.drawCalls);
  }
  RecordProperty("most_draw_calls", most);
}

}  // namespace
