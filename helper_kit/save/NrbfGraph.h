#pragma once

#include <cstddef>
#include <vector>

#include "helper_kit/save/NrbfObject.h"
#include "helper_kit/save/NrbfValue.h"

namespace helperkit {

/// An object graph as one MS-NRBF stream carries it: objects by index and the index of the root.
/// References between objects are NrbfValue references holding these indices; they may form any
/// shape, cycles included. Built by hand for writing, or returned by NrbfReader.
class NrbfGraph {
 public:
  static constexpr std::size_t kNoRoot = static_cast<std::size_t>(-1);

  /// Adds an object and returns its index.
  std::size_t Add(NrbfObject object);
  /// Adds an object and returns a reference value to it.
  NrbfValue AddReference(NrbfObject object) { return NrbfValue::Reference(Add(std::move(object))); }

  std::size_t Size() const { return m_objects.size(); }
  /// The object at `index`; `index` must be below Size().
  const NrbfObject& At(std::size_t index) const { return m_objects[index]; }
  NrbfObject& At(std::size_t index) { return m_objects[index]; }
  /// The object `value` refers to; nullptr when it is no reference or its index is outside the graph.
  const NrbfObject* Resolve(const NrbfValue& value) const;

  void SetRoot(std::size_t index) { m_root = index; }
  std::size_t RootIndex() const { return m_root; }
  /// The root object, or nullptr when none is set (or the index is outside the graph).
  const NrbfObject* Root() const { return m_root < m_objects.size() ? &m_objects[m_root] : nullptr; }

  /// Bytes that followed the message end record in the stream this graph was read from (for
  /// instance the tail of an older, longer file); 0 for graphs built in memory.
  std::size_t TrailingBytes() const { return m_trailingBytes; }
  void SetTrailingBytes(std::size_t count) { m_trailingBytes = count; }

 private:
  std::vector<NrbfObject> m_objects;
  std::size_t m_root = kNoRoot;
  std::size_t m_trailingBytes = 0;
};

}  // namespace helperkit
