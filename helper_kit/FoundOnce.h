#pragma once

#include "engine/core/Ref.h"

namespace helperkit {

/// A collaborator a component keeps in a Ref field instead of asking a static accessor each
/// time: `find` (such as `&AudioManager::Instance`) is asked until it first gives one, which is
/// then kept. Once kept it is not looked up again; when it is gone the result is null, as with
/// any Ref. For the persistent services a component may be made before (a window opened before
/// the UI manager, a prop woken before the audio manager). Main thread only.
template <typename T, typename Find>
T* FoundOnce(engine::Ref<T>& ref, Find&& find) {
  if (ref.IsEmpty()) {
    ref = find();
  }
  return ref.Get();
}

}  // namespace helperkit
