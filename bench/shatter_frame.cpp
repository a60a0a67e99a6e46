// The frame cost of shattering: a yard of four glass panes (the shape of the game's panes) broken
// into one shard per triangle by MeshExploder (48 convex shards), against the same yard broken the
// older way, six box shards a pane placed by hand (24), both blown apart from the same point and
// stepped for 5 simulated seconds with Bullet. Both run in one process, in turn, and the ratio is
// of their mean frame times.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "helper_kit/effects/MeshExploder.h"

namespace {

constexpr int kPanes = 4;
constexpr int kFrames = 250;  // 5 s at 0.02 s

double RunYard(bool shatter) {
  engine::EngineConfig config;
  config.frameSeconds = 0.02;
  engine::Engine engine(std::move(config));
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->GetTransform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 1, 40));
  const auto cube = engine::MeshPrimitives::Cube();
  const auto glass = std::make_shared<engine::Material>();
  for (int i = 0; i < kPanes; ++i) {
    engine::GameObject* pane = engine::GameObject::Create("Pane");
    pane->GetTransform().SetPosition(engine::Vector3(0, 1.2f, static_cast<float>(i) * 4.0f));
    pane->GetTransform().SetLocalScale(engine::Vector3(3, 2.4f, 0.05f));
    pane->AddComponent<engine::MeshFilter>()->SetMesh(cube);
    pane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(glass);
    pane->AddComponent<engine::BoxCollider>();
    const engine::Vector3 blast(0, 1.2f, static_cast<float>(i) * 4.0f - 1.0f);
    if (shatter) {
      for (engine::GameObject* shard : helperkit::MeshExploder::Shatter(*pane, true)) {
        shard->GetComponent<engine::Rigidbody>()->AddExplosionForce(10.0f, blast, 3.0f);
      }
      continue;
    }
    engine::DestroyImmediate(pane);
    for (int k = 0; k < 6; ++k) {
      engine::GameObject* shard = engine::GameObject::Create("Shard");
      shard->GetTransform().SetPosition(engine::Vector3(
          static_cast<float>(k % 3) - 1.0f, 0.6f + static_cast<float>(k / 3) * 1.2f, blast.z + 1.0f));
      shard->GetTransform().SetLocalScale(engine::Vector3(0.96f, 1.152f, 0.06f));
      shard->AddComponent<engine::MeshFilter>()->SetMesh(cube);
      shard->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(glass);
      shard->AddComponent<engine::BoxCollider>();
      shard->AddComponent<engine::Rigidbody>()->AddExplosionForce(10.0f, blast, 3.0f);
    }
  }
  engine.RunFrame();
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    engine.RunFrame();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_ShatteredYardFrame(benchmark::State& state) {
  double boxes = 0.0;
  double shattered = 0.0;
  for (auto _ : state) {
    boxes += RunYard(false);
    shattered += RunYard(true);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["box_shards_us"] = boxes / n * 1e6;
  state.counters["shattered_us"] = shattered / n * 1e6;
  state.counters["ratio"] = boxes > 0.0 ? shattered / boxes : 0.0;
  state.counters["shards"] = kPanes * 12;
}
BENCHMARK(BM_ShatteredYardFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
