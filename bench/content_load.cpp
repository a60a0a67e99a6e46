// Loading the shipped content: every file built eagerly, as `pratfall content check` and the game's
// start-up do; the part of it a `pratfall sim` start-up reads (deferred templates: the game scene and
// one level); and the JSON reading alone, every shipped file's text already in memory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonParser.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Template.h"
#include "engine/platform/AtomicFile.h"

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
  const std::vector<std::string>& texts = ContentLoadTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      std::optional<engine::JsonValue> json = engine::ParseJson(text);
      if (!json) {
        state.SkipWithError("a shipped file is not JSON");
        return;
      }
      benchmark::DoNotOptimize(json);
    }
  }
  ContentLoadSetBytes(state);
}
BENCHMARK(BM_ContentParseJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
