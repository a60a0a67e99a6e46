#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/DataAsset.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/TypeInfo.h"

namespace engine {

namespace reflect_detail {

/// Reflected kinds other than plain records name their root class (`using ReflectRoot = ...`, in
/// Component and DataAsset) and say there how their types register (`DescribeReflected`); a
/// record is its own root.
template <typename T>
concept HasReflectRoot = requires {
  typename T::ReflectRoot;
};

template <typename T>
struct ReflectRootOf {
  using type = T;
};
template <HasReflectRoot T>
struct ReflectRootOf<T> {
  using type = typename T::ReflectRoot;
};

/// The base class an owner pointer of a T field points at (see FieldInfo).
template <typename T>
using ReflectRoot = typename ReflectRootOf<T>::type;

// Owner is the class that declares the member, M the member's type, and Root the base that the
// void pointers passed to these methods must point at.
template <typename Owner, typename M, typename Root>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, M Owner::*member) : FieldInfo(std::move(name)), m_member(member) {}

  void Read(void* owner, const JsonValue& json, ReadContext& ctx) const override {
    FieldCodec<M>::Read(Cast(owner)->*m_member, json, ctx);
  }
  JsonValue Write(const void* owner, WriteContext& ctx) const override {
    return FieldCodec<M>::Write(Cast(owner)->*m_member, ctx);
  }
  void Copy(void* dst, const void* src) const override { Cast(dst)->*m_member = Cast(src)->*m_member; }
  void Remap(void* owner, const RemapTable& table) const override {
    if constexpr (FieldCodec<M>::kHoldsRefs) {
      FieldCodec<M>::Remap(Cast(owner)->*m_member, table);
    }
  }
  bool HoldsRefs() const override { return FieldCodec<M>::kHoldsRefs; }

 private:
  // Goes back through Root, the type the void pointer was made from, before casting to Owner; a
  // direct cast could miss a base-class offset. Nothing is checked at run time, so the object must
  // really be an Owner.
  static Owner* Cast(void* p) { return static_cast<Owner*>(static_cast<Root*>(p)); }
  static const Owner* Cast(const void* p) { return static_cast<const Owner*>(static_cast<const Root*>(p)); }
  M Owner::*m_member;
};

}  // namespace reflect_detail

/// Registers a reflected type: used by the PF_DEFINE_* macros, which call the type's Reflect
/// with a builder so it can list its fields.
template <typename T>
class TypeBuilder {
 public:
  using Root = reflect_detail::ReflectRoot<T>;

  static const TypeInfo& Register(const char* name, const TypeInfo* base) {
    TypeKind kind = TypeKind::Record;
    if constexpr (reflect_detail::HasReflectRoot<T>) {
      kind = Root::kReflectKind;
    }
    auto* info = new TypeInfo(name, kind, base);  // types live for the whole process
    TypeBuilder builder(*info);
    T::Reflect(builder);
    if constexpr (reflect_detail::HasReflectRoot<T>) {
      // The root records what its kind needs: the factory, a component's hooks.
      Root::template DescribeReflected<T>(*info);
    }
    TypeRegistry::Get().Add(*info);
    return *info;
  }

  /// Adds the field `member` under `name` (the name content uses). `member` may belong to a base
  /// of T that is not itself reflected.
  template <typename M, typename Owner>
  requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, M Owner::*member) {
    // Owner is deduced from the member pointer: &T::x has type M Base::* when Base declares x.
    m_info.AddField(std::make_unique<reflect_detail::MemberField<Owner, M, Root>>(std::move(name), member));
    return *this;
  }

 private:
  explicit TypeBuilder(TypeInfo& info) : m_info(info) {}
  TypeInfo& m_info;
};

}  // namespace engine
