#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

class ObjectPool;

/// A copy borrowed from an ObjectPool, and the way to give it back. A plain value: copies of a
/// handle stand for the same lending. Every lending of a copy gets a new `generation`, so a
/// handle kept past its lending (after FreeAllObjects, or after another copy of the handle freed
/// it) is stale: freeing it only clears it and never takes back a copy lent again since.
/// Main thread only.
class ObjectHandle {
 public:
  /// The borrowed object, or none.
  engine::Ref<engine::GameObject> obj;
  /// The pool it came from, or none.
  engine::Ref<ObjectPool> pool;
  /// Slot of the copy in its pool; -1 when nothing was borrowed.
  int indexInPool = -1;
  /// Which lending of that slot this handle stands for.
  uint32_t generation = 0;

  /// True while `obj` is set (and the object exists).
  bool IsValid() const { return obj.Get() != nullptr; }
  /// Gives the copy back to its pool when the handle is valid and the lending is still current;
  /// then clears the handle (`obj` and `pool` none, `indexInPool` -1). A handle that is not
  /// valid is only cleared.
  void Free();
};

}  // namespace helperkit
