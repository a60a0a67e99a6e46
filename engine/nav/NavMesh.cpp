/*
 * Keeps one process-wide list of registered navigation data and answers queries over the meshes
 * loaded from it. Adding and removing only edit the list and move its version on; the queries go
 * through the instances that NavMeshSystem holds, while Triangles reads the registered polygons
 * directly. A query therefore needs a running system, but drawing does not.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/nav/NavMeshSystem.h"

namespace engine {

namespace {

struct NavMeshState {
  std::vector<NavMesh::Registration> registrations;
  // Ids start at 1 because 0 marks a handle that names no registration.
  uint32_t nextId = 1;
  uint64_t version = 1;
};

NavMeshState& GetNavMeshState() {
  // Allocated once and never deleted, so handles can still be checked while other statics are
  // destroyed at exit.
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
  NavMeshDataInstance instance{state.nextId++};
  state.registrations.push_back(Registration{instance, std::move(data)});
  ++state.version;
  return instance;
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  NavMeshState& state = GetNavMeshState();
  const size_t removed = std::erase_if(state.registrations, [&](const Registration& r) {
    return instance.id != 0 && r.instance.id == instance.id;
  });
  // The version stays put when nothing matched, so caches are not rebuilt for a stale handle.
  if (removed > 0) {
    ++state.version;
  }
}

std::vector<std::shared_ptr<const NavMeshData>> NavMesh::RegisteredData() {
  std::vector<std::shared_ptr<const NavMeshData>> data;
  for (const Registration& r : GetNavMeshState().registrations) {
    data.push_back(r.data);
  }
  return data;
}

std::vector<NavMesh::Registration> NavMesh::Registrations() {
  return GetNavMeshState().registrations;
}

uint64_t NavMesh::Version() {
  return GetNavMeshState().version;
}

bool NavMesh::IsRegistered(NavMeshDataInstance instance) {
  const auto& regs = GetNavMeshState().registrations;
  return instance.id != 0 && std::any_of(regs.begin(), regs.end(),
                                         [&](const Registration& r) { return r.instance.id == instance.id; });
}

void NavMesh::Clear() {
  NavMeshState& state = GetNavMeshState();
  // nextId is not reset: a handle from before the clear must not match a later registration.
  state.registrations.clear();
  ++state.version;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  hit = NavMeshHit();
  NavMeshSystem* system = NavMeshSystem::Find();
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (system == nullptr || !(maxDistance >= 0.0f)) {
    return false;
  }
  for (const INavMeshInstance* instance : system->Instances()) {
    NavMeshHit found = instance->SamplePosition(sourcePosition, maxDistance, areaMask);
    // The nearest hit wins: with hits at 0.8 and 0.3 the second is kept. On a tie the earlier
    // instance stays.
    if (found.hit && (!hit.hit || found.distance < hit.distance)) {
      hit = found;
    }
  }
  return hit.hit;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.Clear();
  NavMeshSystem* system = NavMeshSystem::Find();
  if (system == nullptr) {
    return false;
  }
  for (const INavMeshInstance* instance : system->Instances()) {
    NavMeshPath found = instance->CalculatePath(source, target, areaMask);
    if (found.Status() == NavMeshPathStatus::PathComplete) {
      path = std::move(found);
      return true;
    }
    // Only the first partial path is remembered, and the search goes on because a later mesh may
    // still give a complete one.
    if (found.Status() == NavMeshPathStatus::PathPartial && path.Status() == NavMeshPathStatus::PathInvalid) {
      path = std::move(found);
    }
  }
  return path.Status() != NavMeshPathStatus::PathInvalid;
}

std::vector<Vector3> NavMesh::Triangles() {
  std::vector<Vector3> triangles;
  for (const Registration& r : GetNavMeshState().registrations) {
    const NavMeshPolygons& mesh = r.data->Polygons();
    if (!r.data->IsBaked() || !mesh.IsConsistent()) {
      continue;
    }
    const int nvp = mesh.maxVertsPerPolygon;
    for (int p = 0; p < mesh.PolygonCount(); ++p) {
      // Each polygon takes 2 * nvp ints, of which only the first nvp, its corners, are read here.
      // With nvp 6, polygon 3 starts at int 36.
      const int* poly = mesh.polygons.data() + static_cast<size_t>(p) * 2 * nvp;
      // Polygons are convex: a fan from the first corner.
      for (int i = 2; i < nvp && poly[i] != NavMeshPolygons::kNone; ++i) {
        // A polygon of five corners gives three triangles: (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        triangles.push_back(mesh.VertexPosition(poly[0]));
        triangles.push_back(mesh.VertexPosition(poly[i - 1]));
        triangles.push_back(mesh.VertexPosition(poly[i]));
      }
    }
  }
  return triangles;
}

}  // namespace engine
