#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<Ref<Light>>& LightEnabledList() {
  static std::vector<Ref<Light>> lights;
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

Light* Light::MainDirectional() {
  for (const Ref<Light>& ref : LightEnabledList()) {
    Light* light = ref.Get();
    if (light != nullptr && light->IsActiveAndEnabled() && light->m_type == LightType::Directional) {
      return light;
    }
  }
  return nullptr;
}

void Light::SetShadowStrength(float strength) {
  m_shadowStrength = Mathf::Clamp01(strength);
}

void Light::OnEnable() {
  auto& list = LightEnabledList();
  std::erase_if(list, [this](const Ref<Light>& ref) { return ref.Get() == nullptr || ref.Get() == this; });
  list.emplace_back(this);
}

void Light::OnDisable() {
  std::erase_if(LightEnabledList(),
                [this](const Ref<Light>& ref) { return ref.Get() == nullptr || ref.Get() == this; });
}

}  // namespace engine
