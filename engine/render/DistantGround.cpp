#include "engine/render/DistantGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float DistantGround::Height(const DrawList& list, float eyeHeight) {
  float lowest = std::numeric_limits<float>::infinity();
  for (const MeshBatch& batch : list.MeshBatches()) {
    if (batch.shader == MaterialShader::Transparent || !batch.mesh) {
      continue;
    }
    const Bounds& local = batch.mesh->GetBounds();
    for (const MeshInstance& instance : batch.instances) {
      // The world box around the transformed local box: each world extent sums the local extents
      // weighted by the absolute matrix entries.
      const Matrix4x4& m = instance.model;
      const Vector3 centre = m.MultiplyPoint(local.center);
      Vector3 extent;
      for (int row = 0; row < 3; ++row) {
        extent[row] = std::abs(m(row, 0)) * local.extents.x + std::abs(m(row, 1)) * local.extents.y +
                      std::abs(m(row, 2)) * local.extents.z;
      }
      if (2.0f * extent.x >= kFloorSize && 2.0f * extent.z >= kFloorSize) {
        lowest = std::min(lowest, centre.y - extent.y);
      }
    }
  }
  return std::isfinite(lowest) ? lowest : eyeHeight - kDepthBelowEye;
}

}  // namespace engine
