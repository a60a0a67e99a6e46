/*
 * Keeps a process-wide list of navigation data, each entry paired with a numeric id that the
 * caller holds as its handle. Adding appends an entry and hands out the id; removal and validity
 * checks search the list for it. Id 0 stands for no registration and never matches.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

namespace engine {

namespace {

struct NavMeshRegistration {
  uint32_t id;
  std::shared_ptr<const NavMeshData> data;
};

struct NavMeshState {
  std::vector<NavMeshRegistration> registrations;
  uint32_t nextId = 1;
};

NavMeshState& GetNavMeshState() {
  // Allocated once and never deleted, so the list stays usable while other static objects are
  // being destroyed.
  static auto* state = new NavMeshState();
  return *state;
}

}  // namespace

bool NavMeshDataInstance::Valid() const {
  return NavMesh::IsRegistered(*this);
}

NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
  if (!data) {
    return {};
  }
  NavMeshState& state = GetNavMeshState();
  uint32_t id = state.nextId++;
  state.registrations.push_back(NavMeshRegistration{id, std::move(data)});
  return NavMeshDataInstance{id};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  std::erase_if(GetNavMeshState().registrations,
                [&](const NavMeshRegistration& r) { return instance.id != 0 && r.id == instance.id; });
}

std::vector<std::shared_ptr<const NavMeshData>> NavMesh::RegisteredData() {
  std::vector<std::shared_ptr<const NavMeshData>> data;
  for (const NavMeshRegistration& r : GetNavMeshState().registrations) {
    data.push_back(r.data);
  }
  return data;
}

bool NavMesh::IsRegistered(NavMeshDataInstance instance) {
  const auto& regs = GetNavMeshState().registrations;
  return instance.id != 0 && std::any_of(regs.begin(), regs.end(),
                                         [&](const NavMeshRegistration& r) { return r.id == instance.id; });
}

void NavMesh::Clear() {
  // nextId is left alone, so a handle from before the clear doesn't match the registrations that
  // follow.
  GetNavMeshState().registrations.clear();
}

}  // namespace engine
