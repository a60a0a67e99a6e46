#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// A list of callbacks invoked in subscription order. A callback added with an owner object is
/// skipped (and dropped) once that object has been deleted, so a destroyed component is never
/// called. Adding or removing callbacks while the signal is being invoked is safe: callbacks
/// added during an invocation are first called by the next one. Main thread only.
template <typename... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a callback that stays until removed. Returns its id for Remove.
  uint32_t Add(Callback callback) { return AddEntry(ObjectId{}, std::move(callback)); }
  /// Adds a callback that expires with `owner`.
  uint32_t Add(const Object* owner, Callback callback) {
    return AddEntry(owner != nullptr ? owner->GetInstanceId() : ObjectId{}, std::move(callback));
  }
  /// Removes the callback with this id (no effect for unknown ids).
  void Remove(uint32_t id) {
    for (Entry& e : m_entries) {
      if (e.id == id) {
        e.callback = nullptr;
      }
    }
    Compact();
  }
  /// Removes every callback owned by `owner`.
  void RemoveOwner(const Object* owner) {
    for (Entry& e : m_entries) {
      if (owner != nullptr && e.owner == owner->GetInstanceId()) {
        e.callback = nullptr;
      }
    }
    Compact();
  }
  void Clear() {
    for (Entry& e : m_entries) {
      e.callback = nullptr;
    }
    Compact();
  }

  /// Calls every live callback with `args`.
  void Invoke(Args... args) {
    ++m_depth;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
      if (!m_entries[i].callback) {
        continue;
      }
      if (!m_entries[i].owner.IsNull() && ObjectRegistry::Resolve(m_entries[i].owner) == nullptr) {
        m_entries[i].callback = nullptr;
        continue;
      }
      // Copy: the callback may remove itself (or add others, moving the vector) while it runs.
      Callback callback = m_entries[i].callback;
      callback(args...);
    }
    --m_depth;
    Compact();
  }

  /// Number of callbacks that are neither removed nor expired.
  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : m_entries) {
      if (e.callback && (e.owner.IsNull() || ObjectRegistry::Resolve(e.owner) != nullptr)) {
        ++n;
      }
    }
    return n;
  }

 private:
  struct Entry {
    uint32_t id;
    ObjectId owner;
    Callback callback;
  };

  uint32_t AddEntry(ObjectId owner, Callback callback) {
    uint32_t id = ++m_nextId;
    m_entries.push_back(Entry{id, owner, std::move(callback)});
    return id;
  }

  void Compact() {
    if (m_depth > 0) {
      return;  // an invocation is walking the list by index
    }
    std::erase_if(m_entries, [](const Entry& e) { return !e.callback; });
  }

  std::vector<Entry> m_entries;
  uint32_t m_nextId = 0;
  int m_depth = 0;
};

}  // namespace engine
