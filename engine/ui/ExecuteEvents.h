#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Delivers pointer events to handler interfaces (IPointerDownHandler and the rest). A handler
/// is an active, enabled component of the object that derives from the interface. Used by the
/// event system, and by components that pass events on (a drag forwarded to a parent). Main
/// thread only.
class ExecuteEvents {
 public:
  ExecuteEvents() = delete;

  template <typename H>
  using Function = void (H::*)(PointerEventData&);

  /// Whether `object` has an active, enabled handler of kind H.
  template <typename H>
  static bool CanHandleEvent(const GameObject& object) {
    for (Component* c : object.GetComponents()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr) {
        return true;
      }
    }
    return false;
  }

  /// Calls `fn` on every handler of kind H on `target`, in component order. Handlers destroyed or
  /// disabled by an earlier one in the same call are skipped. True when `target` had a handler.
  template <typename H>
  static bool Execute(GameObject* target, PointerEventData& data, Function<H> fn) {
    if (target == nullptr) {
      return false;
    }
    // Refs: a handler may destroy or disable the others, or the object itself.
    std::vector<Ref<Component>> handlers;
    for (Component* c : target->GetComponents()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr) {
        handlers.emplace_back(c);
      }
    }
    for (const Ref<Component>& ref : handlers) {
      Component* c = ref.Get();
      if (c != nullptr && c->IsActiveAndEnabled()) {
        (dynamic_cast<H*>(c)->*fn)(data);
      }
    }
    return !handlers.empty();
  }

  /// The nearest object from `start` upwards (itself, then its parent, ...) with a handler of
  /// kind H, or null.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->GetTransform() : nullptr; t != nullptr;
         t = t->GetParent()) {
      if (CanHandleEvent<H>(t->GetGameObject())) {
        return &t->GetGameObject();
      }
    }
    return nullptr;
  }

  /// Executes the event on the nearest handler from `start` upwards; returns the object that
  /// handled it, or null.
  template <typename H>
  static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, Function<H> fn) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler != nullptr) {
      Execute<H>(handler, data, fn);
    }
    return handler;
  }
};

}  // namespace engine
