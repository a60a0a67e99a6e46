#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Keeps a trail the same length in real time while slow motion stretches game time: each frame
/// the trail renderer's point lifetime is its authored lifetime x the global time scale.
/// Main thread only.
class TrailRendererIgnoreTimeScale : public engine::Component {
  PF_COMPONENT(TrailRendererIgnoreTimeScale, engine::Component)

 public:
  /// The trail's lifetime when the component was made, seconds.
  float AuthoredTime() const { return m_time; }

  void Awake() override;
  void Update() override;

 private:
  float m_time = 0.0f;
};

}  // namespace helperkit
