/*
 * Drains SDL's event queue once per Poll and sorts it into two outputs: pointer, key, wheel and
 * touch changes go to InputState, window-level news goes to AppEvents. Window sizes are read
 * first, because mouse positions need them for scaling and flipping, and a waiting full-screen
 * request is applied before the queue is read. The finger map is the state kept between polls: it
 * gives a touch the same small id from its first event until the finger lifts.
 */
#include "engine/platform/sdl/SdlInputBackend.h"

#include <SDL.h>

#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlLibrary.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

namespace {

KeyCode SdlInputKey(SDL_Keycode key) {
  // SDL's letter keycodes are consecutive, so the offset carries over as long as KeyCode keeps its
  // letters consecutive too: SDLK_c is 2 past SDLK_a and gives A + 2. The digit and F-key ranges
  // below rely on the same thing.
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// SDL numbers the middle button 2 and the right one 3, so the values cannot simply be shifted down
// by one. Buttons without a mapping give -1, which Poll skips.
int SdlInputButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

SdlInputBackend::SdlInputBackend(SdlWindow& window) : m_window(window) {}

void SdlInputBackend::Poll(InputState& state, AppEvents& events, double /*realSeconds*/, int64_t /*frame*/) {
  int drawW = 1, drawH = 1, winW = 1, winH = 1;
  m_window.DrawableSize(drawW, drawH);
  m_window.WindowSize(winW, winH);
  // Drawable pixels per window unit: a drawable 1600 wide in a window 800 wide gives 2, so a mouse
  // x of 100 becomes 200. A zero window size falls back to 1 instead of dividing by zero.
  const float sx = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
  const float sy = winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.0f;
  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom-left.
  auto toScreen = [&](float x, float y) { return Vector2(x * sx, static_cast<float>(drawH) - y * sy); };
  // A switch the game asked for (the settings window) is made before this frame's events.
  bool fullscreen = false;
  // The take stands first so that the request is cleared even when the window is already in the
  // wanted state.
  if (Screen::TakeFullScreenRequest(fullscreen) && fullscreen != m_window.IsFullscreen()) {
    m_window.SetFullscreen(fullscreen);
  }
  const SdlFunctions& sdl = m_window.Sdl();
  SDL_Event e;
  while (sdl.PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      case SDL_MOUSEMOTION:
        state.SetMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The position is updated before the button, so a press registers where it happened even
        // if no motion event came before it.
        state.SetMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        const int button = SdlInputButton(e.button.button);
        if (button >= 0) {
          state.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        state.AddScroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Repeats are ignored, otherwise holding the shortcut would flip the window back and
        // forth. The key press still goes on to the game below.
        if (down && e.key.repeat == 0 &&
            (e.key.keysym.sym == SDLK_F11 ||
             (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))) {
          m_window.SetFullscreen(!m_window.IsFullscreen());
          events.toggleFullscreen = true;
        }
        const KeyCode key = SdlInputKey(e.key.keysym.sym);
        // Auto-repeat events are dropped, so a held key is reported down once.
        if (key != KeyCode::None && e.key.repeat == 0) {
          state.SetKey(key, down);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int64_t sdlId = static_cast<int64_t>(e.tfinger.fingerId);
        // An unknown finger gets the next id whichever event brings it, so a motion without a
        // preceding down still works. Ids count up and are not reused after a lift.
        auto it = m_fingerIds.find(sdlId);
        if (it == m_fingerIds.end()) {
          it = m_fingerIds.emplace(sdlId, m_nextFingerId++).first;
        }
        Touch touch;
        touch.fingerId = it->second;
        // SDL gives touch positions as fractions of the window from the top-left, so they scale by
        // the drawable size directly: y = 0.25 on a drawable 720 high becomes 540 from the bottom.
        touch.position = Vector2(e.tfinger.x * static_cast<float>(drawW),
                                 (1.0f - e.tfinger.y) * static_cast<float>(drawH));
        touch.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved;
        if (e.type == SDL_FINGERUP) {
          state.EndTouch(touch.fingerId);
          // The id is used before this erase, which invalidates the iterator. The same SDL finger
          // gets a fresh id when it touches again.
          m_fingerIds.erase(it);
        } else {
          state.SetTouch(touch);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focus = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!m_window.IsOffscreen()) {
              events.focus = false;
            }
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            events.paused = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
            events.paused = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: {
            int w = 0, h = 0;
            // The event carries its size in window units, so the drawable is asked for its pixels
            // instead. When several size events arrive in one poll, the last one stands.
            m_window.DrawableSize(w, h);
            events.resizedWidth = w;
            events.resizedHeight = h;
            break;
          }
          case SDL_WINDOWEVENT_CLOSE:
            events.quit = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
