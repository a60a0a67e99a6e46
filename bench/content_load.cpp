// Loading the shipped content: every file built eagerly, as `pratfall content check` and the game's
// start-up do; the part of it a `pratfall sim` start-up reads (deferred templates: the game scene and
// one level); and the JSON reading alone, every shipped file's text already in memory.
//
// The reading is paired in one run against its baseline, the hand-written reader the engine had
// before (bench/baseline/): `BM_ContentParsePaired` reads all texts with each in turn every
// iteration and reports both times and `ratio` (simdjson's over the hand-written one's; under 1 is
// faster). `BM_ContentParseLibraryOnly` is simdjson's own document without our nodes: the floor.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/baseline/HandWrittenJsonParser.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/AtomicFile.h"
#include "engine/scene/Template.h"

namespace {

const char* const kContentLoadRoot = PF_SOURCE_DIR "/content";

/// The text of every shipped JSON file, read once.
const std::vector<std::string>& ContentLoadTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContentLoadRoot)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        std::string text;
        if (engine::AtomicFile::Read(entry.path().string(), text, nullptr)) {
          out.push_back(std::move(text));
        }
      }
    }
    return out;
  }();
  return texts;
}

void ContentLoadSetBytes(benchmark::State& state) {
  size_t bytes = 0;
  for (const std::string& text : ContentLoadTexts()) {
    bytes += text.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["files"] = static_cast<double>(ContentLoadTexts().size());
}

/// Reads every shipped text with `parse`; false (and the benchmark skipped) when one fails.
template <typename Parse>
bool ContentLoadParseAll(benchmark::State& state, Parse parse) {
  for (const std::string& text : ContentLoadTexts()) {
    std::optional<engine::JsonValue> json = parse(text);
    if (!json) {
      state.SkipWithError("a shipped file is not JSON");
      return false;
    }
    benchmark::DoNotOptimize(json);
  }
  return true;
}

void BM_ContentLoadAll(benchmark::State& state) {
  size_t files = 0;
  for (auto _ : state) {
    engine::AssetDatabase assets(kContentLoadRoot);
    files = assets.LoadAll();
    if (!assets.Errors().empty()) {
      state.SkipWithError(assets.Errors().front().c_str());
      break;
    }
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_ContentLoadAll)->Unit(benchmark::kMillisecond);

void BM_ContentLoadForOneAttempt(benchmark::State& state) {
  for (auto _ : state) {
    engine::AssetDatabase assets(kContentLoadRoot);
    assets.SetDeferredTemplates(true);
    const std::vector<std::string>& scenes = assets.Project().Scenes();
    std::shared_ptr<engine::Template> scene =
        scenes.size() > 1 ? assets.Load<engine::Template>(scenes[1]) : nullptr;
    std::shared_ptr<engine::Template> level = assets.Load<engine::Template>("levels/level_01");
    if (!scene || !level || !assets.Errors().empty()) {
      state.SkipWithError("the game scene or the first level did not load");
      break;
    }
    benchmark::DoNotOptimize(level->Root());
  }
}
BENCHMARK(BM_ContentLoadForOneAttempt)->Unit(benchmark::kMillisecond);

void BM_ContentParseJson(benchmark::State& state) {
  for (auto _ : state) {
    if (!ContentLoadParseAll(state, [](const std::string& text) { return engine::ParseJson(text); })) {
      return;
    }
  }
  ContentLoadSetBytes(state);
}
BENCHMARK(BM_ContentParseJson)->Unit(benchmark::kMillisecond);

void BM_ContentParsePaired(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Clock::duration library{};
  Clock::duration handWritten{};
  for (auto _ : state) {
    // Each in turn within the iteration, so both meet the same moments of a busy machine.
    const Clock::time_point start = Clock::now();
    if (!ContentLoadParseAll(state, [](const std::string& text) { return engine::ParseJson(text); })) {
      return;
    }
    const Clock::time_point middle = Clock::now();
    if (!ContentLoadParseAll(
            state, [](const std::string& text) { return benchbaseline::HandWrittenParseJson(text); })) {
      return;
    }
    library += middle - start;
    handWritten += Clock::now() - middle;
  }
  const double iterations = static_cast<double>(state.iterations());
  const auto ms = [iterations](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / iterations;
  };
  state.counters["simdjson_ms"] = ms(library);
  state.counters["hand_written_ms"] = ms(handWritten);
  state.counters["ratio"] = ms(library) / ms(handWritten);
}
BENCHMARK(BM_ContentParsePaired)->Unit(benchmark::kMillisecond);

void BM_ContentParseLibraryOnly(benchmark::State& state) {
  simdjson::dom::parser reader;
  for (auto _ : state) {
    for (const std::string& text : ContentLoadTexts()) {
      simdjson::dom::element root;
      if (reader.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("a shipped file is not JSON");
        return;
      }
      benchmark::DoNotOptimize(root);
    }
  }
  ContentLoadSetBytes(state);
}
BENCHMARK(BM_ContentParseLibraryOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
