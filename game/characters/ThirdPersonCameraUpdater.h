#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class ThirdPersonCamera;

/// The owner a level gives its ThirdPersonCamera: calls UpdateManually with the step length every
/// physics step (the camera itself never moves on its own). Main thread only.
class ThirdPersonCameraUpdater : public engine::Component {
  PF_COMPONENT(ThirdPersonCameraUpdater, engine::Component)

 public:
  /// The camera it drives; none: the first ThirdPersonCamera on its object or below.
  engine::Ref<ThirdPersonCamera> m_camera;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
