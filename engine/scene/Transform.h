#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

/// Frame of reference for Translate and Rotate.
enum class Space : int32_t { World = 0, Self = 1 };
PF_ENUM(Space, World, Self)

/// Position, rotation and scale of a game object, and its place in the hierarchy. Every game
/// object has exactly one, made with it and never removed. Local values are stored; world values
/// are computed on demand and cached until this transform or an ancestor changes.
/// Units: metres; rotations as quaternions, Euler angles in degrees (z, then x, then y).
class Transform : public Component {
  PF_COMPONENT(Transform, Component)

 public:
  Transform();
  ~Transform() override;

  Vector3 GetLocalPosition() const { return m_localPosition; }
  void SetLocalPosition(const Vector3& position);
  Quaternion GetLocalRotation() const { return m_localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 GetLocalScale() const { return m_localScale; }
  void SetLocalScale(const Vector3& scale);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  /// World position.
  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  /// World rotation.
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  /// World scale, ignoring skew from rotated non-uniform parents.
  Vector3 GetLossyScale() const;

  /// World axes of this transform.
  Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
  Vector3 Right() const { return GetRotation() * Vector3::Right(); }
  Vector3 Up() const { return GetRotation() * Vector3::Up(); }
  /// Turns the transform so its forward axis points along `forward` (world), keeping up near +y.
  void SetForward(const Vector3& forward);

  const Matrix4x4& GetLocalToWorldMatrix() const;
  Matrix4x4 GetWorldToLocalMatrix() const { return GetLocalToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(const Vector3& local) const {
    return GetLocalToWorldMatrix().MultiplyPoint3x4(local);
  }
  /// World to local. With an axis scaled to 0 (here or above) the transform has no inverse: then
  /// each level is undone in turn and the flat axis counts as 0, so the other axes still map back
  /// (a UI window flattened to zero depth keeps its hit tests).
  Vector3 InverseTransformPoint(const Vector3& world) const;
  /// Rotation only (length kept).
  Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(GetRotation()) * world;
  }
  /// Rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& local) const {
    return GetLocalToWorldMatrix().MultiplyVector(local);
  }
  /// World to local without translation; a zero-scale axis as in InverseTransformPoint.
  Vector3 InverseTransformVector(const Vector3& world) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  /// Rotates by Euler angles (degrees), about local axes (Self) or world axes (World).
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

  /// Parent, or nullptr for a root.
  Transform* GetParent() const { return m_parent; }
  /// Moves this transform under `parent` (nullptr: make it a root of its scene). With
  /// `worldPositionStays` the world pose is kept, otherwise the local values are. Parenting to
  /// a descendant of itself is refused with an error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* GetRoot();
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  /// Child `index` in sibling order; nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& GetChildren() const { return m_children; }
  /// Descendant by a path of child names ("Body/Pelvis"), first match at each level; nullptr if none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  /// A number that changes whenever the world pose may have changed (own or an ancestor's move,
  /// or a parent change). Physics compares it to notice moves made by game code.
  uint32_t GetChangeStamp() const { return m_changeStamp; }
  /// Set by every change; game code may clear it to watch for the next one.
  bool HasChanged() const { return m_hasChanged; }
  void SetHasChanged(bool changed) { m_hasChanged = changed; }

 protected:
  /// Called after game code moved this transform directly (a local or world position set, or a
  /// new parent keeping the world pose), so a subclass can keep derived placement in step.
  virtual void OnPositionSet() {}

 private:
  friend class GameObject;
  friend class ObjectCloner;
  friend class SceneRuntime;

  void MarkWorldDirty();
  void UpdateWorld() const;
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);

  Vector3 m_localPosition;
  Quaternion m_localRotation = Quaternion::Identity();
  Vector3 m_localScale = Vector3::One();

  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;

  mutable bool m_worldDirty = true;
  mutable Matrix4x4 m_localToWorld = Matrix4x4::Identity();
  mutable Quaternion m_worldRotation = Quaternion::Identity();
  uint32_t m_changeStamp = 1;
  bool m_hasChanged = true;
};

}  // namespace engine
