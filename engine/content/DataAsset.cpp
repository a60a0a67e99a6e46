/*
 * Builds and registers the type description of DataAsset once, on the first StaticType call, then
 * returns that instance.
 */
#include "engine/content/DataAsset.h"

#include "engine/content/TypeInfo.h"

namespace engine {

const TypeInfo& DataAsset::StaticType() {
  static const TypeInfo* info = [] {
    auto* type = new TypeInfo("DataAsset", TypeKind::DataAsset, nullptr);  // lives for the process
    TypeRegistry::Get().Add(*type);
    return type;
  }();
  return *info;
}

}  // namespace engine
