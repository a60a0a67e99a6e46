/*
 * Drives the camera rig: Start settles which camera to use, and FixedUpdate passes it the step
 * length, doing nothing while the reference yields no camera.
 */
#include "game/characters/ThirdPersonCameraUpdater.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/characters/ThirdPersonCamera.h"

namespace game {

PF_DEFINE_COMPONENT(ThirdPersonCameraUpdater) {
  type.Field("m_camera", &ThirdPersonCameraUpdater::m_camera);
}

void ThirdPersonCameraUpdater::Start() {
  // An authored camera wins over the search.
  if (m_camera.IsEmpty()) {
    m_camera = GetComponentInChildren<ThirdPersonCamera>();
  }
}

void ThirdPersonCameraUpdater::FixedUpdate() {
  if (ThirdPersonCamera* camera = m_camera.Get()) {
    camera->UpdateManually(engine::Time::DeltaTime());
  }
}

}  // namespace game
