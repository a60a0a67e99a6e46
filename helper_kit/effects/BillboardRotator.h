#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// Turns its object to face the main camera, at start and after every frame update while
/// `m_autoUpdate` (or whenever UpdateBillboard is called). Three ways: a sprite billboard faces
/// against the camera's forward with its parent's forward, laid onto the view plane, as up; a
/// full billboard looks at the camera (turned half round with `m_invertForward`); otherwise it
/// faces against the camera's forward (along it with `m_invertForward`) with the camera's up and
/// then turns by `m_localEulerRotation`. With `m_setPositionCloseToCamera` it first moves
/// `m_slider` metres from its parent's position towards the camera, so it draws in front of what
/// it labels. Nothing happens without a main camera. Main thread only.
class BillboardRotator : public engine::Component {
  PF_COMPONENT(BillboardRotator, engine::Component)

 public:
  /// Metres towards the camera with `m_setPositionCloseToCamera`.
  float m_slider = 1.0f;
  bool m_autoUpdate = true;
  bool m_invertForward = false;
  bool m_fullBillboard = false;
  bool m_spriteBillboard = false;
  bool m_setPositionCloseToCamera = false;
  /// Degrees, applied in local space after facing the camera (the plain way only).
  engine::Vector3 m_localEulerRotation;

  void UpdateBillboard();

  void Start() override;
  void LateUpdate() override;
};

}  // namespace helperkit
