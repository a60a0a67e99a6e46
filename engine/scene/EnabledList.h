#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// The enabled components of one kind in the order they were enabled (cameras, lights,
/// renderers, canvases), kept by their OnEnable and OnDisable. Entries are Refs, so components of
/// an engine torn down while enabled simply drop out. Main thread only.
template <typename T>
class EnabledList {
 public:
  /// Puts `item` at the end (moving it there when it is already listed).
  void Add(T* item) {
    Remove(item);
    m_items.emplace_back(item);
  }
  /// Takes `item` out, with every entry whose component is gone.
  void Remove(T* item) {
    std::erase_if(m_items, [item](const Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == item; });
  }
  /// The listed components that still exist, in order.
  std::vector<T*> Items() {
    std::erase_if(m_items, [](const Ref<T>& ref) { return ref.Get() == nullptr; });
    std::vector<T*> out;
    out.reserve(m_items.size());
    for (const Ref<T>& ref : m_items) {
      out.push_back(ref.Get());
    }
    return out;
  }

 private:
  std::vector<Ref<T>> m_items;
};

}  // namespace engine
