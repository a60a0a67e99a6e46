#include "engine/scene/SystemRegistry.h"

#include <atomic>

namespace engine {

namespace {
SystemRegistry* g_runningSystems = nullptr;
}  // namespace

SystemRegistry::SystemRegistry() = default;

SystemRegistry::~SystemRegistry() {
  Clear();
}

uint32_t SystemRegistry::NewSlot() {
  // Once per system type; atomic, so two types first asked for at once on two threads never share
  // a number.
  static std::atomic<uint32_t> s_slots{0};
  return s_slots.fetch_add(1, std::memory_order_relaxed);
}

void SystemRegistry::AddSystem(std::unique_ptr<EngineSystem> system) {
  m_systems.push_back(std::move(system));
  // The first of each type found so far stays the first; a type missing until now may be this one.
  for (Slot& slot : m_slots) {
    if (slot.found == nullptr) {
      slot.known = false;
    }
  }
}

void* SystemRegistry::Search(uint32_t slot, Caster caster) const {
  void* found = nullptr;
  for (const std::unique_ptr<EngineSystem>& system : m_systems) {
    if (system != nullptr) {
      if (void* typed = caster(system.get())) {
        found = typed;
        break;
      }
    }
  }
  if (!m_closing) {
    if (slot >= m_slots.size()) {
      m_slots.resize(slot + 1);
    }
    m_slots[slot] = Slot{found, true};
  }
  return found;
}

void SystemRegistry::Clear() {
  m_closing = true;
  m_slots.clear();
  for (std::unique_ptr<EngineSystem>& place : m_systems) {
    std::unique_ptr<EngineSystem> going = std::move(place);
    going.reset();
  }
  m_systems.clear();
}

void SystemRegistry::Bind(SystemRegistry* running) {
  g_runningSystems = running;
}

SystemRegistry* SystemRegistry::Running() {
  return g_runningSystems;
}

}  // namespace engine
