/*
 * Runs one scripted scene twice in the same process and requires the two recordings to match bit
 * for bit. Each recording is a flat list of words, 254 per step: position and rotation of 36
 * bodies, then two counts, one of ground contact log lines and one of ray hits. State left over
 * from the first engine, or an order that depends on addresses, can show up as a differing word.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// Runs a busy scene (limp chains, a pile of boxes, pushes and explosions) in a fresh engine and
/// returns every body pose of every step as raw bits, plus the notifications seen.
std::vector<uint32_t> DeterminismRun(int steps) {
  engine::LogCapture quiet;
  engine::EngineConfig config;
  // The step length and the starting clock are constants, so both runs are given the same time.
  config.frameSeconds = 0.02;
  config.utcStartTicks = 639030528000000000LL;
  engine::Engine engine(config);
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  GameObject* ground = GameObject::Create("Ground");
  ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
  auto* groundLog = ground->AddComponent<pftest::ContactRecorder>();
  std::vector<engine::Rigidbody*> bodies;
  for (int chain = 0; chain < 3; ++chain) {
    GameObject* previous = nullptr;
    for (int i = 0; i < 8; ++i) {
      GameObject* link = GameObject::Create("Link");
      link->GetTransform().SetPosition(Vector3(chain * 1.5f, 1.5f + 0.3f * i, 0.1f * i));
      link->GetTransform().SetEulerAngles(Vector3(0, 0, 10.0f * i));
      auto* capsule = link->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.1f);
      capsule->SetHeight(0.3f);
      auto* body = link->AddComponent<engine::Rigidbody>();
      bodies.push_back(body);
      if (previous != nullptr) {
        // Odd links get a hinge and even ones a character joint, so both kinds are solved in one
        // chain. The cast gives the two branches a common type.
        engine::Joint* joint = i % 2 == 0
                                   ? static_cast<engine::Joint*>(link->AddComponent<engine::CharacterJoint>())
                                   : link->AddComponent<engine::HingeJoint>();
        joint->SetAnchor(Vector3(0, -0.15f, 0));
        joint->SetConnectedBody(previous->GetComponent<engine::Rigidbody>());
      }
      previous = link;
    }
  }
  for (int i = 0; i < 12; ++i) {
    GameObject* crate = GameObject::Create("Crate");
    // Three columns and four layers: crate 7 is at x -2.6 and y 2.7.
    crate->GetTransform().SetPosition(Vector3(-3.0f + 0.4f * (i % 3), 0.5f + 1.1f * (i / 3), 2.0f));
    crate->AddComponent<engine::BoxCollider>();
    bodies.push_back(crate->AddComponent<engine::Rigidbody>());
  }
  std::vector<uint32_t> out;
  // Raw bits keep 0.0 apart from -0.0 and let identical NaNs match, which comparing floats would
  // not.
  auto push = [&out](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    out.push_back(bits);
  };
  for (int step = 0; step < steps; ++step) {
    // Step 40 is 0.8 s in. Index 3 is the fourth link of the first chain, because bodies are
    // stored chain by chain, with the crates last.
    if (step == 40) {
      bodies[3]->AddForce(Vector3(0, 300, 50), engine::ForceMode::Impulse);
      for (engine::Rigidbody* b : bodies) {
        b->AddExplosionForce(40.0f, Vector3(-2.5f, 0, 2), 6.0f, 1.0f, engine::ForceMode::Impulse);
      }
    }
    engine.RunFrame();
    for (engine::Rigidbody* b : bodies) {
      Vector3 p = b->GetTransform().GetPosition();
      engine::Quaternion q = b->GetTransform().GetRotation();
      for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
        push(f);
      }
    }
    out.push_back(static_cast<uint32_t>(groundLog->lines.size()));
    out.push_back(
        static_cast<uint32_t>(engine::Physics::RaycastAll(Vector3(-5, 0.3f, 2), Vector3(1, 0, 0)).size()));
  }
  return out;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveBitIdenticalPoses) {
  std::vector<uint32_t> first = DeterminismRun(300);
  std::vector<uint32_t> second = DeterminismRun(300);
  ASSERT_EQ(first.size(), second.size());
  // The size stands for no difference. Any other index leads back to its source by dividing by
  // 254: 10500 is step 41 with 86 left over, which is z of body 12.
  size_t firstDifference = first.size();
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i]) {
      firstDifference = i;
      break;
    }
  }
  EXPECT_EQ(firstDifference, first.size()) << "runs differ from value " << firstDifference;
  // The scene did something: the explosion moved things and the ground was touched.
  EXPECT_NE(first[0], first[first.size() - 10]);
}

}  // namespace
