#pragma once

#include <string>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace helperkit {

/// A bump on demand: TriggerAnimation fires `m_animTriggerParamName` on the animator and, with
/// `m_useColorAnim`, colours the renderers' materials along `m_gradient` to its end and back
/// over `m_colorAnimDuration` seconds of game time (half each way). Main thread only.
class MeshAnimTriggerComponent : public engine::Component {
  PF_COMPONENT(MeshAnimTriggerComponent, engine::Component)

 public:
  engine::Ref<engine::Animator> m_animator;
  std::string m_animTriggerParamName = "Bump";
  bool m_useColorAnim = false;
  std::vector<engine::Ref<engine::Renderer>> m_renderers;
  engine::Gradient m_gradient;
  /// Seconds for the colour's way there and back.
  float m_colorAnimDuration = 1.0f;

  void TriggerAnimation();
  /// 1 on the way there, 0 on the way back, -1 when no colour animation runs.
  int RevertIndex() const { return m_revertIndex; }

  void Update() override;

 private:
  void Colour(float t);

  Timer m_timer;
  int m_revertIndex = -1;
};

}  // namespace helperkit
