/*
 * Stores each transform's pose relative to its parent and derives world values lazily. Changing a
 * pose or parent calls MarkWorldDirty, which flags this transform and its whole subtree; the next
 * world read goes through UpdateWorld, which refreshes stale ancestors first and caches the matrix
 * and rotation. World setters convert their argument into the parent's space and store it as local
 * values. SetParent moves a transform between a parent's child list and its scene's root list,
 * then tells the runtime.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// Registers just the three local values as fields; the world matrix and rotation can be recomputed
// from them.
PF_DEFINE_COMPONENT(Transform) {
  type.Field("position", &Transform::m_localPosition);
  type.Field("rotation", &Transform::m_localRotation);
  type.Field("scale", &Transform::m_localScale);
}

Transform::Transform() = default;
Transform::~Transform() = default;

// Recurses even into children that are already dirty, so the cost of each change grows with the
// size of the subtree. It computes nothing itself.
void Transform::MarkWorldDirty() {
  // Every descendant's stamp must move too: physics compares stamps to notice moves.
  m_worldDirty = true;
  ++m_changeStamp;
  m_hasChanged = true;
  for (Transform* child : m_children) {
    child->MarkWorldDirty();
  }
}

// A clean flag here means every ancestor is clean too, because MarkWorldDirty reaches all
// descendants; that is why the early return needs no look at the parent. It is const but writes
// the mutable cache.
void Transform::UpdateWorld() const {
  if (!m_worldDirty) {
    return;
  }
  Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  if (m_parent != nullptr) {
    // The parent must be current before its matrix is read. The recursion climbs until it meets a
    // clean ancestor or the root.
    m_parent->UpdateWorld();
    m_localToWorld = m_parent->m_localToWorld * local;
    // Rotation is cached on its own rather than extracted from the matrix, where scale is mixed
    // in.
    m_worldRotation = m_parent->m_worldRotation * m_localRotation;
  } else {
    m_localToWorld = local;
    m_worldRotation = m_localRotation;
  }
  m_worldDirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
  m_localPosition = position;
  MarkWorldDirty();
  // Runs after the dirty mark, so an override that reads world values gets the new position.
  OnPositionSet();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  m_localRotation = rotation.Normalized();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  m_localScale = scale;
  MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  m_localPosition = position;
  m_localRotation = rotation.Normalized();
  MarkWorldDirty();
  OnPositionSet();
}

Vector3 Transform::GetPosition() const {
  UpdateWorld();
  return m_localToWorld.GetPosition();
}

// The parent maps the world point into its own space, which undoes its scale and rotation as well
// as its offset. Under an unrotated parent at x = 10 with scale 2, world x = 16 is stored as local
// x = 3.
void Transform::SetPosition(const Vector3& position) {
  m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position;
  MarkWorldDirty();
  OnPositionSet();
}

Quaternion Transform::GetRotation() const {
  UpdateWorld();
  return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  Quaternion r = rotation.Normalized();
  // World rotation is parent * local, so local is inverse(parent) * world. Normalizing again keeps
  // rounding error from building up over repeated sets.
  m_localRotation = m_parent != nullptr ? (Quaternion::Inverse(m_parent->GetRotation()) * r).Normalized() : r;
  MarkWorldDirty();
}

// Stores both values before marking, so the subtree is walked once and OnPositionSet fires once,
// unlike calling the two setters in turn.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Quaternion r = rotation.Normalized();
  if (m_parent != nullptr) {
    m_localPosition = m_parent->InverseTransformPoint(position);
    m_localRotation = (Quaternion::Inverse(m_parent->GetRotation()) * r).Normalized();
  } else {
    m_localPosition = position;
    m_localRotation = r;
  }
  MarkWorldDirty();
  OnPositionSet();
}

// Multiplies local scales axis by axis up to the root on each call, with no caching: a parent x
// scale of 2 and a local one of 3 give 6.
Vector3 Transform::GetLossyScale() const {
  if (m_parent == nullptr) {
    return m_localScale;
  }
  return Vector3::Scale(m_parent->GetLossyScale(), m_localScale);
}

void Transform::SetForward(const Vector3& forward) {
  SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

const Matrix4x4& Transform::GetLocalToWorldMatrix() const {
  UpdateWorld();
  return m_localToWorld;
}

namespace {

// Divides by a scale axis by axis; a flat axis (scale 0) maps to 0.
Vector3 TransformUndoScale(const Vector3& v, const Vector3& scale) {
  return Vector3(scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f,
                 scale.z != 0.0f ? v.z / scale.z : 0.0f);
}

}  // namespace

// An affine inverse always ends in 1, and Inverse gives the zero matrix for a singular one. A
// transform with a zero scale axis (a UI window whose animation drives its z scale to 0) is
// singular, yet points on its other axes must still map back, or every UI hit test on it lands on
// the pivot. Then each level is undone by itself, the flat axis mapping to 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Matrix4x4 inverse = GetLocalToWorldMatrix().Inverse();
  // A nonzero corner element means the matrix could be inverted, so the single multiply is enough.
  if (inverse(3, 3) != 0.0f) {
    return inverse.MultiplyPoint3x4(world);
  }
  // Undoes the local TRS in reverse: subtract the position, rotate back, divide by the scale. For
  // a root at (1, 0, 0), unrotated, with scale (2, 1, 0), world (5, 3, 7) becomes (4, 3, 7) and
  // then (2, 3, 0).
  const Vector3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
  return TransformUndoScale(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition),
                            m_localScale);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
  const Matrix4x4 inverse = GetLocalToWorldMatrix().Inverse();
  if (inverse(3, 3) != 0.0f) {
    return inverse.MultiplyVector(world);
  }
  // Same unwinding as for points, but without subtracting the position, since a vector has no
  // origin.
  const Vector3 inParent = m_parent != nullptr ? m_parent->InverseTransformVector(world) : world;
  return TransformUndoScale(Quaternion::Inverse(m_localRotation) * inParent, m_localScale);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(GetPosition() + translation);
  } else {
    // TransformDirection rotates without scaling, so a Self move of 1 covers 1 world unit even
    // when the transform is scaled.
    SetPosition(GetPosition() + TransformDirection(translation));
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion delta = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying delta on the right applies it in the local frame; on the left, as in the World
    // branch, it applies about the world axes.
    SetLocalRotation(m_localRotation * delta);
  } else {
    SetRotation(delta * GetRotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Rotates the offset from the pivot, then adds the pivot back. With the pivot at x = 1, the
  // position at x = 3 and 180 degrees about y, the offset 2 becomes -2 and the result is x = -1.
  // The orientation turns by the same q.
  Vector3 position = point + q * (GetPosition() - point);
  SetPositionAndRotation(position, q * GetRotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 direction = worldTarget - GetPosition();
  // A target at the transform's own position gives no direction, so the rotation is left as it is.
  if (direction.SqrMagnitude() > 0.0f) {
    SetRotation(Quaternion::LookRotation(direction, worldUp));
  }
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse self-parenting along with cycles.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->m_parent) {
    if (t == &ancestor) {
      return true;
    }
  }
  return false;
}

Transform* Transform::GetRoot() {
  Transform* t = this;
  while (t->m_parent != nullptr) {
    t = t->m_parent;
  }
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) {
    return nullptr;
  }
  return m_children[static_cast<size_t>(index)];
}

// Consumes one name per pass: "Body/Pelvis" yields "Body" with "Pelvis" left, then "Pelvis" with
// nothing left. Empty names from leading, doubled or trailing slashes are skipped, and an empty
// path returns this transform. There is no backtracking: if the first match lacks the rest of the
// path, a later sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) {
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* child : current->m_children) {
      if (child->GetGameObject().GetName() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) {
      return nullptr;
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// Links both directions but neither removes the child from its previous list nor marks it dirty;
// SetParent does both around this call. A negative index, or one at or past the end, appends.
void Transform::AttachChild(Transform* child, int index) {
  child->m_parent = this;
  if (index < 0 || index >= GetChildCount()) {
    m_children.push_back(child);
  } else {
    m_children.insert(m_children.begin() + index, child);
  }
}

// Edits the list alone; the child's m_parent still points here until the caller resets it.
void Transform::DetachChild(Transform* child) {
  std::erase(m_children, child);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) {
    return;
  }
  GameObject& object = GetGameObject();
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("Transform.SetParent: cannot parent an object to itself or to one of its children");
    return;
  }
  // Runtime pointers must match, which includes both being null, so two template objects can be
  // parented to each other.
  if (parent != nullptr && parent->GetGameObject().m_runtime != object.m_runtime) {
    Log::Error("Transform.SetParent: a live object and a template object cannot be parented to each other");
    return;
  }
  if (object.m_destroyed || (parent != nullptr && parent->GetGameObject().m_destroyed)) {
    return;
  }
  // Activity, world pose and scene are all read before any unlinking, because they can depend on
  // the old parent and cannot be recovered afterwards.
  bool wasActive = object.m_activeInHierarchy;
  Vector3 worldPosition;
  Quaternion worldRotation;
  Vector3 worldScale;
  if (worldPositionStays) {
    worldPosition = GetPosition();
    worldRotation = GetRotation();
    worldScale = GetLossyScale();
  }
  Scene* scene = object.GetScene();
  // An object sits in one list at a time: its parent's children, or the roots of its scene. The
  // old entry goes before the new one is added, and m_scene is set again only if it becomes a
  // root.
  if (m_parent != nullptr) {
    m_parent->DetachChild(this);
  } else if (object.m_scene != nullptr) {
    std::erase(object.m_scene->m_roots, &object);
  }
  m_parent = nullptr;
  object.m_scene = nullptr;
  if (parent != nullptr) {
    parent->AttachChild(this, -1);
  } else {
    object.m_scene = scene;
    if (scene != nullptr) {
      scene->m_roots.push_back(&object);
    }
  }
  if (worldPositionStays) {
    if (m_parent != nullptr) {
      m_localPosition = m_parent->InverseTransformPoint(worldPosition);
      m_localRotation = (Quaternion::Inverse(m_parent->GetRotation()) * worldRotation).Normalized();
      Vector3 parentScale = m_parent->GetLossyScale();
      // Where the parent's scale is 0 no local value could reproduce the world scale, so the world
      // value itself is stored. Otherwise world 6 under parent 2 gives 3.
      auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
      m_localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z));
    } else {
      m_localPosition = worldPosition;
      m_localRotation = worldRotation;
      m_localScale = worldScale;
    }
  }
  // Needed even when the local values are kept, since the new parent changes the world pose.
  MarkWorldDirty();
  if (worldPositionStays) {
    OnPositionSet();
  }
  if (object.m_runtime != nullptr) {
    // Comes last, so the runtime sees the finished links and can compare the earlier active state
    // with the new one.
    object.m_runtime->OnHierarchyChanged(object, wasActive);
  }
}

// Searches linearly in the parent's children or the scene's roots; an object with neither reports
// 0.
int Transform::GetSiblingIndex() const {
  const GameObject& object = GetGameObject();
  const std::vector<Transform*>* siblings = m_parent != nullptr ? &m_parent->m_children : nullptr;
  if (siblings != nullptr) {
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
  }
  if (object.m_scene != nullptr) {
    const auto& roots = object.m_scene->m_roots;
    auto it = std::find(roots.begin(), roots.end(), &object);
    return static_cast<int>(it - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& object = GetGameObject();
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
      return;
    }
    list.erase(it);
    // Clamped after the erase, so the index refers to the list without the item. Moving A to 2 in
    // [A, B, C, D] leaves [B, C, D] and then gives [B, C, A, D].
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (m_parent != nullptr) {
    move(m_parent->m_children, this);
  } else if (object.m_scene != nullptr) {
    move(object.m_scene->m_roots, &object);
  }
}

void Transform::SetAsLastSibling() {
  // Any index past the end is clamped to the end, so a huge one means last.
  SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from m_children during the loop.
  std::vector<Transform*> children = m_children;
  for (Transform* child : children) {
    child->SetParent(nullptr, true);
  }
}

}  // namespace engine
