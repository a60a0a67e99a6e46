/*
 * Validates and returns borrowed copies by asking the owning pool, which alone knows the current
 * generation of each slot.
 */
#include "helper_kit/ObjectHandle.h"

#include "helper_kit/ObjectPool.h"

namespace helperkit {

bool ObjectHandle::IsValid() const {
  if (indexInPool < 0 || obj.Get() == nullptr) {
    return false;
  }
  const ObjectPool* owner = pool.Get();
  return owner != nullptr && owner->IsCurrentLending(*this);
}

void ObjectHandle::Free() {
  if (IsValid()) {
    pool->FreeObject(*this);
  }
  // Clearing also happens for stale handles.
  obj.Reset();
  pool.Reset();
  indexInPool = -1;
  generation = 0;
}

}  // namespace helperkit
