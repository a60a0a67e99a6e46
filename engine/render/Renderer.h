#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class DrawList;

/// Base of every component that draws: its materials and shadow switches.
///
/// Materials: `m_materials` lists shared material assets. The first GetMaterial() or
/// GetMaterials() gives this renderer its own copies (instances, named "<name> (Instance)"), which
/// it draws from then on, so tinting one renderer leaves the shared assets and every other
/// renderer alone. GetSharedMaterial(s) never copies. Setting shared materials drops the
/// instances. A copy made by Instantiate starts with the shared materials again. Main thread only.
class Renderer : public Component {
  PF_COMPONENT(Renderer, Component)

 public:
  /// The enabled renderers of every live object, in enable order (for the render system).
  static std::vector<Renderer*> EnabledRenderers();

  /// This renderer's instance of its first material (made on first use); null without materials.
  Material* GetMaterial();
  /// This renderer's instances of all its materials, in order (made on first use).
  const std::vector<std::shared_ptr<Material>>& GetMaterials();
  /// The first shared material, or null.
  const std::shared_ptr<Material>& GetSharedMaterial() const;
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_materials; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The materials drawn: the instances once made, else the shared ones.
  const std::vector<std::shared_ptr<Material>>& DrawnMaterials() const;
  /// Drawn material `index`, or the last one when there are fewer; null without materials.
  const Material* DrawnMaterial(size_t index) const;
  /// Index of the first drawn material whose name, in lower case, starts with `prefix` in lower
  /// case; -1 when none does.
  int FindMaterialIndex(std::string_view prefix) const;

  bool GetCastShadows() const { return m_castShadows; }
  void SetCastShadows(bool cast) { m_castShadows = cast; }
  bool GetReceiveShadows() const { return m_receiveShadows; }
  void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

  /// Adds what this renderer draws for `camera` to `list` (called by the render system).
  virtual void CollectDraws(DrawList& list, const Camera& camera) = 0;

  void OnEnable() override;
  void OnDisable() override;
  /// Every material slot names a material: an empty one draws without the look it was authored
  /// for, and whoever finds materials by name (body parts) finds nothing there.
  void CheckContent(TemplateCheck& check) const override;

 protected:
  std::vector<std::shared_ptr<Material>> m_materials;
  bool m_castShadows = true;
  bool m_receiveShadows = true;

 private:
  std::vector<std::shared_ptr<Material>> m_instances;
  bool m_instanced = false;
};

}  // namespace engine
