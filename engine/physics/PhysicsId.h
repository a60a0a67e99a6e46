#pragma once

#include <cstdint>

namespace engine {

/// Something inside a physics backend: a slot index and the slot's generation when it took the
/// slot. The default id names nothing. When the thing is destroyed its slot's generation moves
/// on, so the id stops addressing anything, also once the slot holds something else: every call
/// through it is ignored or answers "none". `Tag` keeps the kinds apart: an object's id and a
/// joint's id are different types that never convert into each other.
template <typename Tag>
struct PhysicsId {
  /// Slot + 1; 0 names nothing.
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const PhysicsId&) const = default;
};

struct PhysicsObjectTag;
struct PhysicsJointTag;

/// An object: a rigid body, or a static collider or trigger.
using PhysicsObjectId = PhysicsId<PhysicsObjectTag>;
/// A joint between two bodies, or a body and the world.
using PhysicsJointId = PhysicsId<PhysicsJointTag>;

}  // namespace engine
