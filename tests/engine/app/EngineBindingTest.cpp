/*
 * Builds an engine, runs one frame and compares the static accessors with that engine's own
 * getters, mostly by address, so a copy with equal values would not pass. Changes made through the
 * static side must show in the engine, and destroying it must leave the accessors empty. All of it
 * runs twice in one process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace {

// The static accessors below the engine read what the running engine bound into their modules:
// its own state while it exists, nothing once it is gone (a second engine never sees the first's).
TEST(EngineBindingTest, TheFacadesReadTheRunningEngineAndForgetItWhenItGoes) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    engine::EngineConfig config;
    // 640 in the first round and 641 in the second, so a width left over from the first engine
    // fails the check.
    config.screenWidth = 640 + round;
    config.screenHeight = 360;
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    engine->RunFrame();
    EXPECT_EQ(engine::Time::TryState(), &engine->Time());
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    EXPECT_EQ(&engine::Input::State(), &engine->Input());
    EXPECT_EQ(engine::Screen::Width(), 640 + round);
    EXPECT_EQ(engine::Screen::TryState(), &engine->Screen());
    EXPECT_EQ(&engine::SceneManager::Get(), &engine->Scenes());
    EXPECT_EQ(&engine::SceneManager::Get().Runtime(), &engine->Runtime());
    EXPECT_EQ(engine::SystemRegistry::FindRunning<engine::EventSystem>(),
              engine->GetSystem<engine::EventSystem>());
    engine::Time::SetTimeScale(0.5f);
    EXPECT_EQ(engine->Time().timeScale, 0.5f);
    engine::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(engine->GetQualityLevel(), 0);
    engine::Application::Quit();
    EXPECT_TRUE(engine->QuitRequested());
    // Destroyed here and not at the end of the scope, because the checks below need the engine
    // gone while the round is still running.
    engine.reset();
    EXPECT_EQ(engine::Time::TryState(), nullptr);
    EXPECT_EQ(engine::Screen::TryState(), nullptr);
    EXPECT_EQ(engine::SceneManager::TryGet(), nullptr);
    EXPECT_EQ(engine::SystemRegistry::Running(), nullptr);
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
  }
}

}  // namespace
