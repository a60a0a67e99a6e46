#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// A UI vertex in screen pixels (origin bottom-left).
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

/// A run of triangles with one texture (null: plain white) and one clip rectangle.
struct UiDrawCommand {
  std::shared_ptr<Texture> texture;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// Whether the triangles are cut to `clipRect` (screen pixels, origin bottom-left).
  bool clipped = false;
  Rect clipRect;
};

/// The whole UI of a frame, back to front: canvases by sort order, elements in hierarchy order
/// (later siblings on top). Neighbouring elements with the same texture and clip rectangle share
/// one command.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  int width = 1;
  int height = 1;

  void Clear();
  /// Cuts what is added from now on to `clip` (screen pixels); null: no clipping.
  void SetClip(const Rect* clip);
  /// Appends a quad (corners bottom-left, top-left, top-right, bottom-right) with `texture`.
  void AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
               Color32 color);
  /// Appends a triangle fan around the first point (for radial fills).
  void AddPolygon(const std::shared_ptr<Texture>& texture, const std::vector<Vector2>& points,
                  const std::vector<Vector2>& uvs, Color32 color);

 private:
  UiDrawCommand& CommandFor(const std::shared_ptr<Texture>& texture);

  bool m_clipped = false;
  Rect m_clip;
};

}  // namespace engine
