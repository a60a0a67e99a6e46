#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: a name, its index in the project's scene list, and its root objects in
/// order. Objects belong to the scene of their root. The engine owns scenes and objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return m_name; }
  /// Index in the project's scene list; -1 for scenes made at run time (and the persistent one).
  int GetBuildIndex() const { return m_buildIndex; }
  bool IsLoaded() const { return m_loaded; }
  /// Root objects in order (destroyed ones drop out at the end of the frame).
  const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }
  int RootCount() const { return static_cast<int>(m_roots.size()); }

 private:
  friend class SceneRuntime;
  friend class SceneManager;
  friend class Transform;

  std::string m_name;
  int m_buildIndex;
  bool m_loaded = true;
  std::vector<GameObject*> m_roots;
};

}  // namespace engine
