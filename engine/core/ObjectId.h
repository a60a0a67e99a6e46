#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

/// Identity of a live engine object: a slot index and the slot's generation when the object took it.
/// The default id (0, 0) never names an object. When an object is deleted its slot's generation
/// moves on, so every id taken earlier stops resolving.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool operator<(const ObjectId& o) const {
    return index != o.index ? index < o.index : generation < o.generation;
  }
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};
