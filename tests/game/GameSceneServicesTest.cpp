/*
 * Loads the shipped scene from the content folder and checks that the controller finds the real ad
 * pacing and coin display in it. A coin change is then followed from the save manager to the
 * counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/GameManager.h"
#include "game/ads/AdTimeManager.h"
#include "game/currency/CurrencyDisplayManager.h"
#include "game/save/SaveDataManager.h"
#include "tests/support/EngineTest.h"

namespace {

class GameSceneServicesTest : public pftest::EngineTest {};

TEST_F(GameSceneServicesTest, TheControllerStartsTheShippedAdPacingAndCoinDisplay) {
  GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
  ASSERT_TRUE(GetEngine().Scenes().LoadScene(1));
  GetEngine().Scenes().ProcessLoads();
  RunFrames(2);
  game::GameManager* controller = game::GameManager::Instance();
  ASSERT_NE(controller, nullptr);
  game::AdTimeManager* pacing = game::AdTimeManager::Instance();
  ASSERT_NE(pacing, nullptr);
  EXPECT_TRUE(pacing->IsCreated());
  // Both sides are compared as interface pointers, since a base class may lie at another address
  // within the object.
  EXPECT_EQ(&game::GameManager::GetAdTimeManager(), static_cast<helperkit::IAdTimeManager*>(pacing));
  game::CurrencyDisplayManager* coins = game::CurrencyDisplayManager::Instance();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(controller->m_coinDisplayManager.Get(), coins);
  // The save manager reports to it: a spend shows on the counter.
  game::SaveDataManager& saves = controller->SaveManager();
  saves.AddCoins(1000, 0.0f);
  // The counter needs frames to catch up, while the save holds the new amount at once.
  RunFrames(200);
  EXPECT_EQ(coins->CurrentValue(), saves.GetCoins());
}

}  // namespace
