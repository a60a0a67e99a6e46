/*
 * Builds engines with EngineBuilder from null devices and looks at the result: which systems are
 * there, in what order, and whether content and input reach them. The first test asks for the
 * parts in reverse and compares the system list, turned into words, with a table. The second hands
 * over the content last and reads the gravity of the finished physics world, which shows that
 * building waits until Build and puts the content in place before the world is made. It then runs
 * frames to count the polls of its own input backend.
 */
#include "app/EngineBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/IInputBackend.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/EngineTest.h"

namespace {

/// The names of the engine's systems, in the order the frame calls them.
std::vector<std::string> EngineBuilderSystemNames(const engine::Engine& engine) {
  std::vector<std::string> names;
  for (size_t i = 0; i < engine.Systems().Count(); ++i) {
    const engine::EngineSystem* s = engine.Systems().At(i);
    // A system of a type not named here appears under its typeid name, so a new one in the list
    // makes the comparison fail instead of passing unseen.
    names.push_back(dynamic_cast<const engine::EventSystem*>(s) != nullptr      ? "events"
                    : dynamic_cast<const engine::TweenSystem*>(s) != nullptr    ? "tweens"
                    : dynamic_cast<const engine::AnimatorSystem*>(s) != nullptr ? "animators"
                    : dynamic_cast<const engine::PhysicsWorld*>(s) != nullptr   ? "physics"
                    : dynamic_cast<const engine::RenderSystem*>(s) != nullptr   ? "render"
                    : dynamic_cast<const engine::AudioSystem*>(s) != nullptr    ? "audio"
                                                                                : typeid(*s).name());
  }
  return names;
}

/// Counts the frames it was asked for input.
class EngineBuilderInput final : public engine::IInputBackend {
 public:
  explicit EngineBuilderInput(int& polls) : m_polls(polls) {}
  // Leaves the state and the events untouched, so the frames run without any input.
  void Poll(engine::InputState&, engine::AppEvents&, double, int64_t) override { ++m_polls; }

 private:
  // The counter belongs to the test and must outlive the engine. The backend itself is moved into
  // the builder, so the test has no other way to read from it afterwards.
  int& m_polls;
};

TEST(EngineBuilderTest, SystemsComeInFrameOrderWhateverOrderTheyWereAskedIn) {
  struct Case {
    const char* name;
    bool physics;
    bool render;
    bool audio;
    std::vector<std::string> expected;
  };
  // Events, tweens and animators are present even when nothing is asked for. A part left out
  // leaves no gap: without a renderer, audio follows physics directly.
  const std::vector<Case> cases = {
      {"nothing asked", false, false, false, {"events", "tweens", "animators"}},
      {"everything", true, true, true, {"events", "tweens", "animators", "physics", "render", "audio"}},
      {"audio without a renderer", true, false, true, {"events", "tweens", "animators", "physics", "audio"}},
      {"drawing only", false, true, false, {"events", "tweens", "animators", "render"}},
  };
  for (const Case& c : cases) {
    pratfall::EngineBuilder builder;
    // Asked for last system first.
    if (c.audio) {
      builder.WithAudio(std::make_unique<engine::NullAudioDevice>());
    }
    if (c.render) {
      builder.WithRenderer(std::make_unique<engine::NullRenderBackend>());
    }
    if (c.physics) {
      builder.WithPhysics(std::make_unique<engine::NullPhysicsBackend>());
    }
    const std::unique_ptr<engine::Engine> engine = builder.Build();
    EXPECT_EQ(EngineBuilderSystemNames(*engine), c.expected) << c.name;
  }
}

TEST(EngineBuilderTest, TheContentIsInPlaceBeforeTheSystemsAreMadeAndTheInputIsPolled) {
  pftest::TempDir dir;
  dir.Write("project.json", R"({"type": "ProjectSettings", "gravity": [0, -3, 0]})");
  // Shared, so the test still holds the database after the build and can compare its address with
  // the one the engine reports.
  auto assets = std::make_shared<engine::AssetDatabase>(dir.Path());
  // Settings that failed to load would show up below as a wrong gravity, so the reason is reported
  // here first.
  ASSERT_TRUE(assets->Errors().empty()) << pftest::JoinLines(assets->Errors());
  // Other settings in effect (as after checking other content), so only the engine's own can
  // give the world its gravity.
  engine::ProjectSettings::SetCurrent(nullptr);
  // Declared before the engine and therefore destroyed after it, which keeps the backend's
  // reference valid.
  int polls = 0;
  // WithAssets comes after WithPhysics on purpose: a builder that made the world as soon as it was
  // asked for would miss the content's gravity.
  const std::unique_ptr<engine::Engine> engine =
      pratfall::EngineBuilder()
          .WithInput(std::make_unique<EngineBuilderInput>(polls))
          .WithPhysics(std::make_unique<engine::NullPhysicsBackend>())
          .WithAssets(assets)
          .Build();
  EXPECT_EQ(engine->Assets(), assets.get());
  const engine::PhysicsWorld* world = engine->GetSystem<engine::PhysicsWorld>();
  ASSERT_NE(world, nullptr);
  // The world took the content's gravity when it was made.
  EXPECT_EQ(world->GetGravity().y, -3.0f);
  engine->RunFrame();
  engine->RunFrame();
  // Two frames give two polls, one for each RunFrame; building the engine adds none.
  EXPECT_EQ(polls, 2);
}

}  // namespace
