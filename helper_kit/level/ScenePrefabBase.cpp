/*
 * Gives a level root its render settings at start, a content check for its navigation mesh, and a
 * level index parsed from its object name. Start only forwards to ApplyRenderSettings, which
 * writes the authored values into the global render settings and then adjusts the tagged sun
 * light. The check compares hashes and changes nothing, and the index is parsed anew from the name
 * on each call.
 */
#include "helper_kit/level/ScenePrefabBase.h"

#include <charconv>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSourceGeometry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TemplateCheck.h"
#include "helper_kit/KitAssert.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ScenePrefabBase) {
  type.Field("m_navMeshData", &ScenePrefabBase::m_navMeshData);
  type.Field("m_overrideRenderSettings", &ScenePrefabBase::m_overrideRenderSettings);
  type.Field("m_skyBoxMaterial", &ScenePrefabBase::m_skyBoxMaterial);
  type.Field("m_ambientMode", &ScenePrefabBase::m_ambientMode);
  type.Field("m_ambientSkyColor", &ScenePrefabBase::m_ambientSkyColor);
  type.Field("m_ambientEquatorColor", &ScenePrefabBase::m_ambientEquatorColor);
  type.Field("m_ambientGroundColor", &ScenePrefabBase::m_ambientGroundColor);
  type.Field("m_ambientIntensity", &ScenePrefabBase::m_ambientIntensity);
  type.Field("m_enableFog", &ScenePrefabBase::m_enableFog);
  type.Field("m_fogColor", &ScenePrefabBase::m_fogColor);
  type.Field("m_directionalLightIntensity", &ScenePrefabBase::m_directionalLightIntensity);
  type.Field("m_directionalLightColor", &ScenePrefabBase::m_directionalLightColor);
}

// A level without navigation data passes. The unbaked case returns early, so a mesh is reported
// either as not baked or as stale, never as both.
void ScenePrefabBase::CheckContent(engine::TemplateCheck& check) const {
  const engine::NavMeshData* data = m_navMeshData.get();
  if (data == nullptr) {
    return;
  }
  const std::string what = GetGameObject().GetName() + "'s navigation mesh (" + data->GetAssetPath() + ")";
  if (!data->IsBaked()) {
    check.Problem(*this, {{this, "m_navMeshData"}}, what + " is not baked: run pratfall navmesh bake");
    return;
  }
  // The geometry is collected again from this object and hashed with the settings stored in the
  // mesh, so a changed collider or a changed setting gives a different hash.
  const engine::NavMeshSourceGeometry source = engine::NavMeshSourceGeometry::Collect(GetGameObject());
  if (source.Hash(data->Settings()) != data->SourceHash()) {
    check.Problem(*this, {{this, "m_navMeshData"}},
                  what +
                      " is stale: the level's colliders or the settings changed since it was baked; run "
                      "pratfall navmesh bake");
  }
}

void ScenePrefabBase::Start() {
  ApplyRenderSettings();
}

// With the override off, neither the global settings nor the sun are touched, so whatever was set
// before stays in force.
void ScenePrefabBase::ApplyRenderSettings() {
  if (!m_overrideRenderSettings) {
    return;
  }
  engine::RenderSettings::SetSkybox(m_skyBoxMaterial);
  engine::RenderSettings::SetAmbientMode(m_ambientMode);
  engine::RenderSettings::SetAmbientSkyColor(m_ambientSkyColor);
  engine::RenderSettings::SetAmbientEquatorColor(m_ambientEquatorColor);
  engine::RenderSettings::SetAmbientGroundColor(m_ambientGroundColor);
  engine::RenderSettings::SetAmbientIntensity(m_ambientIntensity);
  engine::RenderSettings::SetFog(m_enableFog);
  engine::RenderSettings::SetFogColor(m_fogColor);
  // The sun is looked up by tag in the running scene, not in this level's fields. Without a tagged
  // object the sky, ambient and fog values above still apply.
  engine::GameObject* sun = engine::Engine::Get().Runtime().FindObjectWithTag("DirectionalLight");
  if (sun == nullptr) {
    return;
  }
  auto* light = sun->GetComponent<engine::Light>();
  m_directonalLight = engine::Ref<engine::Light>(light);
  KitAssert::Check(light != nullptr && light->GetLightType() == engine::LightType::Directional,
                   "the object tagged DirectionalLight carries a directional light");
  // Tested separately from the assertion, so a tagged object without a light is skipped here.
  if (light != nullptr) {
    light->SetIntensity(m_directionalLightIntensity);
    light->SetColor(m_directionalLightColor);
  }
}

int ScenePrefabBase::GetScenePrefabIndex() const {
  const std::string& name = GetGameObject().GetName();
  size_t underscore = name.find('_');
  if (underscore != std::string::npos) {
    std::string_view rest = std::string_view(name).substr(underscore + 1);
    // Cuts at a second underscore: "Level_12_hard" leaves "12_hard" after the first cut and "12"
    // after this one.
    if (size_t second = rest.find('_'); second != std::string_view::npos) {
      rest = rest.substr(0, second);
    }
    int value = 0;
    // A decimal integer with an optional sign, as the platform's integer parsing takes it.
    std::string_view digits = rest.size() > 1 && rest.front() == '+' ? rest.substr(1) : rest;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole piece must be consumed, so "Level_12(Clone)" is rejected, as is a number too large
    // for int. Both end in the logged error and -1.
    if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty()) {
      return value;
    }
  }
  engine::Log::Error("Failed to parse scene prefab name to get level index. name: " + name);
  return -1;
}

}  // namespace helperkit
