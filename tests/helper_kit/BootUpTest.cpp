/*
 * Boots from a small splash scene into a game scene and checks when the load begins, what the
 * loading bar shows on the way, and that the boot objects end with their scene. Boot() registers
 * both scenes and loads the first. RunUntilGameScene() then steps frame by frame, collecting the
 * bar's fill until the second is active. Fill values are compared frame by frame and the log is
 * used for the last one, which cannot be sampled. The closing test runs the same hand-over on the
 * shipped content.
 */
#include "helper_kit/BootUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

// Tests name only the fields they change and the rest keep these defaults. A test that leaves out
// the delay therefore waits 5 s, or 300 frames, which is why such tests allow up to 400 frames.
struct BootUpTestSetup {
  bool withBar = true;
  bool loadAsync = true;
  float delay = 5.0f;
  bool smooth = true;
  float maxSmoothLoadingTime = 2.0f;
};

/// An engine whose scene list holds a boot scene (a BootUp with default timing, optionally with
/// a bar) and a game scene (one object "GameRoot").
class BootUpTest : public pftest::EngineTest {
 protected:
  void Boot(BootUpTestSetup setup) {
    auto boot = std::make_shared<engine::Template>();
    // The template owns the prototypes. Its root only holds the scene together: the children
    // become the scene's root objects, so "Splash" is found at index 0 later on.
    engine::GameObject* root = boot->Own(engine::GameObject::CreatePrototype("Boot"));
    engine::GameObject* splash = boot->Own(engine::GameObject::CreatePrototype("Splash"));
    splash->GetTransform().SetParent(&root->GetTransform(), false);
    auto* bootUp = static_cast<helperkit::BootUp*>(splash->AddComponent(helperkit::BootUp::StaticType()));
    // The settings go on the prototype before the scene is loaded, so the loaded BootUp already
    // has them when it starts.
    bootUp->m_loadAsync = setup.loadAsync;
    bootUp->m_delayLoadScene = setup.delay;
    bootUp->m_smooth = setup.smooth;
    bootUp->m_maxSmoothLoadingTime = setup.maxSmoothLoadingTime;
    if (setup.withBar) {
      engine::GameObject* bar = boot->Own(engine::GameObject::CreatePrototype("Bar"));
      bar->GetTransform().SetParent(&splash->GetTransform(), false);
      auto* image = static_cast<engine::Image*>(bar->AddComponent(engine::Image::StaticType()));
      image->SetFillAmount(0.7f);  // Start empties it
      bootUp->m_loadingBar = image;
    }
    auto game = std::make_shared<engine::Template>();
    engine::GameObject* gameRoot = game->Own(engine::GameObject::CreatePrototype("Game"));
    game->Own(engine::GameObject::CreatePrototype("GameRoot"))
        ->GetTransform()
        .SetParent(&gameRoot->GetTransform(), false);

    engine::SceneManager& scenes = engine::SceneManager::Get();
    // The order fixes the build indices: boot is 0 and the game is 1, the index that
    // RunUntilGameScene() waits for.
    ASSERT_EQ(scenes.AddSceneTemplate(boot), 0);
    ASSERT_EQ(scenes.AddSceneTemplate(game), 1);
    ASSERT_TRUE(scenes.LoadScene(0));
    // LoadScene() only requests the load; this carries it out now, so the boot scene is there
    // without running a frame.
    scenes.ProcessLoads();
    // Taken from the loaded scene, since the objects built above are only prototypes and do not
    // change as frames run.
    m_bootUp = scenes.GetActiveScene()->GetRootGameObjects().at(0)->GetComponent<helperkit::BootUp>();
    ASSERT_NE(m_bootUp.Get(), nullptr);
    // Stays empty when the setup has no bar. Otherwise the reference turns null when the boot
    // scene ends.
    m_bar = m_bootUp->m_loadingBar;
  }
  /// Runs frames until the game scene is active (at most `limit`); returns the frames run.
  int RunUntilGameScene(int limit) {
    for (int i = 1; i <= limit; ++i) {
      RunFrames(1);
      // Checked before sampling, so the frame that switches scenes adds no fill. A switch on frame
      // 63 leaves 62 entries.
      if (engine::SceneManager::Get().GetActiveScene()->GetBuildIndex() == 1) {
        return i;
      }
      if (m_bar) {
        m_fills.push_back(m_bar->GetFillAmount());
      }
    }
    // The limit ran out. Callers test for a result above 0.
    return -1;
  }

  engine::Ref<helperkit::BootUp> m_bootUp;
  engine::Ref<engine::Image> m_bar;
  std::vector<float> m_fills;
};

TEST_F(BootUpTest, LoadsTheGameSceneFiveSecondsAfterStartAndTheBarFollowsTheLoad) {
  Boot({});
  // 300 frames of 1/60 s reach exactly 5 s; the delay must be passed, not reached.
  RunFrames(300);
  EXPECT_EQ(m_bootUp->GetAsyncOperation(), nullptr);
  EXPECT_FLOAT_EQ(m_bar->GetFillAmount(), 0.0f);
  RunFrames(1);
  EXPECT_GT(engine::Time::RealtimeSinceStartup(), 5.0f);
  ASSERT_NE(m_bootUp->GetAsyncOperation(), nullptr);

  // The load began on the frame before. The first frame here shows 0.3, and the second reaches 0.6
  // and switches scenes, so one fill is collected but two log lines appear.
  const int frames = RunUntilGameScene(10);
  ASSERT_GT(frames, 0);
  // More than 2 s have passed, so the smoothing factor is 1 and the bar shows the progress
  // (the last frame's value only in the log: the bar ends with the boot scene).
  EXPECT_EQ(m_fills, (std::vector<float>{0.3f}));
  std::vector<std::string> lines;
  for (const engine::Log::Line& line : GetLog().Lines()) {
    lines.push_back(line.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"loading bar: 0.30", "loading bar: 0.60"}));  // one per change
  EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->GetRootGameObjects().at(0)->GetName(), "GameRoot");
  EXPECT_EQ(m_bootUp.Get(), nullptr);  // ended with the boot scene
}

TEST_F(BootUpTest, EarlyOnTheSmoothingTimerHoldsTheBarBack) {
  // The load starts at frame 61 (just past 1 s); the smoothing timer measures real time since
  // start against 4 s, so frame 62 shows 0.3 x 62/240.
  Boot({.delay = 1.0f, .smooth = true, .maxSmoothLoadingTime = 4.0f});
  ASSERT_GT(RunUntilGameScene(70), 0);
  ASSERT_EQ(m_fills.size(), 62u);
  // 0.3 x 62/240 is 0.0775, which the log rounds to 0.08.
  EXPECT_NEAR(m_fills.back(), 0.3f * 62.0f / 240.0f, 1e-5f);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "loading bar: 0.08"));
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Info, "loading bar: 0.16"));  // 0.6 x 63/240
}

TEST_F(BootUpTest, WithoutSmoothingTheBarShowsTheProgressAtOnce) {
  Boot({.delay = 1.0f, .smooth = false, .maxSmoothLoadingTime = 4.0f});
  ASSERT_GT(RunUntilGameScene(70), 0);
  ASSERT_EQ(m_fills.size(), 62u);
  // The same frame as in the smoothed case, but with the full 0.3 instead of 0.0775.
  EXPECT_FLOAT_EQ(m_fills.back(), 0.3f);
}

TEST_F(BootUpTest, WithoutBackgroundLoadingTheBarStaysEmpty) {
  Boot({.withBar = true, .loadAsync = false});
  // One frame lets Start run, which must bring the bar from its initial 0.7 down to 0.
  RunFrames(1);
  EXPECT_FLOAT_EQ(m_bar->GetFillAmount(), 0.0f);
  EXPECT_GT(RunUntilGameScene(400), 0);
  for (float fill : m_fills) {
    EXPECT_FLOAT_EQ(fill, 0.0f);
  }
  // Each change of the bar writes an Info line, so none at all means that the bar was never moved.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info), 0u);
}

TEST_F(BootUpTest, WithoutABarTheSceneStillLoads) {
  Boot({.withBar = false, .loadAsync = true});
  EXPECT_GT(RunUntilGameScene(400), 0);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
}

TEST_F(BootUpTest, AMissingGameSceneIsReportedOnceAndNothingBreaks) {
  // Built by hand because Boot() would also register a game scene; here index 1 does not exist.
  auto boot = std::make_shared<engine::Template>();
  engine::GameObject* root = boot->Own(engine::GameObject::CreatePrototype("Boot"));
  engine::GameObject* splash = boot->Own(engine::GameObject::CreatePrototype("Splash"));
  splash->GetTransform().SetParent(&root->GetTransform(), false);
  static_cast<helperkit::BootUp*>(splash->AddComponent(helperkit::BootUp::StaticType()))->m_delayLoadScene =
      0.1f;
  engine::SceneManager::Get().AddSceneTemplate(boot);
  engine::SceneManager::Get().LoadScene(0);
  engine::SceneManager::Get().ProcessLoads();
  // Half a second, well past the 0.1 s delay. Exactly one error shows that the failed load is not
  // tried again on each later frame.
  RunFrames(30);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->GetBuildIndex(), 0);
}

/// The shipped boot scene, on the shipped content.
class BootSceneContentTest : public pftest::EngineTest {};

TEST_F(BootSceneContentTest, TheBootSceneFillsItsBarAndHandsOverToTheGameScene) {
  // The scene manager is given the plain pointer below, so this local shared pointer also keeps
  // the database alive through the test.
  auto assets = std::make_shared<engine::AssetDatabase>(PF_SOURCE_DIR "/content");
  GetEngine().SetAssets(assets);
  engine::SceneManager::Get().SetSceneList(assets.get(), assets->Project().Scenes());
  ASSERT_TRUE(engine::SceneManager::Get().LoadScene(0));
  engine::SceneManager::Get().ProcessLoads();
  // front() is evaluated only if the assertion fails, that is, when the list has an entry.
  ASSERT_TRUE(assets->Errors().empty()) << assets->Errors().front();
  auto* bootUp = engine::SceneManager::Get()
                     .GetActiveScene()
                     ->GetRootGameObjects()
                     .at(0)
                     ->GetComponent<helperkit::BootUp>();
  // This plain pointer is good only until the frames below run, because the component ends with
  // the boot scene.
  ASSERT_NE(bootUp, nullptr);
  ASSERT_NE(bootUp->m_loadingBar.Get(), nullptr);
  EXPECT_EQ(bootUp->m_loadingBar->GetImageType(), engine::ImageType::Filled);

  // One second has to cover both the delay and the load.
  RunFrames(60);  // the shipped delay is short
  EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->GetBuildIndex(), 1);
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Info, "loading bar: "));
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
