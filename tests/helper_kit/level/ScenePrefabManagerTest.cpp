/*
 * Drives a level manager that instantiates levels from an array of templates, checking which index
 * it picks, which events surround a load and when the old level goes away. The fixture puts the
 * manager on a new object and registers a recorder with the static event manager, which turns the
 * change events into plain records that tests compare as a sequence. Tests build templates, hand
 * them over as an array and then load or unload by index. Some effects are there as soon as Load
 * returns, while destroying a replaced level and applying a level's look need a frame to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/level/ScenePrefabBase.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "tests/support/EngineTest.h"

namespace {

/// Lets tests set the protected authored fields of a level's base component.
class TestLevelBase : public helperkit::ScenePrefabBase {
  PF_COMPONENT(TestLevelBase, helperkit::ScenePrefabBase)

 public:
  void SetNavData(std::shared_ptr<engine::NavMeshData> data) { m_navMeshData = std::move(data); }
  // Sets the override flag together with the values. The ambient mode is not a parameter: it
  // becomes Trilight, which the look test expects to find in the render settings.
  void OverrideLook(engine::Color sky, bool fog, float sunIntensity) {
    m_overrideRenderSettings = true;
    m_ambientMode = engine::AmbientMode::Trilight;
    m_ambientSkyColor = sky;
    m_enableFog = fog;
    m_directionalLightIntensity = sunIntensity;
  }
};

PF_DEFINE_COMPONENT(TestLevelBase) {}

struct RecordedChange {
  int previous;
  int next;
  bool loaded;
  // Comparing member by member lets a test match a whole vector of changes at once, order
  // included.
  bool operator==(const RecordedChange&) const = default;
};

class ChangeRecorder final : public helperkit::IEventListener {
 public:
  void OnEvent(const helperkit::BaseEvent& e) override {
    // The cast is unchecked. It holds because the fixture registers this recorder for
    // LoadingScenePrefabEvent::ID and for no other event.
    const auto& change = static_cast<const helperkit::LoadingScenePrefabEvent&>(e);
    changes.push_back({change.prevSceneIndex, change.newSceneIndex, change.newSceneLoaded});
  }
  std::vector<RecordedChange> changes;
};

class ScenePrefabManagerTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    pftest::EngineTest::SetUp();
    helperkit::EventManager::Reset();
    // Registered after the reset, so that the reset cannot undo it, and before the manager exists,
    // so that no change is missed.
    helperkit::EventManager::AddListener(&m_recorder, helperkit::LoadingScenePrefabEvent::ID);
    m_manager = engine::GameObject::Create("Game")->AddComponent<helperkit::ScenePrefabManager>();
  }
  void TearDown() override {
    // The recorder was registered by address and dies with the fixture, so the static event
    // manager is reset while the recorder is still alive.
    helperkit::EventManager::Reset();
    pftest::EngineTest::TearDown();
  }
  /// A level template named `name` whose root carries the level base (or nothing).
  std::shared_ptr<engine::Template> MakeLevel(const std::string& name, bool withBase = true,
                                              std::shared_ptr<engine::NavMeshData> nav = nullptr) {
    auto templ = std::make_shared<engine::Template>();
    engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype(name));
    if (withBase) {
      // The component is created from TestLevelBase's own type, which makes the downcast valid.
      auto* base = static_cast<TestLevelBase*>(root->AddComponent(TestLevelBase::StaticType()));
      base->SetNavData(std::move(nav));
    }
    return templ;
  }
  void SetLevels(int count) {
    std::vector<std::shared_ptr<engine::Template>> levels;
    for (int i = 0; i < count; ++i) {
      // Names count from 1 while array positions count from 0, so position 7 holds "Level_8".
      levels.push_back(MakeLevel("Level_" + std::to_string(i + 1)));
    }
    m_manager->SetScenePrefabsArray(std::move(levels));
  }

  ChangeRecorder m_recorder;
  helperkit::ScenePrefabManager* m_manager = nullptr;
};

// With 20 levels the valid indices are 0 to 19. Both 20 and -3 load level 0: a negative index does
// not count back from the end, which would give 17.
TEST_F(ScenePrefabManagerTest, IndicesWrapAndEveryLoadIsAnnouncedBeforeAndAfter) {
  SetLevels(20);
  m_manager->Load(20);
  EXPECT_EQ(m_manager->CurrentSceneIndex(), 0);
  m_manager->Load(-3);
  EXPECT_EQ(m_manager->CurrentSceneIndex(), 0);
  m_manager->Load(7);
  // A load records two changes with the same indices, first with loaded false, then true. The
  // first previous index is -1, for no level, and going from 0 to 0 is announced like any other
  // change.
  EXPECT_EQ(m_recorder.changes,
            (std::vector<RecordedChange>{
                {-1, 0, false}, {-1, 0, true}, {0, 0, false}, {0, 0, true}, {0, 7, false}, {0, 7, true}}));
  EXPECT_EQ(m_manager->CurrentScene()->GetName(), "Level_8") << "the instance bears the template's name";
}

TEST_F(ScenePrefabManagerTest, ARetryReplacesTheLiveLevelAtTheEndOfTheFrame) {
  SetLevels(3);
  m_manager->Load(1);
  RunFrames(1);
  // The reference reads as null once its object is destroyed, whereas a raw pointer would dangle
  // after the next frame.
  engine::Ref<engine::GameObject> first(m_manager->CurrentScene());
  EXPECT_EQ(m_manager->FrameCountSinceLastLevelLoaded(), 1);
  m_manager->Load(1);
  EXPECT_EQ(m_manager->FrameCountSinceLastLevelLoaded(), 0) << "0 in the frame of a load";
  EXPECT_NE(first.Get(), nullptr) << "destroyed at the end of the frame";
  RunFrames(1);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_NE(m_manager->CurrentScene(), nullptr);
  m_manager->Unload();
  EXPECT_EQ(m_manager->CurrentSceneIndex(), -1);
  // Unloading is reported with -1 as the next index and the loaded flag set.
  EXPECT_EQ(m_recorder.changes.back(), (RecordedChange{1, -1, true}));
}

TEST_F(ScenePrefabManagerTest, ANavigationMeshStaysRegisteredOnlyWhileItsLevelIsLive) {
  auto nav = std::make_shared<engine::NavMeshData>();
  m_manager->SetScenePrefabsArray({MakeLevel("Level_01", true, nav), MakeLevel("Level_02")});
  m_manager->Load(0);
  EXPECT_EQ(engine::NavMesh::RegisteredData().size(), 1u);
  // No frame runs between the two loads, so the data has to be unregistered within Load itself,
  // although the replaced object lives on until the end of the frame.
  m_manager->Load(1);
  EXPECT_TRUE(engine::NavMesh::RegisteredData().empty());
}

TEST_F(ScenePrefabManagerTest, BrokenSetupsAreReportedInsteadOfHalfAnnounced) {
  m_manager->Load(0);
  EXPECT_TRUE(m_recorder.changes.empty()) << "an empty level list announces nothing";
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error, "ScenePrefabManager.Load: there are no level templates"));
  m_manager->SetScenePrefabsArray({MakeLevel("Level_01", false)});
  m_manager->Load(0);
  // Without the base component the change with loaded true never arrives, yet the index still
  // moves to 0.
  EXPECT_EQ(m_recorder.changes, (std::vector<RecordedChange>{{-1, 0, false}}));
  EXPECT_TRUE(
      GetLog().Has(engine::LogLevel::Error, "Level Prefab has no 'ScenePrefabBase' Component! Add it!"));
  EXPECT_EQ(m_manager->CurrentSceneIndex(), 0);
}

TEST_F(ScenePrefabManagerTest, TheLevelIndexComesFromTheNumberInTheName) {
  struct Case {
    const char* name;
    int index;
  };
  // The digits must follow the underscore directly: a suffix after them is ignored, a leading zero
  // is accepted, and a name without such digits gives -1. The number is returned as written, so
  // "Level_07" gives 7, not a zero-based array position.
  const Case cases[] = {
      {"Level_12_hard", 12}, {"Level_07", 7}, {"Tutorial", -1}, {"Level_", -1}, {"Level_x3", -1}};
  for (const Case& c : cases) {
    engine::GameObject* level = engine::GameObject::Create(c.name);
    auto* base = level->AddComponent<helperkit::ScenePrefabBase>();
    EXPECT_EQ(base->GetScenePrefabIndex(), c.index) << c.name;
  }
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Error,
                           "Failed to parse scene prefab name to get level index. name: Tutorial"));
}

TEST_F(ScenePrefabManagerTest, ALevelAppliesItsLookWhenItStarts) {
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->SetTag("DirectionalLight");
  auto* light = sun->AddComponent<engine::Light>();
  light->SetLightType(engine::LightType::Directional);
  auto templ = MakeLevel("Level_01");
  // The look is set on the template's component before Load, because the live level is made from
  // that template. MakeLevel added a TestLevelBase, so the cast holds.
  static_cast<TestLevelBase*>(templ->GetComponent<helperkit::ScenePrefabBase>())
      ->OverrideLook(engine::Color(0.2f, 0.3f, 0.9f, 1.0f), true, 0.4f);
  m_manager->SetScenePrefabsArray({templ});
  m_manager->Load(0);
  RunFrames(1);
  EXPECT_EQ(engine::RenderSettings::GetAmbientMode(), engine::AmbientMode::Trilight);
  EXPECT_NEAR(engine::RenderSettings::GetAmbientSkyColor().b, 0.9f, 1e-6f);
  EXPECT_TRUE(engine::RenderSettings::GetFog());
  EXPECT_FLOAT_EQ(light->GetIntensity(), 0.4f);
}

}  // namespace
