#include "helper_kit/ObjectHandle.h"

#include "helper_kit/ObjectPool.h"

namespace helperkit {

void ObjectHandle::Free() {
  if (IsValid()) {
    if (ObjectPool* owner = pool.Get()) {
      owner->FreeObject(*this);
    }
  }
  obj.Reset();
  pool.Reset();
  // -1, never 0: slot 0 is a real copy, and a cleared handle must not name it.
  indexInPool = -1;
  generation = 0;
}

}  // namespace helperkit
