#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Renderer;
}  // namespace engine

namespace helperkit {

/// Pulses the alpha of its object's renderer material and UI graphic between `m_minAlpha` and
/// `m_maxAlpha` on a sine of unscaled time since start x `m_speed`; the other colour channels
/// are kept. Main thread only.
class AlphaFader : public engine::Component {
  PF_COMPONENT(AlphaFader, engine::Component)

 public:
  float m_speed = 1.0f;
  float m_minAlpha = 0.0f;
  float m_maxAlpha = 1.0f;

  /// The alpha at `seconds` of unscaled time.
  float AlphaAt(float seconds) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply();

  engine::Ref<engine::Renderer> m_renderer;
  engine::Ref<engine::Graphic> m_graphic;
};

}  // namespace helperkit
