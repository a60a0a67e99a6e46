#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/ObjectId.h"
#include "engine/input/IInputBackend.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Selectable;
}  // namespace engine

namespace game {
class LevelManager;
}

namespace pratfall {

/// `pratfall --autoplay`: a built-in player that plays through the real UI. Each frame it looks at
/// the screen as a person would (which windows and buttons are showing, where the level camera
/// shows the ragdoll, how far the push power has swung) and answers only with pointer and key
/// input fed into the engine's input state: it presses to start, drags the arrow onto the
/// ragdoll, pushes with Space at a chosen power, lets a held character go with Space after a
/// moment, steers a vehicle with the A and D keys towards what is worth hitting, closes each
/// post-level window and retries after a loss. It claims the free daily reward whenever there is
/// one, and once, after its first win, replays level 1 from level selection. Before an attempt,
/// whenever its coins buy the cheapest character skin still locked, it opens the character shop,
/// pages and scrolls to that skin, buys it (which wears it) and closes the shop; it never presses an
/// advertisement button. Every choice comes from its own seeded random source, so a run is the same
/// for the same seed. Owned by the engine as its input backend; an inner backend (the window's input
/// or an input script) is polled first so closing the window or a scripted quit still work.
class AutoPlayer final : public engine::IInputBackend {
 public:
  /// `inner` may be null (headless). `seed` fixes the chosen push powers.
  AutoPlayer(std::unique_ptr<engine::IInputBackend> inner, uint32_t seed);

  void Poll(engine::InputState& state, engine::AppEvents& events, double realSeconds, int64_t frame) override;

  /// How many pushes and window-button presses it has made so far.
  /// How it answers the consent window: accept every consent, or decline them (the default).
  void SetConsent(bool accept) { m_consentAccept = accept; }
  int Pushes() const { return m_pushes; }
  int ButtonsPressed() const { return m_buttonsPressed; }

  /// Names of the buttons it presses to leave a window, in order of preference (the first one
  /// showing is pressed). Buttons that offer an advertisement or a purchase are never pressed.
  static int ButtonPreference(const std::string& name);

 private:
  enum class Phase { Idle, Dragging, WaitingForPower };

  void Release(engine::InputState& state);
  void Note(const std::string& action, engine::Vector2 at) const;
  bool PressWindowButton(engine::InputState& state);
  /// Answers the consent window while it is open, as SetConsent says.
  bool AnswerConsent(engine::InputState& state);
  /// Presses `button` where it shows; false when no part of it can be reached.
  bool PressButton(engine::InputState& state, const engine::Selectable& button);
  /// The same for a button that may be missing, after laying out windows that just opened.
  bool PressButton(engine::InputState& state, const engine::Selectable* button);
  /// Claims the free daily reward whenever one is claimable: opens the window from the menu and
  /// presses its claim button. True when it pressed something.
  bool ClaimDailyReward(engine::InputState& state);
  /// Once a level has been won: opens level selection from the menu and replays level 1.
  bool ReplayFromLevelSelection(engine::InputState& state);
  /// The character shop's part of a frame: true when it pressed something.
  bool ShopForSkin(engine::InputState& state);
  /// Writes down the character skin of each new attempt.
  void NoteWornSkin(const game::LevelManager& level);
  bool PlayLevel(engine::InputState& state);
  /// Times the release of a held character from now: the start of this attempt's play.
  void StartHold(const game::LevelManager& level);
  /// A held (ClickToEject) character: true when it let go this frame.
  bool PlayHold(engine::InputState& state, const game::LevelManager& level);
  /// A driven (DriveVehicle) level: holds A or D (or neither) for this frame.
  void Steer(engine::InputState& state, const game::LevelManager& level);

  std::unique_ptr<engine::IInputBackend> m_inner;
  std::mt19937 m_random;
  Phase m_phase = Phase::Idle;
  bool m_pressed = false;
  bool m_spaceDown = false;
  int m_wait = 0;  // frames to let the screen settle before the next action
  int m_dragFrame = 0;
  engine::Vector2 m_dragFrom;
  float m_power = 0.5f;
  float m_powerBefore = 0.0f;
  int64_t m_frame = 0;
  // The attempt it is timing a release in (the level session's object), when it began and when
  // it lets go, in frames.
  engine::ObjectId m_holdLevel;
  int64_t m_holdStart = 0;
  int64_t m_holdFrames = 0;
  bool m_steering = false;        // it holds A or D
  int m_steerWay = 0;             // the way it steered last: -1 left, 0 straight, 1 right
  engine::ObjectId m_notedLevel;  // the attempt whose skin it wrote down, and that skin
  int m_notedSkin = -1;
  int m_pushes = 0;
  int m_buttonsPressed = 0;
  bool m_consentAccept = false;
  bool m_replayed = false;  // it has replayed a level from level selection
};

}  // namespace pratfall
