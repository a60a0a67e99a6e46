/*
 * Exercises the game controller from the rule that picks the next level up to booting, saving,
 * haptics, ads and settings. The fixture builds an engine on a hand-driven clock with a temporary
 * data folder, assembles a controller on an inactive object and wakes it once its data and
 * services are in place. Service components that only record write their calls to one shared list,
 * which lets tests check the order of calls across services. Waking boots the services, and the
 * first frame loads the level and starts the UI, so many tests run a frame before they look at the
 * level. Saved state is checked either in the controller's live record or by reading the file
 * back.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/RecordingAdService.h"
#include "ads/VantrelSDKBehaviour.h"
#include "engine/content/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/ManualClock.h"
#include "engine/tween/TweenSystem.h"
#include "game/AudioManager.h"
#include "game/IAppEventLogger.h"
#include "game/IGameUIManager.h"
#include "game/LevelManager.h"
#include "game/save/SaveDataFile.h"
#include "game/ui/UILoseScreen.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/IAdTimeManager.h"
#include "helper_kit/ICurrencyDisplayManager.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "helper_kit/level/ScenePrefabBase.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/EngineTest.h"

namespace {

using game::GameManager;
using game::GameManagerData;
using game::HapticKind;

// Every call the stand-in services receive, in order, as short texts.
std::vector<std::string>& GameManagerTestCalls() {
  // One list for the whole process, because the components writing to it are created by the engine
  // and have no link to the fixture. SetUp empties it before each test.
  static std::vector<std::string> calls;
  return calls;
}

// Both a component and the currency display interface, so it can sit on the controller's object
// and be found there as a service.
class GameManagerTestCoins final : public engine::Component, public helperkit::ICurrencyDisplayManager {
  PF_COMPONENT(GameManagerTestCoins, engine::Component)

 public:
  void Create(std::int64_t coins, helperkit::ISettings* settings) override {
    // The suffix appears only when a settings object was passed, so the text proves the argument
    // as well as the amount: "coins 250 settings".
    GameManagerTestCalls().push_back("coins " + std::to_string(coins) +
                                     (settings != nullptr ? " settings" : ""));
  }
  void AddCurrencyEvent(std::int64_t newAmount, std::int64_t amountAdded, float /*delay*/) override {
    // Records the new balance first and the change second, so adding 50 to 250 gives "coin event
    // 300 50". The delay is not recorded.
    GameManagerTestCalls().push_back("coin event " + std::to_string(newAmount) + " " +
                                     std::to_string(amountAdded));
  }
};
PF_DEFINE_COMPONENT(GameManagerTestCoins) {}

// Logs its creation with the ad id it is given and each request for the review prompt, so a test
// can place both among the other calls.
class GameManagerTestPacing final : public engine::Component, public helperkit::IAdTimeManager {
  PF_COMPONENT(GameManagerTestPacing, engine::Component)

 public:
  void Create(int rewardedAdId) override {
    GameManagerTestCalls().push_back("pacing " + std::to_string(rewardedAdId));
  }
  void ShowReviewPromptIfAllowed() override { GameManagerTestCalls().push_back("review prompt"); }
};
PF_DEFINE_COMPONENT(GameManagerTestPacing) {}

// Sits on a child of the controller's object in the fixture, or on an object of its own in the
// scene test, to show that the controller finds its UI in either place.
class GameManagerTestUi final : public engine::Component, public game::IGameUIManager {
  PF_COMPONENT(GameManagerTestUi, engine::Component)

 public:
  void Init(helperkit::IPrivacyPolicySaveData* consent, helperkit::IPrivacyPolicyIsIngame* ingame,
            int messageBox, int popup, int black, int debug, int privacy) override {
    // The two interface arguments show up as words only when they are not null, followed by the
    // five numbers in argument order. "ui consent 2 1 -1 4 3" therefore also says that no in-game
    // object was passed.
    GameManagerTestCalls().push_back("ui " + std::string(consent != nullptr ? "consent " : "") +
                                     (ingame != nullptr ? "ingame " : "") + std::to_string(messageBox) + " " +
                                     std::to_string(popup) + " " + std::to_string(black) + " " +
                                     std::to_string(debug) + " " + std::to_string(privacy));
  }
};
PF_DEFINE_COMPONENT(GameManagerTestUi) {}

// Lets the tests see when the controller logs a named event and how often.
class GameManagerTestAnalytics final : public engine::Component, public game::IAppEventLogger {
  PF_COMPONENT(GameManagerTestAnalytics, engine::Component)

 public:
  void LogAppEvent(std::string_view name) override {
    GameManagerTestCalls().push_back("event " + std::string(name));
  }
};
PF_DEFINE_COMPONENT(GameManagerTestAnalytics) {}

// The least a loader template needs: a scene root without any game logic, for tests that care only
// about which level is loaded.
class GameManagerTestLevel final : public helperkit::ScenePrefabBase {
  PF_COMPONENT(GameManagerTestLevel, helperkit::ScenePrefabBase)
};
PF_DEFINE_COMPONENT(GameManagerTestLevel) {}

class GameManagerTestRecorder final : public helperkit::IEventListener {
 public:
  // Counts deliveries only; the tests need to know when an event arrives, not what it carries.
  void OnEvent(const helperkit::BaseEvent& /*baseEvent*/) override { ++received; }
  int received = 0;
};

/// An engine on a hand-set clock with a data folder, and a controller on "Game" beside a level
/// loader with a chosen number of level templates.
class GameManagerTest : public pftest::EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    // The clock moves only when a test advances it, so time-based rules can be checked with exact
    // steps.
    m_clock = std::make_shared<engine::ManualClock>(0.0, kStartTicks);
    config.clock = m_clock;
    config.dataDir = m_dir.Path();
  }
  void SetUp() override {
    pftest::EngineTest::SetUp();
    // The event bus is static, so listeners and queued events left by an earlier test are dropped
    // here.
    helperkit::EventManager::Reset();
    GameManagerTestCalls().clear();
    // Created before any controller, so that a test can change the tuning values first.
    m_data = std::make_shared<GameManagerData>();
  }
  void TearDown() override {
    // The engine and its components go first, then the bus is emptied for the next test.
    pftest::EngineTest::TearDown();
    helperkit::EventManager::Reset();
  }

  /// A controller (woken at once) on a new "Game" object, with `levels` level templates and,
  /// when asked, the stand-in services on the same object and a UI manager below it.
  GameManager* MakeController(int levels, bool withServices = false, bool realLevels = false) {
    m_startupCamera = engine::GameObject::Create("Startup Camera")->AddComponent<engine::Camera>();
    engine::GameObject* object = engine::GameObject::Create("Game");
    // Kept inactive while it is put together, so the controller does not wake until its levels,
    // services and data are set.
    object->SetActive(false);
    auto* loader = object->AddComponent<helperkit::ScenePrefabManager>();
    std::vector<std::shared_ptr<engine::Template>> templates;
    for (int i = 0; i < levels; ++i) {
      auto level = std::make_shared<engine::Template>();
      engine::GameObject* root =
          level->Own(engine::GameObject::CreatePrototype("Level_" + std::to_string(i + 1)));
      // Real level managers are needed only by tests that play a level or ask for its type; the
      // level at index 1 is then the bonus level.
      if (realLevels) {
        auto* manager =
            static_cast<game::LevelManager*>(root->AddComponent(game::LevelManager::StaticType()));
        manager->m_type = i == 1 ? game::LevelType::Bonus : game::LevelType::Normal;
      } else {
        root->AddComponent(GameManagerTestLevel::StaticType());
      }
      templates.push_back(level);
    }
    loader->SetScenePrefabsArray(std::move(templates));
    if (withServices) {
      object->AddComponent<GameManagerTestCoins>();
      object->AddComponent<GameManagerTestPacing>();
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      // The UI is placed below the controller's object, not on it.
      canvas->GetTransform().SetParent(&object->GetTransform());
      canvas->AddComponent<GameManagerTestUi>();
      object->AddComponent<GameManagerTestAnalytics>();
    }
    auto* manager = object->AddComponent<GameManager>();
    manager->m_data = m_data;
    manager->m_cameraStartup = m_startupCamera;
    // Wakes the controller, which boots its services during this call. The level is not loaded
    // until a frame runs. With a controller already present, the returned one is on its way to
    // being destroyed.
    object->SetActive(true);
    return manager;
  }
  // Must match the file name the controller itself uses, since tests both prepare and read this
  // file.
  std::string SaveFile() const { return m_dir.Path() + "/savedata.dat"; }
  game::SaveData ReadSave() const {
    // Reads from disk, so it shows what was really saved and not the controller's record in
    // memory.
    game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(SaveFile());
    EXPECT_EQ(loaded.status, helperkit::SaveLoadStatus::Loaded) << loaded.error;
    return loaded.data;
  }
  /// Moves the clock on and runs one frame.
  void Pass(double seconds) {
    // The clock moves before the frame, so that frame already sees the new time.
    m_clock->Advance(seconds);
    RunFrames(1);
  }
  size_t Pulses() {
    size_t count = 0;
    for (const auto& line : GetLog().Lines()) {
      // Only lines that begin with the prefix count, since rfind from position 0 cannot match
      // further in.
      count += line.text.rfind("haptic pulse: ", 0) == 0 ? 1 : 0;
    }
    return count;
  }

  pftest::TempDir m_dir;
  std::shared_ptr<engine::ManualClock> m_clock;
  std::shared_ptr<GameManagerData> m_data;
  engine::Camera* m_startupCamera = nullptr;
};

// ----- the level order -----

struct GameManagerOrderCase {
  // Shown when the case fails, since the cases share one loop.
  const char* what;
  int levelIndex;
  int numCompleted;
  int numLevels;
  bool randomOrder;
  int randomMin;
  int expected;
};

TEST(GameManagerLevelOrderTest, SequentialRuleWrapsAndCoversTheDrawsWithoutCandidates) {
  const GameManagerOrderCase cases[] = {
      {"random order off: the last level wraps to the first", 9, 10, 10, false, 0, 0},
      {"random order off: the next index", 3, 10, 10, false, 0, 4},
      {"not every level completed yet: still in order", 4, 9, 10, true, 0, 5},
      {"a single level has no other to draw: it repeats", 0, 1, 1, true, 0, 0},
      {"the minimum leaves only the level just played: in order", 9, 10, 10, true, 9, 0},
      {"the minimum lies past the last level: in order", 2, 5, 5, true, 7, 3},
      {"no levels at all", 0, 0, 0, true, 0, 0},
  };
  // Each case should be decided without a draw. With 10 levels, index 9 is followed by 0 and index
  // 3 by 4; with 9 of 10 completed, index 4 still goes to 5 although random order is on. A minimum
  // of 9 after playing level 9 leaves no candidate, so the order wraps to 0.
  for (const auto& c : cases) {
    GameManagerData data;
    data.m_randomLevelOrderAfterCompletion = c.randomOrder;
    data.m_randomLevelIndexMin = c.randomMin;
    // A new generator per case keeps the cases independent of each other.
    engine::Random random(7);
    EXPECT_EQ(GameManager::ChooseNextLevelIndex(c.levelIndex, c.numCompleted, c.numLevels, data, random),
              c.expected)
        << c.what;
  }
}

TEST(GameManagerLevelOrderTest, RandomDrawSkipsTheLevelJustPlayedAndThoseBelowTheMinimum) {
  GameManagerData data;
  // Six levels with a minimum of 2 and level 4 just played leave 2, 3 and 5 as candidates. Random
  // order is on by default and is left so here.
  data.m_randomLevelIndexMin = 2;
  // The fixed seed makes the 400 draws the same on each run, so the check that each candidate
  // turns up cannot fail by chance.
  engine::Random random(11);
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) {
    const int next = GameManager::ChooseNextLevelIndex(4, 6, 6, data, random);
    ASSERT_NE(next, 4);
    ASSERT_GE(next, 2);
    ASSERT_LT(next, 6);
    drawn.insert(next);
  }
  EXPECT_EQ(drawn, (std::set<int>{2, 3, 5})) << "every candidate is drawn";

  // With the minimum excluding all but one other level, that one is the only draw.
  data.m_randomLevelIndexMin = 4;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GameManager::ChooseNextLevelIndex(4, 6, 6, data, random), 5);
  }
}

// ----- recording a won level -----

TEST_F(GameManagerTest, WinsKeepTheBestHighscoreAndStarsAndAlwaysCountTowardsTheTotals) {
  GameManager* manager = MakeController(3);
  struct Win {
    int level;
    int score;
    int stars;
    bool newHighscore;
    bool newStars;
    int highscore;
    int savedStars;
  };
  const Win wins[] = {
      {0, 12000, 1, true, true, 12000, 1},
      {0, 9000, 1, false, false, 12000, 1},  // lower replay: nothing replaced
      {0, 11000, 2, false, true, 12000, 2},  // more stars with a lower score
      {0, 15000, 2, true, false, 15000, 2},  // higher score, same stars
  };
  std::int64_t total = 0;
  // Starts from the new record's own count, so the test does not depend on its initial value.
  int count = manager->SaveManager().Data().m_levelCount;
  for (const Win& w : wins) {
    const GameManager::LevelRecord record = manager->RecordLevelResult(w.level, w.score, w.stars);
    total += w.score;
    ++count;
    const game::SaveData& d = manager->SaveManager().Data();
    EXPECT_EQ(record.isNewHighscore, w.newHighscore) << w.score;
    EXPECT_EQ(record.isNewStarCount, w.newStars) << w.score;
    EXPECT_EQ((*d.m_levels)[0].highscore, w.highscore);
    EXPECT_EQ((*d.m_levels)[0].stars, w.savedStars);
    // The total adds each score, improved or not: 12000, 9000, 11000 and 15000 make 47000 after
    // the fourth win.
    EXPECT_EQ(d.m_leaderboardTotalScore, total);
    EXPECT_EQ(d.m_levelCount, count);
    // Replaying level 0 counts as one completed level however often it is won, and the next level
    // remains 1.
    EXPECT_EQ(d.m_numCompletedLevels, 1);
    EXPECT_EQ(d.m_levelIndex, 1);
  }
  // Winning a later level first raises the completed count to it; an earlier one never lowers it.
  manager->RecordLevelResult(2, 100, 1);
  EXPECT_EQ(manager->SaveManager().Data().m_numCompletedLevels, 3);
  manager->RecordLevelResult(1, 100, 1);
  EXPECT_EQ(manager->SaveManager().Data().m_numCompletedLevels, 3);
}

TEST_F(GameManagerTest, TheWinTotalsOfASavedRecordHoldAtTheirLimits) {
  // Totals come from a save file and may already be near the limit of their type, where a plain
  // signed addition would overflow.
  constexpr std::int32_t kCountMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kScoreMax = std::numeric_limits<std::int64_t>::max();
  struct TotalsCase {
    std::int32_t levelCount;
    std::int64_t totalScore;
    int score;
    std::int32_t levelCountAfter;
    std::int64_t totalScoreAfter;
  };
  // In the second row the score has room for only 100 of its 500 points, so the total stops at the
  // maximum; the count takes its last step.
  const TotalsCase cases[] = {
      {7, 1000, 500, 8, 1500},
      {kCountMax - 1, kScoreMax - 100, 500, kCountMax, kScoreMax},  // one short of each limit
      {kCountMax, kScoreMax, 500, kCountMax, kScoreMax},            // a record already at the limits
      {kCountMax, kScoreMax, 0, kCountMax, kScoreMax},
  };
  GameManager* manager = MakeController(3);
  for (const TotalsCase& c : cases) {
    // A reference to the live record, so the values planted here are the ones the next result is
    // added to.
    game::SaveData& d = manager->SaveManager().Data();
    d.m_levelCount = c.levelCount;
    d.m_leaderboardTotalScore = c.totalScore;
    manager->RecordLevelResult(0, c.score, 1);
    EXPECT_EQ(d.m_levelCount, c.levelCountAfter) << c.levelCount;
    EXPECT_EQ(d.m_leaderboardTotalScore, c.totalScoreAfter) << c.totalScore;
  }
}

TEST_F(GameManagerTest, CompletingTheLastOpenLevelSwitchesToRandomOrderForGood) {
  GameManager* manager = MakeController(4);
  game::SaveData& d = manager->SaveManager().Data();
  // Levels 0, 1 and 2 leave level 3 open, so the next index is simply one higher each time.
  for (int level = 0; level < 3; ++level) {
    manager->RecordLevelResult(level, 500, 1);
    EXPECT_EQ(d.m_levelIndex, level + 1) << "in order while levels are open";
  }
  // Now 4 of 4 levels are completed, and from here on the next level is drawn.
  manager->RecordLevelResult(3, 500, 1);
  std::set<int> seen;
  int previous = 3;
  for (int i = 0; i < 60; ++i) {
    ASSERT_NE(d.m_levelIndex, previous) << "the level just played is never drawn again directly";
    seen.insert(d.m_levelIndex);
    previous = d.m_levelIndex;
    // Plays the level that was drawn, so the next draw has to avoid that one.
    manager->RecordLevelResult(previous, 500, 1);
  }
  EXPECT_EQ(seen.size(), 4u) << "the draw reaches every level, the first ones included";
}

TEST_F(GameManagerTest, TheLevelsCompletionIsRecordedWithItsStarsBeforeLaterSubscribers) {
  MakeController(3, false, true);
  // The level is created on this frame; before it there is no level manager to ask for.
  RunFrames(1);
  game::LevelManager* level = game::LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(GameManager::CurrentLevelIndex(), 0);
  bool flagSeenByLaterSubscriber = false;
  // Added after the controller subscribed, so it runs after the controller's own handler. Seeing
  // the flag already set shows that the result was recorded by then.
  game::LevelManager::OnLevelCompleted().Add(&level->GetGameObject(), [&](int) {
    flagSeenByLaterSubscriber = game::LevelManager::Instance()->IsNewStarCount();
  });
  // A scored attempt: released at once (the level holds nothing), then one impact's points.
  // Unset star thresholds give any score above 0 three stars.
  level->m_inputType = game::LevelInputType::ClickToEject;
  // Gameplay has to start before the character is released, and the score is added after the
  // release, as in a real attempt.
  level->StartGameplay();
  ASSERT_TRUE(level->PushCharacter());
  ASSERT_TRUE(level->AddScore(500));
  game::LevelManager::OnLevelCompleted().Invoke(0);
  EXPECT_TRUE(flagSeenByLaterSubscriber);
  EXPECT_TRUE(level->IsNewHighscore());
  // Read from disk straight after the event, so the win must have been saved while it was handled.
  const game::SaveData saved = ReadSave();
  EXPECT_EQ((*saved.m_levels)[0].stars, 3);
  EXPECT_EQ((*saved.m_levels)[0].highscore, 500);
  EXPECT_EQ(saved.m_levelIndex, 1);

  // Returns the template's prototype, not the loaded instance, so the type of a level can be asked
  // before it is loaded. Index 3 is one past the last of three levels and gives null.
  ASSERT_NE(GameManager::Instance()->GetLevelPrefab(1), nullptr);
  EXPECT_EQ(GameManager::Instance()->GetLevelPrefab(1)->m_type, game::LevelType::Bonus);
  EXPECT_TRUE(GameManager::Instance()->GetLevelPrefab(1)->GetGameObject().IsPrototype());
  EXPECT_EQ(GameManager::Instance()->GetLevelPrefab(3), nullptr);
}

TEST_F(GameManagerTest, AWinWithoutALevelEntryStillCountsAndWarns) {
  GameManager* manager = MakeController(2);
  // Index -1 has no entry in the save, so there is no highscore to beat. The score still joins the
  // total, and the next level after -1 is 0.
  const GameManager::LevelRecord record = manager->RecordLevelResult(-1, 300, 1);
  EXPECT_FALSE(record.isNewHighscore);
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Warning, "GameManager: no save entry for the completed level -1"));
  EXPECT_EQ(manager->SaveManager().Data().m_leaderboardTotalScore, 300);
  EXPECT_EQ(manager->SaveManager().Data().m_levelIndex, 0);
}

// ----- boot, level flow and saving -----

TEST_F(GameManagerTest, BootsTheServicesInOrderThenLoadsTheSavedLevelAndStartsTheUi) {
  game::SaveData saved;
  saved.m_levelIndex = 2;
  saved.m_coins = 250;
  saved.m_settings.graphicsQuality = 1;
  // The file must exist before the controller wakes, because that is when it is read.
  ASSERT_TRUE(game::SaveDataFile::Save(saved, m_dir.Path(), SaveFile()));
  // Set to another value first, so the 60 found below must come from the controller.
  engine::Application::SetTargetFrameRate(-1);

  GameManager* manager = MakeController(3, true);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_FALSE(GameManager::IsFirstLaunch());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_TRUE(engine::TweenSystem::IsInitialized());
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  // Only the first two services have been created by now; the UI follows on the first frame, after
  // the level. The pause between the two steps is part of the order being tested.
  EXPECT_EQ(GameManagerTestCalls(), (std::vector<std::string>{"coins 250 settings", "pacing 1"}));
  EXPECT_EQ(GameManager::CurrentLevelIndex(), -1) << "the level loads when the controller starts";

  EXPECT_TRUE(m_startupCamera->GetGameObject().IsActiveSelf());
  // The first frame starts the controller, which loads saved index 2, named Level_3 because the
  // names count from 1.
  RunFrames(1);
  EXPECT_FALSE(m_startupCamera->GetGameObject().IsActiveSelf()) << "the level brings its own camera";
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 2);
  ASSERT_NE(GameManager::CurrentSceneTransform(), nullptr);
  EXPECT_EQ(GameManager::CurrentSceneTransform()->GetGameObject().GetName(), "Level_3");
  EXPECT_EQ(GameManagerTestCalls().back(), "ui consent 2 1 -1 4 3");

  // Coin changes reach the display through the save manager.
  manager->SaveManager().AddCoins(50);
  EXPECT_EQ(GameManagerTestCalls().back(), "coin event 300 50");

  // Each frame runs the save manager's daily check and one pass of the event bus.
  EXPECT_TRUE(manager->SaveManager().HasCheckedDailyReward());
  GameManagerTestRecorder recorder;
  helperkit::EventManager::AddListener(&recorder, helperkit::UIWindowStateEvent::ID);
  // Queued events wait for the controller's next frame; the recorder still reads 0 until then.
  helperkit::EventManager::QueueEvent(
      std::make_unique<helperkit::UIWindowStateEvent>(true, true, "Wnd_A", nullptr));
  EXPECT_EQ(recorder.received, 0);
  RunFrames(1);
  EXPECT_EQ(recorder.received, 1);
  // The recorder lives on the stack, so it must leave the bus before the test returns.
  helperkit::EventManager::RemoveListener(&recorder, helperkit::UIWindowStateEvent::ID);

  // A quality changed in the settings is applied the next frame.
  manager->SaveManager().Data().m_settings.graphicsQuality = 0;
  RunFrames(1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameManagerTest, InALoadedSceneTheServicesOnLaterRootsAreFoundAndAReloadKeepsTheFirstController) {
  auto scene = std::make_shared<engine::Template>();
  engine::GameObject* root = scene->Own(engine::GameObject::CreatePrototype("GameScene"));
  engine::GameObject* game = scene->Own(engine::GameObject::CreatePrototype("Game"));
  engine::GameObject* canvas = scene->Own(engine::GameObject::CreatePrototype("Canvas"));
  engine::GameObject* analytics = scene->Own(engine::GameObject::CreatePrototype("Analytics"));
  // Game comes before Canvas and Analytics, so its services sit on objects that follow it in the
  // scene.
  for (engine::GameObject* child : {game, canvas, analytics}) {
    child->GetTransform().SetParent(&root->GetTransform(), false);
  }
  game->AddComponent(helperkit::ScenePrefabManager::StaticType());
  static_cast<GameManager*>(game->AddComponent(GameManager::StaticType()))->m_data = m_data;
  canvas->AddComponent(GameManagerTestUi::StaticType());
  analytics->AddComponent(GameManagerTestAnalytics::StaticType());
  // The launch event waits for the SDK, so it must exist for session_start to show up in the list
  // below.
  ads::VantrelSDKBehaviour::GetOrCreate();
  const int index = engine::SceneManager::Get().AddSceneTemplate(scene);

  ASSERT_TRUE(engine::SceneManager::Get().LoadScene(index));
  RunFrames(3);
  GameManager* first = GameManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameManagerTestCalls(),
            (std::vector<std::string>{"ui consent 2 1 -1 4 3", "event session_start"}));

  // Loading the game scene again brings a second controller, which never runs.
  first->SaveManager().Data().m_coins = 9;
  // Whatever is in the list after this point was caused by the second load.
  GameManagerTestCalls().clear();
  ASSERT_TRUE(engine::SceneManager::Get().LoadScene(index));
  RunFrames(3);
  EXPECT_EQ(GameManager::Instance(), first) << "the first controller survives the load";
  EXPECT_EQ(first->SaveManager().Data().m_coins, 9);
  EXPECT_EQ(GameManagerTestCalls(), std::vector<std::string>{}) << "the copy neither starts the UI nor logs";
  std::vector<GameManager*> controllers;
  for (engine::Scene* loaded : engine::SceneManager::Get().GetLoadedScenes()) {
    for (engine::GameObject* object : loaded->GetRootGameObjects()) {
      object->GetComponents(controllers);
    }
  }
  EXPECT_TRUE(controllers.empty()) << "the copy's object is gone";
}

TEST_F(GameManagerTest, ASecondControllerDestroysItselfAndNeverTouchesTheSave) {
  GameManager* first = MakeController(2);
  // Not saved yet, so the file can hold 77 only if the first controller writes it at shutdown.
  first->SaveManager().Data().m_coins = 77;
  GameManager* second = MakeController(2);
  EXPECT_EQ(GameManager::Instance(), first);
  // The duplicate is marked during its own waking, before any frame has run.
  EXPECT_TRUE(second->GetGameObject().IsDestroying());
  RunFrames(1);
  GetEngine().Shutdown();
  EXPECT_EQ(ReadSave().m_coins, 77) << "only the first controller wrote the file";
}

TEST_F(GameManagerTest, WinContinueRetryAndSkipLoadTheRightLevels) {
  GameManager* manager = MakeController(3, true);
  RunFrames(1);
  ASSERT_EQ(GameManager::CurrentLevelIndex(), 0);
  // No save file was prepared, which is what makes this a first launch.
  EXPECT_TRUE(GameManager::IsFirstLaunch());

  // Recording and loading are separate steps: the result is saved now, and the next level is
  // loaded by the continue call further down.
  manager->OnLevelCompleted(0);
  EXPECT_EQ(ReadSave().m_levelIndex, 1) << "the next level is saved at once";
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 0) << "the won level stays until the sequence ends";
  GameManagerTestCalls().clear();
  manager->OnWinContinue();
  EXPECT_EQ(GameManagerTestCalls(), (std::vector<std::string>{"review prompt"}));
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 1);

  // Kept only to compare addresses; the retry replaces this object, so it must not be dereferenced
  // afterwards.
  engine::GameObject* before = GameManager::GetScenePrefabManager()->CurrentScene();
  game::UILoseScreen::OnLoseRetry.Invoke();
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 1);
  EXPECT_NE(GameManager::GetScenePrefabManager()->CurrentScene(), before) << "a fresh instance";
  EXPECT_EQ(ReadSave().m_levelIndex, 1) << "a retry does not advance";

  // Skipping level 1 is recorded like a completion: the next index becomes 2 and two levels count
  // as completed. The level count of 3 has grown by one for the win and one for the skip; the
  // retry added nothing.
  manager->SkipLevel();
  EXPECT_EQ(GameManager::CurrentLevelIndex(), 2);
  const game::SaveData saved = ReadSave();
  EXPECT_EQ(saved.m_levelIndex, 2);
  EXPECT_EQ(saved.m_numCompletedLevels, 2);
  EXPECT_EQ(saved.m_levelCount, 3);
}

TEST_F(GameManagerTest, SavesWhenPausedAndOnQuitButNotOnResume) {
  GameManager* manager = MakeController(1);
  RunFrames(1);
  manager->SaveManager().Data().m_coins = 5;
  // Pausing writes the file at once, without waiting for a frame.
  GetEngine().SetPaused(true);
  EXPECT_EQ(ReadSave().m_coins, 5);
  manager->SaveManager().Data().m_coins = 6;
  // Resuming must not write: the file still holds 5 although the record says 6. The 6 reaches the
  // disk at shutdown.
  GetEngine().SetPaused(false);
  EXPECT_EQ(ReadSave().m_coins, 5);
  GetEngine().Shutdown();
  EXPECT_EQ(ReadSave().m_coins, 6);
}

TEST_F(GameManagerTest, RunsWithoutLevelTemplatesWithAWarningOnly) {
  MakeController(0);
  RunFrames(3);
  EXPECT_EQ(GameManager::CurrentLevelIndex(), -1);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "GameManager: there are no level templates to load"));
  EXPECT_TRUE(m_startupCamera->GetGameObject().IsActiveSelf()) << "the only camera there is stays";
  // Both calls ask for a level to be loaded; with none to load they must pass without an error.
  GameManager::Instance()->OnWinContinue();
  GameManager::Instance()->OnLoseRetry();
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
}

// ----- haptics -----

TEST_F(GameManagerTest, HapticPulsesKeepTheCooldownAndNoneStillStartsIt) {
  // Set before the controller is made. The pulse at 1.0 s blocks the one at 1.1 s. None at 1.25 s
  // is accepted silently, so 1.35 s, only 0.1 s later, is blocked although 0.35 s have passed
  // since the first pulse. At 1.5 s the wait since None is 0.25 s and the pulse plays.
  m_data->m_vibrationCooldownTime = 0.2f;
  MakeController(1);
  Pass(1.0);
  GameManager::Vibrate(HapticKind::LightImpact);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Debug, "haptic pulse: LightImpact"));
  Pass(0.1);
  GameManager::Vibrate(HapticKind::HeavyImpact);
  EXPECT_EQ(Pulses(), 1u) << "within the cooldown";
  Pass(0.15);
  GameManager::Vibrate(HapticKind::None);
  EXPECT_EQ(Pulses(), 1u) << "None plays nothing";
  Pass(0.1);
  GameManager::Vibrate(HapticKind::MediumImpact);
  EXPECT_EQ(Pulses(), 1u) << "None started the cooldown";
  Pass(0.15);
  GameManager::Vibrate(HapticKind::MediumImpact);
  EXPECT_EQ(Pulses(), 2u);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Debug, "haptic pulse: MediumImpact"));
}

TEST_F(GameManagerTest, VibrationSwitchedOffPlaysNothingAndLeavesTheCooldownAlone) {
  GameManager* manager = MakeController(1);
  Pass(1.0);
  GameManager::Vibrate(HapticKind::Success);
  // The time of a pulse that did play; it is above 0 because a second passed first.
  const float last = GameManager::TimeLastVibration();
  ASSERT_GT(last, 0.0f);
  manager->SaveManager().Data().m_settings.vibration = false;
  // Time moves on, so a cooldown restarted by the silent call would show as a different value
  // below.
  Pass(1.0);
  GameManager::Vibrate(HapticKind::Success);
  EXPECT_EQ(Pulses(), 1u);
  EXPECT_EQ(GameManager::TimeLastVibration(), last);
}

// ----- publisher SDK, analytics and settings -----

// Both shops, the character skins' and the arrows'.
class GameManagerShopClosingTest : public GameManagerTest, public testing::WithParamInterface<const char*> {};

TEST_P(GameManagerShopClosingTest, ClosingTheSkinShopAsksForAnInterstitial) {
  ads::VantrelSDKBehaviour* sdk = ads::VantrelSDKBehaviour::GetOrCreate();
  auto service = std::make_unique<ads::RecordingAdService>();
  // The reference is taken before ownership moves to the SDK, which keeps the service alive for
  // the checks.
  ads::RecordingAdService& ads = *service;
  sdk->SetAdService(std::move(service));
  MakeController(1);
  RunFrames(1);
  using helperkit::UIWindowStateEvent;
  // Opening the shop and closing some other window must not ask for an ad; only the closing of the
  // shop itself does. Events are processed directly, so no frame is needed.
  helperkit::EventManager::ProcessEventNow(UIWindowStateEvent(true, true, GetParam(), nullptr));
  helperkit::EventManager::ProcessEventNow(UIWindowStateEvent(false, true, "Wnd_Settings", nullptr));
  EXPECT_TRUE(ads.Requests().empty());
  helperkit::EventManager::ProcessEventNow(UIWindowStateEvent(false, true, GetParam(), nullptr));
  ASSERT_EQ(ads.Requests().size(), 1u);
  // Both shops share one placement name.
  EXPECT_EQ(ads.Requests()[0].placement, "inter_skinselection_closed");
}

INSTANTIATE_TEST_SUITE_P(Shops, GameManagerShopClosingTest,
                         testing::Values("Wnd_SkinSelection", "Wnd_PusherSelection"));

TEST_F(GameManagerTest, TheLaunchEventIsLoggedOnceWhenAnalyticsAreReady) {
  GameManager* manager = MakeController(1, true);
  // Without the SDK the launch event must stay pending over several frames instead of being logged
  // or given up.
  RunFrames(3);
  EXPECT_EQ(manager->GetFirebaseApp(), nullptr) << "no publisher SDK in the scene";
  EXPECT_TRUE(manager->IsLaunchAnalyticsEventPending());
  ads::VantrelSDKBehaviour::GetOrCreate();
  // More than one frame, so an event repeated on each frame would be counted more than once.
  RunFrames(3);
  EXPECT_NE(manager->GetFirebaseApp(), nullptr);
  EXPECT_FALSE(manager->IsLaunchAnalyticsEventPending());
  size_t events = 0;
  for (const std::string& call : GameManagerTestCalls()) {
    events += call == "event session_start" ? 1 : 0;
  }
  EXPECT_EQ(events, 1u);
}

TEST_F(GameManagerTest, InternetCheckAndSoundSwitchesFollowThePlatformAndTheSave) {
  GameManager* manager = MakeController(1);
  EXPECT_TRUE(GameManager::HasInternetConnection());
  GetEngine().SetNetworkReachable(false);
  EXPECT_FALSE(GameManager::HasInternetConnection());

  // A reference into the controller's live record: the audio settings follow changes to it without
  // a save or a frame. It must not be used after the shutdown below.
  game::Settings& settings = manager->SaveManager().Data().m_settings;
  settings.sfxOn = false;
  EXPECT_FALSE(game::AudioManager::SoundSettings().SfxOn());
  // The two switches are independent, so turning effects off leaves music on.
  EXPECT_TRUE(game::AudioManager::SoundSettings().MusicOn());
  settings.musicOn = false;
  EXPECT_FALSE(game::AudioManager::SoundSettings().MusicOn());
  GetEngine().Shutdown();
  EXPECT_TRUE(game::AudioManager::SoundSettings().SfxOn()) << "back to both on without a controller";
}

}  // namespace
