#pragma once

// The codec of reference fields (Ref<GameObject>, Ref<SomeComponent>): references to objects and
// components inside the same template. Component.h includes it, so every reflected type that can
// hold a reference has it.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

namespace codec {

/// Resolves a reference to the object `target` itself; a "component" in it is an error.
bool ResolveObjectRef(GameObject& target, std::string_view componentType, ObjectId& out, std::string& error);
/// Finds the component for a reference on `target`: of type `componentType` when given, else the
/// first `caster` accepts.
bool ResolveComponentRef(GameObject& target, std::string_view componentType, void* (*caster)(Component*),
                         std::string_view expectedName, ObjectId& out, std::string& error);

template <typename T>
bool ResolveRefTo(GameObject& target, std::string_view componentType, ObjectId& out, std::string& error) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return ResolveObjectRef(target, componentType, out, error);
  } else {
    return ResolveComponentRef(
        target, componentType, [](Component* c) -> void* { return dynamic_cast<T*>(c); },
        T::StaticType().Name(), out, error);
  }
}

}  // namespace codec

/// References to objects and components inside the same template: {"ref": "Path/From/Root"},
/// optionally with "component": "TypeName"; null for none.
template <typename T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHoldsRefs = true;
  static void Read(Ref<T>& value, const JsonValue& json, ReadContext& ctx) {
    codec::ReadRef(value.IdSlotForLoading(), json, ctx, &codec::ResolveRefTo<T>);
  }
  static JsonValue Write(const Ref<T>& value, WriteContext& ctx) {
    return codec::WriteRef(value.Id(), std::is_same_v<T, GameObject>, ctx);
  }
  static void Remap(Ref<T>& value, const RemapTable& table) { value = Ref<T>::FromId(table.Map(value.Id())); }
};

}  // namespace engine
