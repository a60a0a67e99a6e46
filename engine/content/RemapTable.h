#pragma once

#include <unordered_map>

#include "engine/core/ObjectId.h"

namespace engine {

/// Maps the ids of an original tree's objects and components to those of its copy, so that
/// references inside a copied tree can be pointed at the copies.
class RemapTable {
 public:
  void Add(ObjectId from, ObjectId to) { m_map[from] = to; }
  /// The copy of `id`, or `id` itself when it is not part of the copied tree.
  ObjectId Map(ObjectId id) const {
    auto it = m_map.find(id);
    return it != m_map.end() ? it->second : id;
  }
  size_t Size() const { return m_map.size(); }
  void Reserve(size_t n) { m_map.reserve(n); }

 private:
  std::unordered_map<ObjectId, ObjectId> m_map;
};

}  // namespace engine
