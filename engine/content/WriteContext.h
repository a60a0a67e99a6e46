#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/ObjectId.h"

namespace engine {

/// State of writing one template back to content JSON: the path of every object of the tree
/// (for references) and whether anything could not be expressed.
class WriteContext {
 public:
  /// Path of `id` (an object or a component's object) relative to the tree's root, and the
  /// component type for a component; false when `id` is outside the tree.
  bool PathOf(ObjectId id, std::string& objectPath, std::string& componentType) const;

  void AddObject(ObjectId objectId, std::string path) { m_objectPaths[objectId] = std::move(path); }
  void AddComponent(ObjectId componentId, ObjectId objectId, std::string typeName) {
    m_components[componentId] = {objectId, std::move(typeName)};
  }
  /// References that pointed outside the tree and were written as null.
  int UnresolvedCount() const { return m_unresolved; }
  void NoteUnresolved() { ++m_unresolved; }

 private:
  struct ComponentEntry {
    ObjectId object;
    std::string typeName;
  };
  std::unordered_map<ObjectId, std::string> m_objectPaths;
  std::unordered_map<ObjectId, ComponentEntry> m_components;
  int m_unresolved = 0;
};

}  // namespace engine
