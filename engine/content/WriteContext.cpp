/*
 * Looks up the path and component type that stand for an object id, so that references can be
 * written as text.
 */
#include "engine/content/WriteContext.h"

namespace engine {

bool WriteContext::PathOf(ObjectId id, std::string& objectPath, std::string& componentType) const {
  if (auto it = m_objectPaths.find(id); it != m_objectPaths.end()) {
    objectPath = it->second;
    // An empty component type tells the caller that the id names an object.
    componentType.clear();
    return true;
  }
  if (auto it = m_components.find(id); it != m_components.end()) {
    auto object = m_objectPaths.find(it->second.object);
    if (object == m_objectPaths.end()) {
      return false;
    }
    objectPath = object->second;
    componentType = it->second.typeName;
    return true;
  }
  return false;
}

}  // namespace engine
