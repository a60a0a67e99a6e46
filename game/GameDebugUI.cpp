/*
 * Builds the overlay rows by reading live values from the level, physics, time and controller on
 * every render call, keeping no state between calls beyond its two authored settings. Rows whose
 * source is absent show a neutral value or are left out. The buttons are tested in the same pass,
 * and a press acts at once.
 */
#include "game/GameDebugUI.h"

#include "engine/app/Engine.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/TimeScaleManager.h"

namespace game {

PF_DEFINE_COMPONENT(GameDebugUI) {
  type.Field("m_coinsToAdd", &GameDebugUI::m_coinsToAdd);
  type.Field("m_slowMotionCurve", &GameDebugUI::m_slowMotionCurve);
}

void GameDebugUI::RenderDebugUI() {
  LevelManager* level = LevelManager::Instance();
  // The player is reached only through a level, so either may be null here; the two rows below
  // then show 0 and false.
  const Player* player = level != nullptr ? level->GetPlayer() : nullptr;
  CreateLabel("ragdoll velocity", player != nullptr ? player->GetRagdollVelocityAverage() : 0.0f);
  CreateLabel("player IsInAir", player != nullptr && player->IsInAir());

  CreateLabel("frame ms", engine::Time::UnscaledDeltaTime() * 1000.0f);
  if (const engine::Engine* running = engine::Engine::TryGet()) {
    if (const auto* physics = running->GetSystem<engine::PhysicsWorld>()) {
      CreateLabel("physics step ms", static_cast<float>(physics->GetLastStepSeconds() * 1000.0));
      CreateLabel("bodies", std::to_string(physics->GetBodyCount()));
      CreateLabel("colliders", std::to_string(physics->GetColliderCount()));
      CreateLabel("joints", std::to_string(physics->GetJointCount()));
    }
  }
  // The index counts from 0, so index 4 shows as level 5; with no level loaded the index is -1 and
  // the row shows 0.
  CreateLabel("level", std::to_string(GameManager::CurrentLevelIndex() + 1));
  CreateLabel("level state", level != nullptr ? engine::EnumName(level->State()) : std::string("none"));
  CreateLabel("score", std::to_string(level != nullptr ? level->GetScore() : 0));
  CreateLabel("time scale", engine::Time::TimeScale());
  CreateLabel("paused", helperkit::TimeScaleManager::IsPaused());

  if (CreateButton("slow motion")) {
    helperkit::TimeScaleManager::StartSlowMotion(false, m_slowMotionCurve);
  }
  if (CreateButton("skip level")) {
    if (GameManager* controller = GameManager::Instance()) {
      controller->SkipLevel();
    }
  }
  if (CreateButton("add coins")) {
    if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
      save->AddCoins(m_coinsToAdd);
    }
  }
}

}  // namespace game
