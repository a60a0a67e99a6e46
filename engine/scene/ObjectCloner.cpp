/*
 * Copies object trees in two passes. CopyTree first makes each object with the caller's factory,
 * copies its fields and records original and copy ids in the table. CloneMany then walks the made
 * objects and redirects their references through that table, which has to be complete first,
 * because a field may point at an object copied later.
 */
#include "engine/scene/ObjectCloner.h"

#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* ObjectCloner::CopyTree(const GameObject& source, Transform* parent, const MakeObject& make,
                                   RemapTable& table, std::vector<GameObject*>& made) {
  const Transform& sourceTransform = source.GetTransform();
  const TypeInfo& transformType = sourceTransform.GetType();
  GameObject* copy = make(source.GetName(), parent, transformType);
  made.push_back(copy);
  copy->m_tag = source.m_tag;
  copy->m_layer = source.m_layer;
  // Written straight to the member, since SetActive on a live copy would go through the runtime.
  copy->m_activeSelf = source.m_activeSelf;
  table.Add(source.GetInstanceId(), copy->GetInstanceId());

  Transform& copyTransform = copy->GetTransform();
  for (const FieldInfo* field : transformType.Fields()) {
    field->Copy(static_cast<Component*>(&copyTransform), static_cast<const Component*>(&sourceTransform));
  }
  // The fields were copied in without the transform's own setters, so world values are marked
  // stale by hand.
  copyTransform.MarkWorldDirty();
  table.Add(sourceTransform.GetInstanceId(), copyTransform.GetInstanceId());

  for (Component* original : source.m_componentPointers) {
    if (original == &sourceTransform) {
      continue;
    }
    const TypeInfo& type = original->GetType();
    std::unique_ptr<Component> component = Component::CreateOfType(type);
    if (!component) {
      continue;  // only registered, constructible types exist on objects
    }
    for (const FieldInfo* field : type.Fields()) {
      field->Copy(component.get(), original);
    }
    component->m_enabled = original->m_enabled;
    Component* added = copy->AttachComponent(std::move(component));
    table.Add(original->GetInstanceId(), added->GetInstanceId());
  }
  for (Transform* child : sourceTransform.GetChildren()) {
    CopyTree(child->GetGameObject(), &copyTransform, make, table, made);
  }
  return copy;
}

GameObject* ObjectCloner::Clone(const GameObject& source, Transform* parent, const MakeObject& make,
                                RemapTable* table) {
  return CloneMany({&source}, parent, make, table).front();
}

std::vector<GameObject*> ObjectCloner::CloneMany(const std::vector<const GameObject*>& sources,
                                                 Transform* parent, const MakeObject& make,
                                                 RemapTable* tableOut) {
  RemapTable local;
  // Entries a caller's table already holds take part in the remapping too.
  RemapTable& table = tableOut != nullptr ? *tableOut : local;
  std::vector<GameObject*> made;
  std::vector<GameObject*> roots;
  for (const GameObject* source : sources) {
    roots.push_back(CopyTree(*source, parent, make, table, made));
  }
  // With sources A and B, a field in A's copy may still hold B's id after the first pass; B's
  // entry, added later, now sends it to B's copy.
  for (GameObject* object : made) {
    for (Component* c : object->m_componentPointers) {
      const TypeInfo& type = c->GetType();
      if (!type.HoldsRefs()) {
        continue;
      }
      for (const FieldInfo* field : type.Fields()) {
        if (field->HoldsRefs()) {
          field->Remap(c, table);
        }
      }
    }
  }
  return roots;
}

}  // namespace engine
