#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/RecordingAdService.h"
#include "ads/VantrelSDKBehaviour.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/GameManager.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/level/ScenePrefabBase.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/game/support/GameTestAudio.h"
#include "tests/helper_kit/ui/UiTestSupport.h"

namespace pftest {

/// The shipped content, an initialised UI manager, a time-scale manager, the publisher SDK over a
/// recording ad service and an audio manager that writes down what it plays. StartGame adds the
/// application controller over two empty levels and counts the level loads.
class GameUiContentTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content"));
    InitManager();
    engine::GameObject::Create("TimeScale")->AddComponent<helperkit::TimeScaleManager>();
    auto service = std::make_unique<ads::RecordingAdService>();
    m_ads = service.get();
    ads::VantrelSDKBehaviour::GetOrCreate()->SetAdService(std::move(service));
    m_audio = engine::GameObject::Create("Audio")->AddComponent<GameTestAudio>();
    helperkit::EventManager::AddListener(&m_loads, helperkit::LoadingScenePrefabEvent::ID);
  }
  /// A template of the shipped content ("ui/leaderboard").
  std::shared_ptr<engine::Template> Content(const std::string& path) {
    return GetEngine().Assets()->Load<engine::Template>(path);
  }
  /// Opens the shipped window `path` as the game UI manager does (unique, pop-up layer) and lets
  /// its opening start.
  template <typename T>
  T* Open(const std::string& path) {
    auto* window = dynamic_cast<T*>(Manager().ActivateUniqueUIElement(
        Content(path).get(), helperkit::UILifeTime::CurrentScene, true, kUiPopup));
    EXPECT_NE(window, nullptr) << path;
    return window;
  }
  /// The application controller over two empty levels; the first is loaded once it starts.
  game::GameManager& StartGame() {
    engine::GameObject* object = engine::GameObject::Create("Game");
    object->SetActive(false);
    auto* levels = object->AddComponent<helperkit::ScenePrefabManager>();
    std::vector<std::shared_ptr<engine::Template>> prefabs;
    for (const char* name : {"Level_01", "Level_02"}) {
      auto level = std::make_shared<engine::Template>();
      level->Own(engine::GameObject::CreatePrototype(name))->AddComponent<helperkit::ScenePrefabBase>();
      prefabs.push_back(level);
    }
    levels->SetScenePrefabsArray(prefabs);
    auto* game = object->AddComponent<game::GameManager>();
    object->SetActive(true);
    RunFrames(1);
    return *game;
  }
  /// Level loads since the last call, as the indices loaded.
  std::vector<int> TakeLoads() {
    std::vector<int> loads = std::move(m_loads.loaded);
    m_loads.loaded.clear();
    return loads;
  }
  /// Interstitials asked for, by placement.
  std::vector<std::string> Interstitials() const {
    std::vector<std::string> placements;
    for (const auto& request : m_ads->Requests()) {
      if (request.kind == ads::AdKind::Interstitial) {
        placements.push_back(request.placement);
      }
    }
    return placements;
  }

  struct LoadListener final : helperkit::IEventListener {
    void OnEvent(const helperkit::BaseEvent& e) override {
      const auto& load = static_cast<const helperkit::LoadingScenePrefabEvent&>(e);
      if (load.newSceneLoaded) {
        loaded.push_back(load.newSceneIndex);
      }
    }
    std::vector<int> loaded;
  };

  ads::RecordingAdService* m_ads = nullptr;
  GameTestAudio* m_audio = nullptr;
  LoadListener m_loads;
};

}  // namespace pftest
