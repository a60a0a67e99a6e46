// Cost per component of the engine's Update dispatch, next to a plain loop of virtual calls over
// the same number of heap objects doing the same work. The engine walks its hook list and checks
// each component's enabled and started flags before the call; the aim is to stay within 3x of the
// plain loop.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/EngineBuilder.h"
#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace {

constexpr int kDispatchComponentCount = 10000;

uint64_t g_dispatchCounter = 0;

/// The smallest useful Update: one increment.
class DispatchCounter : public engine::Component {
  PF_COMPONENT(DispatchCounter, engine::Component)

 public:
  void Update() override { ++g_dispatchCounter; }
};

PF_DEFINE_COMPONENT(DispatchCounter) {}

}  // namespace

// The plain side has external linkage, is not final and keeps its Update out of line, so the
// compiler cannot prove every object's type and fold the loop away: each element costs a real
// virtual call, as it would in ordinary game code.
namespace benchdispatch {

/// The same work behind a plain virtual call.
class PlainUpdatable {
 public:
  virtual ~PlainUpdatable() = default;
  virtual void Update() = 0;
};

class PlainCounter : public PlainUpdatable {
 public:
  void Update() override;
};

[[gnu::noinline]] void PlainCounter::Update() {
  ++g_dispatchCounter;
}

}  // namespace benchdispatch

namespace {

/// An engine with `kDispatchComponentCount` objects, each with one counter, all started.
std::unique_ptr<engine::Engine> DispatchMakeEngine() {
  auto engine = pratfall::EngineBuilder().Build();
  for (int i = 0; i < kDispatchComponentCount; ++i) {
    engine::GameObject::Create("counter")->AddComponent<DispatchCounter>();
  }
  // The first dispatch runs the pending Start hooks; leave that out of the timing.
  engine->Runtime().DispatchUpdate();
  return engine;
}

std::vector<std::unique_ptr<benchdispatch::PlainUpdatable>> DispatchMakePlain() {
  std::vector<std::unique_ptr<benchdispatch::PlainUpdatable>> objects;
  objects.reserve(kDispatchComponentCount);
  for (int i = 0; i < kDispatchComponentCount; ++i) {
    objects.push_back(std::make_unique<benchdispatch::PlainCounter>());
  }
  return objects;
}

void DispatchRunPlain(const std::vector<std::unique_ptr<benchdispatch::PlainUpdatable>>& objects) {
  for (const auto& object : objects) {
    object->Update();
  }
}

void BM_EngineUpdateDispatch(benchmark::State& state) {
  auto engine = DispatchMakeEngine();
  const uint64_t before = g_dispatchCounter;
  for (auto _ : state) {
    engine->Runtime().DispatchUpdate();
    benchmark::DoNotOptimize(g_dispatchCounter);
  }
  if (g_dispatchCounter - before != static_cast<uint64_t>(state.iterations()) * kDispatchComponentCount) {
    state.SkipWithError("the dispatch did not reach every component");
  }
  state.SetItemsProcessed(state.iterations() * kDispatchComponentCount);
}
BENCHMARK(BM_EngineUpdateDispatch);

void BM_PlainVirtualUpdateLoop(benchmark::State& state) {
  auto objects = DispatchMakePlain();
  for (auto _ : state) {
    DispatchRunPlain(objects);
    benchmark::DoNotOptimize(g_dispatchCounter);
  }
  state.SetItemsProcessed(state.iterations() * kDispatchComponentCount);
}
BENCHMARK(BM_PlainVirtualUpdateLoop);

/// Both loops in every iteration, timed apart, so the ratio compares runs under the same machine
/// load. The reported time is the engine dispatch's.
void BM_DispatchVersusPlainLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  auto engine = DispatchMakeEngine();
  auto objects = DispatchMakePlain();
  double engineSeconds = 0.0;
  double plainSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine->Runtime().DispatchUpdate();
    benchmark::DoNotOptimize(g_dispatchCounter);
    const auto middle = Clock::now();
    DispatchRunPlain(objects);
    benchmark::DoNotOptimize(g_dispatchCounter);
    const auto end = Clock::now();
    const double engineStep = std::chrono::duration<double>(middle - start).count();
    engineSeconds += engineStep;
    plainSeconds += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(engineStep);
  }
  const double items = static_cast<double>(state.iterations()) * kDispatchComponentCount;
  state.SetItemsProcessed(state.iterations() * kDispatchComponentCount);
  state.counters["engine_ns_per_component"] = items > 0 ? engineSeconds * 1e9 / items : 0.0;
  state.counters["plain_ns_per_component"] = items > 0 ? plainSeconds * 1e9 / items : 0.0;
  state.counters["dispatch_to_plain_ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_DispatchVersusPlainLoop)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
