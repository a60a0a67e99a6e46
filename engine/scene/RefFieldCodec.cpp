/*
 * Turns a reference whose target object is already found into an instance id, the object's own or
 * that of one of its components; on failure it fills error and leaves out untouched.
 */
#include "engine/scene/RefFieldCodec.h"

#include "engine/content/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace codec {

bool ResolveObjectRef(GameObject& target, std::string_view componentType, ObjectId& out, std::string& error) {
  if (!componentType.empty()) {
    error = "a reference to an object takes no \"component\"";
    return false;
  }
  out = target.GetInstanceId();
  return true;
}

bool ResolveComponentRef(GameObject& target, std::string_view componentType, void* (*caster)(Component*),
                         std::string_view expectedName, ObjectId& out, std::string& error) {
  const TypeInfo* named = nullptr;
  if (!componentType.empty()) {
    named = TypeRegistry::Get().Find(componentType);
    if (named == nullptr || named->Kind() != TypeKind::Component) {
      error = "unknown component type \"" + std::string(componentType) + "\"";
      return false;
    }
  }
  for (Component* c : target.GetComponents()) {
    if (named != nullptr && !c->GetType().IsA(*named)) {
      continue;
    }
    if (caster(c) == nullptr) {
      // A component of the named type that the field cannot hold is an error at once, as the name
      // was explicit. Without a name, misfits are skipped and the first match in component order
      // wins, so a Transform field gets the object's transform.
      if (named != nullptr) {
        error = "\"" + std::string(componentType) + "\" is not a " + std::string(expectedName);
        return false;
      }
      continue;
    }
    out = c->GetInstanceId();
    return true;
  }
  error = "object \"" + target.GetName() + "\" has no " +
          std::string(named != nullptr ? componentType : expectedName);
  return false;
}

}  // namespace codec

}  // namespace engine
