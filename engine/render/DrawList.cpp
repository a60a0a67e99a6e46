/*
 * Groups what a camera sees into batches. Each add builds a key from the state a draw call must
 * share, looks up the batch position in a map, and appends a batch when the key is new. The maps
 * store positions in the batch vectors, so the two must grow and be cleared together.
 */
#include "engine/render/DrawList.h"

namespace engine {

namespace {
std::shared_ptr<Texture2D> DrawListTextureOf(const Material* material) {
  return material->GetTexture() ? material->GetTexture()->GetTexture() : nullptr;
}
}  // namespace

void DrawList::AddMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material* material,
                       const Matrix4x4& model, bool castShadows, bool receiveShadows) {
  if (!mesh || material == nullptr || material->GetShader() == MaterialShader::Skybox ||
      mesh->indices.empty()) {
    return;
  }
  std::shared_ptr<Texture2D> texture = DrawListTextureOf(material);
  // Transparent surfaces never cast shadows; unlit ones do not receive them.
  const bool cast = castShadows && material->GetShader() != MaterialShader::Transparent;
  const bool receive = receiveShadows && material->GetShader() == MaterialShader::Lit;
  // Colour is left out of the key: a red and a blue Lit material with the same texture, mesh and
  // shadow switches give one batch with two instances. The raw pointers stay valid as keys because
  // the batch holds shared ownership of both.
  MeshKey key{mesh.get(), subMesh, static_cast<int>(material->GetShader()), texture.get(), cast, receive};
  // The current size is the position the new batch will take, so the push below must follow
  // whenever the key was added.
  auto [it, added] = m_meshIndex.try_emplace(key, m_meshBatches.size());
  if (added) {
    MeshBatch batch;
    batch.mesh = mesh;
    batch.subMesh = subMesh;
    batch.shader = material->GetShader();
    batch.texture = std::move(texture);
    batch.castShadows = cast;
    batch.receiveShadows = receive;
    m_meshBatches.push_back(std::move(batch));
  }
  m_meshBatches[it->second].instances.push_back(MeshInstance{model, material->GetColor()});
  ++m_instanceCount;
}

DynamicBatch& DrawList::Dynamic(const Material* material) {
  MaterialShader shader = material != nullptr ? material->GetShader() : MaterialShader::Transparent;
  // Dynamic geometry has no lit or sky form, so a Lit and an Unlit material with one texture share
  // a batch.
  if (shader == MaterialShader::Lit || shader == MaterialShader::Skybox) {
    shader = MaterialShader::Unlit;
  }
  std::shared_ptr<Texture2D> texture = material != nullptr ? DrawListTextureOf(material) : nullptr;
  DynamicKey key{static_cast<int>(shader), texture.get()};
  auto [it, added] = m_dynamicIndex.try_emplace(key, m_dynamicBatches.size());
  if (added) {
    DynamicBatch batch;
    batch.shader = shader;
    batch.texture = std::move(texture);
    m_dynamicBatches.push_back(std::move(batch));
  }
  // The reference lasts only until a later call adds a batch, which may move the vector's storage,
  // or until Clear.
  return m_dynamicBatches[it->second];
}

void DrawList::Clear() {
  m_meshIndex.clear();
  m_dynamicIndex.clear();
  m_meshBatches.clear();
  m_dynamicBatches.clear();
  m_instanceCount = 0;
}

}  // namespace engine
