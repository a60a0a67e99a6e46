/*
 * Keeps the loaded meshes in step with the registrations held by NavMesh. The work is done lazily
 * in Instances, which compares version numbers and rebuilds its lists only when they differ.
 */
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SystemRegistry.h"

namespace engine {

NavMeshSystem::NavMeshSystem(std::unique_ptr<INavMeshBackend> backend) : m_backend(std::move(backend)) {}

NavMeshSystem::~NavMeshSystem() = default;

NavMeshSystem* NavMeshSystem::Find() {
  return SystemRegistry::FindRunning<NavMeshSystem>();
}

const std::vector<const INavMeshInstance*>& NavMeshSystem::Instances() {
  if (m_syncedVersion == NavMesh::Version()) {
    return m_instances;
  }
  m_syncedVersion = NavMesh::Version();
  std::vector<Loaded> loaded;
  for (NavMesh::Registration& registration : NavMesh::Registrations()) {
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(),
                           [&](const Loaded& l) { return l.id == registration.instance.id; });
    // Meshes already loaded are moved over rather than loaded again. Failed entries are kept too,
    // so a bad mesh is neither retried nor logged at each later change.
    if (it != m_loaded.end()) {
      loaded.push_back(std::move(*it));
      continue;
    }
    Loaded entry;
    entry.id = registration.instance.id;
    entry.data = registration.data;
    std::string error = "it holds no baked polygons";
    if (entry.data->IsBaked()) {
      entry.instance = m_backend->Load(entry.data->Polygons(), entry.data->Settings(), error);
    }
    if (!entry.instance) {
      Log::Error("navigation mesh " + entry.data->GetAssetPath() + " could not be loaded: " + error);
    }
    loaded.push_back(std::move(entry));
  }
  // Frees the meshes whose registrations are gone. m_instances holds plain pointers into m_loaded,
  // so it must be refilled straight after, and callers should not keep its pointers across a
  // registration change.
  m_loaded = std::move(loaded);
  m_instances.clear();
  for (const Loaded& l : m_loaded) {
    if (l.instance) {
      m_instances.push_back(l.instance.get());
    }
  }
  return m_instances;
}

}  // namespace engine
