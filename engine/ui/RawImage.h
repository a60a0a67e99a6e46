#pragma once

#include <memory>

#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UI element that shows a texture as it is: an authored picture (`m_texture`) or, set in
/// code, any texture, render textures included (a camera's live picture). `m_uvRect` (x, y,
/// width, height in texture fractions) picks the part shown.
class RawImage : public Graphic {
  PF_COMPONENT(RawImage, Graphic)

 public:
  /// The texture shown: the one set in code, else the authored picture's; null shows white.
  std::shared_ptr<Texture> GetTexture() const;
  /// Shows `texture` (null: back to the authored picture).
  void SetTexture(std::shared_ptr<Texture> texture) { m_runtimeTexture = std::move(texture); }
  const Vector4& GetUvRect() const { return m_uvRect; }
  void SetUvRect(const Vector4& rect) { m_uvRect = rect; }

  void Populate(UiDrawList& list, const UiQuadFrame& frame) override;

 private:
  std::shared_ptr<Sprite> m_texture;
  Vector4 m_uvRect = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
  std::shared_ptr<Texture> m_runtimeTexture;
};

}  // namespace engine
