/*
 * Lights enter a shared list when enabled and leave it when disabled, and the main light is found
 * by scanning that list.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/EnabledList.h"

namespace engine {

namespace {
EnabledList<Light>& LightEnabledList() {
  static EnabledList<Light> lights;
  return lights;
}
}  // namespace

PF_DEFINE_COMPONENT(Light) {
  type.Field("m_type", &Light::m_type);
  type.Field("m_color", &Light::m_color);
  type.Field("m_intensity", &Light::m_intensity);
  type.Field("m_shadows", &Light::m_shadows);
  type.Field("m_shadowStrength", &Light::m_shadowStrength);
}

// The type is checked on each call, so changing a light's type takes effect without enabling it
// again.
Light* Light::MainDirectional() {
  for (Light* light : LightEnabledList().Items()) {
    if (light->IsActiveAndEnabled() && light->m_type == LightType::Directional) {
      return light;
    }
  }
  return nullptr;
}

// Values outside 0 to 1 are clamped, so 1.5 is stored as 1.
void Light::SetShadowStrength(float strength) {
  m_shadowStrength = Mathf::Clamp01(strength);
}

void Light::OnEnable() {
  LightEnabledList().Add(this);
}

void Light::OnDisable() {
  LightEnabledList().Remove(this);
}

}  // namespace engine
