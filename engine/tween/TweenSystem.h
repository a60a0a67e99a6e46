#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/ObjectId.h"
#include "engine/scene/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Object;
class Tween;

/// The tweening library's engine system: owns every tween and sequence and advances the playing
/// ones once per frame after the Update hooks, in creation order, by the frame's real time
/// (unscaled, the default) or game time. Tweens made during that walk first move the next
/// frame. Every engine has one; Init() marks the library set up (a second call does nothing).
///
/// A tween waits its delay, then reads its start value (so one that follows another in a
/// sequence starts where the other ended), then moves by its ease to the end over its duration,
/// loop by loop. At the end it completes (OnComplete) and, unless kept, is killed (OnKill); a
/// killed tween's handle reads as dead and does nothing. A tween whose target object is
/// destroyed dies at its next step without any callback. Main thread only.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  /// The running engine's tween system, or null.
  static TweenSystem* Current();
  /// Sets the library up with its defaults (once; later calls are harmless).
  static void Init();
  static bool IsInitialized();

  void OnAfterUpdate() override;
  void OnShutdown() override;

  /// Tweens alive (playing, paused or waiting), sequences and the tweens inside them included.
  int ActiveCount() const;

  // ---- Used by Tween and Sequence ----
  struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
  };
  Handle CreateTweener(std::unique_ptr<ITweenPlugin> plugin, const Object* target, float duration);
  Handle CreateSequence();
  bool IsAlive(Handle h) const;

  void SetEase(Handle h, Ease ease);
  void SetEaseCurve(Handle h, const AnimationCurve& curve);
  void SetDelay(Handle h, float seconds);
  void SetLoops(Handle h, int loops, LoopType type);
  void SetUnscaled(Handle h, bool unscaled);
  void SetRelative(Handle h);
  void SetFrom(Handle h);
  void SetAutoKill(Handle h, bool autoKill);
  void SetOnComplete(Handle h, std::function<void()> fn);
  void SetOnKill(Handle h, std::function<void()> fn);
  void SetOnUpdate(Handle h, std::function<void()> fn);
  void SetOnStart(Handle h, std::function<void()> fn);

  void Play(Handle h);
  void Pause(Handle h);
  void Kill(Handle h, bool complete);
  void Complete(Handle h);
  void Restart(Handle h);
  /// Moves to `seconds` into the tween (after its delay), as if it had run there.
  void Goto(Handle h, float seconds);
  bool IsActive(Handle h) const;
  bool IsPlaying(Handle h) const;
  bool IsComplete(Handle h) const;
  float Elapsed(Handle h, bool includeLoops) const;
  float Duration(Handle h, bool includeLoops) const;
  int CompletedLoops(Handle h) const;

  void Append(Handle sequence, Handle tween);
  void Join(Handle sequence, Handle tween);
  void Insert(Handle sequence, float at, Handle tween);
  void AppendInterval(Handle sequence, float seconds);
  void PrependInterval(Handle sequence, float seconds);
  void AppendCallback(Handle sequence, std::function<void()> fn);
  void InsertCallback(Handle sequence, float at, std::function<void()> fn);

  int KillTarget(ObjectId target, bool complete);
  bool IsTweening(ObjectId target) const;
  int KillAll(bool complete);

 private:
  struct Record;
  struct SequenceItem {
    Handle tween;
    float start = 0.0f;
  };
  struct SequenceCallback {
    float at = 0.0f;
    std::function<void()> fn;
  };

  Record* Find(Handle h) const;
  void SetCallback(Handle h, std::function<void()> Record::*slot, std::function<void()> fn);
  Record* Root(Handle h) const;
  Handle Allocate();
  void Step(Record& r, float dt);
  bool Startup(Record& r);
  void GotoPosition(Record& r, float position, bool fireCallbacks);
  void ApplyTweener(Record& r, float loopTime, int loop);
  void ApplySequence(Record& r, float from, float to, bool fireCallbacks);
  void PlaceChild(Record& child, float localTime, bool forward, bool fireCallbacks);
  void Finish(Record& r);
  void KillRecord(Record& r, bool callOnKill);
  float FullDuration(const Record& r) const;
  float EasedProgress(const Record& r, float progress) const;
  void ReleaseKilled();

  std::vector<std::unique_ptr<Record>> m_records;
  std::vector<uint32_t> m_order;  // root tweens in creation order
  std::vector<uint32_t> m_free;
  int m_updating = 0;
  bool m_initialized = false;
};

}  // namespace engine
