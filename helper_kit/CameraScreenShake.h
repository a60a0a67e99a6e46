#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "helper_kit/CameraScreenShakeParams.h"
#include "helper_kit/Timer.h"

namespace engine {
class Transform;
}

namespace helperkit {

/// A decaying screen shake of the object it sits on (a camera), stepped by its owner: the owner
/// calls one UpdateManually per step (the game camera does it after each physics-step follow).
/// While a shake runs, a new random offset is drawn every `shakeDeltaTime` seconds of unscaled
/// time, each smaller than the one before (amount / n for the n-th draw), and the object's world
/// x and y are moved by it; afterwards the object can ease back to the local position it had at
/// creation. Offsets come from the global random source. Main thread only.
class CameraScreenShake : public engine::Component {
  PF_COMPONENT(CameraScreenShake, engine::Component)

 public:
  /// A second shake while one runs replaces it (otherwise it is ignored).
  bool m_allowCurrentShakeOverwrite = false;
  /// After a shake, ease the local position back to where it was at creation.
  bool m_lerpPositionBack = false;

  void Awake() override;

  /// Starts a shake with `param`: ignored when its duration is 0 or less, or when a shake runs
  /// and overwriting is not allowed. The first offset is drawn at the next step.
  void StartShake(const CameraScreenShakeParams& param);
  /// One step with the unscaled frame time.
  void UpdateManually();
  /// One step of `dt` seconds.
  void UpdateManually(float dt);
  /// Time spent in the current shake is below its duration. A fresh component is not shaking.
  bool IsShaking() const { return m_timeSpent < m_params.duration; }

  int Counter() const { return m_counter; }
  engine::Vector2 Offset() const { return m_offset; }
  const CameraScreenShakeParams& Params() const { return m_params; }

 private:
  engine::Ref<engine::Transform> m_transform;
  int m_counter = 0;
  // A fresh component has no shake running: the time spent starts past any duration.
  float m_timeSpent = engine::Mathf::Infinity;
  Timer m_deltaTimer;
  engine::Vector2 m_offset;
  CameraScreenShakeParams m_params;
  engine::Vector3 m_localPosDefault;
};

}  // namespace helperkit
