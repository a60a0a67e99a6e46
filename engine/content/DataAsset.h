#pragma once

#include <string>
#include <vector>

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

  /// Called once by the loader after every field was read from `file`: checks that need the
  /// whole asset (names that must match each other) add one line each to `errors`, in the
  /// loader's form "file: /json/path: message".
  virtual void FinishLoading(const std::string& /*file*/, std::vector<std::string>& /*errors*/) {}
};

}  // namespace engine
