/*
 * Draws one textured quad over the element's rectangle, choosing the texture anew at each draw so
 * that one set in code hides the authored picture.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/UiDrawList.h"

namespace engine {

PF_DEFINE_COMPONENT(RawImage) {
  type.Field("m_texture", &RawImage::m_texture);
  type.Field("m_uvRect", &RawImage::m_uvRect);
}

std::shared_ptr<Texture> RawImage::GetTexture() const {
  if (m_runtimeTexture) {
    return m_runtimeTexture;
  }
  if (m_texture) {
    return m_texture->GetTexture();
  }
  return nullptr;
}

void RawImage::Populate(UiDrawList& list, const UiQuadFrame& frame) {
  Color tint = GetDrawColor();
  tint.a *= frame.alpha;
  const float u0 = m_uvRect.x;
  const float v0 = m_uvRect.y;
  const float u1 = m_uvRect.x + m_uvRect.z;
  const float v1 = m_uvRect.y + m_uvRect.w;
  // Same corner order as the frame; a rect of (0.5, 0, 0.5, 1) gives u from 0.5 to 1, the right
  // half.
  const Vector2 uv[4] = {Vector2(u0, v0), Vector2(u0, v1), Vector2(u1, v1), Vector2(u1, v0)};
  list.AddQuad(GetTexture(), frame.corners, uv, Color32(tint));
}

}  // namespace engine
