#pragma once

#include "engine/render/gl/GlFunctions.h"

#include "engine/render/DebugOverlayFrame.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine::gl {

/// Dear ImGui on the OpenGL backend: its own ImGui context and font texture, drawn with the
/// backend's UI program (ImGui's vertices have the UI's layout); fed each frame from the
/// engine's input, it draws the debug panels into the currently bound framebuffer. Made on first
/// use with the backend's context current; destroyed with it.
class GlImGuiOverlay {
 public:
  /// `uiProgram` stays the backend's.
  explicit GlImGuiOverlay(GLuint uiProgram);
  ~GlImGuiOverlay();
  GlImGuiOverlay(const GlImGuiOverlay&) = delete;
  GlImGuiOverlay& operator=(const GlImGuiOverlay&) = delete;

  /// Whether the overlay can draw (it has a program).
  bool Ok() const { return m_program != 0; }

  /// Runs one ImGui frame with the panels and draws it; returns the draw calls made.
  int Draw(const DebugOverlayFrame& frame);

 private:
  void Feed(const DebugOverlayFrame& frame);
  int Render(const ImDrawData& data, int width, int height);

  ImGuiContext* m_context = nullptr;
  GLuint m_program = 0;
  GLint m_pixelToClip = -1;
  GLint m_texture = -1;
  GLuint m_fontTexture = 0;
  GLuint m_vao = 0;
  GLuint m_vertices = 0;
  GLuint m_indices = 0;
};

}  // namespace engine::gl
