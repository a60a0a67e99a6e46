#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace helperkit {

/// A three-point line from where the primary pointer went down to where it is now, drawn in the
/// world just in front of the main camera: point 0 at the press, point 1 at the press plus
/// `m_offset`, point 2 under the finger. Shown while held; nothing happens while the game is
/// paused. Needs a line renderer on the same object. Main thread only.
class UIJoystickLineRenderer : public engine::Component {
  PF_COMPONENT(UIJoystickLineRenderer, engine::Component)

 public:
  /// Authored: metres in front of the camera.
  float m_cameraOffsetScale = 10.0f;
  /// Authored: offset of the second point from the first.
  engine::Vector3 m_offset;

  engine::Vector3 GetStartPoint() const { return m_startPoint; }
  engine::Vector3 GetEndPoint() const { return m_endPoint; }

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 PointerInFront(const engine::Camera& camera) const;

  engine::Vector3 m_startPoint;
  engine::Vector3 m_endPoint;
  engine::Ref<engine::LineRenderer> m_lineRenderer;
  engine::Ref<engine::Camera> m_camera;
};

}  // namespace helperkit
