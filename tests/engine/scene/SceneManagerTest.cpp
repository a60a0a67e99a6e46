/*
 * Exercises scene loading through the engine's SceneManager, using small template scenes whose
 * components record their own life cycle. The loading tests register templates, ask for a load,
 * step frames with RunFrames, and then look at the active scene. The order of these steps matters,
 * because a requested load takes effect only as a frame ends. The record of Awake and OnDestroy
 * calls is shared by all probes, so a single list shows the order of events across scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineTest.h"

namespace {

// Holds entries from every probe in call order, and outlives a single test, so SetUp empties it
// before each one.
std::vector<std::string> g_sceneTrace;

class SceneProbe : public engine::Component {
  PF_COMPONENT(SceneProbe, engine::Component)

 public:
  void Awake() override { g_sceneTrace.push_back(GetName() + ".Awake"); }
  void OnDestroy() override { g_sceneTrace.push_back(GetName() + ".OnDestroy"); }
  // Set on the prototype by MakeScene and registered as a field below, so the first test can
  // follow it after loading.
  engine::Ref<engine::GameObject> m_other;
};

PF_DEFINE_COMPONENT(SceneProbe) {
  type.Field("m_other", &SceneProbe::m_other);
}

class SceneManagerTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    g_sceneTrace.clear();
  }
  /// A scene named `name` with roots `a` and `b`; a's probe refers to b.
  std::shared_ptr<engine::Template> MakeScene(const std::string& name) {
    auto scene = std::make_shared<engine::Template>();
    engine::GameObject* root = scene->Own(engine::GameObject::CreatePrototype(name));
    engine::GameObject* a = scene->Own(engine::GameObject::CreatePrototype(name + "-a"));
    engine::GameObject* b = scene->Own(engine::GameObject::CreatePrototype(name + "-b"));
    a->GetTransform().SetParent(&root->GetTransform(), false);
    b->GetTransform().SetParent(&root->GetTransform(), false);
    auto* probe = static_cast<SceneProbe*>(a->AddComponent(SceneProbe::StaticType()));
    // The reference is set to the prototype of b; after loading it must lead to the loaded b, not
    // back into the template.
    probe->m_other = engine::Ref<engine::GameObject>(b);
    b->AddComponent(SceneProbe::StaticType());
    return scene;
  }
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAtTheEndOfTheFrameButKeepsPersistentObjects) {
  auto& scenes = engine::SceneManager::Get();
  int first = scenes.AddSceneTemplate(MakeScene("One"));
  int second = scenes.AddSceneTemplate(MakeScene("Two"));
  std::vector<std::string> changes;
  scenes.ActiveSceneChanged().Add(
      [&](engine::Scene*, engine::Scene* next) { changes.push_back(next->GetName()); });

  ASSERT_TRUE(scenes.LoadScene(first));
  EXPECT_TRUE(g_sceneTrace.empty()) << "nothing happens before the end of the frame";
  RunFrames(1);
  EXPECT_EQ(scenes.GetActiveScene()->GetName(), "One");
  ASSERT_EQ(scenes.GetActiveScene()->RootCount(), 2) << "the scene root's children become the roots";
  engine::GameObject* a = scenes.GetActiveScene()->GetRootGameObjects()[0];
  EXPECT_EQ(a->GetName(), "One-a") << "scene objects keep their names";
  EXPECT_EQ(a->GetComponent<SceneProbe>()->m_other.Get(), scenes.GetActiveScene()->GetRootGameObjects()[1])
      << "references between roots of a scene point at the loaded objects";

  engine::GameObject* keeper = engine::GameObject::Create("Keeper");
  keeper->AddComponent<SceneProbe>();
  engine::DontDestroyOnLoad(keeper);
  engine::Ref<engine::GameObject> keeperRef(keeper);
  // Drops the Awake entries of scene One and of Keeper, so the comparison below sees the second
  // load alone.
  g_sceneTrace.clear();
  ASSERT_TRUE(scenes.LoadScene("Two"));
  RunFrames(1);
  // The old scene is torn down before the new one wakes. Keeper also carries a probe, so its
  // missing OnDestroy entry shows that it survived the switch.
  EXPECT_EQ(g_sceneTrace,
            (std::vector<std::string>{"One-a.OnDestroy", "One-b.OnDestroy", "Two-a.Awake", "Two-b.Awake"}));
  EXPECT_EQ(keeperRef.Get(), keeper);
  EXPECT_EQ(keeper->GetScene(), scenes.GetPersistentScene());
  EXPECT_EQ(changes, (std::vector<std::string>{"One", "Two"}));
  // Indices count up from 0 in the order of adding.
  EXPECT_EQ(second, 1);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndWaitsWhileActivationIsHeldBack) {
  auto& scenes = engine::SceneManager::Get();
  scenes.AddSceneTemplate(MakeScene("Boot"));
  int game = scenes.AddSceneTemplate(MakeScene("Game"));
  auto op = scenes.LoadSceneAsync(game);
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    RunFrames(1);
    progress.push_back(op->Progress());
  }
  // Progress grows by 0.3 a frame and stops at 0.9 from the third frame on, since the last step to
  // 1.0 is the activation held back here.
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->IsDone());
  op->SetAllowSceneActivation(true);
  RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Game");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAnError) {
  auto& scenes = engine::SceneManager::Get();
  // This test registers no scene, so any index or name is unknown. Each of the three refused calls
  // logs one error, which makes the count 3.
  EXPECT_FALSE(scenes.LoadScene(3));
  EXPECT_FALSE(scenes.LoadSceneAsync(-1));
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 3u);
}

}  // namespace
