/*
 * Drives the simulated store review from request to completion, with and without a UI to show it
 * in. With a UI, the pacing asks its client for a review, a sheet opens, and pressing stars and
 * then submit ends the request. Without one, the client is used directly and stepped by hand
 * through Update, which shows the order of its callbacks. A separate test checks the star images
 * against the script that draws them.
 */
#include "game/ads/SimulatedReviewClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/ads/GameAdTimeManager.h"
#include "game/ads/UIReviewRequestWindow.h"
#include "game/save/SaveData.h"
#include "tests/game/ads/StoreReviewTestSupport.h"
#include "tests/game/support/GameUiContentTest.h"
#include "tests/support/Subprocess.h"

namespace {

class SimulatedReviewTest : public pftest::GameUiContentTest {};

TEST_F(SimulatedReviewTest, TheStoreReviewSheetShowsAndTheFlowEndsWhenThePlayerClosesIt) {
  game::SaveData record;
  game::GameAdTimeManager* pacing = pftest::AskForStoreReview(record);
  RunFrames(3);
  // The cast holds because AskForStoreReview gives the pacing a SimulatedReviewClient.
  auto* client = static_cast<game::SimulatedReviewClient*>(pacing->GetReviewClient());
  game::UIReviewRequestWindow* sheet = pftest::StoreReviewSheet(*pacing);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(sheet->m_buttonSubmit->GetInteractableSelf()) << "nothing to submit before a star";
  RunFrames(30);
  EXPECT_TRUE(pacing->IsReviewRequestPending());

  // Filled stars for the rating, outlined ones for the rest, whichever star is pressed.
  ASSERT_EQ(sheet->m_starButtons.size(), 5u);
  ASSERT_NE(sheet->m_starFilledSprite, nullptr);
  ASSERT_NE(sheet->m_starOutlineSprite, nullptr);
  // The unrated sheet is checked before a press, then the rating goes up, down and up again, so
  // stars have to go out as well as light. The last value, 4, is the rating submitted below.
  for (int pressed : {0, 5, 2, 4}) {
    if (pressed > 0) {
      sheet->m_starButtons[static_cast<size_t>(pressed - 1)]->Press();
    }
    ASSERT_EQ(sheet->GetRating(), pressed);
    for (int i = 0; i < 5; ++i) {
      const engine::Image* star = sheet->m_starButtons[static_cast<size_t>(i)]->GetComponent<engine::Image>();
      const bool lit = i < pressed;
      EXPECT_EQ(star->GetSprite(), lit ? sheet->m_starFilledSprite : sheet->m_starOutlineSprite)
          << "star " << i << " of rating " << pressed;
      EXPECT_EQ(star->GetColor(), lit ? sheet->m_starOnColor : sheet->m_starOffColor);
    }
  }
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
  // The launch is made from inside the request's own callback. The first Update hands over the
  // ticket and so starts the launch, and the second one reports its end, which is why launched is
  // still empty between the two.
  client.RequestReviewFlow([&](game::ReviewErrorCode error, game::ReviewTicket ticket) {
    EXPECT_EQ(error, game::ReviewErrorCode::NoError);
    client.LaunchReviewFlow(ticket, [&](game::ReviewErrorCode e) { launched = e; });
  });
  client.Update();
  EXPECT_FALSE(launched.has_value()) << "never inside the call that started it";
  client.Update();
  EXPECT_EQ(launched, game::ReviewErrorCode::NoError);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "review flow shown without a window"));
}

// The script's exit code decides the result, and its output is printed on failure. A machine
// without python3 skips the test instead of failing it.
TEST(ReviewStarSpritesTest, CommittedFilesAreWhatTheGeneratorDraws) {
  if (pftest::FindProgram("python3").empty()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  std::string output;
  EXPECT_EQ(pftest::RunProcess({"python3", std::string(PF_SOURCE_DIR) + "/tools/make_star_png.py", "--check"},
                               &output),
            0)
      << output;
}

}  // namespace
