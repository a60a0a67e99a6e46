#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/LayerMask.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// An engine with Bullet physics, one physics step per frame (0.02 s frames) and the game's
/// layer names ("PlayerRagdoll", "Vehicle", ...) with every layer meeting every other but "NoCollision" and
/// "Default" (as in the game), plus
/// makers for the objects the level's triggers deal with.
class LevelWorldTest : public EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    m_dir.Write(
        "project.json",
        "{\"type\": \"ProjectSettings\", \"layers\": [\"Default\", \"TransparentFX\", \"Ignore Raycast\", "
        "\"\", \"Water\", \"UI\", \"\", \"\", \"PlayerRagdoll\", \"Ragdoll\", \"NoCollision\", "
        "\"Vehicle\", \"EnemyRagdoll\"], \"tags\": [\"PlayerSpawn\", \"Obstacle\"], "
        "\"ignoredCollisions\": [{\"layerA\": \"NoCollision\", \"layerB\": \"Default\"}]}");
    GetEngine().SetAssets(std::make_shared<engine::AssetDatabase>(m_dir.Path()));
    GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }

 public:
  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

  /// A static trigger box of `size` at `position`.
  static engine::GameObject* MakeTriggerBox(const std::string& name, engine::Vector3 position,
                                            engine::Vector3 size) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return o;
  }
  /// A small ball with a body on `layer`: kinematic (stays where it is put) or dynamic without
  /// gravity (moves only by what pushes it).
  static engine::GameObject* MakeBall(const std::string& name, engine::Vector3 position, int layer,
                                      bool kinematic, engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name);
    if (parent != nullptr) {
      o->GetTransform().SetParent(parent, false);
    }
    o->GetTransform().SetPosition(position);
    o->SetLayer(layer);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(false);
    return o;
  }

 private:
  TempDir m_dir;
};

}  // namespace pftest
