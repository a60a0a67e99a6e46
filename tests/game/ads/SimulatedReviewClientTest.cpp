/*
 * Runs a simulated store review in two ways: through the pacing component, with a sheet the player
 * rates and submits, and by calling the client directly when there is no UI manager. In the first
 * case frames drive the flow; in the second the test calls Update itself, and each call completes
 * one step.
 */
#include "game/ads/SimulatedReviewClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/ads/GameAdTimeManager.h"
#include "game/ads/UIReviewRequestWindow.h"
#include "game/save/SaveData.h"
#include "tests/game/support/GameUiContentTest.h"

namespace {

class SimulatedReviewTest : public pftest::GameUiContentTest {};

TEST_F(SimulatedReviewTest, TheStoreReviewSheetShowsAndTheFlowEndsWhenThePlayerClosesIt) {
  game::SaveData record;
  record.m_numCompletedLevels = 2;
  auto* pacing = engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>();
  pacing->SetPlayerRecord(&record);
  pacing->Create(1);
  pacing->ShowReviewPromptIfAllowed();
  RunFrames(3);
  // The cast relies on Create supplying the simulated client, as no other was set.
  auto* client = static_cast<game::SimulatedReviewClient*>(pacing->GetReviewClient());
  game::UIReviewRequestWindow* sheet = client->Window();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(sheet->m_buttonSubmit->GetInteractableSelf()) << "nothing to submit before a star";
  RunFrames(30);
  // The flow has no time limit here: after 30 more frames it still waits for the player.
  EXPECT_TRUE(pacing->IsReviewRequestPending());

  // The buttons count from 0 and the rating from 1, so index 3 gives 4 stars.
  sheet->m_starButtons[3]->Press();
  EXPECT_EQ(sheet->GetRating(), 4);
  EXPECT_TRUE(sheet->m_buttonSubmit->GetInteractableSelf());
  sheet->m_buttonSubmit->Press();
  RunFrames(30);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "store review submitted: 4 stars"));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "review flow completed!"));
  EXPECT_FALSE(pacing->IsReviewRequestPending());
  EXPECT_EQ(client->Window(), nullptr);
}

TEST_F(SimulatedReviewTest, WithoutAUIManagerTheFlowIsLoggedAndEndsOnTheNextFrame) {
  engine::Destroy(&Manager().GetGameObject());
  RunFrames(1);
  game::SimulatedReviewClient client;
  std::optional<game::ReviewErrorCode> launched;
  client.RequestReviewFlow([&](game::ReviewErrorCode error, game::ReviewTicket ticket) {
    EXPECT_EQ(error, game::ReviewErrorCode::NoError);
    // The launch starts inside the request callback, yet its result must wait for the second
    // Update.
    client.LaunchReviewFlow(ticket, [&](game::ReviewErrorCode e) { launched = e; });
  });
  client.Update();
  EXPECT_FALSE(launched.has_value()) << "never inside the call that started it";
  client.Update();
  EXPECT_EQ(launched, game::ReviewErrorCode::NoError);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "review flow shown without a window"));
}

}  // namespace
