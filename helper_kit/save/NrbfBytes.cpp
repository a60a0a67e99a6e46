/*
 * Forwards to the graph writer and reader without adding checks or state, so the limits and errors
 * are exactly theirs.
 */
#include "helper_kit/save/NrbfBytes.h"

#include "helper_kit/save/NrbfWriter.h"

namespace helperkit {

NrbfResult<std::vector<std::uint8_t>> NrbfBytes::ObjectToByteArray(const NrbfGraph& graph) {
  return NrbfWriter::Write(graph);
}

NrbfResult<NrbfGraph> NrbfBytes::ByteArrayToObject(std::span<const std::uint8_t> bytes,
                                                   const NrbfReadLimits& limits) {
  return NrbfReader::Read(bytes, limits);
}

}  // namespace helperkit
