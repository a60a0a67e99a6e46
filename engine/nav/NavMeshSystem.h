#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/INavMeshBackend.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

class NavMeshData;

/// The engine's navigation service: loads every navigation mesh registered with NavMesh through
/// its backend (when first asked after a registration changes) and answers NavMesh's queries on
/// them. Takes part in no step of the frame. Main thread only.
class NavMeshSystem : public EngineSystem {
 public:
  explicit NavMeshSystem(std::unique_ptr<INavMeshBackend> backend);
  ~NavMeshSystem() override;

  /// The running engine's navigation service, or null.
  static NavMeshSystem* Find();

  const INavMeshBackend& Backend() const { return *m_backend; }
  /// The loaded mesh of every registration that loads, oldest registration first.
  const std::vector<const INavMeshInstance*>& Instances();

 private:
  struct Loaded {
    uint32_t id = 0;
    std::shared_ptr<const NavMeshData> data;
    std::unique_ptr<INavMeshInstance> instance;  // null: it failed to load (logged once)
  };

  std::unique_ptr<INavMeshBackend> m_backend;
  std::vector<Loaded> m_loaded;
  std::vector<const INavMeshInstance*> m_instances;
  uint64_t m_syncedVersion = 0;
};

}  // namespace engine
