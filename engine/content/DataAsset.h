#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Reflect.h"

namespace engine {

class ReadContext;

/// Base of data assets: JSON files `{"type": "TypeName", ...fields...}` whose fields the loader
/// sets from the type's reflected field list. Read-only once loaded.
class DataAsset : public Asset {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  const TypeInfo* GetAssetType() const override { return &GetType(); }

  /// Called by the content loader once every field of the file has been read, for the checks
  /// that no single field can make (ranges, rules between fields, what a referenced template
  /// holds). Report each problem with `ctx.ErrorAt("/json/path", message)`; the asset is used as
  /// it stands. The base does nothing.
  virtual void OnLoaded(ReadContext& /*ctx*/) {}

  /// How data asset types register (see TypeBuilder): field owners are DataAsset pointers, and
  /// each type that can be made records its factory.
  using ReflectRoot = DataAsset;
  static constexpr TypeKind kReflectKind = TypeKind::DataAsset;
  template <typename T>
  static void DescribeReflected(TypeInfo& info) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.SetFactories(nullptr, []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); });
    }
  }
};

}  // namespace engine
