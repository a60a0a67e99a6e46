// Saving and loading the player's record of a long game: 200 levels and 100 skins. Save and Load go
// through the file (an atomic replace with a flush to disk); Encode and Decode show the part spent on
// the stream itself, in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataFile.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"

namespace {

// One fixed record feeds all four benchmarks, so their figures describe the same data. Of the 100
// skins, those divisible by 3 are unlocked: 0, 3, up to 99, which makes 34 indices.
game::SaveData BenchSaveRecord() {
  game::SaveData d;
  d.m_levelIndex = 120;
  d.m_numCompletedLevels = 150;
  d.m_levelCount = 431;
  d.m_coins = 987654;
  // The lists start out absent, so each is emplaced before anything is added through ->.
  d.m_unlockedSkinIndices.emplace();
  d.m_skinRVWatchCounts.emplace();
  for (int i = 0; i < 100; ++i) {
    if (i % 3 == 0) {
      d.m_unlockedSkinIndices->Add(i);
    }
    d.m_skinRVWatchCounts->Add(i % 4);
  }
  d.m_levels.emplace();
  for (int i = 0; i < 200; ++i) {
    // Level 7, for example, becomes {700, 3, false} and level 10 {1000, 2, true}.
    d.m_levels->Add({i * 100, i % 4, i % 5 == 0});
  }
  return d;
}

// Names a temporary folder by process id, so two runs at once do not share a save file, and
// removes it at scope exit. m_folder must stay declared before m_file, whose initializer reads it.
class BenchSaveFolder {
 public:
  BenchSaveFolder()
      : m_folder(
            (std::filesystem::temp_directory_path() / ("pratfall_bench_save." + std::to_string(::getpid())))
                .string()),
        m_file(m_folder + "/savedata.dat") {}
  ~BenchSaveFolder() {
    // The error_code overload keeps the destructor from throwing when the folder cannot be
    // removed.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  const std::string& Folder() const { return m_folder; }
  const std::string& File() const { return m_file; }

 private:
  std::string m_folder;
  std::string m_file;
};

void BenchSaveSetFileBytes(benchmark::State& state, const std::string& file) {
  std::error_code ec;
  // With an error_code, file_size returns the largest uintmax_t on failure instead of throwing.
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
}

void BM_SaveRecord(benchmark::State& state) {
  const game::SaveData record = BenchSaveRecord();
  const BenchSaveFolder folder;
  for (auto _ : state) {
    if (!game::SaveDataFile::Save(record, folder.Folder(), folder.File())) {
      state.SkipWithError("save failed");
      // SkipWithError does not leave the loop by itself; the break does.
      break;
    }
  }
  BenchSaveSetFileBytes(state, folder.File());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
  const BenchSaveFolder folder;
  // Saved once, outside the timed loop, so each iteration reads the same file.
  if (!game::SaveDataFile::Save(BenchSaveRecord(), folder.Folder(), folder.File())) {
    state.SkipWithError("save failed");
    return;
  }
  for (auto _ : state) {
    game::SaveDataFile::LoadResult loaded = game::SaveDataFile::Load(folder.File());
    if (loaded.status != helperkit::SaveLoadStatus::Loaded) {
      state.SkipWithError(loaded.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(loaded);
  }
  BenchSaveSetFileBytes(state, folder.File());
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_EncodeRecord(benchmark::State& state) {
  const game::SaveData record = BenchSaveRecord();
  std::size_t size = 0;
  for (auto _ : state) {
    // ToGraph is inside the loop, so the time covers building the graph as well as writing it.
    auto bytes = helperkit::NrbfWriter::Write(game::SaveDataCodec::ToGraph(record));
    size = bytes.Value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["stream_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecord(benchmark::State& state) {
  // Encoded ahead of the loop, so only Read and FromGraph are timed.
  const auto bytes = helperkit::NrbfWriter::Write(game::SaveDataCodec::ToGraph(BenchSaveRecord()));
  for (auto _ : state) {
    auto graph = helperkit::NrbfReader::Read(bytes.Value());
    auto record = game::SaveDataCodec::FromGraph(graph.Value());
    benchmark::DoNotOptimize(record);
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes.Value().size());
}
BENCHMARK(BM_DecodeRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
