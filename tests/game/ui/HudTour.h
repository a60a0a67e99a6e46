#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/BodyPart.h"
#include "game/Event_BodyPartBroken.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/ui/UIManager.h"

namespace pftest {

/// The shipped game scene played through the HUD states a player meets, on whatever screen the
/// engine has. Used by the layout check (headless) and the HUD pictures (offscreen GL).
class HudTour {
 public:
  /// Called at each stop with its name, after the stop's frames have run.
  using Visit = std::function<void(const std::string& stop)>;

  explicit HudTour(engine::Engine& engine) : m_engine(engine) {}

  /// Adds a physics world, loads the game scene and runs its first frames (the controller loads
  /// level 0, the UI manager opens the HUD).
  bool Start() {
    m_engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
    if (!m_engine.Scenes().LoadScene(1)) {
      return false;
    }
    m_engine.Scenes().ProcessLoads();
    // The tour's data folder is a first start: the consent window would cover the HUD.
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
      if (auto* manager = canvas->GetComponent<helperkit::UIManager>()) {
        manager->m_privacyPolicyPrefab.reset();
      }
    }
    Frames(3);
    return Hud() != nullptr;
  }

  /// Plays level `levelIndex` through its stops: "spawn" (the menu); then by its input type:
  /// aiming levels "aim" (the arrow on the dummy, push controls up), "menu" (the menu shown again
  /// while aiming) and "fall" (pushed, four parts broken, seven coins picked up, 1.3 s on);
  /// release levels "release" (started, the let-go button up) and "fall"; vehicle levels
  /// "drive" (started, driving).
  /// With `spawnOnly` the tour of the level ends after "spawn".
  void Play(int levelIndex, const Visit& visit, bool spawnOnly = false) {
    game::GameManager::GetScenePrefabManager()->Load(levelIndex);
    Frames(3);
    visit("spawn");
    game::LevelManager* level = game::LevelManager::Instance();
    game::HUD* hud = Hud();
    if (spawnOnly || level == nullptr || hud == nullptr) {
      return;
    }
    // The first press on the play area starts the level, as a finger would.
    hud->OnNothingDown();
    Frames(2);
    switch (level->m_inputType) {
      case game::LevelInputType::DriveVehicle:
        Frames(30);
        visit("drive");
        return;
      case game::LevelInputType::ClickToEject:
        Frames(10);
        visit("release");
        break;
      case game::LevelInputType::Default:
        AimAtTorso(*level);
        Frames(20);
        visit("aim");
        hud->OnClickedShowMenu();
        Frames(2);
        visit("menu");
        break;
    }
    hud->OnClickedPushCharacter();
    for (const char* part : {"head", "hand_l", "lower_leg_r", "foot_l"}) {
      game::BodyPart::OnBodyPartBroken().Invoke(game::Event_BodyPartBroken{part});
    }
    if (game::LevelManager* running = game::LevelManager::Instance()) {
      running->AddCollectedCoins(7);
    }
    Frames(78);
    visit("fall");
  }

  game::HUD* Hud() const {
    game::GameUIManager* ui = game::GameUIManager::Instance();
    return ui != nullptr ? ui->GetHud() : nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      m_engine.RunFrame();
    }
  }

 private:
  /// Puts the arrow on the dummy's torso, where the level camera shows it.
  static void AimAtTorso(game::LevelManager& level) {
    const engine::Camera* camera = level.GetCamera();
    const game::Player* player = level.GetPlayer();
    if (camera == nullptr || player == nullptr) {
      return;
    }
    for (const auto& ref : player->BodyParts()) {
      const game::BodyPart* part = ref.Get();
      const auto* collider = part != nullptr && part->GetLowerName() == "torso"
                                 ? part->GetGameObject().GetComponentInChildren<engine::Collider>()
                                 : nullptr;
      if (collider != nullptr) {
        level.AimAtScreenPoint(camera->WorldToScreenPoint(collider->GetBounds().center));
        return;
      }
    }
  }

  engine::Engine& m_engine;
};

}  // namespace pftest
