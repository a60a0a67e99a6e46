#pragma once

// Declaration macros for reflected types. A reflected type names its fields once, in its own
// source file, and the content loader, Instantiate and the content writer use that list.
//
//   class Spinner : public engine::Component {
//     PF_COMPONENT(Spinner, engine::Component)
//    public:
//     ...
//    private:
//     float m_speed = 90.0f;
//   };
//
//   // Spinner.cpp
//   PF_DEFINE_COMPONENT(Spinner) { type.Field("m_speed", &Spinner::m_speed); }
//
// Data assets use PF_DATA_ASSET / PF_DEFINE_DATA_ASSET, plain nested records PF_RECORD /
// PF_DEFINE_RECORD. Each macro leaves the class body in `private:`.

#include <string_view>

#include "engine/content/TypeInfo.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

#define PF_COMPONENT_ROOT(Type)                       \
 public:                                              \
  static const ::engine::TypeInfo& StaticType();      \
  virtual const ::engine::TypeInfo& GetType() const { \
    return StaticType();                              \
  }                                                   \
                                                      \
 private:

#define PF_REFLECTED_BODY(Type, BaseType)              \
 public:                                               \
  using Super = BaseType;                              \
  static const ::engine::TypeInfo& StaticType();       \
  const ::engine::TypeInfo& GetType() const override { \
    return StaticType();                               \
  }                                                    \
                                                       \
 private:                                              \
  template <typename>                                  \
  friend class ::engine::TypeBuilder;                  \
  static void Reflect(::engine::TypeBuilder<Type>& type);

/// Inside a component class: `PF_COMPONENT(ThisType, BaseComponentType)`.
#define PF_COMPONENT(Type, BaseType) PF_REFLECTED_BODY(Type, BaseType)

/// Inside a data-asset class: `PF_DATA_ASSET(ThisType, BaseType)` (BaseType is engine::DataAsset
/// or another data asset).
#define PF_DATA_ASSET(Type, BaseType) PF_REFLECTED_BODY(Type, BaseType)

/// Inside a plain record struct (copyable, default-constructible) used as a field.
#define PF_RECORD(Type)                            \
 public:                                           \
  static constexpr bool kIsReflectedRecord = true; \
  static const ::engine::TypeInfo& StaticType();   \
                                                   \
 private:                                          \
  template <typename>                              \
  friend class ::engine::TypeBuilder;              \
  static void Reflect(::engine::TypeBuilder<Type>& type);

#define PF_DEFINE_REFLECTED(Type, BasePointer)                                                         \
  const ::engine::TypeInfo& Type::StaticType() {                                                       \
    static const ::engine::TypeInfo& info = ::engine::TypeBuilder<Type>::Register(#Type, BasePointer); \
    return info;                                                                                       \
  }                                                                                                    \
  namespace {                                                                                          \
  [[maybe_unused]] const ::engine::TypeInfo& pfRegisteredType_##Type = Type::StaticType();             \
  }                                                                                                    \
  void Type::Reflect([[maybe_unused]] ::engine::TypeBuilder<Type>& type)

/// In the type's source file, followed by the field list in braces.
#define PF_DEFINE_COMPONENT(Type) PF_DEFINE_REFLECTED(Type, &Super::StaticType())
#define PF_DEFINE_DATA_ASSET(Type) PF_DEFINE_REFLECTED(Type, &Super::StaticType())
#define PF_DEFINE_RECORD(Type) PF_DEFINE_REFLECTED(Type, nullptr)
