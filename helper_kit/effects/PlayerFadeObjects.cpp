/*
 * Fades whatever stands between the player and the main camera, and restores it afterwards. Update
 * casts a capsule and sorts the objects into two sets: m_objs holds those in the line,
 * m_removedObjs those on their way back to opaque. MakeObj records an object's renderers and
 * shaders on entry, MoveAlpha steps the alpha of either set, and the record travels between the
 * sets until the object is opaque again.
 */
#include "helper_kit/effects/PlayerFadeObjects.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/HelperFunctionsPhysics.h"

namespace helperkit {

// Scratch buffers shared by all instances; each Update refills them before reading, so nothing in
// them carries over to the next call.
std::vector<engine::RaycastHit> PlayerFadeObjects::s_hits;
std::vector<engine::ObjectId> PlayerFadeObjects::s_idsToRemove;

PF_DEFINE_COMPONENT(PlayerFadeObjects) {
  type.Field("m_layers", &PlayerFadeObjects::m_layers);
  type.Field("m_fadeAlpha", &PlayerFadeObjects::m_fadeAlpha);
  type.Field("m_lerpAlphaSpeed", &PlayerFadeObjects::m_lerpAlphaSpeed);
  type.Field("m_epsilon", &PlayerFadeObjects::m_epsilon);
  type.Field("m_findChildren", &PlayerFadeObjects::m_findChildren);
  type.Field("m_transform", &PlayerFadeObjects::m_transform);
  type.Field("m_capsuleCastOffset", &PlayerFadeObjects::m_capsuleCastOffset);
  type.Field("m_capsuleCastRadius", &PlayerFadeObjects::m_capsuleCastRadius);
}

void PlayerFadeObjects::Awake() {
  if (m_transform.IsEmpty()) {
    m_transform = &GetTransform();
  }
}

// Must run before the first MoveAlpha on the object, which switches the materials to the
// see-through shader; a later snapshot would record that one as their own. The hit's collider must
// still exist, which Update checks first.
PlayerFadeObjects::Obj PlayerFadeObjects::MakeObj(const engine::RaycastHit& hit, engine::ObjectId id) const {
  Obj obj;
  obj.hit = hit;
  obj.id = id;
  const engine::GameObject& owner = hit.collider.Get()->GetGameObject();
  std::vector<engine::Renderer*> found;
  if (m_findChildren) {
    owner.GetComponentsInChildren<engine::Renderer>(found);
  } else if (engine::Renderer* first = owner.GetComponentInChildren<engine::Renderer>()) {
    found.push_back(first);
  }
  for (engine::Renderer* renderer : found) {
    obj.renderers.emplace_back(renderer);
    std::vector<engine::MaterialShader>& shaders = obj.shaders.emplace_back();
    for (const std::shared_ptr<engine::Material>& material : renderer->GetMaterials()) {
      // An empty slot gets a placeholder so that shader indices stay in step with material
      // indices.
      shaders.push_back(material ? material->GetShader() : engine::MaterialShader::Lit);
    }
  }
  return obj;
}

bool PlayerFadeObjects::MoveAlpha(Obj& obj, float target, float deltaTime) const {
  // With speed 10 and a 0.016 s frame, t is 0.16 and alpha goes from 1 to 0.872 on the way to 0.2.
  // The cap stops a long frame from overshooting the target.
  const float t = std::min(1.0f, m_lerpAlphaSpeed * deltaTime);
  bool done = true;
  for (size_t r = 0; r < obj.renderers.size(); ++r) {
    engine::Renderer* renderer = obj.renderers[r].Get();
    if (renderer == nullptr) {
      continue;
    }
    const std::vector<std::shared_ptr<engine::Material>>& materials = renderer->GetMaterials();
    for (size_t m = 0; m < materials.size(); ++m) {
      engine::Material* material = materials[m].get();
      if (material == nullptr) {
        continue;
      }
      engine::Color color = material->GetColor();
      color.a = engine::Mathf::Lerp(color.a, target, t);
      const bool there = std::fabs(color.a - target) < m_epsilon;
      // Each step covers only a share of the distance, so the way back is closed by a snap: at
      // 0.9905 with an epsilon of 0.01 the alpha becomes 1. Fading out needs no snap.
      const bool opaqueAgain = there && target >= 1.0f;
      if (opaqueAgain) {
        color.a = 1.0f;
      }
      material->SetColor(color);
      // Alpha shows only through the see-through shader; opaque again, the surface is lit and
      // casts its shadow as before.
      const engine::MaterialShader own =
          m < obj.shaders[r].size() ? obj.shaders[r][m] : engine::MaterialShader::Lit;
      // Decided per material, so one can have its own shader back while others of the object still
      // fade. A slot added since the snapshot has no recorded shader and falls back to Lit.
      material->SetShader(opaqueAgain ? own : engine::MaterialShader::Transparent);
      done = done && there;
    }
  }
  return done;
}

void PlayerFadeObjects::Update() {
  engine::Camera* camera = engine::Camera::Main();
  engine::Transform* player = m_transform.Get();
  if (camera == nullptr || player == nullptr) {
    return;
  }
  m_camera = &camera->GetTransform();
  const float dt = engine::Time::DeltaTime();
  const int count = HelperFunctionsPhysics::CapsuleCastAllSorted(player->GetPosition() + m_capsuleCastOffset,
                                                                 camera->GetTransform().GetPosition(),
                                                                 m_capsuleCastRadius, s_hits, m_layers);
  std::unordered_set<engine::ObjectId> hitIds;
  for (int i = 0; i < count; ++i) {
    const engine::Collider* collider = s_hits[static_cast<size_t>(i)].collider.Get();
    if (collider == nullptr) {
      continue;
    }
    // The id is the object's, not the collider's, so several colliders on one object share a
    // single entry.
    const engine::ObjectId id = collider->GetGameObject().GetInstanceId();
    hitIds.insert(id);
    if (m_objs.count(id) != 0) {
      continue;
    }
    // Back in the line while fading back: it keeps the shaders it had before it first faded.
    auto back =
        std::find_if(m_removedObjs.begin(), m_removedObjs.end(), [&](const Obj& o) { return o.id == id; });
    // The entry changes sets rather than being copied, so the object is not pulled towards both
    // targets in one frame.
    if (back != m_removedObjs.end()) {
      back->hit = s_hits[static_cast<size_t>(i)];
      m_objs.emplace(id, std::move(*back));
      m_removedObjs.erase(back);
    } else {
      m_objs.emplace(id, MakeObj(s_hits[static_cast<size_t>(i)], id));
    }
  }
  s_idsToRemove.clear();
  for (auto& [id, obj] : m_objs) {
    if (hitIds.count(id) != 0) {
      MoveAlpha(obj, m_fadeAlpha, dt);
    } else {
      // Only noted here, since erasing from the map inside this loop would invalidate its
      // iterator. The copy already takes its first step back in the loop below.
      s_idsToRemove.push_back(id);
      m_removedObjs.push_back(obj);
    }
  }
  // Runs from the end so that an erase does not shift entries still to be visited. An object whose
  // renderers are all gone counts as done and is dropped here.
  for (size_t i = m_removedObjs.size(); i-- > 0;) {
    if (MoveAlpha(m_removedObjs[i], 1.0f, dt)) {
      m_removedObjs.erase(m_removedObjs.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const engine::ObjectId& id : s_idsToRemove) {
    m_objs.erase(id);
  }
}

}  // namespace helperkit
