#pragma once

namespace engine {

/// Progress of a background scene load. Progress runs from 0 to 0.9 while the scene is being
/// prepared, waits there while activation is held back, and is 1 once the new scene is active,
/// which is also when IsDone becomes true.
class AsyncOperation {
 public:
  float Progress() const { return m_progress; }
  bool IsDone() const { return m_done; }
  bool GetAllowSceneActivation() const { return m_allowActivation; }
  /// Activation is allowed by default; a load that nobody holds back completes by itself.
  void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

 private:
  friend class SceneManager;
  float m_progress = 0.0f;
  bool m_done = false;
  bool m_allowActivation = true;
};

}  // namespace engine
