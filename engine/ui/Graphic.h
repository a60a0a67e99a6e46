#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
struct UiDrawList;

/// Where a graphic lands on the screen this frame.
struct UiQuadFrame {
  /// Its rectangle's corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  Vector2 corners[4];
  /// The canvas groups' alpha to multiply in.
  float alpha = 1.0f;
  /// Screen pixels per canvas unit (the canvas scale times the element's own scale).
  float pixelScale = 1.0f;
};

/// Base of the visible UI elements (images, raw images, texts): a colour and whether the element
/// catches pointer rays. A graphic draws inside its RectTransform when it and its object are
/// active and its canvas draws; an element without a RectTransform draws nothing.
class Graphic : public Component {
  PF_COMPONENT(Graphic, Component)

 public:
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  bool GetRaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool target) { m_raycastTarget = target; }
  RectTransform* GetRectTransform() const;

  /// Fades the graphic's tint (a colour multiplied with `m_color` when drawing, white at first,
  /// kept apart from the colour so button transitions and code that sets colours do not fight)
  /// to `target` over `duration` seconds of real time (`ignoreTimeScale`) or game time. Without
  /// `useAlpha` the tint's alpha stays. A duration of 0 or less applies at once; a fade to the
  /// tint already being faded to goes on as it was.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// Fades only the tint's alpha, the same way.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// The tint now (part way through a fade while one runs).
  Color GetTint() const;
  /// What the graphic draws with: `m_color` times the tint.
  Color GetDrawColor() const;

  /// Appends this element's triangles to `list` for where it lands on the screen. Called by
  /// the UI builder.
  virtual void Populate(UiDrawList& list, const UiQuadFrame& frame) = 0;

 protected:
  Color m_color = Color::White();
  bool m_raycastTarget = true;

 private:
  void StartTintFade(const Color& target, float duration, bool ignoreTimeScale);
  double TintClock() const;

  Color m_tintFrom = Color::White();
  Color m_tintTo = Color::White();
  double m_tintStart = 0.0;
  float m_tintDuration = 0.0f;
  bool m_tintUnscaled = true;
};

}  // namespace engine
