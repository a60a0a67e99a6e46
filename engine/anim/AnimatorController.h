#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/content/DataAsset.h"

namespace engine {

/// The state machine an Animator runs (one layer, "Base Layer"): parameters, states, the
/// default state (the first state when unnamed) and transitions, tested in their order with
/// transitions from "Any" first. In content:
/// {"type": "AnimatorController",
///  "m_parameters": [{"name": "IsOpen", "type": "Bool"}],
///  "m_states": [{"name": "Idle"}, {"name": "Open", "clip": {"asset": "anim/window_open"}}],
///  "m_defaultState": "Idle",
///  "m_transitions": [{"from": "Idle", "to": "Open", "conditions": [{"mode": "If", "parameter": "IsOpen"}]}]}
/// Loading reports states, parameters and condition kinds that do not match each other.
class AnimatorController : public DataAsset {
  PF_DATA_ASSET(AnimatorController, DataAsset)

 public:
  const std::vector<AnimatorControllerParameter>& GetParameters() const { return m_parameters; }
  const std::vector<AnimatorState>& GetStates() const { return m_states; }
  const std::vector<AnimatorStateTransition>& GetTransitions() const { return m_transitions; }
  /// Index of the state called `name`, or -1.
  int FindState(std::string_view name) const;
  /// Index of the parameter called `name`, or -1.
  int FindParameter(std::string_view name) const;
  /// Index of the default state (-1 without states).
  int DefaultState() const;

  // Building in code (tests, tools), before any animator uses the controller.
  void AddParameter(AnimatorControllerParameter parameter) { m_parameters.push_back(std::move(parameter)); }
  void AddState(AnimatorState state) { m_states.push_back(std::move(state)); }
  void AddTransition(AnimatorStateTransition transition) { m_transitions.push_back(std::move(transition)); }
  void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

  void OnLoaded(ReadContext& ctx) override;
  /// The same checks for a controller made in code: one line per problem ("/json/path: message").
  std::vector<std::string> Validate() const;

 private:
  std::vector<AnimatorControllerParameter> m_parameters;
  std::vector<AnimatorState> m_states;
  std::string m_defaultState;
  std::vector<AnimatorStateTransition> m_transitions;
};

}  // namespace engine
