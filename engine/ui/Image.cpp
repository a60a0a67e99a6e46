#include "engine/ui/Image.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

PF_DEFINE_COMPONENT(Image) {
  type.Field("m_color", &Image::m_color);
  type.Field("m_fillAmount", &Image::m_fillAmount);
  type.Field("m_fillMethod", &Image::m_fillMethod);
  type.Field("m_fillOrigin", &Image::m_fillOrigin);
  type.Field("m_type", &Image::m_type);
}

void Image::SetFillAmount(float amount) {
  m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::Awake() {
  SetFillAmount(m_fillAmount);
}

}  // namespace engine
