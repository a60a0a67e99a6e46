/*
 * Builds and configures a tween sequence through its handle. Create asks the current TweenSystem
 * for a sequence, and the fill methods pass that handle on with a child's handle, a time or a
 * callback. The setters forward to Tween and return the Sequence, so filling can go on in the same
 * chain. With no current system, Create gives a default Sequence and the fill methods just return
 * *this.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence Sequence::Create() {
  TweenSystem* system = System();
  return system != nullptr ? Sequence(system->CreateSequence()) : Sequence();
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenSystem* s = System()) {
    s->Append(m_handle, tween.GetHandle());
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenSystem* s = System()) {
    s->Join(m_handle, tween.GetHandle());
  }
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  if (TweenSystem* s = System()) {
    s->Insert(m_handle, at, tween.GetHandle());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = System()) {
    s->AppendInterval(m_handle, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenSystem* s = System()) {
    s->PrependInterval(m_handle, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenSystem* s = System()) {
    // fn is this method's own copy, so it can be moved on without copying its captures again.
    s->AppendCallback(m_handle, std::move(fn));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (TweenSystem* s = System()) {
    s->InsertCallback(m_handle, at, std::move(fn));
  }
  return *this;
}

// The Tween:: qualifier is essential, as a plain SetEase(ease) would call this method forever.
// This declaration also hides Tween's AnimationCurve overload on a Sequence.
Sequence& Sequence::SetEase(Ease ease) {
  Tween::SetEase(ease);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
  Tween::SetLoops(loops, type);
  return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
  Tween::SetUpdate(unscaled);
  return *this;
}

Sequence& Sequence::SetAutoKill(bool autoKill) {
  Tween::SetAutoKill(autoKill);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  Tween::OnComplete(std::move(fn));
  return *this;
}

Sequence& Sequence::OnKill(std::function<void()> fn) {
  Tween::OnKill(std::move(fn));
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
  Tween::OnUpdate(std::move(fn));
  return *this;
}

Sequence& Sequence::OnStart(std::function<void()> fn) {
  Tween::OnStart(std::move(fn));
  return *this;
}

}  // namespace engine
