#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/ObjectHandle.h"

namespace engine {
class Scene;
}

namespace helperkit {

/// A fixed number of ready-made copies of one template, lent out and given back instead of
/// being made and destroyed. Init makes `m_capacity` inactive copies as children of the pool;
/// AcquireObject lends the free copy with the lowest index (active, placed), and its handle
/// gives it back (deactivated). Every copy is taken back when the level is about to be unloaded
/// (`LoadingScenePrefabEvent` with `newSceneLoaded` false) or the active scene changes. Copies
/// live as long as the pool. Main thread only.
class ObjectPool : public engine::Component, public IEventListener {
  PF_COMPONENT(ObjectPool, engine::Component)

 public:
  /// What the pool copies (required).
  std::shared_ptr<engine::Template> m_prefab;
  /// Number of copies; a negative number counts as 0.
  int m_capacity = 100;

  int Capacity() const { return m_capacity; }
  /// Init has run.
  bool Initialized() const { return m_initialized; }

  /// Makes the copies and subscribes to level unloads and scene changes. A second call does
  /// nothing. Without a template it logs "ObjectPool has no template" and makes no copies.
  void Init();
  /// Lends the free copy with the lowest index: activated, at `position` (world), turned to
  /// `rotation` (else the template's), at local `scale` (else the template's). When every copy
  /// is lent it logs the warning "ObjectPool {name} capacity {capacity} reached!" and returns a
  /// handle without an object (check IsValid()).
  ObjectHandle AcquireObject(const engine::Vector3& position,
                             const std::optional<engine::Quaternion>& rotation = std::nullopt,
                             const std::optional<engine::Vector3>& scale = std::nullopt);
  /// Deactivates the handle's copy and marks it free. Handles of another pool, with an index
  /// outside the pool, or for a lending that has ended (stale) change nothing.
  void FreeObject(const ObjectHandle& handle);
  /// Deactivates every copy and marks all free; every handle given out so far becomes stale.
  void FreeAllObjects();
  /// Whether copy `index` is lent now.
  bool IsInUse(int index) const;
  /// Whether `handle` stands for a lending of this pool that has not ended: its slot is lent,
  /// under the handle's generation, and holds the handle's object.
  bool IsCurrentLending(const ObjectHandle& handle) const;
  /// Copy `index`, or null.
  engine::GameObject* GetPooledObject(int index) const;

  void OnActiveSceneChanged(engine::Scene* current, engine::Scene* next);
  void OnEvent(const BaseEvent& baseEvent) override;

  void Awake() override;

 private:
  bool m_initialized = false;
  std::vector<engine::Ref<engine::GameObject>> m_objects;
  std::vector<bool> m_objectsInUse;
  std::vector<uint32_t> m_generations;
  engine::Quaternion m_prefabDefaultRotation = engine::Quaternion::Identity();
  engine::Vector3 m_prefabDefaultScale = engine::Vector3::One();
};

}  // namespace helperkit
