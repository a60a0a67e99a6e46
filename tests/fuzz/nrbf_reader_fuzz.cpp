// libFuzzer target for the save file reader. Beyond "never crash", it checks what must hold for any
// input: an error names a place within the input; whatever reads also writes; the written stream
// reads again and writes back to the same bytes; a stream that holds a save record keeps it through
// a write and a read; and the save manager's repairs leave a record the game can use, which a second
// repair finds nothing wrong with.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/time/DateTime.h"
#include "game/save/SaveDataCodec.h"
#include "game/save/SaveDataRepair.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfWriter.h"

namespace {

// Smaller than the file limits, so that single inputs stay quick; the checks are the same.
helperkit::NrbfReadLimits NrbfFuzzLimits() {
  helperkit::NrbfReadLimits limits;
  limits.maxObjects = 1 << 14;
  limits.maxElements = 1 << 16;
  return limits;
}

bool NrbfFuzzStampIsUsable(std::int64_t stamp) {
  return stamp == 0 || engine::DateTime::FromBinary(stamp).has_value();
}

// Skins 0, 1 and 3 are character skins, 2 and 4 arrow skins; five levels; ten daily rewards.
void NrbfFuzzCheckRepair(game::SaveData data, const game::SaveDataHoles& holes) {
  game::SaveDataRepair::Context context;
  context.numTotalLevels = 5;
  context.skinCategories = {0, 0, 1, 0, 1};
  context.dailyRewardCount = 10;
  game::SaveDataRepair::Repair(data, holes, context);
  const bool usable =
      data.m_unlockedSkinIndices && data.m_skinRVWatchCounts && data.m_skinRVWatchCounts->Count() >= 5 &&
      data.m_levels && data.m_levels->Count() >= 5 && data.m_levelIndex >= 0 &&
      (data.m_equippedCharacterSkin == 0 || data.m_equippedCharacterSkin == 1 ||
       data.m_equippedCharacterSkin == 3) &&
      (data.m_equippedArrowSkin == 2 || data.m_equippedArrowSkin == 4) && data.m_dailyRewardStartIndex >= 0 &&
      data.m_dailyRewardStartIndex <= 10 && data.m_dailyRewardCount >= 0 &&
      data.m_dailyRewardStartIndex + data.m_dailyRewardCount <= 10 &&
      NrbfFuzzStampIsUsable(data.m_timeLastDailyRewardUnlocked) &&
      NrbfFuzzStampIsUsable(data.m_timeLastDailyRewardRV);
  if (!usable) {
    __builtin_trap();
  }
  for (const auto& note : game::SaveDataRepair::Repair(data, game::SaveDataHoles(), context)) {
    if (note.damage) {
      __builtin_trap();
    }
  }
}

void NrbfFuzzCheckRecord(const helperkit::NrbfGraph& graph) {
  game::SaveDataHoles holes;
  const auto record = game::SaveDataCodec::FromGraph(graph, &holes);
  if (!record) {
    if (game::SaveDataCodec::FromGraph(graph)) {
      __builtin_trap();  // holes are only ever accepted in addition
    }
    return;
  }
  NrbfFuzzCheckRepair(record.Value(), holes);
  const auto bytes = helperkit::NrbfWriter::Write(game::SaveDataCodec::ToGraph(record.Value()));
  if (!bytes) {
    __builtin_trap();
  }
  const auto read = helperkit::NrbfReader::Read(bytes.Value());
  if (!read) {
    __builtin_trap();
  }
  const auto again = game::SaveDataCodec::FromGraph(read.Value());
  if (!again || !(again.Value() == record.Value())) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto graph = helperkit::NrbfReader::Read(std::span<const std::uint8_t>(data, size), NrbfFuzzLimits());
  if (!graph) {
    if (graph.Error().offset > size) {
      __builtin_trap();
    }
    return 0;
  }
  const auto written = helperkit::NrbfWriter::Write(graph.Value());
  if (!written) {
    __builtin_trap();
  }
  const auto reread = helperkit::NrbfReader::Read(written.Value());
  if (!reread) {
    __builtin_trap();
  }
  const auto rewritten = helperkit::NrbfWriter::Write(reread.Value());
  if (!rewritten || rewritten.Value() != written.Value()) {
    __builtin_trap();
  }
  NrbfFuzzCheckRecord(graph.Value());
  return 0;
}
