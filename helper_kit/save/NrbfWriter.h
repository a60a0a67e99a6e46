#pragma once

#include <cstdint>
#include <vector>

#include "helper_kit/save/NrbfGraph.h"
#include "helper_kit/save/NrbfResult.h"

namespace helperkit {

/// Writes an object graph as one MS-NRBF stream laid out the way .NET's BinaryFormatter lays it out,
/// so that .NET (and Mono) read it, and byte for byte what they write for the same graph:
/// - the header (root id 1), then objects breadth first from the root: a member or element that refers
///   to a class instance or array gets a MemberReference and the object follows later, in the order
///   first met; strings are written in place where first met and referred to afterwards; value types
///   (NrbfObject::IsValueType) are written in place wherever they occur, with negative ids;
/// - ids are numbered as .NET numbers them: one running number, used up by every lookup of an object
///   (also of one already numbered, unless it is the object looked up just before), by every value-type
///   record and by every new library;
/// - a library record before the first record that needs its name; the first instance of each class
///   carries its member names and types (system classes as system-class records), later instances
///   are ClassWithId records naming it;
/// - single-dimension zero-based arrays as ArraySinglePrimitive / ArraySingleString /
///   ArraySingleObject when their elements are primitives, strings or objects, every other array as
///   a BinaryArray; consecutive nulls in arrays as ObjectNull (one), ObjectNullMultiple256 (2-255)
///   or ObjectNullMultiple (more);
/// - the message end record.
/// Objects the root does not reach are not written. A graph that cannot be written (no root, a
/// reference outside the graph, a value that does not fit its declared type, array lengths that do
/// not match the elements, value types nested in a cycle) gives an error instead.
class NrbfWriter {
 public:
  static NrbfResult<std::vector<std::uint8_t>> Write(const NrbfGraph& graph);
};

}  // namespace helperkit
