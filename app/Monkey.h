#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/input/IInputBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
}

namespace pratfall {

/// `pratfall --monkey`: random input for soak runs. Each Poll may start one action, drawn from a
/// random source seeded with the run's seed: a click anywhere on the screen, a click on a visible
/// interactable button (so every screen is reached), a drag (some starting on the character), a key
/// press (space, r, escape and others), a scroll, the window losing and regaining the focus, or the
/// application going to the background and coming back. Presses last one frame, drags a few
/// frames; nothing stays held once an action ends. The same seed and the same game give the same
/// input. Never asks the game to quit (the frame budget ends a run). Main thread only.
class Monkey final : public engine::IInputBackend {
 public:
  /// `width` x `height` is the screen in pixels.
  Monkey(uint32_t seed, int width, int height);

  void Poll(engine::InputState& state, engine::AppEvents& events, double realSeconds, int64_t frame) override;

  /// Screen points (pixels, origin bottom-left) of the centres of the buttons a player could press
  /// now: active, enabled and interactable, under an enabled root canvas, centre on the screen.
  static std::vector<engine::Vector2> VisibleButtonCentres(int width, int height);
  /// Name of the buttons the monkey never presses: they end the run (the settings' Quit), and a
  /// monkey run ends by its frame budget only.
  static constexpr std::string_view kQuitButtonName = "Quit";
  /// `button` ends the run when pressed.
  static bool EndsTheRun(const engine::Button& button);
  /// `point` (screen pixels) lies on a button that ends the run.
  static bool IsOverRunEndingButton(engine::Vector2 point);
  /// Screen points of the current level's character's body parts, empty without a level,
  /// camera or character.
  static std::vector<engine::Vector2> CharacterPoints(int width, int height);

 private:
  void StartAction(engine::InputState& state, engine::AppEvents& events, int64_t frame);
  engine::Vector2 AnyPoint();
  /// A random element of `points`, or any point when there is none.
  engine::Vector2 PickPoint(const std::vector<engine::Vector2>& points);
  int Uniform(int low, int high);

  std::mt19937 m_random;
  int m_width;
  int m_height;
  int64_t m_nextActionFrame = 1;

  // A drag in progress.
  bool m_dragging = false;
  engine::Vector2 m_dragFrom;
  engine::Vector2 m_dragTo;
  int64_t m_dragStart = 0;
  int m_dragFrames = 0;

  bool m_releaseMouse = false;                           // pressed last frame by a click
  engine::KeyCode m_releaseKey = engine::KeyCode::None;  // pressed last frame
  int64_t m_focusBackFrame = -1;                         // the focus returns in this frame
  int64_t m_resumeFrame = -1;                            // the application comes back in this frame
};

}  // namespace pratfall
