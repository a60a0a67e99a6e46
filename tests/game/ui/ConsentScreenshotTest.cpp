#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"
#include "helper_kit/ui/UIPrivacyPolicyBanner.h"
#include "helper_kit/ui/UIReviewPrompt.h"
#include "tests/game/ui/ScreenFitChecks.h"
#include "tests/support/OffscreenSceneTest.h"

namespace {

struct ConsentScreenSize {
  int width;
  int height;
};

void PrintTo(const ConsentScreenSize& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

/// The shipped game scene at a first start, drawn offscreen on a landscape and an upright phone
/// screen: the consent window's pages, then the banner it leaves behind when a consent is
/// declined. Pictures are kept under the build folder (test-artefacts/consent_*).
class ConsentScreenshotTest : public pftest::OffscreenSceneTest,
                              public testing::WithParamInterface<ConsentScreenSize> {
 protected:
  int Width() const override { return GetParam().width; }
  int Height() const override { return GetParam().height; }
  bool ShowsConsentWindow() const override { return true; }

  helperkit::UIPrivacyPolicy* Window() {
    return static_cast<helperkit::UIPrivacyPolicy*>(m_manager->GetUIElement("Wnd_PrivacyPolicy"));
  }
  void Press(const std::string& path) {
    engine::Transform* found = Window()->GetTransform().Find(path);
    ASSERT_NE(found, nullptr) << path;
    found->GetGameObject().GetComponent<engine::Button>()->OnClick().Invoke();
    RunFrames(30);
  }
  std::vector<engine::Color32> ShootAs(const std::string& name) {
    return Shoot("consent_" + name + "_" + std::to_string(Width()) + "x" + std::to_string(Height()) + ".png");
  }
};

TEST_P(ConsentScreenshotTest, TheConsentWindowComesFirstThenTheBannerWhenAConsentIsDeclined) {
  RunFrames(90);  // the level has loaded and the window has opened over it
  helperkit::UIPrivacyPolicy* window = Window();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsActiveAndEnabled());
  const struct {
    const char* press;
    helperkit::PrivacyPolicyState page;
    const char* picture;
  } pages[] = {
      {nullptr, helperkit::PrivacyPolicyState::Welcome, "welcome"},
      {"Pages/Welcome/HowWeUse", helperkit::PrivacyPolicyState::HowWeUseYourData, "how_we_use"},
      {"Pages/HowWeUse/Manage", helperkit::PrivacyPolicyState::DataSettingsManager, "data_settings"},
      {"Pages/DataSettings/Accept", helperkit::PrivacyPolicyState::DataSettingsWarning, "warning"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.picture);
    if (page.press != nullptr) {
      Press(page.press);
    }
    ASSERT_EQ(window->GetState(), page.page);
    const std::vector<engine::Color32> pixels = ShootAs(page.picture);
    pftest::ExpectWholeAndReadable(*window, Width(), Height());
    // The light panel (its right margin, clear of text) in the middle of the dimmed scene.
    EXPECT_GT(Brightness(At(pixels, Width() / 2 + 300, Height() / 2)), 650);
    EXPECT_LT(Brightness(At(pixels, 5, Height() / 2)), 400);
  }
  Press("Pages/Warning/Continue");
  RunFrames(30);
  EXPECT_FALSE(window->IsActiveAndEnabled());
  const std::vector<engine::Color32> pixels = ShootAs("banner");
  auto* banner =
      static_cast<helperkit::UIPrivacyPolicyBanner*>(m_manager->GetUIElement("PrivacyPolicyBanner"));
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->m_bannerObjToEnable->IsActiveInHierarchy());
  pftest::ExpectWholeAndReadable(*banner, Width(), Height());
  // The dark banner in the bottom-left corner (rows count from the bottom).
  const engine::Color32 corner = At(pixels, 40, 40);
  EXPECT_LT(Brightness(corner), 200);
}

/// The game's own review prompt over the same scene, with its consent window out of the way.
class ReviewPromptScreenshotTest : public ConsentScreenshotTest {
 protected:
  bool ShowsConsentWindow() const override { return false; }
};

TEST_P(ReviewPromptScreenshotTest, TheReviewPromptShowsFiveStarsThenItsThanks) {
  RunFrames(60);
  auto* prompt = static_cast<helperkit::UIReviewPrompt*>(m_manager->ActivateUniqueUIElement(
      GetEngine().Assets()->Load<engine::Template>("ui/review_prompt").get(),
      helperkit::UILifeTime::Permanent, false, 1));
  ASSERT_NE(prompt, nullptr);
  RunFrames(30);
  prompt->m_starButtons[3]->OnClick().Invoke();
  RunFrames(2);
  std::vector<engine::Color32> pixels = ShootAs("review_prompt");
  pftest::ExpectWholeAndReadable(*prompt, Width(), Height());
  // The fourth star is lit (the star's middle: 88 canvas units right of the centre, 10 up), the
  // fifth is not.
  const engine::Color32 lit = At(pixels, Width() / 2 + 88, Height() / 2 + 10);
  const engine::Color32 unlit = At(pixels, Width() / 2 + 176, Height() / 2 + 10);
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(lit.b, 100);
  EXPECT_GT(unlit.b, 120);
  prompt->m_confirmRateButton->OnClick().Invoke();
  RunFrames(5);
  ShootAs("review_prompt_thanks");
  pftest::ExpectWholeAndReadable(*prompt, Width(), Height());
}

const auto kConsentScreenSizes = testing::Values(ConsentScreenSize{1280, 720}, ConsentScreenSize{720, 1280});

std::string ConsentSizeName(const testing::TestParamInfo<ConsentScreenSize>& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsentScreenshotTest, kConsentScreenSizes, ConsentSizeName);
INSTANTIATE_TEST_SUITE_P(Screens, ReviewPromptScreenshotTest, kConsentScreenSizes, ConsentSizeName);

}  // namespace
