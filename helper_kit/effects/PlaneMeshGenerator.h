#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Mesh;
}

namespace helperkit {

/// Builds, when it is made, a flat grid of `m_numHorizontal` x `m_numVertical` quads in the x-y
/// plane, `m_width` by `m_height` metres and centred on the object, facing -z (its normals are
/// +z as authored), and gives it to the object's mesh filter and mesh collider. Main thread only.
class PlaneMeshGenerator : public engine::Component {
  PF_COMPONENT(PlaneMeshGenerator, engine::Component)

 public:
  int m_numHorizontal = 1;
  int m_numVertical = 1;
  float m_width = 1.0f;
  float m_height = 1.0f;

  /// The grid of the fields as they stand; columns and rows below 1 count as 1.
  std::shared_ptr<engine::Mesh> BuildMesh() const;
  /// normalised (positions[b] - positions[a]) x (positions[c] - positions[a]).
  static engine::Vector3 GetSurfaceNormalFromIndices(const std::vector<engine::Vector3>& positions, int a,
                                                     int b, int c);

  void Awake() override;
};

}  // namespace helperkit
