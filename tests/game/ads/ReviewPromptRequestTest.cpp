#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/ads/GameAdTimeManager.h"
#include "game/save/SaveData.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIReviewPrompt.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

/// The desktop's review request: the game's pacing as the shipped game scene authors it (no store
/// review sheet, so no review client), over the shipped content, a UI manager whose consent is
/// done and a recording URL opener. Each Run is one run of the game: a new pacing component over
/// the same record and preferences.
class ReviewPromptRequestTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    m_opener = &UseShippedContent();
    m_consent.seen = true;
    InitManager(&m_consent);
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    m_scene = GetEngine().Assets()->Load<engine::Template>("scenes/game");
    ASSERT_TRUE(m_scene && m_scene->Root() != nullptr);
    m_authored = m_scene->Root()->GetComponentInChildren<game::GameAdTimeManager>(true);
    ASSERT_NE(m_authored, nullptr);
    m_record.m_numCompletedLevels = 2;
  }
  /// A new run's pacing, authored as in the game scene, created as the game creates it.
  game::GameAdTimeManager& NewRun() {
    if (m_pacing != nullptr) {
      engine::Destroy(&m_pacing->GetGameObject());
      RunFrames(1);
    }
    helperkit::UIReviewPrompt::ResetPlaySession();
    // Each run is a later day: the gap between two requests has passed.
    engine::PlayerPrefs::DeleteKey(game::AdTimeManager::m_timeLastReviewPromptKey);
    m_pacing = engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>();
    m_pacing->m_reviewPromptPrefab = m_authored->m_reviewPromptPrefab;
    m_pacing->m_reviewPromptUILayer = m_authored->m_reviewPromptUILayer;
    m_pacing->SetPlayerRecord(&m_record);
    m_pacing->Create(1);
    return *m_pacing;
  }
  /// The review step (the player continues after a won level), then the window's opening.
  helperkit::UIReviewPrompt* AskForReview(game::GameAdTimeManager& pacing) {
    pacing.ShowReviewPromptIfAllowed();
    RunFrames(30);
    return pacing.GetReviewPrompt();
  }
  static bool Showing(const helperkit::UIReviewPrompt* prompt) {
    return prompt != nullptr && prompt->GetGameObject().IsActiveInHierarchy() && !prompt->IsClosing();
  }

  engine::RecordingUrlOpener* m_opener = nullptr;
  pftest::UiTestConsentStore m_consent;
  std::shared_ptr<engine::Template> m_scene;
  const game::GameAdTimeManager* m_authored = nullptr;
  game::SaveData m_record;
  game::GameAdTimeManager* m_pacing = nullptr;
};

TEST_F(ReviewPromptRequestTest, TheReviewStepOpensTheGamesOwnPromptWithoutAStoreSheet) {
  ASSERT_FALSE(game::AdTimeManager::HasStoreReviewSheet()) << "the desktop has no store review sheet";
  game::GameAdTimeManager& pacing = NewRun();
  EXPECT_EQ(pacing.GetReviewClient(), nullptr);
  helperkit::UIReviewPrompt* prompt = AskForReview(pacing);
  ASSERT_TRUE(Showing(prompt)) << "the shipped scene authors the prompt template";
  EXPECT_TRUE(m_record.m_hasSeenReviewPrompt);
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1) << "the game waits while the player rates";
  // A pop-up like the game's others: the level behind is dimmed and does not take the press.
  EXPECT_EQ(prompt->GetLayer(), pftest::kUiPopup);
  EXPECT_EQ(Manager().GetPopupWindowCount(), 1);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "review request via the game's own prompt"));
  EXPECT_FALSE(GetLog().Has(engine::LogLevel::Info, "android request review via native ui"));

  // Not again in the same run, even after the prompt was closed unrated and the gap has passed.
  prompt->m_closeButton->OnClick().Invoke();
  RunFrames(30);
  EXPECT_FALSE(Showing(prompt));
  EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
  engine::PlayerPrefs::DeleteKey(game::AdTimeManager::m_timeLastReviewPromptKey);
  EXPECT_EQ(AskForReview(pacing), prompt) << "no second prompt this run";
  EXPECT_FALSE(Showing(prompt));
}

TEST_F(ReviewPromptRequestTest, ARatingIsRememberedAndOnlyAHighOneGoesToTheStorePage) {
  struct Case {
    int rating;
    size_t storePagesOpened;
  };
  for (const Case& c : {Case{2, 0}, Case{4, 1}, Case{5, 1}}) {
    SCOPED_TRACE(c.rating);
    engine::PlayerPrefs::DeleteAll();
    const size_t openedBefore = m_opener->Opened().size();

    // A player who closed the prompt unrated is asked again in the next run.
    helperkit::UIReviewPrompt* first = AskForReview(NewRun());
    ASSERT_TRUE(Showing(first));
    first->m_closeButton->OnClick().Invoke();
    RunFrames(30);
    helperkit::UIReviewPrompt* prompt = AskForReview(NewRun());
    ASSERT_TRUE(Showing(prompt)) << "closing unrated leaves the prompt to a later run";

    prompt->m_starButtons[static_cast<size_t>(c.rating - 1)]->OnClick().Invoke();
    RunFrames(1);
    prompt->m_confirmRateButton->OnClick().Invoke();
    RunFrames(150);  // the thank-you page, then closed
    EXPECT_FALSE(Showing(prompt));
    ASSERT_EQ(m_opener->Opened().size(), openedBefore + c.storePagesOpened);
    if (c.storePagesOpened > 0) {
      EXPECT_EQ(m_opener->Opened().back(), prompt->m_ratingURL_android);
    }
    EXPECT_TRUE(helperkit::UIReviewPrompt::HasDoneReview());

    // Rated: no later run asks again.
    game::GameAdTimeManager& later = NewRun();
    EXPECT_FALSE(later.IsAllowedToShowReviewPrompt());
    EXPECT_EQ(AskForReview(later), nullptr);
    EXPECT_EQ(m_opener->Opened().size(), openedBefore + c.storePagesOpened);
  }
}

}  // namespace
