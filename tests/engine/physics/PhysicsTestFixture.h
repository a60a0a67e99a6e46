#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace pftest {

/// Writes every collision and trigger notification it gets as "<Hook> <other object>", and keeps
/// the last collision.
class ContactRecorder : public engine::Component {
  PF_COMPONENT(ContactRecorder, engine::Component)

 public:
  void OnCollisionEnter(const engine::Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Record("CollisionExit", c); }
  void OnTriggerEnter(engine::Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Record("TriggerExit", other); }

  /// How many lines start with `hook`.
  int Count(const std::string& hook) const;

  std::vector<std::string> lines;
  std::vector<engine::Collision> collisions;

 private:
  void Record(const std::string& hook, const engine::Collision& c);
  void Record(const std::string& hook, engine::Collider& other);
};

/// An engine with a physics world and one physics step per frame (0.02 s frames), with helpers
/// that make boxes, spheres and capsules.
class PhysicsTest : public EngineTest {
 protected:
  void ConfigureEngine(engine::EngineConfig& config) override { config.frameSeconds = 0.02; }
  void SetUp() override {
    EngineTest::SetUp();
    m_world = &GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(MakeBackend()));
  }
  /// The backend of the world (Bullet unless a test says otherwise).
  virtual std::unique_ptr<engine::IPhysicsBackend> MakeBackend() {
    return engine::BulletPhysics::CreateBackend();
  }

  engine::PhysicsWorld& World() { return *m_world; }

 public:
  // Helpers are public so that table cases (lambdas) can use them too.

  /// A static box (or a body with `mass` > 0).
  engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                              float mass = 0.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (mass > 0.0f) {
      o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    }
    return o;
  }
  engine::GameObject* MakeSphere(const std::string& name, engine::Vector3 position, float radius,
                                 float mass = 0.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    if (mass > 0.0f) {
      o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    }
    return o;
  }
  engine::GameObject* MakeCapsule(const std::string& name, engine::Vector3 position, float radius,
                                  float height, float mass = 0.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(position);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    if (mass > 0.0f) {
      o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    }
    return o;
  }
  /// The ground: a static 40 x 1 x 40 box whose top is at y = 0.
  engine::GameObject* MakeGround() {
    return MakeBox("Ground", engine::Vector3(0, -0.5f, 0), engine::Vector3(40, 1, 40));
  }

 private:
  engine::PhysicsWorld* m_world = nullptr;
};

}  // namespace pftest
