#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace engine {
class Material;
}

namespace helperkit {

/// Flashes the materials of every skinned mesh below its object to `m_getHitColor` and back when
/// hit: StartEffect runs `m_lerpCount` blends of `m_lerpDuration` seconds each (game time),
/// alternately towards the hit colour and back to `m_defaultColor`, so the default four flash
/// twice. Our shaders take the hit as a colour; `m_useMainColorNoCustomShader` is kept for
/// content that names it. Main thread only.
class MoverDamageColorEffect : public engine::Component {
  PF_COMPONENT(MoverDamageColorEffect, engine::Component)

 public:
  int m_lerpCount = 4;
  float m_lerpDuration = 0.1f;
  bool m_useMainColorNoCustomShader = true;
  engine::Color m_getHitColor = engine::Color(1, 0, 0, 1);
  engine::Color m_defaultColor = engine::Color::White();

  /// Starts the flashes (again from the beginning).
  void StartEffect() { m_currentCount = m_lerpCount; }
  int CurrentCount() const { return m_currentCount; }
  const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return m_materials; }

  void Awake() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<engine::Material>> m_materials;
  Timer m_timer;
  int m_currentCount = 0;
};

}  // namespace helperkit
