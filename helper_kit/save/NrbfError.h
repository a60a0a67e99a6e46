#pragma once

#include <cstddef>
#include <string>

namespace helperkit {

/// What went wrong reading or writing an MS-NRBF stream, and where.
struct NrbfError {
  /// Offset of the byte in the stream where the fault lies; kNoOffset for faults of an in-memory
  /// graph (writing) that have no place in a stream.
  static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

  /// A short English description without the place: "reference to undefined object 7".
  std::string message;
  std::size_t offset = kNoOffset;

  /// "at byte 37: reference to undefined object 7", or the bare message without an offset.
  std::string ToString() const {
    return offset == kNoOffset ? message : "at byte " + std::to_string(offset) + ": " + message;
  }
};

}  // namespace helperkit
