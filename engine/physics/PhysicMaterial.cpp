/*
 * Registers the material's fields for content and merges the values of two touching surfaces.
 * Combine ranks both modes and applies the higher one to the pair.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace engine {

// Content names carry no m_ prefix, unlike the members.
PF_DEFINE_DATA_ASSET(PhysicMaterial) {
  type.Field("dynamicFriction", &PhysicMaterial::m_dynamicFriction);
  type.Field("staticFriction", &PhysicMaterial::m_staticFriction);
  type.Field("bounciness", &PhysicMaterial::m_bounciness);
  type.Field("frictionCombine", &PhysicMaterial::m_frictionCombine);
  type.Field("bounceCombine", &PhysicMaterial::m_bounceCombine);
}

namespace {
// Ranks are spelled out here, so the result does not rest on the enum's own numbering.
int PhysicMaterialPriority(PhysicMaterialCombine mode) {
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return 0;
    case PhysicMaterialCombine::Minimum:
      return 1;
    case PhysicMaterialCombine::Multiply:
      return 2;
    case PhysicMaterialCombine::Maximum:
      return 3;
  }
  return 0;
}
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // On a tie both modes are equal, so swapping the surfaces changes nothing. Average 0.6 against
  // Maximum 0.2 uses Maximum and gives 0.6.
  PhysicMaterialCombine mode = PhysicMaterialPriority(modeA) >= PhysicMaterialPriority(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace engine
