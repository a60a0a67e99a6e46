#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPathStatus.h"

namespace engine {

/// A path over the navigation mesh: its corners from the start (the start point on the mesh)
/// to its end, world space, and how far it gets. A fresh path is invalid and has no corners.
class NavMeshPath {
 public:
  const std::vector<Vector3>& Corners() const { return m_corners; }
  NavMeshPathStatus Status() const { return m_status; }

  void Set(std::vector<Vector3> corners, NavMeshPathStatus status) {
    m_corners = std::move(corners);
    m_status = status;
  }
  void Clear() { Set({}, NavMeshPathStatus::PathInvalid); }

 private:
  std::vector<Vector3> m_corners;
  NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
