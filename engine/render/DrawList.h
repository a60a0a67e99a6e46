#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One copy of a mesh in a batch: where it stands and its material colour.
struct MeshInstance {
  Matrix4x4 model;
  Color color;
};

/// Every copy of one sub-mesh that shares a shader, a texture and shadow switches: the renderer
/// draws a batch with one instanced draw call, so draw calls grow with the number of distinct
/// meshes and materials, not with the number of objects. Colours travel per instance.
struct MeshBatch {
  std::shared_ptr<Mesh> mesh;
  int subMesh = 0;
  MaterialShader shader = MaterialShader::Lit;
  std::shared_ptr<Texture2D> texture;  // null: plain white
  bool castShadows = true;
  bool receiveShadows = true;
  std::vector<MeshInstance> instances;
};

/// A vertex of geometry built on the CPU each frame (lines, trails, particles).
struct DynamicVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv;
};

/// World-space triangles built this frame, drawn unlit with one texture and shader.
struct DynamicBatch {
  MaterialShader shader = MaterialShader::Unlit;
  std::shared_ptr<Texture2D> texture;
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
};

/// What one camera draws this frame, gathered from the enabled renderers it sees.
class DrawList {
 public:
  /// Adds one copy of sub-mesh `subMesh` of `mesh` with `material` at `model`. Null meshes or
  /// materials are skipped; sky materials draw nothing on objects.
  void AddMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material* material,
               const Matrix4x4& model, bool castShadows, bool receiveShadows);
  /// The dynamic batch for this material's shader and texture, made on first use.
  DynamicBatch& Dynamic(const Material* material);

  const std::vector<MeshBatch>& MeshBatches() const { return m_meshBatches; }
  const std::vector<DynamicBatch>& DynamicBatches() const { return m_dynamicBatches; }
  /// Total mesh copies added.
  size_t InstanceCount() const { return m_instanceCount; }
  void Clear();

 private:
  using MeshKey = std::tuple<const Mesh*, int, int, const Texture2D*, bool, bool>;
  using DynamicKey = std::tuple<int, const Texture2D*>;
  std::map<MeshKey, size_t> m_meshIndex;
  std::map<DynamicKey, size_t> m_dynamicIndex;
  std::vector<MeshBatch> m_meshBatches;
  std::vector<DynamicBatch> m_dynamicBatches;
  size_t m_instanceCount = 0;
};

}  // namespace engine
