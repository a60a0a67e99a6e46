/*
 * Ties a registry slot to the object's lifetime: construction takes it, destruction releases it.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : m_id(ObjectRegistry::Allocate(this)) {}

Object::~Object() {
  ObjectRegistry::Release(m_id);
}

}  // namespace engine
