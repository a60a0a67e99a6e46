// Navigation: path queries per second on the shipped level with the largest navigation mesh, and
// the frame cost of 50 walking enemies on that level against the same level without them (both
// in one run, so the ratio compares like with like on a shared machine).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/EngineBuilder.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/characters/EnemyInput.h"
#include "helper_kit/level/ScenePrefabBase.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace {

constexpr int kNavBenchEnemies = 50;
constexpr int kNavBenchFrames = 300;

struct NavBenchLevel {
  std::shared_ptr<engine::AssetDatabase> assets;
  std::shared_ptr<engine::Template> level;
  std::shared_ptr<engine::Template> enemy;
  std::shared_ptr<engine::NavMeshData> data;
};

/// The content, the shipped level whose navigation mesh has the most polygons, and the enemy.
NavBenchLevel NavBenchLoad() {
  NavBenchLevel out;
  out.assets = std::make_shared<engine::AssetDatabase>(PF_SOURCE_DIR "/content");
  out.assets->SetDeferredTemplates(true);
  auto scene = out.assets->Load<engine::Template>(out.assets->Project().Scenes().at(1));
  const engine::Transform& root = scene->Root()->GetTransform();
  for (int i = 0; i < root.GetChildCount(); ++i) {
    const auto* levels = root.GetChild(i)->GetGameObject().GetComponent<helperkit::ScenePrefabManager>();
    for (int level = 0; levels != nullptr && level < levels->SceneCount(); ++level) {
      const auto* base = levels->GetScenePrefab(level)->Root()->GetComponent<helperkit::ScenePrefabBase>();
      const std::shared_ptr<engine::NavMeshData>& data = base != nullptr ? base->GetNavMeshData() : nullptr;
      if (data && data->IsBaked() &&
          (!out.data || data->Polygons().PolygonCount() > out.data->Polygons().PolygonCount())) {
        out.data = data;
        out.level = levels->ScenePrefabs()[static_cast<size_t>(level)];
      }
    }
  }
  out.enemy = out.assets->Load<engine::Template>("characters/enemy");
  return out;
}

/// Points spread over the mesh: random points of its bounds moved onto it.
std::vector<engine::Vector3> NavBenchPoints(const engine::NavMeshData& data, int count) {
  std::mt19937 random(7);
  const engine::Vector3 lo = data.Polygons().boundsMin;
  const engine::Vector3 hi = data.Polygons().boundsMax;
  std::uniform_real_distribution<float> x(lo.x, hi.x);
  std::uniform_real_distribution<float> z(lo.z, hi.z);
  std::vector<engine::Vector3> points;
  while (static_cast<int>(points.size()) < count) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(engine::Vector3(x(random), hi.y, z(random)), hit, hi.y - lo.y + 1.0f,
                                        engine::NavMesh::AllAreas)) {
      points.push_back(hit.position);
    }
  }
  return points;
}

void BM_NavPathQueries(benchmark::State& state) {
  engine::LogCapture quiet;
  NavBenchLevel content = NavBenchLoad();
  auto engine = pratfall::EngineBuilder().WithAssets(content.assets).WithNavigation().Build();
  const engine::NavMeshDataInstance registration = engine::NavMesh::AddNavMeshData(content.data);
  const std::vector<engine::Vector3> points = NavBenchPoints(*content.data, 256);
  size_t i = 0;
  int complete = 0;
  engine::NavMeshPath path;
  for (auto _ : state) {
    const engine::Vector3& from = points[i % points.size()];
    const engine::Vector3& to = points[(i * 7 + 3) % points.size()];
    engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
    complete += path.Status() == engine::NavMeshPathStatus::PathComplete ? 1 : 0;
    benchmark::DoNotOptimize(path.Corners().data());
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(i));
  state.counters["complete_share"] =
      static_cast<double>(complete) / static_cast<double>(std::max<size_t>(1, i));
  state.counters["polygons"] = content.data->Polygons().PolygonCount();
  state.SetLabel(content.level->Root()->GetName());
  engine::NavMesh::RemoveNavMeshData(registration);
  engine::ProjectSettings::SetCurrent(nullptr);
}
BENCHMARK(BM_NavPathQueries);

/// Microseconds per frame of the level with `enemies` enemies walking after a target that circles
/// the mesh (each enemy's walking logic stepped towards it every frame), over kNavBenchFrames.
double NavBenchFrameMicros(int enemies) {
  NavBenchLevel content = NavBenchLoad();
  auto engine = pratfall::EngineBuilder().WithAssets(content.assets).WithPhysics().WithNavigation().Build();
  const engine::NavMeshDataInstance registration = engine::NavMesh::AddNavMeshData(content.data);
  engine::Instantiate(*content.level->Root(), engine::Vector3(), engine::Quaternion::Identity(), nullptr);
  const std::vector<engine::Vector3> points = NavBenchPoints(*content.data, kNavBenchEnemies + 8);
  std::vector<game::EnemyInput*> inputs;
  for (int e = 0; e < enemies; ++e) {
    engine::GameObject* enemy = engine::Instantiate(*content.enemy->Root(), points[static_cast<size_t>(e)],
                                                    engine::Quaternion::Identity(), nullptr);
    inputs.push_back(enemy->GetComponent<game::EnemyInput>());
  }
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kNavBenchFrames; ++frame) {
    // The target moves from one mesh point to the next every second, so paths are found again.
    const engine::Vector3 target = points[static_cast<size_t>(kNavBenchEnemies + (frame / 60) % 8)];
    for (game::EnemyInput* input : inputs) {
      input->Step(target);
    }
    engine->RunFrame();
  }
  const double micros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      kNavBenchFrames;
  engine::NavMesh::RemoveNavMeshData(registration);
  engine.reset();
  engine::ProjectSettings::SetCurrent(nullptr);
  return micros;
}

void BM_NavEnemyFrames(benchmark::State& state) {
  engine::LogCapture quiet;
  double without = 0.0;
  double with = 0.0;
  for (auto _ : state) {
    without = NavBenchFrameMicros(0);
    with = NavBenchFrameMicros(kNavBenchEnemies);
  }
  state.counters["frame_us_without"] = without;
  state.counters["frame_us_with_50"] = with;
  state.counters["ratio"] = without > 0.0 ? with / without : 0.0;
}
BENCHMARK(BM_NavEnemyFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
