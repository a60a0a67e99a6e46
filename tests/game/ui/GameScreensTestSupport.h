#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/RecordingAdService.h"
#include "ads/VantrelSDKBehaviour.h"
#include "engine/content/AssetDatabase.h"
#include "engine/input/IInputBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/helper_kit/AudioManagerTestSupport.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace pftest {

/// How a test level template is set up.
struct GameScreensLevel {
  game::LevelInputType inputType = game::LevelInputType::ClickToEject;
  int minScore = 10000;
  int twoStars = 20000;
  int threeStars = 40000;
  int trySkinIndex = -1;
  game::LevelType type = game::LevelType::Normal;
};

/// The game scene as the screens see it, built in code on a hand-set clock: a root "Game" with
/// the level loader and the application controller (a tuning record the test may change first),
/// a 1280 x 720 canvas below it with the game UI manager and the shipped HUD, and level templates
/// the test describes. The SDK's advertisements go to a recording service, so a test decides
/// when an interstitial ends; sounds go to a recording device.
class GameScreensTest : public AudioManagerTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override {
    config.screenWidth = ScreenWidth();
    config.screenHeight = ScreenHeight();
    m_clock = std::make_shared<engine::ManualClock>(0.0, kStartTicks);
    config.clock = m_clock;
    config.dataDir = m_dir.Path();
  }
  void SetUp() override {
    AudioManagerTest::SetUp();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    auto input = std::make_unique<UiTestInput>();
    m_input = input.get();
    GetEngine().SetInputBackend(std::move(input));
    MakeManager<game::AudioManager>(Table({"star_received0", "star_received1", "star_received2", "push"}));
    TakePlayed();  // the music
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    ads::VantrelSDKBehaviour* sdk = ads::VantrelSDKBehaviour::GetOrCreate();
    auto service = std::make_unique<ads::RecordingAdService>();
    m_ads = service.get();
    sdk->SetAdService(std::move(service));
    m_data = std::make_shared<game::GameManagerData>();
    m_data->m_winScreenDelay = 0.0f;
    m_data->m_loseScreenDelay = 1.0f;
  }

  /// The screen, pixels.
  virtual int ScreenWidth() const { return 1280; }
  virtual int ScreenHeight() const { return 720; }

  /// A level template "Level_NN" whose root carries a LevelManager set up as `level` says.
  static std::shared_ptr<engine::Template> LevelTemplate(int number, const GameScreensLevel& level) {
    auto templ = std::make_shared<engine::Template>();
    std::string name = "Level_" + std::string(number < 10 ? "0" : "") + std::to_string(number);
    engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype(name));
    auto* manager = root->AddComponent<game::LevelManager>();
    manager->m_inputType = level.inputType;
    manager->m_winConditionMinScore = level.minScore;
    manager->m_minScore2Stars = level.twoStars;
    manager->m_minScore3Stars = level.threeStars;
    manager->m_trySkinIndex = level.trySkinIndex;
    manager->m_type = level.type;
    return templ;
  }

  /// Builds the scene with `levels` and runs its first frame (the controller loads the saved
  /// level and starts the UI). `configure` may set the UI manager's templates first.
  void StartGame(const std::vector<GameScreensLevel>& levels,
                 const std::function<void(game::GameUIManager&)>& configure = {}) {
    auto scene = std::make_shared<engine::Template>();
    engine::GameObject* root = scene->Own(engine::GameObject::CreatePrototype("Game"));
    auto* loader = root->AddComponent<helperkit::ScenePrefabManager>();
    std::vector<std::shared_ptr<engine::Template>> templates;
    for (size_t i = 0; i < levels.size(); ++i) {
      templates.push_back(LevelTemplate(static_cast<int>(i) + 1, levels[i]));
    }
    loader->SetScenePrefabsArray(templates);
    engine::GameObject* canvas =
        scene->Own(engine::GameObject::CreatePrototype("Canvas", &engine::RectTransform::StaticType()));
    canvas->GetTransform().SetParent(&root->GetTransform(), false);
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(engine::Vector2(1280.0f, 720.0f));
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* ui = canvas->AddComponent<game::GameUIManager>();
    ui->m_hudPrefab = Template("ui/hud");
    if (configure) {
      configure(*ui);
    }
    auto* controller = root->AddComponent<game::GameManager>();
    controller->m_data = m_data;
    m_scene = scene;
    engine::Instantiate(*scene);
    Frame();
  }

  /// A template of the shipped content.
  std::shared_ptr<engine::Template> Template(const std::string& path) {
    auto templ = GetEngine().Assets()->Load<engine::Template>(path);
    EXPECT_NE(templ, nullptr) << path;
    return templ;
  }

  /// Moves real time on by `seconds` (a 60 Hz frame unless told) and runs one frame.
  void Frame(double seconds = 1.0 / 60.0) {
    m_clock->Advance(seconds);
    GetEngine().RunFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
    }
  }
  /// Runs `seconds` of 60 Hz frames.
  void RunSeconds(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
      Frame();
    }
  }
  /// Presses and releases a key over two frames.
  void PressKey(engine::KeyCode key) {
    m_input->Key(key, true);
    Frame();
    m_input->Key(key, false);
    Frame();
  }

  /// Plays the running (ClickToEject) level to its result as a player would: the first press,
  /// the push, `score` points, then the character at rest decides the attempt.
  void PlayToResult(int score) {
    Level().StartGameplay();
    ASSERT_TRUE(Level().PushCharacter());
    ASSERT_TRUE(Level().AddScore(score));
    for (int i = 0; i < 600 && Level().State() == game::LevelState::Playing; ++i) {
      Frame();
    }
    ASSERT_NE(Level().State(), game::LevelState::Playing);
  }

  game::GameUIManager& Ui() { return *game::GameUIManager::Instance(); }
  game::HUD& Hud() { return *Ui().GetHud(); }
  game::LevelManager& Level() { return *game::LevelManager::Instance(); }
  game::SaveDataManager& Save() { return *game::GameManager::GetSaveDataManager(); }
  ads::RecordingAdService& Ads() { return *m_ads; }
  UiTestInput& Input() { return *m_input; }
  /// The hand-set clock (real time and the UTC wall clock).
  engine::ManualClock& Clock() { return *m_clock; }
  /// Placements of the advertisements asked for so far.
  std::vector<std::string> AdPlacements() const {
    std::vector<std::string> placements;
    for (const auto& request : m_ads->Requests()) {
      placements.push_back(request.placement);
    }
    return placements;
  }

  std::shared_ptr<game::GameManagerData> m_data;

 private:
  TempDir m_dir;
  std::shared_ptr<engine::ManualClock> m_clock;
  UiTestInput* m_input = nullptr;
  ads::RecordingAdService* m_ads = nullptr;
  std::shared_ptr<engine::Template> m_scene;
};

}  // namespace pftest
