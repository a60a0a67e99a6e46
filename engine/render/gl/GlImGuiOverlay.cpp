/*
 * Draws debug panels through an ImGui context of its own, kept apart from whichever context the
 * caller has current. The constructor uploads the font atlas and sets up the vertex layout. After
 * that, Draw takes each frame's size, time and input through Feed, runs the panels and hands the
 * resulting triangle lists to Render. Construction, drawing and destruction can all call GL, so
 * the GL context must be current for each.
 */
#include "engine/render/gl/GlImGuiOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/input/InputState.h"

namespace engine::gl {

namespace {

// The keys ImGui's widgets use for editing and navigation, by our key codes.
struct GlImGuiKey {
  ImGuiKey imgui;
  KeyCode key;
};
// The constructor and Feed both walk this table, so ImGui looks a key up at the same index that
// Feed writes. Keys missing here are not passed on, apart from the modifiers, which Feed sets
// separately.
constexpr GlImGuiKey kGlImGuiKeys[] = {
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow},
    {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},
    {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},
    {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},
    {ImGuiKey_Z, KeyCode::Z},
};

}  // namespace

GlImGuiOverlay::GlImGuiOverlay(GLuint uiProgram) : m_program(uiProgram) {
  IMGUI_CHECKVERSION();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  m_context = ImGui::CreateContext();
  ImGui::SetCurrentContext(m_context);
  ImGuiIO& io = ImGui::GetIO();
  // Nothing is written to the working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendRendererName = "pratfall_gl3";
  // Promises that drawing adds each command's VtxOffset, which Render does; ImGui can then put
  // more than 65,536 vertices in one list with 16-bit indices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  for (const GlImGuiKey& k : kGlImGuiKeys) {
    io.KeyMap[k.imgui] = static_cast<int>(k.key);
  }
  ImGui::StyleColorsDark();

  // Without a program only the ImGui context is set up, and no GL object is created.
  if (m_program != 0) {
    m_pixelToClip = glGetUniformLocation(m_program, "u_pixelToClip");
    m_texture = glGetUniformLocation(m_program, "u_texture");
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Unpack alignment is GL state that earlier uploads may have changed; 1 says that the atlas
    // rows have no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture name travels through ImGui as an opaque id, and Render casts it back when it
    // binds the texture for a command.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_fontTexture)));

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vertices);
    glGenBuffers(1, &m_indices);
    // The vertex array remembers the index buffer and the attribute layout. Each attribute pointer
    // takes the array buffer bound at the time of the call, so both buffers are bound first.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
  }
  // Gives the caller its context back; if there was none, this overlay's context stays current.
  ImGui::SetCurrentContext(previous != nullptr ? previous : m_context);
}

GlImGuiOverlay::~GlImGuiOverlay() {
  if (m_vao != 0) {
    glDeleteVertexArrays(1, &m_vao);
  }
  const GLuint buffers[] = {m_vertices, m_indices};
  // GL ignores names that are zero here, so the buffers need no test of their own.
  glDeleteBuffers(2, buffers);
  if (m_fontTexture != 0) {
    glDeleteTextures(1, &m_fontTexture);
  }
  if (m_context != nullptr) {
    ImGui::DestroyContext(m_context);
  }
}

// Writes to the current ImGui context, so Draw must select its own first, and must call this
// before NewFrame, which reads these values.
void GlImGuiOverlay::Feed(const DebugOverlayFrame& frame) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(frame.width), static_cast<float>(frame.height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui needs a time step above zero, so a frame with a delta of 0 is passed on as 0.001 s.
  io.DeltaTime = std::max(frame.deltaTime, 1.0f / 1000.0f);
  if (frame.input == nullptr) {
    return;
  }
  const InputState& input = *frame.input;
  // ImGui measures from the top-left corner, the engine from the bottom-left.
  const Vector2 pointer = input.MousePosition();
  // In a frame 720 high, an engine y of 700 becomes 20.
  io.MousePos = ImVec2(pointer.x, static_cast<float>(frame.height) - pointer.y);
  for (int b = 0; b < 3; ++b) {
    // Either report counts as down, so a press seen by only one of the two calls still reaches
    // ImGui.
    io.MouseDown[b] = input.GetMouseButton(b) || input.GetMouseButtonDown(b);
  }
  io.MouseWheel = input.ScrollDelta().y;
  io.MouseWheelH = input.ScrollDelta().x;
  for (const GlImGuiKey& k : kGlImGuiKeys) {
    io.KeysDown[static_cast<int>(k.key)] = input.GetKey(k.key);
  }
  io.KeyCtrl = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  io.KeyShift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
  io.KeyAlt = input.GetKey(KeyCode::LeftAlt) || input.GetKey(KeyCode::RightAlt);
}

int GlImGuiOverlay::Draw(const DebugOverlayFrame& frame) {
  if (!Ok()) {
    return 0;
  }
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(m_context);
  Feed(frame);
  ImGui::NewFrame();
  float y = 10.0f;
  for (const DebugOverlay::Panel& panel : frame.panels) {
    // New panels stack down the left edge; ImGui remembers where they were moved since.
    ImGui::SetNextWindowPos(ImVec2(10.0f, y), ImGuiCond_FirstUseEver);
    y += 40.0f;
    // The id after "##" keeps two panels with one name apart.
    const std::string title = panel.name + "##" + std::to_string(panel.id);
    // Begin returns false for a collapsed or fully clipped window, whose contents can be skipped,
    // but End must still be called to match it.
    if (ImGui::Begin(title.c_str())) {
      if (panel.draw) {
        panel.draw();
      }
    }
    ImGui::End();
  }
  ImGui::Render();
  DebugOverlay::SetWantsPointer(ImGui::GetIO().WantCaptureMouse);
  // The draw data belongs to ImGui and is replaced by the next frame, so it is drawn right away,
  // while this context is still current.
  const int drawCalls = Render(*ImGui::GetDrawData(), frame.width, frame.height);
  ImGui::SetCurrentContext(previous != nullptr && previous != m_context ? previous : m_context);
  return drawCalls;
}

int GlImGuiOverlay::Render(const ImDrawData& data, int width, int height) {
  // An empty frame has nothing to show, and its zero size would be a divisor in the transform
  // below.
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) {
    return 0;
  }
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up properly: a source alpha of 0.5 over 0
  // stores 0.5, where GL_SRC_ALPHA would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Without a depth test, later panels cover earlier ones purely by draw order.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(m_program);
  // ImGui's pixels run down from the top-left corner; clip space runs up.
  const float w = data.DisplaySize.x;
  const float h = data.DisplaySize.y;
  // Packs a scale in the first two values and an offset in the last two. With DisplayPos at 0 and
  // a display of 800 x 600, x = 0 maps to -1 and 800 to 1, while y = 0 maps to 1 and 600 to -1.
  glUniform4f(m_pixelToClip, 2.0f / w, -2.0f / h, -1.0f - 2.0f * data.DisplayPos.x / w,
              1.0f + 2.0f * data.DisplayPos.y / h);
  glUniform1i(m_texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
  int drawCalls = 0;
  // Each list numbers its vertices from its own start, so both buffers are refilled before that
  // list's commands are drawn.
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int c = 0; c < list->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = list->CmdBuffer[c];
      if (cmd.UserCallback != nullptr) {
        continue;  // panels here draw with plain ImGui calls only
      }
      const float x0 = cmd.ClipRect.x - data.DisplayPos.x;
      const float y0 = cmd.ClipRect.y - data.DisplayPos.y;
      const float x1 = cmd.ClipRect.z - data.DisplayPos.x;
      const float y1 = cmd.ClipRect.w - data.DisplayPos.y;
      // An empty clip rectangle shows nothing, and GL rejects a negative scissor size.
      if (x1 <= x0 || y1 <= y0) {
        continue;
      }
      // The scissor box starts at its bottom edge, counted from the bottom of the frame: at height
      // 600, a clip from y0 = 100 to y1 = 150 starts at 450 and is 50 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // IdxOffset counts indices but GL wants bytes, so an offset of 6 with 16-bit indices becomes
      // 12. VtxOffset is added to every index fetched.
      glDrawElementsBaseVertex(
          GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
          sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
          reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
          static_cast<GLint>(cmd.VtxOffset));
      ++drawCalls;
    }
  }
  // Scissoring and blending are switched off again so they do not affect later passes. Depth
  // testing and culling stay off, and the viewport and program stay as set here.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return drawCalls;
}

}  // namespace engine::gl
