#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {

/// A floating on-screen joystick: where the primary pointer goes down, the base, the stick and
/// the centre mark come up under it; while held the stick follows the pointer within the travel
/// radius; released, the stick springs back to the centre (game time) and then the base goes
/// home. While the game is paused the stick and the base snap home. Positions are screen pixels
/// (an overlay canvas). Main thread only.
class UIJoystick : public UIElement {
  PF_COMPONENT(UIJoystick, UIElement)

 public:
  /// Stick offset from the centre over the radius, -1 to 1; 0 unless started and held.
  float Horizontal() const;
  float Vertical() const;
  /// The same from the pointer instead of the stick: beyond 1 outside the radius.
  float HorizontalUnclamped() const;
  float VerticalUnclamped() const;
  /// The first graphic is enabled.
  bool GetVisible() const;
  /// Enables or disables every graphic of the joystick.
  void SetVisible(bool visible);
  /// The pointer is held (kept while paused).
  bool JoystickDown() const { return m_joystickDown; }
  /// Stick travel, screen pixels.
  float GetRadius() const { return m_radius; }

  /// Authored: travel radius as a fraction of the base's height.
  float m_radiusScale = 0.5f;
  /// Authored: smoothing time of the stick's return, seconds.
  float m_smoothTime = 0.25f;
  /// Authored: stick distance (pixels) from the centre below which the base goes home.
  float m_minDistanceToReset = 2.0f;
  /// Authored: speed of the base's way home per second; 0 jumps.
  float m_resetLerpSpeed = 0.0f;
  /// Authored: the stick knob.
  engine::Ref<engine::RectTransform> StickRect;
  /// Authored: the centre mark.
  engine::Ref<engine::RectTransform> CenterReference;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 StickOffset() const;

  engine::Ref<engine::RectTransform> m_transform;
  engine::Ref<engine::Canvas> m_canvas;
  float m_radius = 0.0f;
  engine::Vector2 m_smoothCurrentVelocity;
  engine::Vector2 m_defaultPosition;
  engine::Vector2 m_touchPosition;
  std::vector<engine::Ref<engine::Graphic>> m_graphics;
  bool m_created = false;
  bool m_joystickDown = false;
};

}  // namespace helperkit
