#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/NrbfResult.h"

namespace helperkit {

/// Bounds the reader keeps to, so a hostile or broken stream cannot make it allocate without limit.
struct NrbfReadLimits {
  /// Longest stream accepted.
  std::size_t maxStreamBytes = std::size_t{16} << 20;
  /// Objects (class instances, strings, arrays) in one stream.
  std::size_t maxObjects = std::size_t{1} << 18;
  /// Array slots summed over every array of the stream.
  std::size_t maxElements = std::size_t{1} << 20;
  /// How deeply records may be nested inside member values and array elements.
  int maxDepth = 64;
};

/// Reads one MS-NRBF object graph (the format of .NET's BinaryFormatter), whatever writer made it:
/// forward references, class metadata reused by id (system classes too), null runs, library records
/// before any record, nested value records, every primitive type. Everything after the message end
/// record is ignored (and counted in NrbfGraph::TrailingBytes). Class instances whose records stand in
/// place of a member value or array element (as .NET writes structs) and that nothing else refers to
/// come back marked as value types, so NrbfWriter writes them in place again.
///
/// Strict about the rest: every length is checked against the bytes that remain before anything is
/// allocated, every reference must resolve and fit the declared type of its slot, and the limits
/// hold. Any fault gives an error naming what is wrong and the byte offset where it lies. It never
/// throws for bad input and keeps no state between calls; safe on any thread.
class NrbfReader {
 public:
  static NrbfResult<NrbfGraph> Read(std::span<const std::uint8_t> bytes, const NrbfReadLimits& limits = {});
};

}  // namespace helperkit
