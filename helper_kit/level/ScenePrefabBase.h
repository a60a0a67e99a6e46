#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/nav/NavMeshData.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// Base of the component on every level template's root: the level's navigation data and the
/// render settings (sky, ambient light, fog, sun) it applies when it starts. Derived level
/// components call `Start()` of this base first from their own `Start`.
class ScenePrefabBase : public engine::Component {
  PF_COMPONENT(ScenePrefabBase, engine::Component)

 public:
  void Start() override;

  /// The number in the object's name after the first "_" (and before a second one):
  /// "Level_12_hard" gives 12. -1, with an error, when there is none.
  int GetScenePrefabIndex() const;

  const std::shared_ptr<engine::NavMeshData>& GetNavMeshData() const { return m_navMeshData; }

  /// Content checks: the navigation mesh named by `m_navMeshData` must be baked, and baked from
  /// the level's static colliders as they are now (its source hash), else it is named with the
  /// level as not baked or stale.
  void CheckContent(engine::TemplateCheck& check) const override;

 protected:
  /// Applies the render settings when `m_overrideRenderSettings` is on.
  void ApplyRenderSettings();

  std::shared_ptr<engine::NavMeshData> m_navMeshData;
  bool m_overrideRenderSettings = false;
  std::shared_ptr<engine::Material> m_skyBoxMaterial;
  engine::AmbientMode m_ambientMode = engine::AmbientMode::Skybox;
  engine::Color m_ambientSkyColor = engine::Color(0, 0, 0, 0);
  engine::Color m_ambientEquatorColor = engine::Color(0, 0, 0, 0);
  engine::Color m_ambientGroundColor = engine::Color(0, 0, 0, 0);
  float m_ambientIntensity = 1.0f;
  bool m_enableFog = false;
  engine::Color m_fogColor = engine::Color(1, 1, 1, 1);
  float m_directionalLightIntensity = 0.9f;
  engine::Color m_directionalLightColor = engine::Color(1, 1, 1, 1);
  engine::Ref<engine::Light> m_directonalLight;
};

}  // namespace helperkit
