#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A tween made of tweens, pauses and callbacks on one timeline (linear ease unless set).
/// Append puts a tween after everything so far, Join beside the last one added, Insert at a
/// time; a tween added runs as part of the sequence only (its own Play, Pause and Kill do
/// nothing) and reads its start value when the sequence reaches it. Callbacks run in time order
/// as the sequence passes them (also each loop). A sequence can be filled only before it starts.
class Sequence : public Tween {
 public:
  Sequence() = default;
  /// A new, empty, playing sequence (it starts in the next tween step, so fill it now).
  static Sequence Create();

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

  // The setters of Tween, keeping the sequence type for chaining.
  Sequence& SetEase(Ease ease);
  Sequence& SetDelay(float seconds);
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
  Sequence& SetUpdate(bool unscaled);
  Sequence& SetAutoKill(bool autoKill);
  Sequence& OnComplete(std::function<void()> fn);
  Sequence& OnKill(std::function<void()> fn);
  Sequence& OnUpdate(std::function<void()> fn);
  Sequence& OnStart(std::function<void()> fn);

 private:
  explicit Sequence(TweenSystem::Handle handle) : Tween(handle) {}
};

}  // namespace engine
