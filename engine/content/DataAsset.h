#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Reflect.h"

namespace engine {

/// Base of data assets: JSON files `{"type": "TypeName", ...fields...}` whose fields the loader
/// sets from the type's reflected field list. Read-only once loaded.
class DataAsset : public Asset {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  const TypeInfo* GetAssetType() const override { return &GetType(); }
};

}  // namespace engine
