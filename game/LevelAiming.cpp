/*
 * Runs the aiming phase of an attempt as two independent strands that meet at the push.
 * UpdatePushForce swings the power back and forth, while Aim casts a ray at the ragdoll and lets
 * PlaceArrow record the hit and move the arrow there. PushAtSelectedHit then combines the current
 * force with the recorded hit. That hit survives RemoveArrow but not ClearArrow, so the push has
 * to come before any ClearArrow. Ray hits live in the buffer shared through LevelManager::Hits(),
 * which the next cast refills.
 */
#include "game/LevelAiming.h"

#include <string>

#include "engine/content/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameConstants.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "helper_kit/HelperFunctionsPhysics.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/QuaternionUtil.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

namespace {

constexpr float kLevelRaycastDistance = 1000.0f;

// The equipped arrow skin, -1 without a skin system.
int AimingEquippedArrowSkin(const helperkit::SkinSystem* skins) {
  return skins != nullptr ? skins->GetEquippedSkin(GameConstants::skinCategoryArrow) : -1;
}

helperkit::SkinObjectBase* AimingSkinPrefab(const helperkit::SkinSystem* skins, int skinIndex) {
  return skins != nullptr ? skins->GetSkinPrefab(skinIndex) : nullptr;
}

}  // namespace

void LevelAiming::FindRagdollLayer() {
  const int layer = engine::LayerMask::NameToLayer("PlayerRagdoll");
  // A missing layer gives a negative index, which must not be used as a shift count; the mask is
  // then 0 and selects no layer. Layer 8, for example, would give 1 << 8 = 256.
  m_layerMaskPlayerRagdoll = layer >= 0 ? (1 << layer) : 0;
}

void LevelAiming::Reset(const GameManagerData& data) {
  m_pushForcePercent = 0.5f;
  m_pushForceDir = 1.0f;
  m_pushForce = engine::Mathf::Lerp(data.m_minForcePushCharacter, data.m_maxForcePushCharacter, 0.5f);
  m_isControllingArrow = false;
}

void LevelAiming::UpdatePushForce(float deltaTime, const GameManagerData& data) {
  // With speed 1, a swing at 0.98 rising through a 0.04 s frame reaches 1.02, is set to 1 and
  // turns round; the next such frame gives 0.96. With a force range of 20 to 100 that is a force
  // of 100, then 96.8.
  m_pushForcePercent += m_pushForceDir * deltaTime * data.m_pushForceChangeSpeed;
  // An overshooting frame is clamped at the end, not carried over into the way back.
  if (m_pushForcePercent > 1.0f) {
    m_pushForcePercent = 1.0f;
    m_pushForceDir = -m_pushForceDir;
  } else if (m_pushForcePercent < 0.0f) {
    m_pushForcePercent = 0.0f;
    m_pushForceDir = -m_pushForceDir;
  }
  m_pushForce =
      engine::Mathf::Lerp(data.m_minForcePushCharacter, data.m_maxForcePushCharacter, m_pushForcePercent);
}

void LevelAiming::Aim(const engine::Camera* camera, const engine::Vector3& screenPoint, bool buttonDown,
                      bool buttonHeld, engine::Transform& level, const helperkit::SkinSystem* skins) {
  const int hits = camera != nullptr ? RaycastPlayerRagdoll(camera->ScreenPointToRay(screenPoint)) : 0;
  // Control starts only on a press that hits the ragdoll, but lasts while the button is held, even
  // when the pointer slides off. During such a gap the arrow stays where it was, and it follows
  // again once the ray hits.
  if (hits > 0 && buttonDown) {
    m_isControllingArrow = true;
  } else if (!buttonHeld) {
    m_isControllingArrow = false;
  }
  if (hits > 0 && m_isControllingArrow) {
    // front() is valid because hits is above 0, and it is the nearest hit because the cast sorts
    // its results.
    PlaceArrow(LevelManager::Hits().front(), level, skins);
  }
}

int LevelAiming::RaycastPlayerRagdoll(const engine::Ray& ray) const {
  return helperkit::HelperFunctionsPhysics::RaycastAllSorted(ray.origin, ray.direction, kLevelRaycastDistance,
                                                             LevelManager::Hits(),
                                                             engine::LayerMask(m_layerMaskPlayerRagdoll));
}

void LevelAiming::UpdateArrowSkin(engine::Transform& level, const helperkit::SkinSystem* skins) {
  engine::Transform* arrow = m_arrow.Get();
  if (arrow == nullptr) {
    return;
  }
  const int equipped = AimingEquippedArrowSkin(skins);
  if (equipped == m_arrowSkinIndex) {
    return;
  }
  helperkit::SkinObjectBase* prefab = AimingSkinPrefab(skins, equipped);
  // The old arrow and its index are kept, so the next call sees the difference again and retries.
  if (prefab == nullptr) {
    return;
  }
  // The replacement is made before the old arrow is destroyed because it takes over that arrow's
  // position and rotation.
  engine::GameObject* made =
      engine::Instantiate(prefab->GetGameObject(), arrow->GetPosition(), arrow->GetRotation(), &level);
  engine::Destroy(&arrow->GetGameObject());
  m_arrow = &made->GetTransform();
  m_arrowSkinIndex = equipped;
}

void LevelAiming::ClearArrow() {
  RemoveArrow();
  m_arrowSkinIndex = -1;
  m_selectedHit = engine::RaycastHit{};
  // The smoothing state goes too, so the next arrow does not inherit the turning speed of this
  // one.
  m_arrowRotationDeriv = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  m_isControllingArrow = false;
}

void LevelAiming::RemoveArrow() {
  if (engine::Transform* arrow = m_arrow.Get()) {
    engine::Destroy(&arrow->GetGameObject());
  }
  m_arrow.Reset();
}

void LevelAiming::PushAtSelectedHit(engine::Rigidbody& body) const {
  // The surface normal points out of the body, so it is negated to push inwards: normal (0, 0, -1)
  // with force 60 gives the impulse (0, 0, 60).
  body.AddForceAtPosition(-(m_selectedHit.normal * m_pushForce), m_selectedHit.point,
                          engine::ForceMode::Impulse);
}

engine::Transform* LevelAiming::Arrow() const {
  return m_arrow.Get();
}

void LevelAiming::PlaceArrow(const engine::RaycastHit& hit, engine::Transform& level,
                             const helperkit::SkinSystem* skins) {
  engine::Transform* arrow = m_arrow.Get();
  if (arrow == nullptr) {
    const int index = AimingEquippedArrowSkin(skins);
    helperkit::SkinObjectBase* prefab = AimingSkinPrefab(skins, index);
    if (prefab == nullptr) {
      engine::Log::Error("arrow skin template not found: " + std::to_string(index));
      return;
    }
    // A new arrow is created already facing along the normal, so it does not swing in from an
    // arbitrary rotation.
    engine::GameObject* made = engine::Instantiate(prefab->GetGameObject(), hit.point,
                                                   engine::Quaternion::LookRotation(hit.normal), &level);
    arrow = &made->GetTransform();
    m_arrow = arrow;
    m_arrowSkinIndex = index;
  }
  // Recorded only once an arrow exists; when the template is missing, the early return leaves the
  // previous selection in place.
  m_selectedHit = hit;
  helperkit::KitAssert::Check(hit.rigidbody.Get() != nullptr, "every ragdoll collider has a rigid body");
  // The position jumps straight to the hit, while the rotation is damped, which softens the change
  // of normal between neighbouring colliders.
  arrow->SetPosition(hit.point);
  arrow->SetRotation(SmoothArrowRotation(arrow->GetRotation(), engine::Quaternion::LookRotation(hit.normal)));
}

engine::Quaternion LevelAiming::SmoothArrowRotation(const engine::Quaternion& current,
                                                    const engine::Quaternion& target) {
  return helperkit::QuaternionUtil::SmoothDamp(current, target, m_arrowRotationDeriv,
                                               LevelManager::Data().m_arrowRotationSmoothTime);
}

}  // namespace game
