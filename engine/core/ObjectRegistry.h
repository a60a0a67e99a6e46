#pragma once

#include <cstddef>

#include "engine/core/ObjectId.h"

namespace engine {

class Object;

/// The process-wide slot table behind object ids and `Ref<T>`. Main thread only.
class ObjectRegistry {
 public:
  /// Gives `object` a fresh slot. Called by Object's constructor.
  static ObjectId Allocate(Object* object);
  /// Frees the slot of `id`; the generation moves on so the id stops resolving. Called by ~Object.
  static void Release(ObjectId id);
  /// The object named by `id`, or nullptr when it has been deleted (or the id is null).
  static Object* Resolve(ObjectId id) {
    if (id.index >= s_count || s_slots[id.index].generation != id.generation) {
      return nullptr;
    }
    return s_slots[id.index].object;
  }
  /// Number of live objects.
  static size_t LiveCount();

 public:
  /// One table entry; public only so the implementation can keep it in a vector.
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = 0;
  };

 private:
  static Slot* s_slots;
  static uint32_t s_count;
};

}  // namespace engine
