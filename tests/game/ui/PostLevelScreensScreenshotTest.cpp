#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/SimulatedAdService.h"
#include "ads/UIAdPresenter.h"
#include "ads/UIAdWindow.h"
#include "ads/VantrelSDK.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Reward.h"
#include "game/ads/GameAdTimeManager.h"
#include "game/save/SaveData.h"
#include "game/ui/UIKeepSkin.h"
#include "game/ui/UILeaderboard.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIWinScreen.h"
#include "tests/game/ads/StoreReviewTestSupport.h"
#include "tests/game/ui/OffscreenGameScreensTest.h"
#include "tests/game/ui/ScreenFitChecks.h"
#include "tests/support/OffscreenSceneTest.h"

namespace {

struct PostLevelScreenSize {
  int width;
  int height;
};

void PrintTo(const PostLevelScreenSize& size, std::ostream* out) {
  *out << size.width << " x " << size.height;
}

/// The name of a picture of `name` on a `width` x `height` screen.
std::string PostLevelPictureName(const std::string& name, int width, int height) {
  return name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

const auto kPostLevelScreenSizes = testing::Values(
    PostLevelScreenSize{1280, 720}, PostLevelScreenSize{1920, 1080}, PostLevelScreenSize{720, 1280});

std::string PostLevelSizeName(const testing::TestParamInfo<PostLevelScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// The result windows of the post-level sequence, reached by playing a level to its end, drawn
/// offscreen over an empty level on the three screens the game is laid out for: 1280 x 720,
/// 1920 x 1080 and a 720 x 1280 phone held upright. The pictures are kept under the build folder
/// (test-artefacts/) to be looked at.
class PostLevelScreensScreenshotTest : public pftest::OffscreenGameScreensTest,
                                       public testing::WithParamInterface<PostLevelScreenSize> {
 protected:
  int ScreenWidth() const override { return GetParam().width; }
  int ScreenHeight() const override { return GetParam().height; }
  void SetUp() override {
    pftest::OffscreenGameScreensTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    Ads().SetReady(ads::AdKind::Interstitial, false);
    m_data->m_winConditionMinTimeSinceCharacterFall = 1.0f;  // the result comes soon after the push
    engine::GameObject::Create("Pacing")->AddComponent<game::GameAdTimeManager>()->Create(1);
  }

  /// A one-level game with the shipped result windows.
  void Start() {
    StartGame({{}}, [this](game::GameUIManager& ui) {
      ui.m_winScreenPrefab = Template("ui/win_screen");
      ui.m_loseScreenPrefab = Template("ui/lose_screen");
      ui.m_leaderboardPrefab = Template("ui/leaderboard");
    });
  }
  /// The element made from `name` once it is open (at most `frames` frames), or null.
  helperkit::UIElement* WaitFor(const std::string& name, int frames = 240) {
    for (int i = 0; i < frames; ++i) {
      helperkit::UIElement* element = Ui().GetUIElement(name);
      if (element != nullptr && element->IsActiveAndEnabled() && !element->IsClosing()) {
        return element;
      }
      Frame();
    }
    return nullptr;
  }
  /// Writes the screen to test-artefacts/`name`_WxH.png.
  void ShootAs(const std::string& name) { Shoot(PostLevelPictureName(name, ScreenWidth(), ScreenHeight())); }
};

TEST_P(PostLevelScreensScreenshotTest, TheWinScreenThenTheLeaderboard) {
  Start();
  Level().AddCollectedCoins(10);
  PlayToResult(25000);
  helperkit::UIElement* win = WaitFor("Wnd_WinScreen");
  ASSERT_NE(win, nullptr);
  Frames(70);  // opened, the bar filled and the coins counted
  ShootAs("win_screen");
  pftest::ExpectWholeAndReadable(*win, ScreenWidth(), ScreenHeight());

  static_cast<game::UIWinScreen*>(win)->OnClickedContinue();
  helperkit::UIElement* board = WaitFor("Wnd_Leaderboard");
  ASSERT_NE(board, nullptr);
  Frames(110);  // the roll and the count-up are over
  ShootAs("leaderboard");
  pftest::ExpectWholeAndReadable(*board, ScreenWidth(), ScreenHeight());
}

TEST_P(PostLevelScreensScreenshotTest, TheLoseScreen) {
  Start();
  PlayToResult(4321);
  helperkit::UIElement* lose = WaitFor("Wnd_LoseScreen");
  ASSERT_NE(lose, nullptr);
  Frames(30);
  ShootAs("lose_screen");
  pftest::ExpectWholeAndReadable(*lose, ScreenWidth(), ScreenHeight());
}

TEST_P(PostLevelScreensScreenshotTest, TheStoreReviewSheet) {
  Start();
  game::SaveData record;
  game::UIReviewRequestWindow* sheet =
      pftest::OpenRatedStoreReviewSheet(record, 3, [this](int n) { Frames(n); });
  ASSERT_NE(sheet, nullptr);
  ShootAs("review_request");
  pftest::ExpectWholeAndReadable(*sheet, ScreenWidth(), ScreenHeight());
}

TEST_P(PostLevelScreensScreenshotTest, TheAdvertisementCards) {
  Start();
  // The simulated network with its windows, loading at once.
  ads::VantrelSDKBehaviour::GetOrCreate()->SetAdService(std::make_unique<ads::SimulatedAdService>(
      std::make_unique<ads::UIAdPresenter>(), ads::SimulatedAdService::Timing{5.0f, 10.0f, 0.0f}));
  ads::VantrelSDK::Monetization::ShowInterstitial("inter_level_complete", true);
  Frames(20);
  helperkit::UIElement* interstitial = Ui().GetUIElement("Wnd_AdInterstitial");
  ASSERT_NE(interstitial, nullptr);
  ShootAs("ad_interstitial");
  pftest::ExpectWholeAndReadable(*interstitial, ScreenWidth(), ScreenHeight());

  static_cast<ads::UIAdWindow*>(interstitial)->OnClickedClose();
  Frames(15);
  ads::VantrelSDK::Monetization::ShowRewardedVideo("win_screen", nullptr);
  Frames(20);
  helperkit::UIElement* rewarded = Ui().GetUIElement("Wnd_AdRewarded");
  ASSERT_NE(rewarded, nullptr);
  ShootAs("ad_rewarded");
  pftest::ExpectWholeAndReadable(*rewarded, ScreenWidth(), ScreenHeight());
}

INSTANTIATE_TEST_SUITE_P(Screens, PostLevelScreensScreenshotTest, kPostLevelScreenSizes, PostLevelSizeName);

/// The windows that show a skin through the shipped game scene's preview stage, opened over its
/// first level on the same three screens.
class PostLevelSceneScreenshotTest : public pftest::OffscreenSceneTest,
                                     public testing::WithParamInterface<PostLevelScreenSize> {
 protected:
  int Width() const override { return GetParam().width; }
  int Height() const override { return GetParam().height; }
  void SetUp() override {
    pftest::OffscreenSceneTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    RunFrames(2);  // the level loads and the UI starts
    m_ui = game::GameUIManager::Instance();
    ASSERT_NE(m_ui, nullptr);
  }
  std::vector<engine::Color32> ShootAs(const std::string& name) {
    return Shoot(PostLevelPictureName(name, Width(), Height()));
  }
  /// The pixel at the centre of `element`'s rectangle.
  engine::Color32 CentreOf(const std::vector<engine::Color32>& pixels, const helperkit::UIElement& root,
                           const std::string& path) {
    const engine::Transform* found = root.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    const auto corners = dynamic_cast<const engine::RectTransform&>(*found).GetWorldCorners();
    return At(pixels, static_cast<int>((corners[0].x + corners[2].x) * 0.5f),
              static_cast<int>((corners[0].y + corners[2].y) * 0.5f));
  }

  game::GameUIManager* m_ui = nullptr;
};

TEST_P(PostLevelSceneScreenshotTest, TheKeepSkinOfferAndTheRewardReceivedShowTheSkin) {
  game::Reward skin;
  skin.type = game::RewardType::Skin;
  skin.skinIndex = 4;  // a skin a new player does not have
  auto* offer = dynamic_cast<game::UIKeepSkin*>(
      m_ui->AddUIElement(m_ui->m_keepSkinPrefab.get(), helperkit::UILifeTime::Permanent, true, 1));
  ASSERT_NE(offer, nullptr);
  offer->Enable(skin);
  RunFrames(20);  // opened, and the preview drawn
  std::vector<engine::Color32> pixels = ShootAs("keep_skin");
  pftest::ExpectWholeAndReadable(*offer, Width(), Height());
  // The preview shows the skin on its stage, not a blank picture.
  EXPECT_LT(Brightness(CentreOf(pixels, *offer, "Panel/Reward/Preview")), 600);

  m_ui->RemoveUIElement(offer);
  RunFrames(12);
  helperkit::UIElement* received = m_ui->OpenRewardReceivedWindow(skin);
  ASSERT_NE(received, nullptr);
  RunFrames(10);
  pixels = ShootAs("reward_received");
  pftest::ExpectWholeAndReadable(*received, Width(), Height());
  EXPECT_LT(Brightness(CentreOf(pixels, *received, "Reward/SkinPreview")), 600);
}

INSTANTIATE_TEST_SUITE_P(Screens, PostLevelSceneScreenshotTest, kPostLevelScreenSizes, PostLevelSizeName);

}  // namespace
