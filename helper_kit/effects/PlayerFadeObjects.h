#pragma once

#include <map>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MaterialShader.h"
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace helperkit {

/// Keeps the player in view: each frame a capsule of `m_capsuleCastRadius` from the player
/// (plus `m_capsuleCastOffset`) to the main camera finds the colliders on `m_layers` in between,
/// and their renderers fade towards `m_fadeAlpha`; those that leave the line fade back to full
/// opacity and are then forgotten (entering again meanwhile fades them out again). A fading
/// material draws see-through and gets its own shader back once it is opaque again. Alpha moves
/// by the fraction min(1, `m_lerpAlphaSpeed` x game-time delta) a frame. Nothing happens
/// without a main camera. Main thread only.
class PlayerFadeObjects : public engine::Component {
  PF_COMPONENT(PlayerFadeObjects, engine::Component)

 public:
  /// What fades. Keep the ground out of it: the capsule touches what the player lies on.
  engine::LayerMask m_layers;
  float m_fadeAlpha = 0.2f;
  float m_lerpAlphaSpeed = 10.0f;
  /// Alpha this close to its target counts as there.
  float m_epsilon = 0.01f;
  /// Every renderer under the collider's object fades, else only the first found there.
  bool m_findChildren = true;
  /// The player; empty: this object.
  engine::Ref<engine::Transform> m_transform;
  engine::Vector3 m_capsuleCastOffset;
  float m_capsuleCastRadius = 2.0f;

  /// One object in or leaving the line of sight: its renderers and the shaders their
  /// materials had before fading.
  struct Obj {
    engine::RaycastHit hit;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<std::vector<engine::MaterialShader>> shaders;
    engine::ObjectId id;
  };

  void Awake() override;
  void Update() override;

  /// Objects in the line of sight now, by the instance id of the collider's object.
  const std::map<engine::ObjectId, Obj>& Faded() const { return m_objs; }
  /// Objects fading back, not yet opaque.
  const std::vector<Obj>& FadingBack() const { return m_removedObjs; }

 private:
  /// Moves every renderer's alpha one frame towards `target`; true when all are within
  /// `m_epsilon` of it (renderers that are gone count as there).
  bool MoveAlpha(Obj& obj, float target, float deltaTime) const;
  Obj MakeObj(const engine::RaycastHit& hit, engine::ObjectId id) const;

  engine::Ref<engine::Transform> m_camera;
  std::map<engine::ObjectId, Obj> m_objs;
  std::vector<Obj> m_removedObjs;
  static std::vector<engine::RaycastHit> s_hits;
  static std::vector<engine::ObjectId> s_idsToRemove;
};

}  // namespace helperkit
