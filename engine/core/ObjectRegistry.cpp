#include "engine/core/ObjectRegistry.h"

#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {

struct ObjectRegistryState {
  // Slot 0 is reserved so that a zero index always means "no object".
  std::vector<ObjectRegistry::Slot> slots = std::vector<ObjectRegistry::Slot>(1);
  uint32_t firstFree = 0;
  size_t live = 0;
};

ObjectRegistryState& GetObjectRegistryState() {
  static ObjectRegistryState* state = new ObjectRegistryState();  // outlives static destructors
  return *state;
}

}  // namespace

ObjectRegistry::Slot* ObjectRegistry::s_slots = nullptr;
uint32_t ObjectRegistry::s_count = 0;

ObjectId ObjectRegistry::Allocate(Object* object) {
  ObjectRegistryState& state = GetObjectRegistryState();
  uint32_t index = state.firstFree;
  if (index == 0) {
    state.slots.push_back(Slot{});
    index = static_cast<uint32_t>(state.slots.size() - 1);
  } else {
    state.firstFree = state.slots[index].nextFree;
  }
  Slot& slot = state.slots[index];
  slot.object = object;
  slot.generation += 1;
  if (slot.generation == 0) {
    slot.generation = 1;  // generation 0 is what a default id carries
  }
  slot.nextFree = 0;
  // The table may have moved; Resolve reads these two without touching the state object.
  s_slots = state.slots.data();
  s_count = static_cast<uint32_t>(state.slots.size());
  ++state.live;
  return ObjectId{index, slot.generation};
}

void ObjectRegistry::Release(ObjectId id) {
  if (id.index == 0 || id.index >= s_count || s_slots[id.index].generation != id.generation) {
    return;
  }
  ObjectRegistryState& state = GetObjectRegistryState();
  Slot& slot = s_slots[id.index];
  slot.object = nullptr;
  slot.generation += 1;
  slot.nextFree = state.firstFree;
  state.firstFree = id.index;
  --state.live;
}

size_t ObjectRegistry::LiveCount() {
  return GetObjectRegistryState().live;
}

}  // namespace engine
