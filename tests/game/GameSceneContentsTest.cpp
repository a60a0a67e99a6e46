#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace {

// The game scene holds the game's services and its UI; what is seen comes from the level
// loaded into it. Anything else at its top level is a leftover that would show in every level.
struct AllowedRoot {
  const char* name;
  std::vector<std::string> components;  // in order, the transform left out
};

const AllowedRoot kAllowedRoots[] = {
    {"Game",
     {"CurrencyDisplayManager", "GameAdTimeManager", "FacebookManager", "GameManager", "ScenePrefabManager"}},
    {"AudioManager", {"AudioSource", "AudioManager"}},
    {"Screenshots", {"CaptureCamera"}},  // F12 saves the screen into the data folder
    {"VantrelSDK", {"VantrelSDKBehaviour"}},
    {"Directional Light", {"Light"}},  // the sun each level recolours
    {"CoinDisplay", {"Canvas", "CanvasScaler", "UIFlyerSpawner"}},
    {"Skins", {"SkinSystem"}},  // with the skins preview stage under it
    {"GameUI", {"Canvas", "CanvasScaler", "GameUIManager"}},
    {"Localization", {"LocalizationSystem"}},
    {"DevTools", {"Canvas", "CanvasScaler", "DevelopmentObjects"}},  // switched on by development builds
};

// The preview stage draws skins into a texture of its own, on the UI layer far above the levels.
const std::string kPreviewStage = "Skins/Preview Stage";

class GameSceneContentsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
    const auto& scenes = m_assets->Project().Scenes();
    ASSERT_GT(scenes.size(), 1u);
    m_scene = m_assets->Load<engine::Template>(scenes[1]);
    ASSERT_TRUE(m_scene && m_scene->Root() != nullptr);
  }

  static std::vector<std::string> ComponentNames(const engine::GameObject& object) {
    std::vector<std::string> names;
    for (const engine::Component* component : object.GetComponents()) {
      if (component != &object.GetTransform()) {
        names.push_back(component->GetType().Name());
      }
    }
    return names;
  }

  // Paths (from the scene's top level) of every object below `transform` carrying a T.
  template <typename T>
  static void FindWith(const engine::Transform& transform, const std::string& path,
                       std::vector<std::string>& out) {
    for (int i = 0; i < transform.GetChildCount(); ++i) {
      const engine::Transform* child = transform.GetChild(i);
      const std::string childPath = (path.empty() ? "" : path + "/") + child->GetGameObject().GetName();
      if (child->GetGameObject().GetComponent<T>() != nullptr) {
        out.push_back(childPath);
      }
      FindWith<T>(*child, childPath, out);
    }
  }

  std::shared_ptr<engine::AssetDatabase> m_assets;
  std::shared_ptr<engine::Template> m_scene;
};

TEST_F(GameSceneContentsTest, TheTopLevelHoldsOnlyTheGamesServicesAndUi) {
  const engine::Transform& root = m_scene->Root()->GetTransform();
  std::set<std::string> seen;
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const engine::GameObject& object = root.GetChild(i)->GetGameObject();
    const AllowedRoot* allowed = nullptr;
    for (const AllowedRoot& candidate : kAllowedRoots) {
      allowed = object.GetName() == candidate.name ? &candidate : allowed;
    }
    if (allowed == nullptr) {
      ADD_FAILURE() << "\"" << object.GetName() << "\" is not one of the game scene's services or screens";
      continue;
    }
    EXPECT_TRUE(seen.insert(object.GetName()).second) << "\"" << object.GetName() << "\" twice";
    EXPECT_EQ(ComponentNames(object), allowed->components) << object.GetName();
  }
  for (const AllowedRoot& expected : kAllowedRoots) {
    EXPECT_EQ(seen.count(expected.name), 1u) << "\"" << expected.name << "\" is missing";
  }
}

TEST_F(GameSceneContentsTest, NothingIsDrawnOrSeenFromOutsideTheSkinsPreviewStage) {
  std::vector<std::string> drawn;
  FindWith<engine::Renderer>(m_scene->Root()->GetTransform(), "", drawn);
  FindWith<engine::Camera>(m_scene->Root()->GetTransform(), "", drawn);
  EXPECT_FALSE(drawn.empty()) << "the preview stage has its pedestal and camera";
  for (const std::string& path : drawn) {
    EXPECT_EQ(path.rfind(kPreviewStage + "/", 0), 0u) << path << " would show in every level";
  }
}

}  // namespace
