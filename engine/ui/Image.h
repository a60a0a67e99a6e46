#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/ImageFillMethod.h"
#include "engine/ui/ImageType.h"

namespace engine {

/// A UI picture: a tint and, for Filled images, how much of it shows (loading bars, radial
/// timers). For now it only holds its data; drawing comes with the renderer. Main thread only.
class Image : public Component {
  PF_COMPONENT(Image, Component)

 public:
  /// Tint multiplied into the picture (white by default).
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  /// Part shown of a Filled image, 0 to 1.
  float GetFillAmount() const { return m_fillAmount; }
  /// Sets the fill, limited to [0, 1] (NaN becomes 0).
  void SetFillAmount(float amount);
  ImageFillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(ImageFillMethod method) { m_fillMethod = method; }
  /// Edge or corner the fill starts from (0 = left, bottom, or the method's first corner).
  int GetFillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  /// Layout of the picture (named so to keep clear of the reflected GetType).
  ImageType GetImageType() const { return m_type; }
  void SetImageType(ImageType type) { m_type = type; }

  /// Authored fills outside [0, 1] are brought into range.
  void Awake() override;

 private:
  Color m_color = Color(1.0f, 1.0f, 1.0f, 1.0f);
  float m_fillAmount = 1.0f;
  ImageFillMethod m_fillMethod = ImageFillMethod::Radial360;
  int m_fillOrigin = 0;
  ImageType m_type = ImageType::Simple;
};

}  // namespace engine
