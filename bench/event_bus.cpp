// Event-bus throughput: events queued with a few listeners and delivered by one processing
// pass, and immediate deliveries. Reports deliveries (events) per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "helper_kit/EventManager.h"
#include "helper_kit/events/SkinEquippedEvent.h"

namespace {

// Measures the cost of handing SkinEquippedEvents to four listeners, queued or immediate. Each
// listener adds up the skin indices it receives, which gives the work a result to keep. Both
// benchmarks share the static EventManager, so each calls Reset before registering its
// stack-allocated listeners and again before they go out of scope.
class BenchCountingListener final : public helperkit::IEventListener {
 public:
  void OnEvent(const helperkit::BaseEvent& baseEvent) override {
    // The unchecked cast relies on these listeners being registered for SkinEquippedEvent::ID
    // alone; registering one for another event would make it invalid.
    m_sum += static_cast<const helperkit::SkinEquippedEvent&>(baseEvent).skinIndex;
  }
  int64_t Sum() const { return m_sum; }

 private:
  int64_t m_sum = 0;
};

constexpr int kBenchListeners = 4;

void BM_QueueAndProcess(benchmark::State& state) {
  helperkit::EventManager::Reset();
  BenchCountingListener listeners[kBenchListeners];
  for (BenchCountingListener& l : listeners) {
    helperkit::EventManager::AddListener(&l, helperkit::SkinEquippedEvent::ID);
  }
  const int64_t events = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < events; ++i) {
      helperkit::EventManager::QueueEvent(
          std::make_unique<helperkit::SkinEquippedEvent>(static_cast<int>(i)));
    }
    // A budget no pass reaches: every queued event is delivered.
    helperkit::EventManager::Process(1.0e6f);
  }
  benchmark::DoNotOptimize(listeners[0].Sum());
  // Items are events, not listener calls: a pass over 1024 events makes 4096 OnEvent calls but
  // counts as 1024.
  state.SetItemsProcessed(state.iterations() * events);
  helperkit::EventManager::Reset();
}
BENCHMARK(BM_QueueAndProcess)->Arg(64)->Arg(1024);

void BM_ProcessEventNow(benchmark::State& state) {
  helperkit::EventManager::Reset();
  BenchCountingListener listeners[kBenchListeners];
  for (BenchCountingListener& l : listeners) {
    helperkit::EventManager::AddListener(&l, helperkit::SkinEquippedEvent::ID);
  }
  helperkit::SkinEquippedEvent event(1);
  for (auto _ : state) {
    helperkit::EventManager::ProcessEventNow(event);
  }
  benchmark::DoNotOptimize(listeners[0].Sum());
  state.SetItemsProcessed(state.iterations());
  helperkit::EventManager::Reset();
}
BENCHMARK(BM_ProcessEventNow);

}  // namespace

BENCHMARK_MAIN();
