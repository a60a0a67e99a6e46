/*
 * Plays a controller's states on bound properties, with parameters, bindings and curve lists held
 * in vectors that are matched by index. Rebind fills those vectors, and they must be rebuilt
 * whenever the controller changes. Advance then moves the clocks, may take one transition, writes
 * the sampled or blended values and delivers clip events last. Each stretch of state time passed
 * on the way is recorded as a window, and events are looked up from those windows. Receivers may
 * restart or destroy the animator, so restarts raise an epoch counter that delivery checks after
 * each call.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Just before 0, so what sits at time 0 counts as passed on a state's first frame.
constexpr float kAnimatorBeforeStart = -1e-6f;
// Includes the dot, so a state named "Run" has the full path "Base Layer.Run" when it is hashed.
constexpr const char* kAnimatorLayerName = "Base Layer.";

// The list is a function-local static, so it is built on first use whatever order other statics
// are initialised in.
EnabledList<Animator>& AnimatorEnabledList() {
  static EnabledList<Animator> animators;
  return animators;
}

}  // namespace

// The playback speed is not registered here, so it starts at its default of 1 until SetSpeed is
// called.
PF_DEFINE_COMPONENT(Animator) {
  type.Field("m_controller", &Animator::m_controller);
  type.Field("m_updateMode", &Animator::m_updateMode);
  type.Field("m_applyRootMotion", &Animator::m_applyRootMotion);
  type.Field("m_keepAnimatorStateOnDisable", &Animator::m_keepAnimatorStateOnDisable);
}

// Bitwise reflected CRC-32 with the usual initial and final inversion. The text "123456789" gives
// 0xCBF43926, returned as -873187034, and empty text gives 0.
int32_t Animator::StringToHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : name) {
    // The cast stops bytes of 0x80 and above from being sign-extended into the upper bits where
    // char is signed.
    crc ^= static_cast<uint8_t>(ch);
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction makes a mask of all ones when the low bit is set and of zeros otherwise,
      // so the polynomial is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return static_cast<int32_t>(~crc);
}

// Returns its own vector, so a caller can walk it while animators are enabled or disabled. The
// pointers do not own the animators.
std::vector<Animator*> Animator::EnabledAnimators() {
  return AnimatorEnabledList().Items();
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  m_controller = std::move(controller);
  // Must follow the assignment directly: the stored curve pointers and parameter slots still
  // belong to the previous controller, which may just have been released.
  Rebind();
}

void Animator::Awake() {
  Rebind();
}

void Animator::OnEnable() {
  AnimatorEnabledList().Add(this);
}

void Animator::OnDisable() {
  AnimatorEnabledList().Remove(this);
  // The reset touches only parameters and playback, so the animated properties keep the values
  // last written. It also raises the epoch, which ends an event delivery in progress.
  if (!m_keepAnimatorStateOnDisable) {
    ResetToDefaults();
  }
}

// Neither step writes to the bound properties; the next Advance does that.
void Animator::Rebind() {
  BuildBindings();
  ResetToDefaults();
}

// Rebuilds the parameter values in the controller's order, so an index from FindParameter is valid
// in both lists. Without a controller the current state stays at -1, which makes Advance return at
// once.
void Animator::ResetToDefaults() {
  ++m_epoch;
  m_parameters.clear();
  m_inTransition = false;
  m_transitionElapsed = 0.0f;
  m_transitionDuration = 0.0f;
  m_current = StatePlayback{};
  m_next = StatePlayback{};
  if (!m_controller) {
    return;
  }
  for (const AnimatorControllerParameter& p : m_controller->GetParameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts cleared whatever default was authored, so no transition fires from it
    // before SetTrigger.
    v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
    m_parameters.push_back(v);
  }
  m_current.state = m_controller->DefaultState();
  m_currentEventTime = kAnimatorBeforeStart;
}

// Resolves the curves of all states to slots in m_bindings. States that animate the same property
// share one slot, which is what lets ApplyValues blend them by index.
void Animator::BuildBindings() {
  ++m_epoch;
  m_bindings.clear();
  m_stateCurves.clear();
  m_eulerGroups.clear();
  m_bound = true;
  if (!m_controller) {
    return;
  }
  const std::vector<AnimatorState>& states = m_controller->GetStates();
  // Sized before the loop, so a state without a clip keeps an empty list and state indices still
  // match.
  m_stateCurves.resize(states.size());
  for (size_t s = 0; s < states.size(); ++s) {
    const AnimationClip* clip = states[s].clip.get();
    if (clip == nullptr) {
      continue;
    }
    for (const AnimationClipCurve& curve : clip->GetCurves()) {
      AnimationBinding binding;
      if (!binding.Bind(GetGameObject(), curve.path, curve.type, curve.target)) {
        const std::string warning = "Animator on '" + GetName() + "': clip '" + clip->GetName() +
                                    "' animates " + curve.type + "." + curve.property + " at '" + curve.path +
                                    "', which is not there";
        // The full text is the key, so a curve that cannot be bound is reported once per animator
        // even across repeated rebinds.
        if (std::find(m_warned.begin(), m_warned.end(), warning) == m_warned.end()) {
          m_warned.push_back(warning);
          Log::Warning(warning);
        }
        continue;
      }
      int index = -1;
      for (size_t b = 0; b < m_bindings.size(); ++b) {
        // Target and property together identify a slot. If two clips both drive the property in
        // slot 0, both curves store index 0 and its default is read once.
        if (m_bindings[b].binding.Target() == binding.Target() &&
            m_bindings[b].binding.Property() == binding.Property()) {
          index = static_cast<int>(b);
          break;
        }
      }
      if (index < 0) {
        index = static_cast<int>(m_bindings.size());
        // The default is read here, before the coming playback writes anything to the property.
        m_bindings.push_back(Bound{binding, binding.Read()});
        if (binding.IsEulerAngle()) {
          auto* transform = static_cast<Transform*>(binding.Target());
          auto group = std::find_if(m_eulerGroups.begin(), m_eulerGroups.end(),
                                    [transform](const EulerGroup& g) { return g.target.Get() == transform; });
          if (group == m_eulerGroups.end()) {
            m_eulerGroups.push_back(EulerGroup{transform, {-1, -1, -1}});
            group = m_eulerGroups.end() - 1;
          }
          // Stores the slot under its axis, 0 to 2 for x, y and z; an axis no clip drives stays at
          // -1.
          group->bound[binding.ComponentIndex()] = index;
        }
      }
      // The pointer refers to the curve inside the clip and does not own it, so it is good only
      // while the controller keeps that clip and its curve list unchanged.
      m_stateCurves[s].push_back(ClipCurveBinding{index, &curve.curve});
    }
  }
}

// Finds a slot whose name and kind both match, with no conversion between kinds: asking for a
// Float by an Int's name fails. With triggerOrBool set, Bool and Trigger are interchangeable.
int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type,
                             bool triggerOrBool) const {
  const int index = m_controller ? m_controller->FindParameter(name) : -1;
  // The value list is empty until the first reset, so before then even a name the controller knows
  // ends in the warning.
  if (index >= 0 && static_cast<size_t>(index) < m_parameters.size()) {
    const AnimatorControllerParameterType actual =
        m_controller->GetParameters()[static_cast<size_t>(index)].type;
    const bool matches =
        actual == type || (triggerOrBool && (actual == AnimatorControllerParameterType::Bool ||
                                             actual == AnimatorControllerParameterType::Trigger));
    if (matches) {
      return index;
    }
  }
  Log::Warning("Parameter '" + std::string(name) + "' does not exist.");
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, false);
  if (i >= 0) {
    m_parameters[static_cast<size_t>(i)].b = value;
  }
}

bool Animator::GetBool(std::string_view name) const {
  // Passing true lets callers read whether a trigger is still pending.
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, true);
  return i >= 0 && m_parameters[static_cast<size_t>(i)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, false);
  if (i >= 0) {
    m_parameters[static_cast<size_t>(i)].f = value;
  }
}

float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, false);
  return i >= 0 ? m_parameters[static_cast<size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, false);
  if (i >= 0) {
    m_parameters[static_cast<size_t>(i)].i = value;
  }
}

int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, false);
  return i >= 0 ? m_parameters[static_cast<size_t>(i)].i : 0;
}

// The flag stays up until a transition that tests it is taken or ResetTrigger is called. Setting
// it twice before then counts as once.
void Animator::SetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, false);
  if (i >= 0) {
    m_parameters[static_cast<size_t>(i)].b = true;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, false);
  if (i >= 0) {
    m_parameters[static_cast<size_t>(i)].b = false;
  }
}

// The result is always above 0, so callers divide by it without a check.
float Animator::StateLength(int state) const {
  if (!m_controller || state < 0 || static_cast<size_t>(state) >= m_controller->GetStates().size()) {
    return 1.0f;
  }
  const AnimationClip* clip = m_controller->GetStates()[static_cast<size_t>(state)].clip.get();
  const float length = clip != nullptr ? clip->GetLength() : 0.0f;
  // A state without a (timed) clip runs as if it were a second long.
  return length > 0.0f ? length : 1.0f;
}

// A state without a clip does not loop, so its time simply keeps growing.
bool Animator::StateLoops(int state) const {
  if (!m_controller || state < 0 || static_cast<size_t>(state) >= m_controller->GetStates().size()) {
    return false;
  }
  const AnimationClip* clip = m_controller->GetStates()[static_cast<size_t>(state)].clip.get();
  return clip != nullptr && clip->IsLooping();
}

AnimatorStateInfo Animator::InfoFor(const StatePlayback& playback) const {
  AnimatorStateInfo info;
  if (!m_controller || playback.state < 0 ||
      static_cast<size_t>(playback.state) >= m_controller->GetStates().size()) {
    return info;
  }
  const AnimatorState& state = m_controller->GetStates()[static_cast<size_t>(playback.state)];
  info.shortNameHash = StringToHash(state.name);
  info.fullPathHash = StringToHash(std::string(kAnimatorLayerName) + state.name);
  info.nameHash = info.fullPathHash;
  info.tagHash = StringToHash(state.tag);
  info.length = StateLength(playback.state);
  // State time is not wrapped, so the whole part counts finished loops: 5 seconds into a 2-second
  // clip gives 2.5.
  info.normalizedTime = playback.time / info.length;
  info.speed = state.speed;
  info.loop = StateLoops(playback.state);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer != 0) {
    Log::Warning("Invalid Layer Index '" + std::to_string(layer) + "'");
    return {};
  }
  return InfoFor(m_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer != 0) {
    Log::Warning("Invalid Layer Index '" + std::to_string(layer) + "'");
    return {};
  }
  return m_inTransition ? InfoFor(m_next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer == 0 && m_inTransition;
}

// Accepts the hash of the bare name or of the name with the layer prefix, computing both for each
// state until one matches.
bool Animator::HasState(int layer, int32_t stateHash) const {
  if (layer != 0 || !m_controller) {
    return false;
  }
  for (const AnimatorState& state : m_controller->GetStates()) {
    if (StringToHash(state.name) == stateHash ||
        StringToHash(std::string(kAnimatorLayerName) + state.name) == stateHash) {
      return true;
    }
  }
  return false;
}

bool Animator::HasState(std::string_view name) const {
  return m_controller && m_controller->FindState(name) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // A layer other than 0 is treated like an unknown state and gets the same warning.
  const int state = m_controller && layer == 0 ? m_controller->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("Animator.GotoState: State could not be found");
    return;
  }
  // Makes a delivery that is calling into this method stop, since its remaining events belong to
  // the state being left.
  ++m_epoch;
  m_inTransition = false;
  m_current.state = state;
  // Turns the fraction into seconds: 0.5 on a 2-second clip starts at 1 second. Negative values
  // start at 0, as do NaN and infinity.
  m_current.time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * StateLength(state) : 0.0f;
  // When starting partway in, events at or before the start are skipped, because a window excludes
  // its lower end. A start at 0 still includes events at time 0.
  m_currentEventTime = m_current.time > 0.0f ? m_current.time : kAnimatorBeforeStart;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
  const int state = m_controller && layer == 0 ? m_controller->FindState(stateName) : -1;
  if (state < 0) {
    Log::Warning("Animator.GotoState: State could not be found");
    return;
  }
  // Builds a temporary transition without conditions, so no trigger is used up. If a blend is
  // already running, a positive duration replaces its target and restarts its timing, while the
  // current state stays the source.
  AnimatorStateTransition transition;
  transition.to = std::string(stateName);
  transition.duration = seconds;
  std::vector<EventWindow> windows;
  TakeTransition(transition, windows);
}

// All conditions must hold, so an empty list passes, and a condition on an unknown parameter
// fails. The caller must have checked that there is a controller.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    const int p = m_controller->FindParameter(c.parameter);
    if (p < 0 || static_cast<size_t>(p) >= m_parameters.size()) {
      return false;
    }
    const AnimatorControllerParameterType type = m_controller->GetParameters()[static_cast<size_t>(p)].type;
    const ParameterValue& v = m_parameters[static_cast<size_t>(p)];
    // Lets Greater and Less work on Int and Float parameters alike.
    const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Rounding keeps a threshold stored as 2.9999 equal to 3, where a plain cast would give 2.
        holds = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!holds) {
      return false;
    }
  }
  return true;
}

// Compares in units of the state's length. previousTime must come from the same state's clock as
// m_current.time.
bool Animator::ExitTimeReached(const AnimatorStateTransition& transition, float previousTime) const {
  if (!transition.hasExitTime) {
    return true;
  }
  const float length = StateLength(m_current.state);
  const float before = previousTime / length;
  const float now = m_current.time / length;
  const float exit = transition.exitTime;
  if (!StateLoops(m_current.state) || exit >= 1.0f) {
    // Stays true once passed, so the conditions may come to hold on a later frame.
    return now >= exit;
  }
  // A looping state passes an exit time below 1 once per loop.
  return std::floor(before - exit) < std::floor(now - exit);
}

void Animator::TakeTransition(const AnimatorStateTransition& transition, std::vector<EventWindow>& windows) {
  const int to = m_controller->FindState(transition.to);
  // Returns before any trigger is cleared, so a transition to an unknown state changes nothing.
  if (to < 0) {
    return;
  }
  // The transition uses up the triggers it tested.
  for (const AnimatorCondition& c : transition.conditions) {
    const int p = m_controller->FindParameter(c.parameter);
    if (p >= 0 && m_controller->GetParameters()[static_cast<size_t>(p)].type ==
                      AnimatorControllerParameterType::Trigger) {
      m_parameters[static_cast<size_t>(p)].b = false;
    }
  }
  // The offset is a fraction of the target state's length, not seconds.
  const float start = std::max(0.0f, transition.offset) * StateLength(to);
  // Written as a negation so that a NaN duration also switches at once.
  if (!(transition.duration > 0.0f)) {
    m_inTransition = false;
    m_current = StatePlayback{to, start};
    m_currentEventTime = kAnimatorBeforeStart;
    // Covers the part of the clip skipped by the offset, so events from its beginning through the
    // start time are delivered too.
    windows.push_back(EventWindow{to, m_currentEventTime, start});
    m_currentEventTime = start;
    return;
  }
  // m_current is left alone and keeps playing as the blend's source until Advance promotes m_next.
  m_inTransition = true;
  m_next = StatePlayback{to, start};
  m_transitionElapsed = 0.0f;
  m_transitionDuration = transition.duration;
  windows.push_back(EventWindow{to, kAnimatorBeforeStart, start});
  m_nextEventTime = start;
}

void Animator::Advance(float deltaTime) {
  if (!m_controller || m_current.state < 0) {
    return;
  }
  // A negative or non-finite step counts as 0, and so does a negative speed. Even then transitions
  // are tested and values applied.
  const float dt = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime * std::max(0.0f, m_speed) : 0.0f;
  const std::vector<AnimatorState>& states = m_controller->GetStates();
  std::vector<EventWindow> windows;

  const float previousTime = m_current.time;
  m_current.time += dt * std::max(0.0f, states[static_cast<size_t>(m_current.state)].speed);
  windows.push_back(EventWindow{m_current.state, m_currentEventTime, m_current.time});
  m_currentEventTime = m_current.time;
  float exitReference = previousTime;
  if (m_inTransition) {
    const float nextPrevious = m_next.time;
    m_next.time += dt * std::max(0.0f, states[static_cast<size_t>(m_next.state)].speed);
    windows.push_back(EventWindow{m_next.state, m_nextEventTime, m_next.time});
    m_nextEventTime = m_next.time;
    // Blend time follows the animator's speed but not the speeds of the two states.
    m_transitionElapsed += dt;
    if (m_transitionElapsed >= m_transitionDuration) {
      m_current = m_next;
      m_currentEventTime = m_nextEventTime;
      m_inTransition = false;
      // The promoted state has its own clock, so its exit times must be tested against its own
      // previous time, not that of the state just left.
      exitReference = nextPrevious;
    }
  }
  // Also reached in the call that ends a blend, so the next transition can begin without losing a
  // frame.
  if (!m_inTransition) {
    // Transitions from "Any" are tested before the current state's own.
    const AnimatorStateTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
      for (const AnimatorStateTransition& t : m_controller->GetTransitions()) {
        const bool fromAny = t.from == AnimatorStateTransition::kAnyState;
        // The first pass keeps only transitions from "Any", the second only those leaving the
        // current state. Within a pass the controller's order decides.
        if (pass == 0 ? !fromAny : (fromAny || m_controller->FindState(t.from) != m_current.state)) {
          continue;
        }
        if (fromAny && !t.canTransitionToSelf && m_controller->FindState(t.to) == m_current.state) {
          continue;
        }
        if (ExitTimeReached(t, exitReference) && ConditionsHold(t)) {
          chosen = &t;
          break;
        }
      }
    }
    if (chosen != nullptr) {
      TakeTransition(*chosen, windows);
    }
  }
  // Values are written before events go out, so receivers see this step's pose, and callbacks
  // cannot alter the states or bindings while they are being read.
  ApplyValues();
  for (const EventWindow& window : windows) {
    if (!DeliverEvents(window)) {
      // The animator may have been destroyed here, so nothing after this may touch a member.
      return;
    }
  }
}

// Fills only the slots this state's clip drives and marks them in has; the others are left for the
// caller. Both vectors must have one entry per binding.
void Animator::Sample(int state, float time, std::vector<float>& values, std::vector<uint8_t>& has) const {
  if (state < 0 || static_cast<size_t>(state) >= m_stateCurves.size()) {
    return;
  }
  const float length = StateLength(state);
  // At time 5 with length 2, a looping clip is sampled at 1 and any other at its end, 2.
  const float t = StateLoops(state) ? std::fmod(time, length) : std::min(time, length);
  for (const ClipCurveBinding& c : m_stateCurves[static_cast<size_t>(state)]) {
    values[static_cast<size_t>(c.bound)] = c.curve->Evaluate(t);
    has[static_cast<size_t>(c.bound)] = 1;
  }
}

// Works out all results first, then writes them. A slot that neither state drives or defaults is
// left untouched, so other code may own that property.
void Animator::ApplyValues() {
  const size_t n = m_bindings.size();
  if (n == 0) {
    return;
  }
  const std::vector<AnimatorState>& states = m_controller->GetStates();
  std::vector<float> from(n, 0.0f);
  std::vector<uint8_t> hasFrom(n, 0);
  Sample(m_current.state, m_current.time, from, hasFrom);
  const bool fromDefaults = states[static_cast<size_t>(m_current.state)].writeDefaultValues;
  std::vector<float> to(n, 0.0f);
  std::vector<uint8_t> hasTo(n, 0);
  float weight = 0.0f;
  bool toDefaults = false;
  if (m_inTransition) {
    Sample(m_next.state, m_next.time, to, hasTo);
    toDefaults = states[static_cast<size_t>(m_next.state)].writeDefaultValues;
    // A transition taken in this same Advance has weight 0, so the first blended frame still shows
    // the current state.
    weight = m_transitionDuration > 0.0f ? Mathf::Clamp01(m_transitionElapsed / m_transitionDuration) : 1.0f;
  }
  std::vector<float> result(n, 0.0f);
  std::vector<uint8_t> write(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const bool a = hasFrom[i] != 0 || fromDefaults;
    const float av = hasFrom[i] != 0 ? from[i] : m_bindings[i].defaultValue;
    const bool b = m_inTransition && (hasTo[i] != 0 || toDefaults);
    const float bv = hasTo[i] != 0 ? to[i] : m_bindings[i].defaultValue;
    // With both sides present the values mix: 0 and 10 at weight 0.25 give 2.5. With only one
    // side, its value is written in full, without fading.
    if (a && b) {
      result[i] = Mathf::LerpUnclamped(av, bv, weight);
    } else if (a) {
      result[i] = av;
    } else if (b) {
      result[i] = bv;
    } else {
      continue;
    }
    write[i] = 1;
  }
  for (size_t i = 0; i < n; ++i) {
    // Reading first avoids writing a property that already has the wanted value.
    if (write[i] != 0 && !m_bindings[i].binding.IsEulerAngle() && m_bindings[i].binding.Read() != result[i]) {
      m_bindings[i].binding.Write(result[i]);
    }
  }
  // Euler angles of one transform are set together, so one turn is not read back through another.
  for (const EulerGroup& group : m_eulerGroups) {
    Transform* t = group.target.Get();
    if (t == nullptr) {
      continue;
    }
    // Starts from the present angles, so axes without a result keep theirs.
    Vector3 euler = t->GetLocalEulerAngles();
    bool any = false;
    for (int axis = 0; axis < 3; ++axis) {
      const int b = group.bound[axis];
      if (b >= 0 && write[static_cast<size_t>(b)] != 0) {
        (axis == 0 ? euler.x : (axis == 1 ? euler.y : euler.z)) = result[static_cast<size_t>(b)];
        any = true;
      }
    }
    if (any) {
      t->SetLocalEulerAngles(euler);
    }
  }
}

// Collects the window's events before calling anyone, then checks after every call whether it may
// go on.
bool Animator::DeliverEvents(const EventWindow& window) {
  if (!m_controller || window.state < 0 ||
      static_cast<size_t>(window.state) >= m_controller->GetStates().size()) {
    return true;
  }
  // Shares ownership, so the clip outlives a receiver that replaces the controller.
  const std::shared_ptr<AnimationClip> clip =
      m_controller->GetStates()[static_cast<size_t>(window.state)].clip;
  if (!clip || clip->GetEvents().empty() || !(window.to > window.from)) {
    return true;
  }
  const float length = StateLength(window.state);
  const bool loops = clip->IsLooping();
  // The events passed in (from, to], in time order, loop by loop for a looping clip.
  std::vector<AnimationEvent> sorted = clip->GetEvents();
  // The stable sort keeps events with equal times in the clip's own order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  // For length 2 and an event at 0.5, the window (1.9, 4.6] spans loops 0 to 2. The candidates are
  // 0.5, 2.5 and 4.5, and the last two fire. The clamp keeps a start just below 0 from giving loop
  // -1.
  const int firstLoop = loops ? static_cast<int>(std::floor(std::max(0.0f, window.from) / length)) : 0;
  const int lastLoop = loops ? static_cast<int>(std::floor(window.to / length)) : 0;
  std::vector<AnimationEvent> fired;
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent& e : sorted) {
      const float at = static_cast<float>(loop) * length + e.time;
      if (at > window.from && at <= window.to) {
        fired.push_back(e);
      }
    }
  }
  const Ref<Animator> self(this);
  const uint32_t epoch = m_epoch;
  for (const AnimationEvent& e : fired) {
    // Gathered afresh for each event, since an earlier call may have added or removed components.
    // References are kept because a receiver may destroy one still waiting its turn.
    std::vector<Ref<Component>> receivers;
    for (Component* c : GetGameObject().GetComponents()) {
      if (dynamic_cast<IAnimationEventReceiver*>(c) != nullptr) {
        receivers.emplace_back(c);
      }
    }
    if (receivers.empty()) {
      const std::string warning =
          "AnimationEvent '" + e.functionName + "' on animation '" + clip->GetName() + "' has no receiver";
      if (std::find(m_warned.begin(), m_warned.end(), warning) == m_warned.end()) {
        m_warned.push_back(warning);
        Log::Warning(warning);
      }
    }
    for (const Ref<Component>& r : receivers) {
      if (Component* c = r.Get()) {
        dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(e);
      }
      // The reference is tested first, because m_epoch cannot be read once the animator is gone.
      if (self.Get() == nullptr || m_epoch != epoch) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
