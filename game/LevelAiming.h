#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace helperkit {
class SkinSystem;
}

namespace game {

class GameManagerData;

/// The aiming and the push of one level attempt, owned by its LevelManager: the push-power swing,
/// the arrow the player places on the ragdoll (in the equipped arrow skin) and the hit it marks,
/// and the impulse the push applies there. The level decides when aiming and pushing are allowed;
/// this does the work. Times are game time. Main thread only.
class LevelAiming {
 public:
  /// Looks up the "PlayerRagdoll" layer the aiming ray is cast against (at the level's creation).
  void FindRagdollLayer();
  /// The swing starts half way, rising, with the push force to match; no arrow is being dragged.
  void Reset(const GameManagerData& data);
  /// Moves the swing on by `deltaTime` seconds; it reflects at exactly 0 and 1 (an overshooting
  /// frame is clamped, not carried over) and never stops.
  void UpdatePushForce(float deltaTime, const GameManagerData& data);

  /// One aiming step from a point on the screen (pixels, origin bottom-left) and the primary
  /// button's state: a press on the ragdoll takes control of the arrow, letting go gives it up,
  /// and while in control the arrow (made under `level` on first use) follows the nearest hit.
  /// Without a camera nothing is hit.
  void Aim(const engine::Camera* camera, const engine::Vector3& screenPoint, bool buttonDown, bool buttonHeld,
           engine::Transform& level, const helperkit::SkinSystem* skins);
  /// Casts `ray` up to 1000 units against the ragdoll layer into LevelManager::Hits(), nearest
  /// first; the number of hits.
  int RaycastPlayerRagdoll(const engine::Ray& ray) const;
  /// Swaps the arrow (if any) for one in the equipped arrow skin when that changed.
  void UpdateArrowSkin(engine::Transform& level, const helperkit::SkinSystem* skins);
  /// The arrow goes and the hit is forgotten: the character it pointed at is gone.
  void ClearArrow();
  /// The arrow goes for good at the push; the selected hit stays for the impulse.
  void RemoveArrow();
  /// An impulse of -(hit normal x push force) at the selected hit's point, applied to `body`.
  void PushAtSelectedHit(engine::Rigidbody& body) const;
  /// The finger no longer drags the arrow (the character falls).
  void StopControllingArrow() { m_isControllingArrow = false; }

  float PushForce() const { return m_pushForce; }
  float PushForcePercent() const { return m_pushForcePercent; }
  float PushForceDir() const { return m_pushForceDir; }
  bool IsControllingArrow() const { return m_isControllingArrow; }
  engine::Transform* Arrow() const;
  int ArrowSkinIndex() const { return m_arrowSkinIndex; }
  const engine::RaycastHit& SelectedHit() const { return m_selectedHit; }
  int LayerMaskPlayerRagdoll() const { return m_layerMaskPlayerRagdoll; }

 private:
  void PlaceArrow(const engine::RaycastHit& hit, engine::Transform& level,
                  const helperkit::SkinSystem* skins);
  engine::Quaternion SmoothArrowRotation(const engine::Quaternion& current, const engine::Quaternion& target);

  float m_pushForce = 60.0f;
  float m_pushForcePercent = 0.5f;
  float m_pushForceDir = 1.0f;
  bool m_isControllingArrow = false;
  engine::Ref<engine::Transform> m_arrow;
  int m_arrowSkinIndex = -1;
  engine::RaycastHit m_selectedHit;
  engine::Quaternion m_arrowRotationDeriv = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  int m_layerMaskPlayerRagdoll = 0;
};

}  // namespace game
