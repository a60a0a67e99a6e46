/*
 * Blends the colour of a cached set of skinned mesh materials back and forth, one timed blend
 * after another. Awake gathers the materials once, StartEffect only sets how many blends are due,
 * and Update starts the timer, writes the colour and counts the blends down to zero.
 */
#include "helper_kit/effects/MoverDamageColorEffect.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(MoverDamageColorEffect) {
  type.Field("m_lerpCount", &MoverDamageColorEffect::m_lerpCount);
  type.Field("m_lerpDuration", &MoverDamageColorEffect::m_lerpDuration);
  type.Field("m_useMainColorNoCustomShader", &MoverDamageColorEffect::m_useMainColorNoCustomShader);
  type.Field("m_getHitColor", &MoverDamageColorEffect::m_getHitColor);
  type.Field("m_defaultColor", &MoverDamageColorEffect::m_defaultColor);
}

void MoverDamageColorEffect::Awake() {
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  GetGameObject().GetComponentsInChildren(renderers, true);
  for (engine::SkinnedMeshRenderer* renderer : renderers) {
    for (const std::shared_ptr<engine::Material>& material : renderer->GetMaterials()) {
      m_materials.push_back(material);
    }
  }
}

void MoverDamageColorEffect::Update() {
  m_timer.Update();
  if (m_timer.State() != TimerState::Disabled) {
    float p = m_timer.Progress();
    // The count is the number of blends left: from 4, blends 4 and 2 run to the hit colour and 3
    // and 1 back, so the last one ends on the default colour.
    if (m_currentCount % 2 == 1) {
      p = 1.0f - p;  // odd blends run back to the default colour
    }
    const engine::Color color = engine::Color::Lerp(m_defaultColor, m_getHitColor, p);
    for (const std::shared_ptr<engine::Material>& material : m_materials) {
      material->SetColor(color);
    }
    // Checked after the colour is written, so the last progress of a blend still reaches the
    // materials.
    if (m_timer.Elapsed()) {
      --m_currentCount;
      if (m_currentCount <= 0) {
        m_currentCount = 0;
        m_timer.Stop();
      } else {
        m_timer.Start(m_lerpDuration, false);
      }
    }
  } else if (m_currentCount > 0) {
    m_timer.Start(m_lerpDuration, false);
  }
}

}  // namespace helperkit
