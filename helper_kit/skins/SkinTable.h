#pragma once

#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "helper_kit/skins/SkinData.h"

namespace helperkit {

/// The skin catalogue (a data asset, `{"type": "SkinTable", "m_dataArray": [...]}`): the position of
/// a record in `m_dataArray` is its skin index everywhere. Read-only once loaded.
///
/// Loading checks each record: a category and sub-category of 0 or more, a template whose root
/// carries a SkinObjectBase, a price of 0 or more, a score multiplier above 0, and a name no other
/// skin has (names key the outside links). Problems are content errors naming the record's path.
class SkinTable final : public engine::DataAsset {
  PF_DATA_ASSET(SkinTable, engine::DataAsset)

 public:
  /// Number of skins.
  int Count() const { return static_cast<int>(m_dataArray.size()); }
  /// Whether `skinIndex` names a skin of the table.
  bool Contains(int skinIndex) const { return skinIndex >= 0 && skinIndex < Count(); }

  /// -1 for an empty name; else the first index whose `m_name` is exactly `skinName`
  /// (case-sensitive), or -1.
  int GetSkinIndexByName(std::string_view skinName) const;
  /// The first index whose category is `category`, or -1.
  int GetFirstSkinByCategory(int category) const;

  void OnLoaded(engine::ReadContext& ctx) override;

  /// The skins, by skin index.
  std::vector<SkinData> m_dataArray;
};

}  // namespace helperkit
