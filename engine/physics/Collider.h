#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsBackendTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

/// Base of the shapes physics works with. A collider belongs to the nearest enabled Rigidbody on
/// its object or above it (and then moves with that body), or stands still when there is none.
/// It takes part while it is active and enabled; when it stops (disabled, deactivated,
/// destroyed), every contact and trigger overlap it was in ends at once with an exit
/// notification to both sides. Triggers never collide: they report overlaps only.
class Collider : public Component {
  PF_COMPONENT(Collider, Component)

 public:
  bool IsTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool trigger);
  /// The surface; null means the default (friction 0.6, bounciness 0, averaged).
  const std::shared_ptr<PhysicMaterial>& GetMaterial() const { return m_material; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material);

  /// The world-space box around the collider as placed now.
  Bounds GetBounds() const;
  /// The body this collider belongs to while it takes part; null for a static or disabled one.
  Rigidbody* GetAttachedRigidbody() const;
  /// The point of the collider nearest to `point` (world); `point` itself when it is inside.
  /// Non-convex meshes give the nearest point of their surface.
  Vector3 ClosestPoint(const Vector3& point) const;

  /// The shape in the frame of this collider's transform: scaled by the transform's world
  /// scale, centred and turned relative to it. False when there is nothing to collide with.
  virtual bool DescribeShape(PhysicsShape& shape) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Tells physics the geometry changed (call from setters of derived colliders).
  void NotifyChanged();

 private:
  friend class PhysicsWorld;

  bool m_isTrigger = false;
  std::shared_ptr<PhysicMaterial> m_material;
  uint32_t m_physicsSlot = 0;  // the world's record of this collider, 0 while not taking part
};

}  // namespace engine
