/*
 * Creates tweens and steers them through handles. A factory binds a target or a setter into a
 * plugin and gives it to the current TweenSystem; the handle that comes back identifies the tween
 * in later calls. Setters, controls and queries look the system up again on each call and forward
 * the handle. With no current system, factories give a tween with an empty handle, setters and
 * controls do nothing, and queries answer false or 0.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A shake about the start: swings of `punch` that die away to nothing by the end.
class TweenPunchPlugin final : public ITweenPlugin {
 public:
  TweenPunchPlugin(Transform& target, Vector3 punch, float swings, float elasticity)
      : m_target(&target), m_punch(punch), m_swings(swings), m_elasticity(elasticity) {}
  // Takes the current local scale as the centre of the shake, and returns false if the target is
  // gone. The relative flag has no effect, since m_punch is an offset from that scale in either
  // case.
  bool Capture(bool /*relative*/) override {
    if (m_target.Get() == nullptr) {
      return false;
    }
    m_start = m_target->GetLocalScale();
    return true;
  }
  // A punch starts and ends at the same scale, so there are no ends to swap and a plain capture
  // does.
  bool MakeFrom(bool relative) override { return Capture(relative); }
  // Sets the scale from m_start rather than from the current scale, so repeated calls don't pile
  // up. The loop count is ignored, so incremental loops shake about the same start.
  void Apply(float eased, int /*incrementLoops*/) override {
    Transform* t = m_target.Get();
    if (t == nullptr) {
      return;
    }
    // The factor (1 - eased) shrinks the swings and is 0 at the end, which brings the scale back
    // to m_start even if the number of swings isn't whole. With 5 swings, eased = 0.05 is the
    // first peak: sin(π/2) x 0.95 = 0.95.
    float wave = std::sin(eased * m_swings * 2.0f * Mathf::PI) * (1.0f - eased);
    // Elasticity weakens only the swings against the punch: with 5 swings, eased = 0.15 gives
    // -0.85, which an elasticity of 0.5 turns into -0.425. At 0 the scale never goes to the other
    // side of the start.
    if (wave < 0.0f) {
      wave *= m_elasticity;
    }
    t->SetLocalScale(m_start + m_punch * wave);
  }
  bool TargetAlive() const override { return m_target.Get() != nullptr; }

 private:
  // Held as a Ref, which is tested before each use, because the target can be destroyed while the
  // tween still exists.
  Ref<Transform> m_target;
  Vector3 m_punch;
  float m_swings;
  float m_elasticity;
  Vector3 m_start;
};

// Shared path of the factories that tween a value: wraps the getter, setter and end value in a
// TweenValuePlugin and registers it. The target goes both to the plugin and to the system. Callers
// must name T explicitly, because a lambda can't be deduced as a std::function.
template <typename T>
TweenSystem::Handle TweenMake(const Object* target, std::function<T()> get, std::function<void(const T&)> set,
                              T to, float duration, bool angles = false) {
  TweenSystem* system = TweenSystem::Current();
  // Without a system the getter and setter are dropped here and the caller gets an empty handle.
  if (system == nullptr) {
    return {};
  }
  return system->CreateTweener(
      std::make_unique<TweenValuePlugin<T>>(target, std::move(get), std::move(set), to, angles), target,
      duration);
}

}  // namespace

// Looked up on each call instead of being stored, so a Tween that outlives the system finds null
// here and not a stale pointer.
TweenSystem* Tween::System() {
  return TweenSystem::Current();
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
  // The lambdas capture this Ref by value, because they outlive the call. They dereference it
  // without a test, so they may run only while the target is alive; the other factories with a
  // target getter follow the same pattern.
  Ref<Transform> ref(&target);
  return Tween(TweenMake<Vector3>(
      &target, [ref]() { return ref->GetPosition(); }, [ref](const Vector3& v) { ref->SetPosition(v); }, to,
      duration));
}

Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
  Ref<Transform> ref(&target);
  return Tween(TweenMake<Vector3>(
      &target, [ref]() { return ref->GetLocalPosition(); },
      [ref](const Vector3& v) { ref->SetLocalPosition(v); }, to, duration));
}

Tween Tween::AnchorPos(RectTransform& target, Vector2 to, float duration) {
  Ref<RectTransform> ref(&target);
  return Tween(TweenMake<Vector2>(
      &target, [ref]() { return ref->GetAnchoredPosition(); },
      [ref](const Vector2& v) { ref->SetAnchoredPosition(v); }, to, duration));
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
  Ref<Transform> ref(&target);
  return Tween(TweenMake<Vector3>(
      &target, [ref]() { return ref->GetLocalScale(); }, [ref](const Vector3& v) { ref->SetLocalScale(v); },
      to, duration));
}

// Uniform scale: the same end value goes to all three axes, whatever the proportions at the start.
Tween Tween::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vector3(to, to, to), duration);
}

// Works on Euler angles, and the final true tells the plugin that the components are angles and
// not plain numbers.
Tween Tween::Rotate(Transform& target, Vector3 eulerTo, float duration) {
  Ref<Transform> ref(&target);
  return Tween(TweenMake<Vector3>(
      &target, [ref]() { return ref->GetEulerAngles(); }, [ref](const Vector3& v) { ref->SetEulerAngles(v); },
      eulerTo, duration, true));
}

Tween Tween::LocalRotate(Transform& target, Vector3 eulerTo, float duration) {
  Ref<Transform> ref(&target);
  return Tween(TweenMake<Vector3>(
      &target, [ref]() { return ref->GetLocalEulerAngles(); },
      [ref](const Vector3& v) { ref->SetLocalEulerAngles(v); }, eulerTo, duration, true));
}

Tween Tween::Fade(CanvasGroup& target, float to, float duration) {
  Ref<CanvasGroup> ref(&target);
  return Tween(TweenMake<float>(
      &target, [ref]() { return ref->GetAlpha(); }, [ref](const float& v) { ref->SetAlpha(v); }, to,
      duration));
}

Tween Tween::Fade(Graphic& target, float to, float duration) {
  Ref<Graphic> ref(&target);
  return Tween(TweenMake<float>(
      &target, [ref]() { return ref->GetColor().a; },
      [ref](const float& v) {
        // Reads the colour afresh on each update and replaces only alpha, so changes that other
        // code makes to red, green and blue during the fade are kept.
        engine::Color c = ref->GetColor();
        c.a = v;
        ref->SetColor(c);
      },
      to, duration));
}

// Drives all four channels, so running it together with Fade on the same Graphic makes both write
// alpha.
Tween Tween::Color(Graphic& target, engine::Color to, float duration) {
  Ref<Graphic> ref(&target);
  return Tween(TweenMake<engine::Color>(
      &target, [ref]() { return ref->GetColor(); }, [ref](const engine::Color& c) { ref->SetColor(c); }, to,
      duration));
}

Tween Tween::FillAmount(Image& target, float to, float duration) {
  Ref<Image> ref(&target);
  return Tween(TweenMake<float>(
      &target, [ref]() { return ref->GetFillAmount(); }, [ref](const float& v) { ref->SetFillAmount(v); }, to,
      duration));
}

// Tweens a bare number with no property behind it: the getter returns the fixed `from`, and each
// value goes to the setter. The owner takes the target's place in the system and may be any
// Object.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter,
                   const Object* owner) {
  // Shared ownership means that copies of the lambda below call one and the same setter object, so
  // state kept inside a mutable functor isn't split between copies.
  auto set = std::make_shared<std::function<void(float)>>(std::move(setter));
  Tween tween(TweenMake<float>(
      owner, [from]() { return from; },
      [set](const float& v) {
        // Calling an empty std::function throws, so a tween made without a setter just runs for
        // its time.
        if (*set) {
          (*set)(v);
        }
      },
      to, duration));
  return tween;
}

// Builds its own plugin instead of using TweenMake, because the scale swings about its start and
// has no end value to go to.
Tween Tween::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  TweenSystem* system = System();
  if (system == nullptr) {
    return Tween();
  }
  // Vibrato counts swings per second: 10 over 0.5 s gives 5. The outer max keeps at least one full
  // swing for short, zero or negative durations, and the inner one lifts a vibrato below 1 to 1.
  const float swings = std::max(1.0f, static_cast<float>(std::max(1, vibrato)) * std::max(0.0f, duration));
  Tween tween(system->CreateTweener(
      std::make_unique<TweenPunchPlugin>(target, punch, swings, Mathf::Clamp01(elasticity)), &target,
      duration));
  // The plugin shapes the motion itself, and another ease would bend both the timing of the swings
  // and their decay. A caller can still override it with a later SetEase.
  tween.SetEase(Ease::Linear);
  return tween;
}

// Like the setters below, returns *this even when there is no system, so a chain of calls never
// breaks.
Tween& Tween::SetEase(Ease ease) {
  if (TweenSystem* s = System()) {
    s->SetEase(m_handle, ease);
  }
  return *this;
}

// Takes a custom curve in place of one of the named Ease shapes.
Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenSystem* s = System()) {
    s->SetEaseCurve(m_handle, curve);
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenSystem* s = System()) {
    s->SetDelay(m_handle, seconds);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenSystem* s = System()) {
    s->SetLoops(m_handle, loops, type);
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenSystem* s = System()) {
    s->SetUnscaled(m_handle, unscaled);
  }
  return *this;
}

Tween& Tween::SetRelative() {
  if (TweenSystem* s = System()) {
    s->SetRelative(m_handle);
  }
  return *this;
}

Tween& Tween::From() {
  if (TweenSystem* s = System()) {
    s->SetFrom(m_handle);
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenSystem* s = System()) {
    s->SetAutoKill(m_handle, autoKill);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  // The callback is moved into the system; when there is none, it is destroyed unused with the
  // parameter.
  if (TweenSystem* s = System()) {
    s->SetOnComplete(m_handle, std::move(fn));
  }
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (TweenSystem* s = System()) {
    s->SetOnKill(m_handle, std::move(fn));
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenSystem* s = System()) {
    s->SetOnUpdate(m_handle, std::move(fn));
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (TweenSystem* s = System()) {
    s->SetOnStart(m_handle, std::move(fn));
  }
  return *this;
}

void Tween::Play() {
  if (TweenSystem* s = System()) {
    s->Play(m_handle);
  }
}

void Tween::Pause() {
  if (TweenSystem* s = System()) {
    s->Pause(m_handle);
  }
}

void Tween::Kill(bool complete) {
  if (TweenSystem* s = System()) {
    s->Kill(m_handle, complete);
  }
}

void Tween::Complete() {
  if (TweenSystem* s = System()) {
    s->Complete(m_handle);
  }
}

void Tween::Restart() {
  if (TweenSystem* s = System()) {
    s->Restart(m_handle);
  }
}

void Tween::Goto(float seconds) {
  if (TweenSystem* s = System()) {
    s->Goto(m_handle, seconds);
  }
}

// The null test comes first, so the system is asked only if it exists; a missing system reads as
// an inactive tween.
bool Tween::IsActive() const {
  const TweenSystem* s = System();
  return s != nullptr && s->IsActive(m_handle);
}

bool Tween::IsPlaying() const {
  const TweenSystem* s = System();
  return s != nullptr && s->IsPlaying(m_handle);
}

bool Tween::IsComplete() const {
  const TweenSystem* s = System();
  return s != nullptr && s->IsComplete(m_handle);
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenSystem* s = System();
  return s != nullptr ? s->Elapsed(m_handle, includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  const TweenSystem* s = System();
  return s != nullptr ? s->Duration(m_handle, includeLoops) : 0.0f;
}

int Tween::CompletedLoops() const {
  const TweenSystem* s = System();
  return s != nullptr ? s->CompletedLoops(m_handle) : 0;
}

// Finds tweens by the target's instance id instead of a handle, so code that kept no Tween can
// still stop them. Returns 0 when there is no system.
int Tween::Kill(const Object& target, bool complete) {
  TweenSystem* s = System();
  return s != nullptr ? s->KillTarget(target.GetInstanceId(), complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
  const TweenSystem* s = System();
  return s != nullptr && s->IsTweening(target.GetInstanceId());
}

int Tween::KillAll(bool complete) {
  TweenSystem* s = System();
  return s != nullptr ? s->KillAll(complete) : 0;
}

}  // namespace engine
