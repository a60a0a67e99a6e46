#pragma once

#include "engine/content/DataAsset.h"
#include "engine/physics/PhysicMaterialCombine.h"

namespace engine {

/// Surface properties of a collider: friction and bounciness, and how they combine with the
/// surface touched. A collider without a material uses the defaults below. Content:
/// `{"type": "PhysicMaterial", "dynamicFriction": 0.2, "bounciness": 0.5}`.
class PhysicMaterial : public DataAsset {
  PF_DATA_ASSET(PhysicMaterial, DataAsset)

 public:
  PhysicMaterial() = default;
  PhysicMaterial(float dynamicFriction, float staticFriction, float bounciness)
      : m_dynamicFriction(dynamicFriction), m_staticFriction(staticFriction), m_bounciness(bounciness) {}

  /// Friction while sliding, 0 or more.
  float GetDynamicFriction() const { return m_dynamicFriction; }
  void SetDynamicFriction(float value) { m_dynamicFriction = value; }
  /// Friction at rest, 0 or more.
  float GetStaticFriction() const { return m_staticFriction; }
  void SetStaticFriction(float value) { m_staticFriction = value; }
  /// 0 (no bounce) to 1 (no speed lost).
  float GetBounciness() const { return m_bounciness; }
  void SetBounciness(float value) { m_bounciness = value; }
  PhysicMaterialCombine GetFrictionCombine() const { return m_frictionCombine; }
  void SetFrictionCombine(PhysicMaterialCombine mode) { m_frictionCombine = mode; }
  PhysicMaterialCombine GetBounceCombine() const { return m_bounceCombine; }
  void SetBounceCombine(PhysicMaterialCombine mode) { m_bounceCombine = mode; }

  /// The value two surfaces get together: `modeA` and `modeB` pick the rule (the higher in the
  /// order Average, Minimum, Multiply, Maximum wins).
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

 private:
  float m_dynamicFriction = 0.6f;
  float m_staticFriction = 0.6f;
  float m_bounciness = 0.0f;
  PhysicMaterialCombine m_frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine m_bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace engine
