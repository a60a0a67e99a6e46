/*
 * Fetches the values from the running engine's screen state at the time of the call; nothing is
 * cached here.
 */
#include "engine/platform/Screen.h"

#include "engine/app/Engine.h"

namespace engine {

int Screen::Width() {
  return Engine::Get().Screen().width;
}
int Screen::Height() {
  return Engine::Get().Screen().height;
}
float Screen::Dpi() {
  return Engine::Get().Screen().dpi;
}
Rect Screen::SafeArea() {
  return Engine::Get().Screen().safeArea;
}
bool Screen::IsFullScreen() {
  return Engine::Get().Screen().fullscreen;
}

}  // namespace engine
