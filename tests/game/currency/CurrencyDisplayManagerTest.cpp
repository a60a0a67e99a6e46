/*
 * Checks how a coin counter takes balance changes: a spend counts down straight away, while a gain
 * first waits for its delay and the flight of its coins. The fixture wires up the manager, its
 * spawner and the start and end points of the flight; the tests then report changes and step
 * frames of 1/60 s. Results are read from the manager's values, from the audio recorder and from
 * the log, where haptic pulses leave their lines.
 */
#include "game/currency/CurrencyDisplayManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/currency/UICurrencyDisplay.h"
#include "helper_kit/ui/UIMoveToTarget.h"
#include "tests/game/support/GameTestAudio.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace {

// Sound and music stay on; a test may flip the vibration field at run time to play a user who has
// turned vibration off.
class CurrencyTestSettings final : public helperkit::ISettings {
 public:
  bool IsSfxOn() const override { return true; }
  bool IsMusicOn() const override { return true; }
  bool IsVibrationOn() const override { return vibration; }
  bool vibration = true;
};

/// A coin display showing 1000, with a spawner of coins that fly for 1 s from a start to an end
/// point, and an audio manager that writes down what it plays.
class CurrencyDisplayManagerTest : public pftest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    InitManager();
    m_audio = engine::GameObject::Create("Audio")->AddComponent<pftest::GameTestAudio>();
    m_start = engine::GameObject::Create("CoinsFrom");
    m_end = engine::GameObject::Create("CoinCounter");
    m_end->GetTransform().SetPosition({1100, 680, 0});
    engine::GameObject* app = engine::GameObject::Create("Application");
    m_spawner = app->AddComponent<helperkit::UIFlyerSpawner>();
    m_coins = app->AddComponent<game::CurrencyDisplayManager>();
    m_coins->m_flyerSpawner = m_spawner;
    helperkit::UIFlyerSpawnerData& data = m_coins->m_flyerSpawnerData;
    data.flyerPrefab = ElementTemplate<helperkit::UIMoveToTarget>(
        "Coin", [](engine::GameObject& root, helperkit::UIMoveToTarget& flyer) {
          root.AddComponent<engine::Image>();
          flyer.m_duration = 1.0f;
          // The interpolation is linear, so a coin moves at an even pace and its place can be
          // worked out from the time it has flown.
          flyer.m_curveInterpolate = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        });
    data.uiLayer = pftest::kUiPopup;
    data.startTransform = &m_start->GetTransform();
    data.endTransform = &m_end->GetTransform();
    data.spawnCurve = engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 2.0f);
    // Comes last, once the spawner and its data are filled in. The manager gets a pointer to the
    // settings, which live in the fixture, so a later change of the vibration field reaches it.
    m_coins->Create(1000, &m_settings);
  }
  int Haptics() const {
    int n = 0;
    // The cast lets this const method call GetLog; the lines are only read. The text must match in
    // full, so a pulse of another strength is not counted.
    for (const engine::Log::Line& line : const_cast<CurrencyDisplayManagerTest*>(this)->GetLog().Lines()) {
      n += line.text == "haptic pulse: MediumImpact" ? 1 : 0;
    }
    return n;
  }
  int Ticks() const { return m_audio->Count("currency_added_tick"); }
  /// Where the flyers on their way are, every frame of the next `frames`.
  std::vector<engine::Vector3> FlyerPath(int frames) {
    // One flat list for all frames: two coins in the air add two entries for that frame, and a
    // frame without coins adds none.
    std::vector<engine::Vector3> positions;
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      std::vector<helperkit::UIMoveToTarget*> flyers;
      Manager().GetGameObject().GetComponentsInChildren(flyers);
      for (const helperkit::UIMoveToTarget* flyer : flyers) {
        positions.push_back(flyer->GetTransform().GetPosition());
      }
    }
    return positions;
  }

  CurrencyTestSettings m_settings;
  pftest::GameTestAudio* m_audio = nullptr;
  engine::GameObject* m_start = nullptr;
  engine::GameObject* m_end = nullptr;
  helperkit::UIFlyerSpawner* m_spawner = nullptr;
  game::CurrencyDisplayManager* m_coins = nullptr;
};

TEST_F(CurrencyDisplayManagerTest, NoChangeDoesNothingAndASpendCountsDownSilentlyFromTheNextFrame) {
  // The change of 0 decides here: the balance of 500 passed with it is not taken over.
  m_coins->AddCurrencyEvent(500, 0, 0.0f);
  RunFrames(3);
  EXPECT_EQ(m_coins->TargetValue(), 1000);
  EXPECT_EQ(m_coins->CurrentValue(), 1000);
  EXPECT_EQ(m_coins->PendingEvents(), 0u);

  m_coins->AddCurrencyEvent(800, -200, 0.0f);
  EXPECT_EQ(m_coins->PendingEvents(), 0u);
  RunFrames(1);
  EXPECT_EQ(m_coins->TargetValue(), 800);
  EXPECT_LT(m_coins->CurrentValue(), 1000);
  // With the frame before, 71 frames or about 1.18 s, which is longer than the 1 s count.
  RunFrames(70);
  EXPECT_EQ(m_coins->CurrentValue(), 800);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(Haptics(), 0);
  EXPECT_FALSE(m_spawner->IsSpawning());
}

TEST_F(CurrencyDisplayManagerTest, AGainCountsUpOnceItsCoinsHaveLandedWithATickEveryStep) {
  m_coins->AddCurrencyEvent(1100, 100, 0.5f);
  RunFrames(32);  // just past the delay: the coins take off
  EXPECT_TRUE(m_spawner->IsSpawning());
  EXPECT_EQ(m_coins->PendingEvents(), 0u);
  // The coins take off at 0.5 s and fly for 1 s, so they land at 1.5 s, or frame 90. This stops at
  // frame 88 and the next run at frame 91, one on either side of the landing.
  RunFrames(56);  // 1.47 s: still in the air
  EXPECT_EQ(m_coins->TargetValue(), 1000);
  EXPECT_EQ(m_coins->CurrentValue(), 1000);
  EXPECT_EQ(Ticks(), 0);
  RunFrames(3);  // 1.52 s: landed, counting
  EXPECT_EQ(m_coins->TargetValue(), 1100);
  // About half a second into the 1 s count, so the value must lie strictly between the two
  // balances.
  RunFrames(30);
  EXPECT_GT(m_coins->CurrentValue(), 1000);
  EXPECT_LT(m_coins->CurrentValue(), 1100);
  RunFrames(40);
  EXPECT_EQ(m_coins->CurrentValue(), 1100);
  // One tick per 0.05 s step (a step ends on the frame after it is due) over the 1 s count.
  EXPECT_GE(Ticks(), 14);
  // At 60 frames a second a step of 0.05 s is 3 frames, which gives 20 ticks; ending a frame late
  // makes it 4 frames and 15 ticks. Both bounds leave one tick to spare.
  EXPECT_LE(Ticks(), 21);
  EXPECT_EQ(Haptics(), Ticks());
  const int ticks = Ticks();
  RunFrames(20);
  EXPECT_EQ(Ticks(), ticks);  // settled: no more ticks
}

TEST_F(CurrencyDisplayManagerTest, TicksVibrateOnlyWhenTheDisplayAndThePlayerAllowIt) {
  struct Case {
    bool playerVibration;
    bool displayVibration;
    bool vibrates;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    // The log and the played sounds are emptied for each case, since Ticks and Haptics count
    // everything recorded so far.
    GetLog().Clear();
    m_audio->played.clear();
    m_settings.vibration = c.playerVibration;
    m_coins->m_vibrationEnabled = c.displayVibration;
    m_coins->m_flyerSpawnEnabled = false;  // counts after the delay, no coins in the air
    // The balance carries over between the cases, so the gain is added to the current target:
    // 1050, then 1100, then 1150.
    m_coins->AddCurrencyEvent(m_coins->TargetValue() + 50, 50, 0.0f);
    RunFrames(80);
    // Shows that the counter did tick, so a case without pulses is silent because of its switches
    // and not because nothing was counted.
    EXPECT_GT(Ticks(), 5);
    EXPECT_EQ(Haptics() > 0, c.vibrates) << c.playerVibration << c.displayVibration;
  }
}

TEST_F(CurrencyDisplayManagerTest, GainsWithoutValidCoinsWaitButALaterSpendReachesTheNewestBalance) {
  // Without an end point the coins cannot fly, so the gain is still pending after 3 s and the
  // counter stays at 1000.
  m_coins->m_flyerSpawnerData.endTransform = nullptr;
  m_coins->AddCurrencyEvent(1100, 100, 0.0f);
  RunFrames(180);
  EXPECT_EQ(m_coins->PendingEvents(), 1u);
  EXPECT_EQ(m_coins->CurrentValue(), 1000);
  // The new balance is the first argument, 1050. The counter therefore rises from 1000 although
  // the change itself is -50.
  m_coins->AddCurrencyEvent(1050, -50, 0.0f);
  RunFrames(70);
  EXPECT_EQ(m_coins->CurrentValue(), 1050);
}

TEST_F(CurrencyDisplayManagerTest, QuickGainsEachSendCoinsAndTheCounterHeadsForTheNewest) {
  m_coins->AddCurrencyEvent(1100, 100, 0.0f);
  RunFrames(2);
  m_coins->AddCurrencyEvent(1300, 200, 0.0f);
  RunFrames(2);
  EXPECT_EQ(m_coins->PendingEvents(), 0u);
  // Counts the spawn under way together with those in the queue: both gains have been handed over,
  // and the second has not replaced the first.
  EXPECT_EQ(m_spawner->QueuedSpawns() + (m_spawner->IsSpawning() ? 1u : 0u), 2u);
  RunFrames(150);
  EXPECT_EQ(m_coins->CurrentValue(), 1300);
}

// Coins fly from the start point straight to where they are going (no swing in this fixture):
// to the counter on the screen at (120, 680) while it is there, else to the authored end point
// at (1100, 680).
TEST_F(CurrencyDisplayManagerTest, GainsFlyToTheCounterOnTheScreenAndToTheAuthoredPointWithoutOne) {
  engine::GameObject* counter = engine::GameObject::Create("Counter");
  engine::GameObject* icon =
      engine::GameObject::Create("Icon", engine::Transform::StaticType(), &counter->GetTransform());
  icon->GetTransform().SetPosition({120, 680, 0});
  auto* display = counter->AddComponent<game::UICurrencyDisplay>();
  display->m_flyerTarget = &icon->GetTransform();
  RunFrames(1);
  EXPECT_EQ(m_coins->FlyerTarget(), &icon->GetTransform());
  m_coins->AddCurrencyEvent(1100, 100, 0.0f);
  const std::vector<engine::Vector3> toCounter = FlyerPath(50);
  // Needed because the loop below would pass on an empty list.
  ASSERT_FALSE(toCounter.empty());
  for (const engine::Vector3& p : toCounter) {
    EXPECT_LE(p.x, 120.5f) << "a coin flies past the counter";
  }
  RunFrames(100);
  EXPECT_EQ(m_coins->CurrentValue(), 1100);

  // Without the counter the coins go to the authored end point.
  counter->SetActive(false);
  EXPECT_EQ(m_coins->FlyerTarget(), &m_end->GetTransform());
  m_coins->AddCurrencyEvent(1200, 100, 0.0f);
  const std::vector<engine::Vector3> toEnd = FlyerPath(50);
  // Coins start at x = 0, so early positions are below 500 on either route. On the way to 1100
  // they pass 500 after about 0.45 s, well within the 50 frames, while a flight to 120 would never
  // get there.
  EXPECT_TRUE(std::any_of(toEnd.begin(), toEnd.end(), [](const engine::Vector3& p) { return p.x > 500.0f; }));
}

}  // namespace
