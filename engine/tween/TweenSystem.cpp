/*
 * Runs tweens and sequences out of a pool of records addressed by slot and generation. Each frame
 * OnAfterUpdate steps the root tweens in creation order: Step uses up the delay, Startup reads the
 * start value once, and GotoPosition turns the run time into a loop and a time within it. A
 * tweener then writes through its plugin, while a sequence places its children, which come back
 * through GotoPosition themselves. Killing only marks a record; the slot is recycled when the
 * outermost operation ends, so references held across user callbacks stay valid.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

TweenSystem* g_currentTweenSystem = nullptr;
// Frame lengths summed in floats miss a time by a hair now and then: times this close count as
// reached.
constexpr float kTweenTolerance = 1e-5f;
// Before 0 by more than the tolerance, so what sits at time 0 counts as passed when a sequence
// starts a loop.
constexpr float kTweenBeforeStart = -1e-3f;
// Loops crossed in one step are walked one by one; more than this in a frame are skipped over.
constexpr int kTweenMaxLoopsPerStep = 64;

}  // namespace

// The full state of one slot. Allocate and ReleaseKilled reset it as a whole and carry over only
// the generation, so a new field needs nothing but a default value here.
struct TweenSystem::Record {
  uint32_t generation = 1;
  bool used = false;
  bool killed = false;
  bool isSequence = false;
  std::unique_ptr<ITweenPlugin> plugin;
  ObjectId target;
  bool hasTarget = false;
  float duration = 0.0f;  // one loop
  float delay = 0.0f;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> easeCurve;
  bool unscaled = true;
  bool relative = false;
  bool autoKill = true;
  bool playing = true;
  bool captured = false;  // the start value is read (or set by From)
  bool started = false;   // OnStart ran
  bool complete = false;
  bool nested = false;
  float delayElapsed = 0.0f;
  float position = 0.0f;  // time run after the delay, loops included
  bool applied = false;   // something was applied at `position`
  // Sequences: the last timeline time applied and its loop.
  float lastTime = kTweenBeforeStart;
  int lastLoop = 0;
  std::vector<SequenceItem> items;
  std::vector<SequenceCallback> callbacks;
  // Where the last tween was inserted, which is the time Join uses.
  float lastInsertStart = 0.0f;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::function<void()> onUpdate;
  std::function<void()> onStart;

  // Looked up by instance id on each call, so the record holds no pointer to an object that may be
  // destroyed.
  bool TargetAlive() const { return !hasTarget || ObjectRegistry::Resolve(target) != nullptr; }
};

namespace {

// Runs a user callback only while the tween's target lives (a copy: the callback may replace
// itself or kill its tween).
template <typename RecordT>
void TweenCall(const RecordT& r, const std::function<void()>& fn) {
  if (fn && r.TargetAlive()) {
    std::function<void()> copy = fn;
    copy();
  }
}

}  // namespace

// Callbacks may kill tweens (even their own); records are released only once no operation is
// running, so no step is left holding a freed record.
class TweenSystemBusy {
 public:
  explicit TweenSystemBusy(int& depth, std::function<void()> release)
      : m_depth(depth), m_release(std::move(release)) {
    ++m_depth;
  }
  ~TweenSystemBusy() {
    // Operations nest on one shared counter. KillTarget raises it to 1 and the Kill it calls to 2,
    // so nothing is released until KillTarget's own guard ends.
    if (--m_depth == 0) {
      m_release();
    }
  }
  TweenSystemBusy(const TweenSystemBusy&) = delete;
  TweenSystemBusy& operator=(const TweenSystemBusy&) = delete;

 private:
  int& m_depth;
  std::function<void()> m_release;
};

// Goes first in an operation that may kill or run callbacks, so that the guard is destroyed after
// the locals that point to records.
#define PF_TWEEN_BUSY TweenSystemBusy busy(m_updating, [this] { ReleaseKilled(); })

TweenSystem::TweenSystem() {
  m_records.emplace_back();  // index 0 names no tween
  g_currentTweenSystem = this;
}

TweenSystem::~TweenSystem() {
  // A system constructed later may have taken over the pointer, and that one has to stay current.
  if (g_currentTweenSystem == this) {
    g_currentTweenSystem = nullptr;
  }
}

TweenSystem* TweenSystem::Current() {
  return SystemRegistry::Running() != nullptr ? g_currentTweenSystem : nullptr;
}

void TweenSystem::Init() {
  if (TweenSystem* system = Current()) {
    system->m_initialized = true;
  }
}

bool TweenSystem::IsInitialized() {
  const TweenSystem* system = Current();
  return system != nullptr && system->m_initialized;
}

// A killed record counts as missing at once, even before its slot is released, so operations
// called from its own callbacks find nothing. The generation check rejects handles to a slot's
// earlier tweens.
TweenSystem::Record* TweenSystem::Find(Handle h) const {
  if (h.index == 0 || h.index >= m_records.size()) {
    return nullptr;
  }
  Record* r = m_records[h.index].get();
  return r != nullptr && r->used && !r->killed && r->generation == h.generation ? r : nullptr;
}

// Finds only tweens that run on their own. Playback calls go through here, which is why they do
// nothing to a tween inside a sequence.
TweenSystem::Record* TweenSystem::Root(Handle h) const {
  Record* r = Find(h);
  return r != nullptr && !r->nested ? r : nullptr;
}

bool TweenSystem::IsAlive(Handle h) const {
  return Find(h) != nullptr;
}

TweenSystem::Handle TweenSystem::Allocate() {
  uint32_t index = 0;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<uint32_t>(m_records.size());
    // Each record has its own allocation, so a Record reference survives the vector growing when a
    // callback creates tweens.
    m_records.push_back(std::make_unique<Record>());
  }
  Record& r = *m_records[index];
  // The generation has to outlive the reset, or an old handle to this slot could match the new
  // tween.
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.used = true;
  m_order.push_back(index);
  return Handle{index, generation};
}

TweenSystem::Handle TweenSystem::CreateTweener(std::unique_ptr<ITweenPlugin> plugin, const Object* target,
                                               float duration) {
  const Handle h = Allocate();
  Record& r = *m_records[h.index];
  r.plugin = std::move(plugin);
  if (target != nullptr) {
    r.target = target->GetInstanceId();
    r.hasTarget = true;
  }
  // A negative, NaN or infinite duration becomes 0, which jumps to the end on the first step.
  r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  return h;
}

TweenSystem::Handle TweenSystem::CreateSequence() {
  const Handle h = Allocate();
  Record& r = *m_records[h.index];
  r.isSequence = true;
  r.ease = Ease::Linear;
  return h;
}

void TweenSystem::SetEase(Handle h, Ease ease) {
  if (Record* r = Find(h)) {
    r->ease = ease;
    // A curve takes precedence in EasedProgress, so it has to go for the named ease to have
    // effect.
    r->easeCurve.reset();
  }
}

void TweenSystem::SetEaseCurve(Handle h, const AnimationCurve& curve) {
  if (Record* r = Find(h)) {
    r->easeCurve = curve;
  }
}

void TweenSystem::SetDelay(Handle h, float seconds) {
  if (Record* r = Find(h); r != nullptr && !r->started) {
    r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  }
}

void TweenSystem::SetLoops(Handle h, int loops, LoopType type) {
  if (Record* r = Find(h); r != nullptr && !r->started) {
    // 0 becomes one loop, and any negative count becomes -1, the single value for endless that the
    // rest of the code tests with `loops < 0`.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    if (r->nested && r->loops < 0) {
      r->loops = 1;  // a tween inside a sequence has to end
    }
    r->loopType = type;
  }
}

void TweenSystem::SetUnscaled(Handle h, bool unscaled) {
  if (Record* r = Find(h)) {
    r->unscaled = unscaled;
  }
}

void TweenSystem::SetRelative(Handle h) {
  // Only possible before the start value is read. SetFrom reads it at once and uses this flag, so
  // a relative From needs SetRelative first.
  if (Record* r = Find(h); r != nullptr && !r->captured) {
    r->relative = true;
  }
}

void TweenSystem::SetFrom(Handle h) {
  Record* r = Find(h);
  if (r == nullptr || r->captured || !r->plugin) {
    return;
  }
  if (r->plugin->MakeFrom(r->relative)) {
    // Stops Startup from calling Capture, which would read the value just written to the target as
    // the start and lose the reversed run.
    r->captured = true;
  }
}

void TweenSystem::SetAutoKill(Handle h, bool autoKill) {
  if (Record* r = Find(h)) {
    r->autoKill = autoKill;
  }
}

void TweenSystem::SetCallback(Handle h, std::function<void()> Record::*slot, std::function<void()> fn) {
  if (Record* r = Find(h)) {
    r->*slot = std::move(fn);
  }
}

void TweenSystem::SetOnComplete(Handle h, std::function<void()> fn) {
  SetCallback(h, &Record::onComplete, std::move(fn));
}

void TweenSystem::SetOnKill(Handle h, std::function<void()> fn) {
  SetCallback(h, &Record::onKill, std::move(fn));
}

void TweenSystem::SetOnUpdate(Handle h, std::function<void()> fn) {
  SetCallback(h, &Record::onUpdate, std::move(fn));
}

void TweenSystem::SetOnStart(Handle h, std::function<void()> fn) {
  SetCallback(h, &Record::onStart, std::move(fn));
}

// Length of all loops without the delay; infinity for an endless tween, so position comparisons
// against it need no special case.
float TweenSystem::FullDuration(const Record& r) const {
  if (r.loops < 0) {
    return std::numeric_limits<float>::infinity();
  }
  return r.duration * static_cast<float>(r.loops);
}

float TweenSystem::EasedProgress(const Record& r, float progress) const {
  if (r.easeCurve) {
    // The ends are pinned to exactly 0 and 1 whatever the curve holds there, so a tween lands on
    // its end value.
    if (progress <= 0.0f) {
      return 0.0f;
    }
    if (progress >= 1.0f) {
      return 1.0f;
    }
    return r.easeCurve->Evaluate(progress);
  }
  return Easing::Evaluate(r.ease, progress);
}

// Reads the start value and runs OnStart, each at most once per record. False means the run must
// not go on: the target was gone at capture, or OnStart killed the tween.
bool TweenSystem::Startup(Record& r) {
  if (!r.captured) {
    if (r.plugin && !r.plugin->Capture(r.relative)) {
      return false;
    }
    r.captured = true;
  }
  if (!r.started) {
    // Set before the callback, so an operation on the same tween from inside OnStart does not run
    // it a second time.
    r.started = true;
    TweenCall(r, r.onStart);
  }
  return !r.killed;
}

void TweenSystem::ApplyTweener(Record& r, float loopTime, int loop) {
  // Zero duration counts as finished and avoids the division. Odd Yoyo loops are mirrored: 0.5 s
  // into loop 1 of a 2 s tween gives 0.25, turned into 0.75.
  float progress = r.duration > 0.0f ? loopTime / r.duration : 1.0f;
  if (r.loopType == LoopType::Yoyo && loop % 2 == 1) {
    progress = 1.0f - progress;
  }
  if (r.plugin) {
    r.plugin->Apply(EasedProgress(r, progress), r.loopType == LoopType::Incremental ? loop : 0);
  }
}

// Brings a child to `localTime`, measured from its place on the sequence's timeline with its delay
// included. Children are started here when first reached, so each reads its start value after the
// earlier ones have moved the target.
void TweenSystem::PlaceChild(Record& child, float localTime, bool forward, bool fireCallbacks) {
  if (child.killed) {
    return;
  }
  if (localTime + kTweenTolerance < child.delay) {
    // Before the child's start: untouched until reached; going back, it returns to its start.
    if (child.captured && !forward && (child.position > 0.0f || !child.applied)) {
      GotoPosition(child, 0.0f, false);
    }
    return;
  }
  if (!Startup(child)) {
    return;
  }
  const float position = std::clamp(localTime - child.delay, 0.0f, FullDuration(child));
  // A child that has not moved is not written again. Otherwise a finished tween would keep
  // overwriting a later one on the same property.
  if (child.applied && position == child.position) {
    return;
  }
  GotoPosition(child, position, fireCallbacks);
}

// Moves the children from one timeline time to another within a loop. Sequence callbacks run only
// on a forward move with `fireCallbacks` set; a backward move just places the children.
void TweenSystem::ApplySequence(Record& r, float from, float to, bool fireCallbacks) {
  const bool forward = to >= from;
  auto placeAll = [&](float at) {
    if (forward) {
      for (size_t i = 0; i < r.items.size() && !r.killed; ++i) {
        if (Record* child = Find(r.items[i].tween)) {
          PlaceChild(*child, at - r.items[i].start, true, fireCallbacks);
        }
      }
    } else {
      // Going back runs in reverse order, so when several children drive the same property, the
      // one inserted first writes its start value last and wins.
      for (size_t i = r.items.size(); i > 0 && !r.killed; --i) {
        if (Record* child = Find(r.items[i - 1].tween)) {
          PlaceChild(*child, at - r.items[i - 1].start, false, fireCallbacks);
        }
      }
    }
  };
  if (forward && fireCallbacks) {
    // Callbacks in time order, each after the tweens have reached its time.
    std::vector<size_t> due;
    for (size_t i = 0; i < r.callbacks.size(); ++i) {
      // Open at the start and closed at the end, so adjoining steps run a callback once: moving
      // from 0.5 to 1.0 skips one at 0.5, which the step before ran, and includes one at 1.0.
      if (r.callbacks[i].at > from + kTweenTolerance && r.callbacks[i].at <= to + kTweenTolerance) {
        due.push_back(i);
      }
    }
    // Stable, so callbacks at the same time run in the order they were added.
    std::stable_sort(due.begin(), due.end(),
                     [&r](size_t a, size_t b) { return r.callbacks[a].at < r.callbacks[b].at; });
    for (size_t i : due) {
      if (r.killed) {
        return;
      }
      placeAll(r.callbacks[i].at);
      if (r.killed) {
        return;
      }
      std::function<void()> fn = r.callbacks[i].fn;
      if (fn) {
        fn();
      }
    }
  }
  if (!r.killed) {
    placeAll(to);
  }
}

// The one place that sets the run position. It applies the matching values, then runs OnUpdate and
// OnComplete if allowed. It leaves killing a completed tween to the caller, and Startup has to
// have succeeded before.
void TweenSystem::GotoPosition(Record& r, float position, bool fireCallbacks) {
  const float full = FullDuration(r);
  position = std::clamp(std::isfinite(position) ? position : full, 0.0f, full);
  if (position >= full - kTweenTolerance) {
    position = full;
  } else if (r.duration > 0.0f) {
    // Snaps to a loop boundary missed by rounding. With 0.3 s loops, 0.599995 becomes 0.6 and
    // counts as the start of loop 2 instead of the very end of loop 1.
    const float boundary = std::round(position / r.duration) * r.duration;
    if (std::abs(position - boundary) < kTweenTolerance) {
      position = boundary;
    }
  }
  // The end belongs to the last loop, not to one after it. Three 1 s loops at position 3 give loop
  // 2 at time 1, while position 2.25 gives loop 2 at 0.25.
  const bool ended = position >= full;
  int loop = 0;
  float loopTime = 0.0f;
  if (r.duration <= 0.0f) {
    // The last loop's index still matters without a duration, because its parity decides at which
    // end a Yoyo tween rests.
    loop = r.loops < 0 ? 0 : r.loops - 1;
    loopTime = 0.0f;
  } else if (ended) {
    loop = r.loops - 1;
    loopTime = r.duration;
  } else {
    loop = static_cast<int>(std::floor(position / r.duration));
    loopTime = position - static_cast<float>(loop) * r.duration;
  }
  const float previous = r.position;
  r.position = position;
  r.applied = true;
  if (!r.isSequence) {
    ApplyTweener(r, r.duration <= 0.0f ? r.duration : loopTime, loop);
  } else {
    auto timelineAt = [&r](float t, int l) {
      // Odd Yoyo loops read the timeline backwards: 0.5 s into loop 1 of a 2 s sequence is
      // timeline time 1.5.
      float s = (r.loopType == LoopType::Yoyo && l % 2 == 1) ? r.duration - t : t;
      if (r.ease != Ease::Linear || r.easeCurve) {
        s = r.duration > 0.0f ? r.duration * std::clamp(s / r.duration, 0.0f, 1.0f) : s;
      }
      return s;
    };
    if (position < previous && loop != r.lastLoop) {
      // Back across loops: rewind to the very start, then run forward quietly.
      ApplySequence(r, r.lastTime, 0.0f, false);
      r.lastLoop = 0;
      r.lastTime = kTweenBeforeStart;
      // The loops walked next have been played before, so their callbacks must not run again.
      fireCallbacks = false;
    }
    int walked = 0;
    while (r.lastLoop < loop && !r.killed) {
      // Finish the loop under way, then set up the next from its start.
      const bool reversed = r.loopType == LoopType::Yoyo && r.lastLoop % 2 == 1;
      const float loopEnd = reversed ? 0.0f : r.duration;
      // Beyond the limit the end of a loop is no longer played out, so its callbacks are dropped,
      // but the counters still advance. A jump over 100 loops plays 64 and skips 36.
      if (walked < kTweenMaxLoopsPerStep) {
        ApplySequence(r, r.lastTime, loopEnd, fireCallbacks);
      }
      ++walked;
      r.lastLoop += 1;
      if (r.loopType == LoopType::Yoyo) {
        // The next Yoyo loop sets out from where this one ended. The other types go quietly back
        // to 0 and resume just before it, so callbacks at time 0 run in each loop.
        r.lastTime = loopEnd;
      } else {
        ApplySequence(r, r.duration, 0.0f, false);
        r.lastTime = kTweenBeforeStart;
      }
    }
    if (r.killed) {
      return;
    }
    const float s = timelineAt(r.duration <= 0.0f ? r.duration : loopTime, loop);
    ApplySequence(r, r.lastTime, s, fireCallbacks);
    r.lastTime = s;
    r.lastLoop = loop;
  }
  if (r.killed) {
    return;
  }
  if (fireCallbacks) {
    TweenCall(r, r.onUpdate);
  }
  if (r.killed) {
    return;
  }
  if (ended && !r.complete) {
    // Set before OnComplete runs. If that callback restarts the tween, the flag is cleared again,
    // and Step then sees an unfinished tween and does not kill it.
    r.complete = true;
    if (fireCallbacks) {
      TweenCall(r, r.onComplete);
    }
  } else if (!ended) {
    r.complete = false;
  }
}

// Advances a root tween by one frame. Paused and completed tweens stay as they are, and one whose
// target is gone is killed without OnKill.
void TweenSystem::Step(Record& r, float dt) {
  if (!r.playing || r.complete || r.killed) {
    return;
  }
  if (!r.TargetAlive()) {
    KillRecord(r, false);
    return;
  }
  if (r.delayElapsed < r.delay) {
    r.delayElapsed += dt;
    if (r.delayElapsed + kTweenTolerance < r.delay) {
      return;
    }
    // The part of the frame left after the delay goes into the run. With a 0.5 s delay and 0.48 s
    // elapsed, a 0.05 s frame leaves 0.03 s.
    dt = std::max(0.0f, r.delayElapsed - r.delay);
    r.delayElapsed = r.delay;
  }
  if (!Startup(r)) {
    // Covers a target found gone at capture; if OnStart killed the tween there is nothing left to
    // do.
    if (!r.killed && !r.TargetAlive()) {
      KillRecord(r, false);
    }
    return;
  }
  GotoPosition(r, r.position + dt, true);
  if (r.complete && !r.killed) {
    Finish(r);
  }
}

void TweenSystem::Finish(Record& r) {
  // Without auto-kill the completed record stays alive, so its handle can still restart it.
  if (r.autoKill) {
    KillRecord(r, true);
  }
}

void TweenSystem::KillRecord(Record& r, bool callOnKill) {
  if (r.killed) {
    return;
  }
  // Marked before anything else, so a Kill from within OnKill finds no tween and the callback runs
  // once. Children die with their sequence, without an OnKill of their own.
  r.killed = true;
  r.playing = false;
  for (const SequenceItem& item : r.items) {
    if (Record* child = Find(item.tween)) {
      KillRecord(*child, false);
    }
  }
  if (callOnKill) {
    TweenCall(r, r.onKill);
  }
}

void TweenSystem::ReleaseKilled() {
  bool any = false;
  for (size_t i = 1; i < m_records.size(); ++i) {
    Record& r = *m_records[i];
    if (r.used && r.killed) {
      // The raised generation makes old handles to this slot read as dead. 0 is skipped when the
      // counter wraps.
      const uint32_t generation = r.generation + 1;
      r = Record{};
      r.generation = generation == 0 ? 1 : generation;
      m_free.push_back(static_cast<uint32_t>(i));
      any = true;
    }
  }
  if (any) {
    // Freed slots leave the order list before they can be reused; Allocate appends the index
    // again, and a leftover entry would step the new tween twice a frame.
    std::erase_if(m_order, [this](uint32_t index) { return !m_records[index]->used; });
  }
}

void TweenSystem::OnAfterUpdate() {
  PF_TWEEN_BUSY;
  const TimeState& time = Time::State();
  const float unscaled = time.unscaledDeltaTime;
  const float scaled = time.deltaTime;
  // Tweens made by callbacks during this walk wait for the next frame.
  const size_t count = m_order.size();
  for (size_t i = 0; i < count && i < m_order.size(); ++i) {
    Record& r = *m_records[m_order[i]];
    // Nested tweens are placed by their sequence and must not advance by themselves too.
    if (!r.used || r.killed || r.nested) {
      continue;
    }
    Step(r, r.unscaled ? unscaled : scaled);
  }
}

void TweenSystem::OnShutdown() {
  PF_TWEEN_BUSY;
  for (size_t i = 1; i < m_records.size(); ++i) {
    if (m_records[i]->used) {
      // Marked directly instead of through KillRecord, so no OnKill runs during shutdown. The
      // guard then releases the records.
      m_records[i]->killed = true;
    }
  }
}

// Counts nested, paused and kept completed tweens too.
int TweenSystem::ActiveCount() const {
  int n = 0;
  for (size_t i = 1; i < m_records.size(); ++i) {
    n += m_records[i]->used && !m_records[i]->killed ? 1 : 0;
  }
  return n;
}

void TweenSystem::Play(Handle h) {
  if (Record* r = Root(h)) {
    r->playing = true;
  }
}

void TweenSystem::Pause(Handle h) {
  if (Record* r = Root(h)) {
    r->playing = false;
  }
}

void TweenSystem::Complete(Handle h) {
  PF_TWEEN_BUSY;
  Record* r = Root(h);
  if (r == nullptr || r->loops < 0) {
    return;
  }
  // Skips the rest of the delay. Startup still follows, so a tween that had not begun reads its
  // start value and runs OnStart before jumping to the end.
  r->delayElapsed = r->delay;
  if (!Startup(*r)) {
    return;
  }
  if (!r->complete) {
    GotoPosition(*r, FullDuration(*r), true);
  }
  if (!r->killed && r->complete) {
    Finish(*r);
  }
}

void TweenSystem::Kill(Handle h, bool complete) {
  PF_TWEEN_BUSY;
  if (complete) {
    Complete(h);
  }
  // Looked up again because Complete may already have auto-killed the tween, in which case OnKill
  // has run.
  if (Record* r = Root(h)) {
    KillRecord(*r, true);
  }
}

void TweenSystem::Restart(Handle h) {
  PF_TWEEN_BUSY;
  Record* r = Root(h);
  if (r == nullptr) {
    return;
  }
  // Nothing has to be rewound if no value was applied yet. The start value and the started flag
  // are kept, so OnStart does not run a second time.
  if (r->captured && r->applied) {
    GotoPosition(*r, 0.0f, false);
  }
  if (r->killed) {
    return;
  }
  r->delayElapsed = 0.0f;
  r->complete = false;
  r->playing = true;
}

void TweenSystem::Goto(Handle h, float seconds) {
  PF_TWEEN_BUSY;
  Record* r = Root(h);
  if (r == nullptr) {
    return;
  }
  // Treats the delay as over, since `seconds` counts from its end.
  r->delayElapsed = r->delay;
  if (Startup(*r)) {
    GotoPosition(*r, seconds, false);
  }
}

bool TweenSystem::IsActive(Handle h) const {
  return Find(h) != nullptr;
}

bool TweenSystem::IsPlaying(Handle h) const {
  const Record* r = Find(h);
  return r != nullptr && r->playing && !r->complete;
}

bool TweenSystem::IsComplete(Handle h) const {
  const Record* r = Find(h);
  return r != nullptr && r->complete;
}

float TweenSystem::Elapsed(Handle h, bool includeLoops) const {
  const Record* r = Find(h);
  if (r == nullptr) {
    return 0.0f;
  }
  if (includeLoops || r->duration <= 0.0f) {
    return r->position;
  }
  // At the very end the loop time is the full duration, where the remainder below would give 0.
  // Three 1 s loops read 1 at position 3 and 0.25 at 2.25.
  if (r->position >= FullDuration(*r)) {
    return r->duration;
  }
  return r->position - std::floor(r->position / r->duration) * r->duration;
}

float TweenSystem::Duration(Handle h, bool includeLoops) const {
  const Record* r = Find(h);
  if (r == nullptr) {
    return 0.0f;
  }
  return includeLoops ? FullDuration(*r) : r->duration;
}

int TweenSystem::CompletedLoops(Handle h) const {
  const Record* r = Find(h);
  // Without a duration there is no position to divide, so the loops count as all done or none.
  if (r == nullptr || r->duration <= 0.0f) {
    return r != nullptr && r->complete ? r->loops : 0;
  }
  if (r->complete) {
    return r->loops;
  }
  return static_cast<int>(std::floor(r->position / r->duration));
}

namespace {

// Warns only about a started sequence; a dead handle or one that is not a sequence is refused
// silently.
bool TweenSequenceEditable(bool exists, bool started) {
  if (!exists) {
    return false;
  }
  if (started) {
    Log::Warning("Tween: a sequence cannot be changed once it has started");
    return false;
  }
  return true;
}

}  // namespace

// Hands a tween over to a sequence. Refused are the sequence itself, a tween already in a sequence
// and one that has started. The child's length is measured here, so its delay and loops have to be
// set before.
void TweenSystem::Insert(Handle sequence, float at, Handle tween) {
  Record* s = Find(sequence);
  Record* child = Find(tween);
  if (!TweenSequenceEditable(s != nullptr && s->isSequence, s != nullptr && s->started) || child == nullptr ||
      child == s || child->nested || child->started) {
    return;
  }
  if (child->loops < 0) {
    child->loops = 1;  // a tween inside a sequence has to end
  }
  // From here on OnAfterUpdate and the playback calls pass the child over.
  child->nested = true;
  child->playing = true;
  const float start = std::isfinite(at) ? std::max(0.0f, at) : 0.0f;
  s->items.push_back(SequenceItem{tween, start});
  s->lastInsertStart = start;
  // Grows only when the child ends later than everything so far. Inserted at 1 with a 0.5 s delay
  // and two 2 s loops, it ends at 5.5.
  s->duration = std::max(s->duration, start + child->delay + FullDuration(*child));
}

void TweenSystem::Append(Handle sequence, Handle tween) {
  if (Record* s = Find(sequence)) {
    Insert(sequence, s->duration, tween);
  }
}

void TweenSystem::Join(Handle sequence, Handle tween) {
  if (Record* s = Find(sequence)) {
    Insert(sequence, s->lastInsertStart, tween);
  }
}

void TweenSystem::AppendInterval(Handle sequence, float seconds) {
  Record* s = Find(sequence);
  if (TweenSequenceEditable(s != nullptr && s->isSequence, s != nullptr && s->started) &&
      std::isfinite(seconds)) {
    // A pause is just extra length: the next Append starts at the new end.
    s->duration += std::max(0.0f, seconds);
  }
}

void TweenSystem::PrependInterval(Handle sequence, float seconds) {
  Record* s = Find(sequence);
  if (!TweenSequenceEditable(s != nullptr && s->isSequence, s != nullptr && s->started) ||
      !std::isfinite(seconds)) {
    return;
  }
  const float shift = std::max(0.0f, seconds);
  for (SequenceItem& item : s->items) {
    item.start += shift;
  }
  for (SequenceCallback& c : s->callbacks) {
    c.at += shift;
  }
  // Shifted along with the items, so a following Join still lines up with the last tween inserted.
  s->lastInsertStart += shift;
  s->duration += shift;
}

void TweenSystem::AppendCallback(Handle sequence, std::function<void()> fn) {
  if (Record* s = Find(sequence)) {
    InsertCallback(sequence, s->duration, std::move(fn));
  }
}

void TweenSystem::InsertCallback(Handle sequence, float at, std::function<void()> fn) {
  Record* s = Find(sequence);
  if (!TweenSequenceEditable(s != nullptr && s->isSequence, s != nullptr && s->started)) {
    return;
  }
  const float time = std::isfinite(at) ? std::max(0.0f, at) : 0.0f;
  s->callbacks.push_back(SequenceCallback{time, std::move(fn)});
  // Extends the timeline to the callback's time, otherwise the sequence would end before reaching
  // it.
  s->duration = std::max(s->duration, time);
}

int TweenSystem::KillTarget(ObjectId target, bool complete) {
  PF_TWEEN_BUSY;
  int killed = 0;
  // Tweens created by OnComplete or OnKill during the walk lie past this count and are spared. The
  // guard keeps the list from being compacted while indices into it are in use.
  const size_t count = m_order.size();
  for (size_t i = 0; i < count && i < m_order.size(); ++i) {
    const uint32_t index = m_order[i];
    Record& r = *m_records[index];
    // Only root tweens are killed and counted; one with this target inside a sequence stays,
    // although IsTweening reports it.
    if (r.used && !r.killed && !r.nested && r.hasTarget && r.target == target) {
      Kill(Handle{index, r.generation}, complete);
      ++killed;
    }
  }
  return killed;
}

bool TweenSystem::IsTweening(ObjectId target) const {
  for (size_t i = 1; i < m_records.size(); ++i) {
    const Record& r = *m_records[i];
    if (r.used && !r.killed && r.hasTarget && r.target == target) {
      return true;
    }
  }
  return false;
}

int TweenSystem::KillAll(bool complete) {
  PF_TWEEN_BUSY;
  int killed = 0;
  const size_t count = m_order.size();
  for (size_t i = 0; i < count && i < m_order.size(); ++i) {
    const uint32_t index = m_order[i];
    Record& r = *m_records[index];
    if (r.used && !r.killed && !r.nested) {
      // The inner Kill also ends the children of a sequence, but the count includes only the root.
      Kill(Handle{index, r.generation}, complete);
      ++killed;
    }
  }
  return killed;
}

#undef PF_TWEEN_BUSY

}  // namespace engine
