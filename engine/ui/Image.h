#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFillMethod.h"
#include "engine/ui/ImageType.h"

namespace engine {

/// A UI picture: a sprite (plain white without one) tinted by the colour, laid out in its
/// rectangle as
/// - Simple: stretched over the rectangle, or fitted inside it keeping the sprite's shape when
///   `m_preserveAspect` is on;
/// - Sliced (and Tiled, drawn the same way): the sprite's border edges kept at their pixel size
///   (times the canvas scale), the middle stretched;
/// - Filled: only `m_fillAmount` of it shown, growing by `m_fillMethod` from `m_fillOrigin`:
///   Horizontal (0 left, 1 right), Vertical (0 bottom, 1 top), Radial90 (0 lower-left, 1
///   upper-left, 2 upper-right, 3 lower-right corner), Radial180 (0 bottom, 1 left, 2 top, 3 right
///   edge), Radial360 (0 bottom, 1 right, 2 top, 3 left), clockwise unless `m_fillClockwise` is off.
/// Main thread only.
class Image : public Graphic {
  PF_COMPONENT(Image, Graphic)

 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  /// A sprite shown in place of `m_sprite` while set (a button's sprite-swap states); null for
  /// none. Not authored.
  const std::shared_ptr<Sprite>& GetOverrideSprite() const { return m_overrideSprite; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { m_overrideSprite = std::move(sprite); }
  /// The sprite drawn: the override when set, else `m_sprite`.
  const std::shared_ptr<Sprite>& GetActiveSprite() const {
    return m_overrideSprite ? m_overrideSprite : m_sprite;
  }
  /// Part shown of a Filled image, 0 to 1.
  float GetFillAmount() const { return m_fillAmount; }
  /// Sets the fill, limited to [0, 1] (NaN becomes 0).
  void SetFillAmount(float amount);
  ImageFillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(ImageFillMethod method) { m_fillMethod = method; }
  /// Edge or corner the fill starts from (see the class comment).
  int GetFillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  bool GetFillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
  /// Layout of the picture (named so to keep clear of the reflected GetType).
  ImageType GetImageType() const { return m_type; }
  void SetImageType(ImageType type) { m_type = type; }
  bool GetPreserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

  /// The visible part of a fill as a polygon in the rectangle's unit square (0..1 on both axes,
  /// lower-left origin), counter-clockwise; empty when nothing shows.
  static std::vector<Vector2> FillPolygon(ImageFillMethod method, int origin, float amount, bool clockwise);

  /// Authored fills outside [0, 1] are brought into range.
  void Awake() override;
  void Populate(UiDrawList& list, const UiQuadFrame& frame) override;

 private:
  std::shared_ptr<Sprite> m_sprite;
  std::shared_ptr<Sprite> m_overrideSprite;
  float m_fillAmount = 1.0f;
  ImageFillMethod m_fillMethod = ImageFillMethod::Radial360;
  int m_fillOrigin = 0;
  bool m_fillClockwise = true;
  ImageType m_type = ImageType::Simple;
  bool m_preserveAspect = false;
};

}  // namespace engine
