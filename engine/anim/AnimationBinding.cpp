/*
 * Connects the names used in animation content to live objects and moves single floats in and out
 * of them. Parse turns a (type, property) pair into an AnimatedProperty, Bind finds the object
 * that has it, and Read and Write then switch on the stored property to reach the right getter or
 * setter. Those two cast the target without checking its type, so Bind must be given a type and
 * property that Parse has accepted together. A failed Bind leaves no target, which turns Read into
 * 0 and Write into nothing.
 */
#include "engine/anim/AnimationBinding.h"

#include <array>

#include "engine/content/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct AnimationBindingName {
  std::string_view property;
  AnimatedProperty value;
  // The least derived type that has it.
  std::string_view owner;
};

// Each property name appears once, so the first row that matches is the only candidate. A new
// AnimatedProperty needs a row here, cases in Read and Write, and one in ComponentIndex unless its
// index is 0.
constexpr std::array<AnimationBindingName, 19> kAnimationBindingNames = {{
    {"localPosition.x", AnimatedProperty::LocalPositionX, "Transform"},
    {"localPosition.y", AnimatedProperty::LocalPositionY, "Transform"},
    {"localPosition.z", AnimatedProperty::LocalPositionZ, "Transform"},
    {"localScale.x", AnimatedProperty::LocalScaleX, "Transform"},
    {"localScale.y", AnimatedProperty::LocalScaleY, "Transform"},
    {"localScale.z", AnimatedProperty::LocalScaleZ, "Transform"},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerAnglesX, "Transform"},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerAnglesY, "Transform"},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerAnglesZ, "Transform"},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX, "RectTransform"},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY, "RectTransform"},
    {"sizeDelta.x", AnimatedProperty::SizeDeltaX, "RectTransform"},
    {"sizeDelta.y", AnimatedProperty::SizeDeltaY, "RectTransform"},
    {"alpha", AnimatedProperty::CanvasGroupAlpha, "CanvasGroup"},
    {"color.r", AnimatedProperty::ColorR, "Graphic"},
    {"color.g", AnimatedProperty::ColorG, "Graphic"},
    {"color.b", AnimatedProperty::ColorB, "Graphic"},
    {"color.a", AnimatedProperty::ColorA, "Graphic"},
    {"active", AnimatedProperty::GameObjectActive, "GameObject"},
}};

}  // namespace

// The type may be the row's owner or derive from it: "RectTransform" with "localScale.x" passes
// through the Transform row, while "Transform" with "sizeDelta.x" fails. On false, out is left as
// it was.
bool AnimationBinding::Parse(std::string_view type, std::string_view property, AnimatedProperty& out) {
  for (const AnimationBindingName& name : kAnimationBindingNames) {
    if (name.property != property) {
      continue;
    }
    // "GameObject" is matched by name alone, without the type registry the component rows go
    // through.
    if (name.owner == "GameObject") {
      if (type != "GameObject") {
        return false;
      }
    } else {
      const TypeInfo* typeInfo = TypeRegistry::Get().Find(type);
      const TypeInfo* ownerInfo = TypeRegistry::Get().Find(name.owner);
      // A type name the registry does not know counts as a mismatch.
      if (typeInfo == nullptr || ownerInfo == nullptr || !typeInfo->IsA(*ownerInfo)) {
        return false;
      }
    }
    out = name.value;
    return true;
  }
  return false;
}

// Can be called again to rebind: the old target is dropped first, so a failure never leaves the
// new property paired with the previous object.
bool AnimationBinding::Bind(GameObject& root, const std::string& path, std::string_view type,
                            AnimatedProperty property) {
  m_property = property;
  m_target = nullptr;
  Transform* t = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
  if (t == nullptr) {
    return false;
  }
  // The active flag belongs to the object itself, so no component is searched for and type is not
  // looked at.
  if (property == AnimatedProperty::GameObjectActive) {
    m_target = &t->GetGameObject();
    return true;
  }
  const TypeInfo* typeInfo = TypeRegistry::Get().Find(type);
  if (typeInfo == nullptr) {
    return false;
  }
  // Takes the first component, in the object's order, whose type is or derives from the requested
  // one. If two match, the later one is not driven.
  for (Component* c : t->GetGameObject().GetComponents()) {
    if (c->GetType().IsA(*typeInfo)) {
      m_target = c;
      return true;
    }
  }
  return false;
}

int AnimationBinding::ComponentIndex() const {
  switch (m_property) {
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalEulerAnglesY:
    case AnimatedProperty::AnchoredPositionY:
    case AnimatedProperty::SizeDeltaY:
    case AnimatedProperty::ColorG:
      return 1;
    case AnimatedProperty::LocalPositionZ:
    case AnimatedProperty::LocalScaleZ:
    case AnimatedProperty::LocalEulerAnglesZ:
    case AnimatedProperty::ColorB:
      return 2;
    case AnimatedProperty::ColorA:
      return 3;
    // Covers the x and r properties and the single-valued ones, alpha and active, where the index
    // has no meaning.
    default:
      return 0;
  }
}

bool AnimationBinding::IsEulerAngle() const {
  return m_property == AnimatedProperty::LocalEulerAnglesX ||
         m_property == AnimatedProperty::LocalEulerAnglesY ||
         m_property == AnimatedProperty::LocalEulerAnglesZ;
}

// The static casts rely on the pairing made by Bind. The target is fetched anew on each call
// because the object may have gone since it was bound.
float AnimationBinding::Read() const {
  Object* target = m_target.Get();
  if (target == nullptr) {
    return 0.0f;
  }
  const int i = ComponentIndex();
  auto pick3 = [i](const Vector3& v) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
  auto pick2 = [i](const Vector2& v) { return i == 0 ? v.x : v.y; };
  switch (m_property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ:
      return pick3(static_cast<Transform*>(target)->GetLocalPosition());
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ:
      return pick3(static_cast<Transform*>(target)->GetLocalScale());
    case AnimatedProperty::LocalEulerAnglesX:
    case AnimatedProperty::LocalEulerAnglesY:
    case AnimatedProperty::LocalEulerAnglesZ:
      return pick3(static_cast<Transform*>(target)->GetLocalEulerAngles());
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY:
      return pick2(static_cast<RectTransform*>(target)->GetAnchoredPosition());
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY:
      return pick2(static_cast<RectTransform*>(target)->GetSizeDelta());
    case AnimatedProperty::CanvasGroupAlpha:
      return static_cast<CanvasGroup*>(target)->GetAlpha();
    case AnimatedProperty::ColorR:
      return static_cast<Graphic*>(target)->GetColor().r;
    case AnimatedProperty::ColorG:
      return static_cast<Graphic*>(target)->GetColor().g;
    case AnimatedProperty::ColorB:
      return static_cast<Graphic*>(target)->GetColor().b;
    case AnimatedProperty::ColorA:
      return static_cast<Graphic*>(target)->GetColor().a;
    case AnimatedProperty::GameObjectActive:
      // Matches the 0.5 threshold in Write, so a value read here and written back keeps the state.
      return static_cast<GameObject*>(target)->IsActiveSelf() ? 1.0f : 0.0f;
  }
  // Every enumerator returns above; this serves only a value outside the enum.
  return 0.0f;
}

// Vector and colour properties are read, changed in one component and set whole, so the others
// keep their current values. With a local position of (1, 2, 3), writing 5 to LocalPositionY sets
// (1, 5, 3).
void AnimationBinding::Write(float value) const {
  Object* target = m_target.Get();
  if (target == nullptr) {
    return;
  }
  const int i = ComponentIndex();
  // Takes the vector by value, so the change is made to a copy and reaches the object only through
  // its setter.
  auto set3 = [i, value](Vector3 v) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
    return v;
  };
  auto set2 = [i, value](Vector2 v) {
    (i == 0 ? v.x : v.y) = value;
    return v;
  };
  switch (m_property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ: {
      auto* t = static_cast<Transform*>(target);
      t->SetLocalPosition(set3(t->GetLocalPosition()));
      break;
    }
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ: {
      auto* t = static_cast<Transform*>(target);
      t->SetLocalScale(set3(t->GetLocalScale()));
      break;
    }
    case AnimatedProperty::LocalEulerAnglesX:
    case AnimatedProperty::LocalEulerAnglesY:
    case AnimatedProperty::LocalEulerAnglesZ: {
      auto* t = static_cast<Transform*>(target);
      t->SetLocalEulerAngles(set3(t->GetLocalEulerAngles()));
      break;
    }
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY: {
      auto* r = static_cast<RectTransform*>(target);
      r->SetAnchoredPosition(set2(r->GetAnchoredPosition()));
      break;
    }
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY: {
      auto* r = static_cast<RectTransform*>(target);
      r->SetSizeDelta(set2(r->GetSizeDelta()));
      break;
    }
    case AnimatedProperty::CanvasGroupAlpha:
      static_cast<CanvasGroup*>(target)->SetAlpha(value);
      break;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
      auto* g = static_cast<Graphic*>(target);
      // Index 3 is the alpha channel, so a colour has its own selection instead of using set3.
      Color c = g->GetColor();
      (i == 0 ? c.r : (i == 1 ? c.g : (i == 2 ? c.b : c.a))) = value;
      g->SetColor(c);
      break;
    }
    case AnimatedProperty::GameObjectActive: {
      auto* object = static_cast<GameObject*>(target);
      // Strictly above: 0.5 itself means inactive.
      const bool active = value > 0.5f;
      // SetActive is called only on a change, so a curve that holds its value does not repeat the
      // call at each write.
      if (object->IsActiveSelf() != active) {
        object->SetActive(active);
      }
      break;
    }
  }
}

}  // namespace engine
