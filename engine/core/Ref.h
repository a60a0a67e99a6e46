#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// A weak, generation-checked reference to a game object or component. It is the only way a
/// component keeps another object across frames. `Get()` yields the object while it exists
/// (including inside its own destroy hooks) and nullptr from the moment it has been deleted;
/// it never yields a dangling pointer. Copying is free. Main thread only.
template <typename T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
  Ref(T* object) : m_id(object != nullptr ? object->GetInstanceId() : ObjectId{}) {}  // NOLINT
  template <typename U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
      : m_id(other.Id()) {}  // NOLINT: upcast like a pointer

  /// Builds a reference from a raw id; the id must name a T (or nothing).
  static Ref FromId(ObjectId id) {
    Ref r;
    r.m_id = id;
    return r;
  }

  /// The object, or nullptr when it is gone or the reference is empty.
  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(m_id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// The id this reference holds (it may no longer resolve).
  ObjectId Id() const { return m_id; }
  /// Whether the reference was never set (as opposed to set to an object that is now gone).
  bool IsEmpty() const { return m_id.IsNull(); }
  void Reset() { m_id = ObjectId{}; }
  /// The stored id itself, for the content loader to fill in once the referenced object exists.
  ObjectId& IdSlotForLoading() { return m_id; }

  bool operator==(const Ref& other) const { return m_id == other.m_id; }
  bool operator==(const T* object) const { return Get() == object; }

 private:
  ObjectId m_id;
};

}  // namespace engine
