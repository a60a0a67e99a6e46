#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

/// Stand-in for the state of an animator's layer until the animation pieces land.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  int nameHash = 0;
  int fullPathHash = 0;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

/// Stand-in for the engine's animator until the animation pieces land: parameters only.
/// Replaced by the engine's own.
class Animator : public Component {
  PF_COMPONENT(Animator, Component)

 public:
  void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
  }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int /*layer*/) const { return m_state; }
  bool IsInTransition(int /*layer*/) const { return false; }

 private:
  std::unordered_map<std::string, bool> m_bools;
  AnimatorStateInfo m_state;
};

}  // namespace engine
