#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

class ObjectPool;

/// A copy borrowed from an ObjectPool, and the way to give it back. A plain value: copies of a
/// handle stand for the same lending. Every lending of a copy gets a new `generation`, so a
/// handle kept past its lending (after FreeAllObjects, or after another copy of the handle freed
/// it) is stale: it no longer resolves (IsValid() false, Get() null) and freeing it only clears
/// it, never taking back a copy lent again since. Main thread only.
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

  /// True while the handle names a lending that is still current: `obj` exists, `indexInPool`
  /// is a slot (not -1) and its pool still lends that slot under this `generation`.
  bool IsValid() const;
  /// Whether the handle came from a lending (it names a pool and a slot), current or stale.
  /// The self-removal components use it: the object of such a handle belongs to its pool and
  /// is never destroyed by them.
  bool IsPooled() const { return !pool.IsEmpty() && indexInPool >= 0; }
  /// The borrowed object while IsValid(), else null.
  engine::GameObject* Get() const { return IsValid() ? obj.Get() : nullptr; }
  /// Gives the copy back to its pool when the handle is valid; then clears the handle (`obj`
  /// and `pool` none, `indexInPool` -1, so a cleared handle never names slot 0). A handle that
  /// is not valid is only cleared.
  void Free();
};

}  // namespace helperkit
