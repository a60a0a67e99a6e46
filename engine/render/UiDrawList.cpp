/*
 * Gathers a frame's UI as shared vertex and index arrays plus commands that each cover a run of
 * indices. Both Add methods first ask CommandFor for the run to extend, then append geometry and
 * raise its index count.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  m_clipped = false;
}

void UiDrawList::SetClip(const Rect* clip) {
  m_clipped = clip != nullptr;
  m_clip = clip != nullptr ? *clip : Rect();
}

// Compares with the last command only, since joining an earlier one would change the painting
// order: textures A, A, B, A give three commands. The reference lasts until the next command is
// pushed.
UiDrawCommand& UiDrawList::CommandFor(const std::shared_ptr<Texture>& texture) {
  const bool sameClip = !commands.empty() && commands.back().clipped == m_clipped &&
                        (!m_clipped || commands.back().clipRect == m_clip);
  if (commands.empty() || commands.back().texture != texture || !sameClip) {
    UiDrawCommand command;
    command.texture = texture;
    command.firstIndex = static_cast<uint32_t>(indices.size());
    command.clipped = m_clipped;
    command.clipRect = m_clip;
    commands.push_back(command);
  }
  return commands.back();
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&corners)[4],
                         const Vector2 (&uvs)[4], Color32 color) {
  if (color.a == 0) {
    return;
  }
  UiDrawCommand& command = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) {
    vertices.push_back(UiVertex{corners[i], uvs[i], color});
  }
  // The second quad has base 4 and adds 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  command.indexCount += 6;
}

void UiDrawList::AddPolygon(const std::shared_ptr<Texture>& texture, const std::vector<Vector2>& points,
                            const std::vector<Vector2>& uvs, Color32 color) {
  if (points.size() < 3 || uvs.size() != points.size() || color.a == 0) {
    return;
  }
  UiDrawCommand& command = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < points.size(); ++i) {
    vertices.push_back(UiVertex{points[i], uvs[i], color});
  }
  // Five points give three triangles: 0-1-2, 0-2-3 and 0-3-4.
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices.insert(indices.end(), {base, base + i, base + i + 1});
    command.indexCount += 3;
  }
}

}  // namespace engine
