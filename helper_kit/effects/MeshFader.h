#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// Fades a shard out once it has come to rest: when its rigid body first sleeps (or has moved
/// slower than the sleep thresholds, 0.15 m/s and rad/s, for the 2 s sleep takes), its material's
/// alpha goes linearly to 0 over 2 s of game time, its colour kept (a white shard goes from white
/// to transparent white, a tinted pane's keeps its tint), drawn see-through for that; then the
/// object is destroyed. A shard that never rests stays. Main thread only.
class MeshFader : public engine::Component {
  PF_COMPONENT(MeshFader, engine::Component)

 public:
  /// Seconds the fade takes.
  static constexpr float kFadeSeconds = 2.0f;
  /// Speed (m/s, rad/s) and time (s) below which a shard counts as resting.
  static constexpr float kRestSpeed = 0.15f;
  static constexpr float kRestSeconds = 2.0f;

  /// Whether the fade has begun.
  bool fadeOut = false;

  /// Seconds faded so far.
  float FadedSeconds() const { return m_faded; }

  void Update() override;

 private:
  float m_faded = 0.0f;
  float m_stillSeconds = 0.0f;
  engine::Color m_startColor = engine::Color::White();
};

}  // namespace helperkit
