/*
 * Drives the review prompt through its buttons, the back key and taps, and checks what it leaves
 * behind: the done flag, store page openings, the pause count and the announced rating. SetUp puts
 * the listener, the time-scale manager and the URL recorder in place before a prompt opens, since
 * the prompt acts on all three. Open then shows the template and runs enough frames for the
 * opening to end. Announced ratings wait in the event bus until Delivered runs a pass, so the
 * tests ask for them last.
 */
#include "helper_kit/ui/UIReviewPrompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/events/Event_ReviewPrompt.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

/// The ratings the prompt announces.
class ReviewPromptEvents final : public helperkit::IEventListener {
 public:
  void OnEvent(const helperkit::BaseEvent& e) override {
    // The cast is unchecked: it holds because the fixture registers this listener under
    // Event_ReviewPrompt::ID alone.
    ratings.push_back(static_cast<const helperkit::Event_ReviewPrompt&>(e).rating);
  }
  /// What the bus delivered so far (the game's controller runs the pass each frame).
  const std::vector<int>& Delivered() {
    // Reading ratings directly would miss events still waiting in the bus, as no controller runs
    // the pass here.
    helperkit::EventManager::Process(1.0f);
    return ratings;
  }
  std::vector<int> ratings;
};

/// The shipped review prompt (content/ui/review_prompt) opened through a UI manager on the game's
/// canvas, with a time-scale manager, a recording URL opener and the prompt's events collected.
class UIReviewPromptTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    pftest::UiTest::SetUp();
    m_opener = &UseShippedContent();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    helperkit::EventManager::AddListener(&m_events, helperkit::Event_ReviewPrompt::ID);
    helperkit::UIReviewPrompt::ResetPlaySession();
    InitManager();
    m_template = GetEngine().Assets()->Load<engine::Template>("ui/review_prompt");
  }
  helperkit::UIReviewPrompt* Open() {
    auto* prompt = static_cast<helperkit::UIReviewPrompt*>(Manager().ActivateUniqueUIElement(
        m_template.get(), helperkit::UILifeTime::Permanent, false, pftest::kUiPopup));
    RunFrames(30);  // opened
    return prompt;
  }
  // A prompt that is playing its closing already counts as not showing, even though its object is
  // still active.
  bool Showing(const helperkit::UIReviewPrompt* prompt) const {
    return prompt != nullptr && prompt->GetGameObject().IsActiveSelf() && !prompt->IsClosing();
  }
  // Stars are indexed from 0, so a rating of 4 is star 3.
  engine::Color StarColor(const helperkit::UIReviewPrompt& prompt, int star) const {
    return prompt.m_starButtons[static_cast<size_t>(star)]->GetComponent<engine::Image>()->GetColor();
  }

  // Holds the template for the whole test, because Open hands the manager only a raw pointer.
  std::shared_ptr<engine::Template> m_template;
  engine::RecordingUrlOpener* m_opener = nullptr;
  ReviewPromptEvents m_events;
};

TEST_F(UIReviewPromptTest, ARatingIsRememberedAndOnlyHighOnesGoToTheStorePage) {
  struct Case {
    int rating;
    bool toStore;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.rating);
    // The previous pass confirmed a rating and set the done flag; without this, HasDoneReview
    // would already be true when the next prompt opens.
    engine::PlayerPrefs::DeleteKey("review_prompt_done");
    m_events.ratings.clear();
    // The recorder keeps its entries across passes, so each pass compares against the count it
    // started with.
    const size_t opened = m_opener->Opened().size();
    helperkit::UIReviewPrompt* prompt = Open();
    ASSERT_TRUE(Showing(prompt));
    EXPECT_TRUE(helperkit::UIReviewPrompt::HasSeenReview());
    EXPECT_FALSE(helperkit::UIReviewPrompt::HasDoneReview());
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 1);
    EXPECT_FALSE(prompt->m_confirmRateButton->IsInteractable());  // no star yet
    prompt->m_starButtons[static_cast<size_t>(c.rating - 1)]->OnClick().Invoke();
    RunFrames(1);
    EXPECT_TRUE(prompt->m_confirmRateButton->IsInteractable());
    EXPECT_EQ(StarColor(*prompt, c.rating - 1), prompt->m_starClickedColor);
    // The star after the chosen one must stay unlit: rating 3 lights index 2 and checks index 3.
    // Rating 5 has no next star, so it skips the check.
    if (c.rating < 5) {
      EXPECT_NE(StarColor(*prompt, c.rating), prompt->m_starClickedColor);
    }
    prompt->m_confirmRateButton->OnClick().Invoke();
    EXPECT_TRUE(helperkit::UIReviewPrompt::HasDoneReview());
    EXPECT_EQ(m_opener->Opened().size(), opened + (c.toStore ? 1 : 0));
    EXPECT_TRUE(prompt->m_thankYouObject->IsActiveSelf());
    EXPECT_FALSE(prompt->m_mainParentObject->IsActiveSelf());

    // The back key on the thank-you page changes nothing; the timer closes it.
    Input().Key(engine::KeyCode::Escape, true);
    RunFrames(1);
    Input().Key(engine::KeyCode::Escape, false);
    // With the frame above this makes 61 frames, about 1 s at 60 frames per second, so the page
    // must still be up. The 75 that follow bring it to 136, about 2.3 s, past the timer.
    RunFrames(60);
    EXPECT_TRUE(Showing(prompt));
    RunFrames(75);  // 2 s of real time in all
    EXPECT_FALSE(Showing(prompt));
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
    EXPECT_EQ(m_events.Delivered(), std::vector<int>{c.rating});
    // Showing turns false as soon as closing starts, so these frames give the prompt time to
    // finish before the next pass opens it again.
    RunFrames(30);
  }
}

TEST_F(UIReviewPromptTest, ClosingWithoutARatingLeavesItToBeAskedAgain) {
  struct Case {
    const char* name;
    int how;  // 0: the close button, 1: the back key, 2: a tap outside
    // Expected ratings: the close button and the back key announce 0, while a tap outside
    // announces nothing.
    std::vector<int> events;
  };
  const std::vector<Case> cases = {
      {"close button", 0, {0}},
      {"back key", 1, {0}},
      {"tap outside", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteKey("review_prompt_done");
    m_events.ratings.clear();
    helperkit::UIReviewPrompt* prompt = Open();
    ASSERT_TRUE(Showing(prompt));
    // Index 1 is a rating of 2. Since the expected events hold 0 or nothing, this also shows that
    // an unconfirmed choice is dropped.
    prompt->m_starButtons[1]->OnClick().Invoke();  // a star chosen but not confirmed
    if (c.how == 0) {
      prompt->m_closeButton->OnClick().Invoke();
    } else if (c.how == 1) {
      Input().Key(engine::KeyCode::Escape, true);
      RunFrames(1);
      Input().Key(engine::KeyCode::Escape, false);
    } else {
      // Close to a screen corner, away from the prompt; press and release fall on separate frames
      // so that both are seen.
      Input().Down(40, 40);
      RunFrames(1);
      Input().Up(40, 40);
    }
    RunFrames(2);
    EXPECT_FALSE(Showing(prompt));
    EXPECT_EQ(helperkit::TimeScaleManager::PauseCount(), 0);
    EXPECT_FALSE(helperkit::UIReviewPrompt::HasDoneReview());
    EXPECT_EQ(m_events.Delivered(), c.events);
    // No case confirms a rating, so the whole record must be empty, not just unchanged.
    EXPECT_TRUE(m_opener->Opened().empty());
    RunFrames(30);
  }
}

}  // namespace
