/*
 * Looks up and checks the parts of an animator state machine, whose states, parameters and
 * transitions refer to each other by name. FindState and FindParameter turn a name into an index
 * by linear search, and DefaultState and Validate both build on them. After a load, OnLoaded runs
 * Validate and hands each line it returns to the read context as an error. Validate changes
 * nothing, so a controller built in code can be checked at any point.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/content/ReadContext.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_DATA_ASSET(AnimatorController) {
  type.Field("m_parameters", &AnimatorController::m_parameters);
  type.Field("m_states", &AnimatorController::m_states);
  type.Field("m_defaultState", &AnimatorController::m_defaultState);
  type.Field("m_transitions", &AnimatorController::m_transitions);
}

// The first match wins, so a later state with the same name cannot be reached by name. Validate
// relies on this to detect duplicates.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < m_parameters.size(); ++i) {
    if (m_parameters[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::DefaultState() const {
  if (m_states.empty()) {
    return -1;
  }
  const int named = m_defaultState.empty() ? -1 : FindState(m_defaultState);
  // An unknown default name falls back to state 0, just as an empty one does; Validate reports the
  // unknown one.
  return named >= 0 ? named : 0;
}

std::vector<std::string> AnimatorController::Validate() const {
  std::vector<std::string> problems;
  auto at = [](const std::string& path, const std::string& message) { return path + ": " + message; };
  // A name is a duplicate when its lookup stops at an earlier index: with Idle, Open, Idle, the
  // lookup for index 2 gives 0, so only the later Idle is reported.
  for (size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name.empty()) {
      problems.push_back(at("/m_states/" + std::to_string(i) + "/name", "a state needs a name"));
    } else if (FindState(m_states[i].name) != static_cast<int>(i)) {
      problems.push_back(at("/m_states/" + std::to_string(i) + "/name",
                            "state \"" + m_states[i].name + "\" is named twice"));
    }
  }
  if (!m_defaultState.empty() && FindState(m_defaultState) < 0) {
    problems.push_back(at("/m_defaultState", "unknown state \"" + m_defaultState + "\""));
  }
  for (size_t i = 0; i < m_parameters.size(); ++i) {
    if (FindParameter(m_parameters[i].name) != static_cast<int>(i)) {
      problems.push_back(at("/m_parameters/" + std::to_string(i) + "/name",
                            "parameter \"" + m_parameters[i].name + "\" is named twice"));
    }
  }
  for (size_t i = 0; i < m_transitions.size(); ++i) {
    const AnimatorStateTransition& t = m_transitions[i];
    const std::string base = "/m_transitions/" + std::to_string(i);
    // "Any" passes only as a source; the target must name a state.
    if (t.from != AnimatorStateTransition::kAnyState && FindState(t.from) < 0) {
      problems.push_back(at(base + "/from", "unknown state \"" + t.from + "\""));
    }
    if (FindState(t.to) < 0) {
      problems.push_back(at(base + "/to", "unknown state \"" + t.to + "\""));
    }
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      const AnimatorCondition& condition = t.conditions[c];
      const std::string path = base + "/conditions/" + std::to_string(c);
      const int p = FindParameter(condition.parameter);
      if (p < 0) {
        problems.push_back(at(path + "/parameter", "unknown parameter \"" + condition.parameter + "\""));
        // Without a parameter there is no type to test the mode against.
        continue;
      }
      const AnimatorControllerParameterType type = m_parameters[static_cast<size_t>(p)].type;
      const bool isBool =
          type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
      const bool boolMode =
          condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
      const bool intMode = condition.mode == AnimatorConditionMode::Equals ||
                           condition.mode == AnimatorConditionMode::NotEqual;
      // If on a Float fails the first test (false against true), and so does Greater on a Bool.
      // Equals on a Float passes the first but fails the second, as it needs an Int. Greater on an
      // Int passes both.
      if (isBool != boolMode || (intMode && type != AnimatorControllerParameterType::Int)) {
        problems.push_back(at(path + "/mode", "\"" + EnumName(condition.mode) + "\" does not test a " +
                                                  EnumName(type) + " parameter"));
      }
    }
  }
  return problems;
}

void AnimatorController::OnLoaded(ReadContext& ctx) {
  // Validate writes "/json/path: message"; the context adds the file in front.
  for (const std::string& problem : Validate()) {
    // The first ": " ends the path, since paths built in Validate hold none, while a quoted name
    // in the message might.
    size_t split = problem.find(": ");
    ctx.ErrorAt(problem.substr(0, split), split == std::string::npos ? problem : problem.substr(split + 2));
  }
}

}  // namespace engine
