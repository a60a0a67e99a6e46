// libFuzzer target for the save file reader. Beyond "never crash", it checks what must hold for any
// input: an error names a place within the input; whatever reads also writes; the written stream
// reads again and writes back to the same bytes; and a stream that holds a save record keeps it
// through a write and a read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/save/SaveDataCodec.h"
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

void NrbfFuzzCheckRecord(const helperkit::NrbfGraph& graph) {
  const auto record = game::SaveDataCodec::FromGraph(graph);
  if (!record) {
    return;
  }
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
