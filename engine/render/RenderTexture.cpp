#include "engine/render/RenderTexture.h"

#include "engine/platform/Screen.h"
#include "engine/platform/ScreenState.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SystemRegistry.h"

namespace engine {

namespace {
// The active target is a process-wide setting, as in the engine we mirror; it holds a weak
// pointer so a render texture that is gone reads as the screen.
std::weak_ptr<RenderTexture> g_activeRenderTexture;
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(width, height),
      m_depth(depth == 0 || depth == 16 ? depth : 24),
      m_memory(static_cast<size_t>(Width()) * static_cast<size_t>(Height())) {}

std::shared_ptr<RenderTexture> RenderTexture::GetActive() {
  return g_activeRenderTexture.lock();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
  g_activeRenderTexture = texture;
}

void RenderTexture::SetMemoryPixels(const std::vector<Color32>& pixels) {
  if (pixels.size() == m_memory.size()) {
    m_memory = pixels;
    BumpVersion();
  }
}

void RenderTexture::ReadActive(std::vector<Color32>& pixels, int& width, int& height) {
  std::shared_ptr<RenderTexture> active = GetActive();
  RenderSystem* system = SystemRegistry::FindRunning<RenderSystem>();
  if (system != nullptr && system->ReadPixels(active.get(), pixels, width, height)) {
    return;
  }
  if (active) {
    pixels = active->m_memory;
    width = active->Width();
    height = active->Height();
    return;
  }
  // No renderer and no target: the screen reads as transparent black.
  const ScreenState* screen = Screen::TryState();
  width = screen != nullptr ? screen->width : 1;
  height = screen != nullptr ? screen->height : 1;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32());
}

}  // namespace engine
