#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

/// A handle to a tween of the tweening library (see TweenSystem): a slot and its generation, so
/// a handle to a tween that has been killed (or completed and killed) reads as dead and its
/// operations do nothing. Copy it freely; a default handle is dead.
///
/// Every factory returns a playing tween on real (unscaled) time with the OutQuad ease, whose
/// target is the object given (a Value tween's is its owner). Setters return the tween so they
/// chain: Tween::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).
/// Setters that shape the run (delay, loops, relative, from) only work before the tween
/// starts, and a tween goes into a sequence only before it starts. Main thread only.
class Tween {
 public:
  Tween() = default;

  /// World position of `target` to `to` over `duration` seconds.
  static Tween Move(Transform& target, Vector3 to, float duration);
  static Tween LocalMove(Transform& target, Vector3 to, float duration);
  static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  static Tween Scale(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  /// World rotation to the Euler angles `eulerTo` (degrees), each the shorter way round.
  static Tween Rotate(Transform& target, Vector3 eulerTo, float duration);
  static Tween LocalRotate(Transform& target, Vector3 eulerTo, float duration);
  static Tween Fade(CanvasGroup& target, float to, float duration);
  /// The graphic's colour alpha.
  static Tween Fade(Graphic& target, float to, float duration);
  static Tween Color(Graphic& target, engine::Color to, float duration);
  static Tween FillAmount(Image& target, float to, float duration);
  /// Calls `setter` with the value from `from` to `to`; stops with `owner` when given.
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                     const Object* owner);
  /// Shakes the local scale by up to `punch` and back: `vibrato` swings per second that shrink to
  /// nothing, each `elasticity` (0 to 1) of the one before in the other direction.
  static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  Tween& SetEase(Ease ease);
  /// An authored curve over [0, 1] as the ease.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  /// `loops` runs (-1: for ever; a tween in a sequence runs at most once per sequence loop).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Real time (true, the default) or game time.
  Tween& SetUpdate(bool unscaled);
  /// The end value is taken as an offset from the start.
  Tween& SetRelative();
  /// Runs from the end value to the current value instead; the target jumps to the end value
  /// now.
  Tween& From();
  /// Keeps the tween after it completes (it can then be restarted) until killed.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStart(std::function<void()> fn);

  void Play();
  void Pause();
  /// Kills the tween (after completing it when `complete`); OnKill runs.
  void Kill(bool complete = false);
  /// Jumps to the end (OnComplete runs); nothing for a tween that loops for ever.
  void Complete();
  /// Back to the start, delay included, and playing.
  void Restart();
  /// Moves to `seconds` after the delay, loops counted, without callbacks.
  void Goto(float seconds);
  /// Alive (not killed).
  bool IsActive() const;
  /// Alive, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds run after the delay (with `includeLoops`, over all loops; else in this loop).
  float Elapsed(bool includeLoops = true) const;
  /// Seconds of one loop, or of all (infinite for a tween that loops for ever).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  /// Kills every tween whose target is `target`; returns how many.
  static int Kill(const Object& target, bool complete = false);
  /// Whether a live tween (inside a sequence too) has `target` as its target.
  static bool IsTweening(const Object& target);
  /// Kills every tween; returns how many.
  static int KillAll(bool complete = false);

  bool operator==(const Tween& other) const {
    return m_handle.index == other.m_handle.index && m_handle.generation == other.m_handle.generation;
  }
  TweenSystem::Handle GetHandle() const { return m_handle; }

 protected:
  explicit Tween(TweenSystem::Handle handle) : m_handle(handle) {}
  static TweenSystem* System();

  TweenSystem::Handle m_handle;
};

}  // namespace engine
