#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "game/ads/GameAdTimeManager.h"
#include "game/ads/SimulatedReviewClient.h"
#include "game/ads/UIReviewRequestWindow.h"
#include "game/save/SaveData.h"

namespace pftest {

/// Makes the game's ad pacing for the player `record` (given two completed levels, so a review
/// is allowed) over the simulated mobile store's review service and has it ask for a store review. The
/// simulated review service shows its sheet a few frames later (StoreReviewSheet). `record` must outlive the
/// pacing.
inline game::GameAdTimeManager* AskForStoreReview(game::SaveData& record) {
  record.m_numCompletedLevels = 2;
  auto* pacing = engine::GameObject::Create("ReviewPacing")->AddComponent<game::GameAdTimeManager>();
  pacing->SetPlayerRecord(&record);
  pacing->SetReviewClient(std::make_unique<game::SimulatedReviewClient>());
  pacing->Create(1);
  pacing->ShowReviewPromptIfAllowed();
  return pacing;
}

/// The store's review sheet the pacing's simulated review service shows, or null.
inline game::UIReviewRequestWindow* StoreReviewSheet(game::GameAdTimeManager& pacing) {
  return static_cast<game::SimulatedReviewClient*>(pacing.GetReviewClient())->Window();
}

/// AskForStoreReview, then `runFrames(n)` until the sheet has shown and finished opening, and a
/// rating of `stars` chosen on it; null (with a failure) when no sheet showed.
inline game::UIReviewRequestWindow* OpenRatedStoreReviewSheet(game::SaveData& record, int stars,
                                                              const std::function<void(int)>& runFrames) {
  game::GameAdTimeManager* pacing = AskForStoreReview(record);
  runFrames(3);  // the ticket, then the launch: one step a frame
  game::UIReviewRequestWindow* sheet = StoreReviewSheet(*pacing);
  EXPECT_NE(sheet, nullptr) << "the simulated review service shows its sheet";
  if (sheet != nullptr) {
    sheet->SetRating(stars);
    runFrames(30);
  }
  return sheet;
}

}  // namespace pftest
