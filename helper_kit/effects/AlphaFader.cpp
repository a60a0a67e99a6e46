/*
 * Drives the alpha of a renderer material and a UI graphic from one clock. Awake looks both up
 * once; Start and Update then go through Apply, which skips whichever is absent and rewrites only
 * the alpha.
 */
#include "helper_kit/effects/AlphaFader.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace helperkit {

PF_DEFINE_COMPONENT(AlphaFader) {
  type.Field("m_speed", &AlphaFader::m_speed);
  type.Field("m_minAlpha", &AlphaFader::m_minAlpha);
  type.Field("m_maxAlpha", &AlphaFader::m_maxAlpha);
}

void AlphaFader::Awake() {
  m_renderer = GetComponent<engine::Renderer>();
  m_graphic = GetComponent<engine::Graphic>();
}

float AlphaFader::AlphaAt(float seconds) const {
  // The sine's -1 to 1 is shifted to 0 to 1 and blends the limits: with 0.2 and 1.0, a sine of 0
  // gives 0.2 + 0.8 * 0.5 = 0.6.
  return m_minAlpha + (m_maxAlpha - m_minAlpha) * (std::sin(seconds * m_speed) + 1.0f) * 0.5f;
}

void AlphaFader::Apply() {
  const float alpha = AlphaAt(engine::Time::UnscaledTime());
  if (engine::Renderer* renderer = m_renderer.Get()) {
    if (engine::Material* material = renderer->GetMaterial()) {
      engine::Color color = material->GetColor();
      color.a = alpha;
      material->SetColor(color);
    }
  }
  if (engine::Graphic* graphic = m_graphic.Get()) {
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
  }
}

void AlphaFader::Start() {
  Apply();
}
void AlphaFader::Update() {
  Apply();
}

}  // namespace helperkit
