#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The slots of a physics backend's objects or joints, for one kind of PhysicsId: hands out ids, takes them
/// back and tells a live id from a stale one. Freed slots are reused, last freed first, each time under a new
/// generation. The backend keeps what a slot holds in its own arrays, indexed by `SlotOf`.
template <typename Id>
class PhysicsSlotTable {
 public:
  /// A fresh id, in a freed slot when there is one (then `SlotOf(id) < Size()`), else in a new
  /// slot at the end (`SlotOf(id) == Size() - 1`).
  Id Allocate() {
    uint32_t slot = 0;
    if (!m_free.empty()) {
      slot = m_free.back();
      m_free.pop_back();
    } else {
      slot = static_cast<uint32_t>(m_generations.size());
      m_generations.push_back(0);
      m_used.push_back(false);
    }
    m_used[slot] = true;
    return Id{slot + 1, m_generations[slot]};
  }

  /// Frees the id's slot; every id naming it goes stale. A stale or null id is ignored.
  void Release(Id id) {
    if (!Valid(id)) {
      return;
    }
    const uint32_t slot = id.index - 1;
    m_used[slot] = false;
    ++m_generations[slot];
    m_free.push_back(slot);
  }

  /// Whether the id names a live object: its slot is in use under the id's generation.
  bool Valid(Id id) const {
    return id.index != 0 && id.index <= m_generations.size() && m_used[id.index - 1] &&
           m_generations[id.index - 1] == id.generation;
  }

  /// The slot a valid id names.
  static uint32_t SlotOf(Id id) { return id.index - 1; }
  /// Slots made so far, used or free.
  size_t Size() const { return m_generations.size(); }

 private:
  std::vector<uint32_t> m_generations;
  std::vector<bool> m_used;
  std::vector<uint32_t> m_free;
};

}  // namespace engine
