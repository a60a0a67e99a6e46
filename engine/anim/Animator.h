#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/content/EnumTraits.h"
#include "engine/scene/Component.h"

namespace engine {

/// Which clock an Animator follows. AnimatePhysics runs like Normal (on game time, each frame).
enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
PF_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)

/// Runs an AnimatorController on its object: keeps the parameters, plays the current state's
/// clip on the bound properties of the object and its descendants, takes transitions and
/// delivers clip events to the object's IAnimationEventReceiver components.
///
/// Each frame after the Update hooks (before LateUpdate) every enabled animator advances by the
/// frame's game time, or real time with UnscaledTime, times its speed: the current state's time
/// (and, in a transition, the next state's and the blend), then at most one new transition is
/// taken, then the clips are applied (in a transition the values blend from the current to the
/// next state) and the events passed over are delivered in time order. A trigger is cleared
/// when a transition that tests it is taken. Play and the parameter setters take effect at once.
///
/// Bindings are made when the animator wakes (and by Rebind): each property any state's clip
/// drives, with its value then as its default. Disabling the animator returns it to the
/// default state with default parameters (unless `m_keepAnimatorStateOnDisable`); values set
/// afterwards, before or while it is enabled again, are kept. One layer only: layer 0.
/// Main thread only.
class Animator : public Component {
  PF_COMPONENT(Animator, Component)

 public:
  /// Unity-compatible name hash (CRC-32 of the UTF-8 text, as a signed 32-bit number).
  static int32_t StringToHash(std::string_view name);

  AnimatorController* GetController() const { return m_controller.get(); }
  /// Sets the controller and rebinds.
  void SetController(std::shared_ptr<AnimatorController> controller);
  AnimatorUpdateMode GetUpdateMode() const { return m_updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
  float GetSpeed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

  /// Parameter access. An unknown name (or one of another kind) logs the warning
  /// "Parameter '<name>' does not exist." and does nothing (getters give 0 / false).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  /// Layer 0's current state; another layer logs "Invalid Layer Index '<n>'" and gives an empty
  /// info.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state being blended into during a transition (empty otherwise).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int GetLayerCount() const { return m_controller ? 1 : 0; }
  /// Whether layer `layer` has a state with this full-path or short name hash.
  bool HasState(int layer, int32_t stateHash) const;
  /// Whether a state is called `name`.
  bool HasState(std::string_view name) const;
  /// Switches to the state at once, at `normalizedTime`, dropping any transition. An unknown
  /// state logs "Animator.GotoState: State could not be found".
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  /// Blends into the state over `seconds` from now.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0);
  /// Binds the properties again (their values now become the defaults) and returns to the
  /// default state with default parameters.
  void Rebind();
  /// Advances by `deltaTime` seconds now (the engine calls it each frame; tests may too).
  void Advance(float deltaTime);
  /// The enabled animators in the order they were enabled (the animator system's list).
  static std::vector<Animator*> EnabledAnimators();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct StatePlayback {
    int state = -1;
    float time = 0.0f;  // seconds into the state's clip, speed applied
  };
  struct Bound {
    AnimationBinding binding;
    float defaultValue = 0.0f;
  };
  struct ClipCurveBinding {
    int bound = -1;
    const AnimationCurve* curve = nullptr;
  };
  struct EulerGroup {
    Ref<Transform> target;
    int bound[3] = {-1, -1, -1};
  };
  struct EventWindow {
    int state = -1;
    float from = 0.0f;
    float to = 0.0f;
  };

  int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, bool triggerOrBool) const;
  void ResetToDefaults();
  void BuildBindings();
  float StateLength(int state) const;
  bool StateLoops(int state) const;
  AnimatorStateInfo InfoFor(const StatePlayback& playback) const;
  bool ConditionsHold(const AnimatorStateTransition& transition) const;
  bool ExitTimeReached(const AnimatorStateTransition& transition, float previousTime) const;
  void TakeTransition(const AnimatorStateTransition& transition, std::vector<EventWindow>& windows);
  void ApplyValues();
  void Sample(int state, float time, std::vector<float>& values, std::vector<uint8_t>& has) const;
  /// Delivers the events of `state`'s clip in (from, to] of state time; false when the animator
  /// was destroyed or changed by a receiver.
  bool DeliverEvents(const EventWindow& window);

  std::shared_ptr<AnimatorController> m_controller;
  AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
  bool m_applyRootMotion = false;
  bool m_keepAnimatorStateOnDisable = false;

  float m_speed = 1.0f;
  bool m_bound = false;
  std::vector<ParameterValue> m_parameters;
  StatePlayback m_current;
  StatePlayback m_next;
  bool m_inTransition = false;
  float m_transitionElapsed = 0.0f;
  float m_transitionDuration = 0.0f;
  // The time events were delivered up to, per playing state (the current, the next).
  float m_currentEventTime = -1.0f;
  float m_nextEventTime = -1.0f;
  std::vector<Bound> m_bindings;
  // Per state: the bindings its clip drives and the curves that drive them.
  std::vector<std::vector<ClipCurveBinding>> m_stateCurves;
  std::vector<EulerGroup> m_eulerGroups;
  std::vector<std::string> m_warned;
  // Moves on whenever bindings or the state machine restart, so event delivery can tell.
  uint32_t m_epoch = 0;
};

}  // namespace engine
