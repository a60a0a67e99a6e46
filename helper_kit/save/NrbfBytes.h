#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/NrbfReader.h"
#include "helper_kit/save/NrbfResult.h"

namespace helperkit {

/// Object graphs to MS-NRBF bytes in memory and back: the format the save file uses, for other users
/// of the kit (network messages, blobs in preferences). Errors come back as results.
class NrbfBytes {
 public:
  /// The stream NrbfWriter makes of `graph`.
  static NrbfResult<std::vector<std::uint8_t>> ObjectToByteArray(const NrbfGraph& graph);
  /// The graph NrbfReader reads from `bytes` (the bytes are not kept).
  static NrbfResult<NrbfGraph> ByteArrayToObject(std::span<const std::uint8_t> bytes,
                                                 const NrbfReadLimits& limits = {});
};

}  // namespace helperkit
