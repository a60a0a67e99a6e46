#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// An engine with a physics world (Bullet unless MakeBackend says otherwise), one physics step
/// per 0.02 s frame, and the game's own content for its layers and collision matrix ("Default",
/// "Ragdoll", "NoCollision", "PlayerRagdoll", ...). Helpers make boxes and balls.
class PhysicsSceneTest : public EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
    GetEngine().SetAssets(m_assets);
    m_world = &GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(MakeBackend()));
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::ProjectSettings::SetCurrent(nullptr);
  }
  /// The backend of the world; null: Bullet.
  virtual std::unique_ptr<engine::IPhysicsBackend> MakeBackend() { return nullptr; }

  engine::PhysicsWorld& World() { return *m_world; }
  engine::AssetDatabase& Assets() { return *m_assets; }
  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

  /// A static box (or a body with `mass` > 0).
  static engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                     float mass = 0.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (mass > 0.0f) {
      o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    }
    return o;
  }
  /// A static ball (or a body with `mass` > 0).
  static engine::GameObject* MakeBall(const std::string& name, engine::Vector3 position, float radius,
                                      float mass = 0.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    if (mass > 0.0f) {
      o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    }
    return o;
  }
  /// The ground: a static 40 x 1 x 40 box on the "Default" layer whose top is at y = 0.
  static engine::GameObject* MakeGround() {
    return MakeBox("Ground", engine::Vector3(0, -0.5f, 0), engine::Vector3(40, 1, 40));
  }

 private:
  std::shared_ptr<engine::AssetDatabase> m_assets;
  engine::PhysicsWorld* m_world = nullptr;
};

}  // namespace pftest
