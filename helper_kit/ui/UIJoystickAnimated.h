#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {

/// A floating joystick that reacts only to presses inside its touch area, shows itself while in
/// use, turns its image towards the stick, and hides (or, with `m_stayVisibleAndResetPosition`,
/// goes back to where it started) once the stick has sprung back. After the stick comes to rest a
/// short back animation runs (`m_backAnimDuration`, unscaled time); the sprite frames are not
/// changed by it. Nothing happens while the game is paused. Positions are screen pixels. Main
/// thread only.
class UIJoystickAnimated : public UIElement {
  PF_COMPONENT(UIJoystickAnimated, UIElement)

 public:
  /// Stick offset from the centre over the radius, also while the stick returns.
  float Horizontal() const;
  float Vertical() const;
  /// From the pointer instead of the stick; 0 unless held.
  float HorizontalUnclamped() const;
  float VerticalUnclamped() const;
  /// Held inside the touch area.
  bool JoystickDown() const { return m_joystickDown; }
  /// Shows or hides the image, the stick's image and the extra images (see the class).
  void SetVisible(bool visible);
  /// Turns the image so its right axis points along `direction`.
  void SetRotation(engine::Vector2 direction);
  /// The back animation's timer.
  const Timer& BackAnimTimer() const { return m_backAnimTimer; }

  std::vector<std::shared_ptr<engine::Sprite>> m_sprites;
  std::vector<std::shared_ptr<engine::Sprite>> m_spritesBackAnim;
  float m_radiusScale = 0.5f;
  float m_smoothTime = 0.25f;
  float m_backAnimDuration = 0.5f;
  float m_minDistanceToReset = 2.0f;
  bool m_stayVisibleAndResetPosition = false;
  engine::Ref<engine::RectTransform> m_mainTransform;
  engine::Ref<engine::RectTransform> m_stickRect;
  engine::Ref<engine::RectTransform> m_centerReference;
  engine::Ref<engine::RectTransform> m_touchArea;
  engine::Ref<engine::Image> m_image;
  std::vector<engine::Ref<engine::Image>> m_extraImages;

  void Start() override;
  void Update() override;

 private:
  engine::Vector2 StickOffset() const;

  engine::Ref<engine::Canvas> m_canvas;
  bool m_joystickDown = false;
  float m_radius = 0.0f;
  engine::Vector2 m_smoothCurrentVelocity;
  engine::Vector2 m_touchPosition;
  Timer m_backAnimTimer;
  float m_lastNormalizedDistance = 0.0f;
  engine::Vector2 m_initialPosition;
};

}  // namespace helperkit
