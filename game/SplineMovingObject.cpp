/*
 * Keeps a spline mover switched off while the level waits, then each frame sets its speed from a
 * timer's progress.
 */
#include "game/SplineMovingObject.h"

#include "engine/content/TypeBuilder.h"
#include "game/LevelManager.h"
#include "helper_kit/motion/Spline3DMovement.h"

namespace game {

PF_DEFINE_COMPONENT(SplineMovingObject) {
  type.Field("m_timeUntilMaxSpeed", &SplineMovingObject::m_timeUntilMaxSpeed);
}

void SplineMovingObject::Start() {
  helperkit::Spline3DMovement* mover = GetComponent<helperkit::Spline3DMovement>();
  m_splineMovement = mover;
  if (mover == nullptr) {
    return;
  }
  mover->SetEnabled(false);
  m_timer.Start(m_timeUntilMaxSpeed, false);
  m_maxSpeed = mover->m_defaultSpeed;
}

void SplineMovingObject::Update() {
  helperkit::Spline3DMovement* mover = m_splineMovement.Get();
  if (mover == nullptr) {
    return;
  }
  const LevelManager* level = LevelManager::Instance();
  if (level != nullptr && level->State() == LevelState::WaitingToStart) {
    mover->SetEnabled(false);
    mover->m_speed = 0.0f;
    return;
  }
  mover->SetEnabled(true);
  // Advanced only past the waiting check, so time spent waiting does not use up the ramp. With a
  // full speed of 6, half the progress gives 3.
  m_timer.Update();
  mover->m_speed = m_maxSpeed * m_timer.Progress();
}

}  // namespace game
