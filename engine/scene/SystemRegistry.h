#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace engine {

/// The engine's systems in the order they were added (the order they are called in), and the
/// first system of each type. Each system type gets a slot number the first time anyone asks for
/// it; a registry remembers per slot what it found, so physics queries from components
/// (PhysicsWorld::Find) do not search the systems each call. Systems are only ever added, so a
/// system found stays the first of its type; a type found missing is looked for again once a
/// system is added. The running engine binds its registry (Bind), which is how modules below the
/// engine find their system. Main thread only.
class SystemRegistry {
 public:
  SystemRegistry();
  /// Destroys the systems as Clear does.
  ~SystemRegistry();
  SystemRegistry(const SystemRegistry&) = delete;
  SystemRegistry& operator=(const SystemRegistry&) = delete;

  /// Adds a system at the end; the registry owns it. Returns it for convenience.
  template <typename T>
  T& Add(std::unique_ptr<T> system) {
    T& added = *system;
    AddSystem(std::move(system));
    return added;
  }

  /// The first system of type T (or derived from it), or null.
  template <typename T>
  T* Get() const {
    const uint32_t slot = SlotOf<T>();
    if (slot < m_slots.size() && m_slots[slot].known) [[likely]] {
      return static_cast<T*>(m_slots[slot].found);
    }
    return static_cast<T*>(Search(slot, [](EngineSystem* s) -> void* { return dynamic_cast<T*>(s); }));
  }

  /// Systems added so far, and the one at `index` (in order of adding); a place emptied by Clear
  /// holds null.
  size_t Count() const { return m_systems.size(); }
  EngineSystem* At(size_t index) const { return m_systems[index].get(); }

  /// Destroys the systems in the order they were added, each taken out of its place first: one
  /// that asks for another while it goes finds only those still there. Nothing is remembered
  /// from then on.
  void Clear();

  /// The registry of the running engine (null: none); the engine binds its own while it exists.
  static void Bind(SystemRegistry* running);
  static SystemRegistry* Running();
  /// The first system of type T of the running engine, or null (no engine, or none of the type).
  template <typename T>
  static T* FindRunning() {
    const SystemRegistry* running = Running();
    return running != nullptr ? running->Get<T>() : nullptr;
  }

 private:
  using Caster = void* (*)(EngineSystem*);
  struct Slot {
    void* found = nullptr;  // a T* for the slot's type T
    bool known = false;
  };

  static uint32_t NewSlot();
  template <typename T>
  static uint32_t SlotOf() {
    static const uint32_t s_slot = NewSlot();
    return s_slot;
  }

  void AddSystem(std::unique_ptr<EngineSystem> system);
  void* Search(uint32_t slot, Caster caster) const;

  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  mutable std::vector<Slot> m_slots;
  bool m_closing = false;
};

}  // namespace engine
