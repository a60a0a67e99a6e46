/*
 * Builds each type's field list and the lookup of types by name. A type starts from a copy of its
 * base's fields, hooks and reference flag, and AddField appends its own, so the base must be fully
 * registered first. The registry keeps pointers to the types, which must outlive it.
 */
#include "engine/content/TypeInfo.h"

#include <cstdio>
#include <cstdlib>

#include "engine/content/DataAsset.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, TypeKind kind, const TypeInfo* base)
    : m_name(std::move(name)), m_kind(kind), m_base(base) {
  if (m_base != nullptr) {
    // Copies pointers only: the base's m_ownFields still owns these fields.
    m_fields = m_base->m_fields;
    m_holdsRefs = m_base->m_holdsRefs;
    m_hooks = m_base->m_hooks;
  }
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo* field : m_fields) {
    if (field->Name() == name) {
      return field;
    }
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->m_base) {
    // Compares addresses, which works because a type has a single TypeInfo.
    if (t == &other) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<DataAsset> TypeInfo::CreateDataAsset() const {
  return m_dataAssetFactory != nullptr ? m_dataAssetFactory() : nullptr;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
  // Inherited fields are searched too, so a derived type cannot reuse a base field's name.
  if (FindField(field->Name()) != nullptr) {
    std::fprintf(stderr, "[error] type %s registers field %s twice\n", m_name.c_str(), field->Name().c_str());
    std::abort();
  }
  m_holdsRefs = m_holdsRefs || field->HoldsRefs();
  // Must come before the move below, which empties `field`.
  m_fields.push_back(field.get());
  m_ownFields.push_back(std::move(field));
}

void TypeInfo::SetFactories(ComponentFactory component, DataAssetFactory dataAsset) {
  m_componentFactory = component;
  m_dataAssetFactory = dataAsset;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry* registry = new TypeRegistry();  // used from static initialisers
  return *registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it != m_byName.end() ? it->second : nullptr;
}

void TypeRegistry::Add(const TypeInfo& type) {
  if (Find(type.Name()) != nullptr) {
    std::fprintf(stderr, "[error] two reflected types are called %s\n", type.Name().c_str());
    std::abort();
  }
  m_types.push_back(&type);
  // The key views the name stored inside `type`, so no string is copied.
  m_byName.emplace(std::string_view(type.Name()), &type);
}

}  // namespace engine
