#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "helper_kit/skins/SkinData.h"

namespace engine {
class AssetDatabase;
}

namespace helperkit {

/// The skin catalogue (a data asset, `{"type": "SkinTable", "m_dataArray": [...]}`): the position of
/// a record in `m_dataArray` is its skin index everywhere. Read-only once loaded.
///
/// Loading checks each record: a category and sub-category of 0 or more, a template whose root
/// carries a SkinObjectBase that fits the category (SkinObjectBase::TemplateProblem), a price of 0 or more, a
/// score multiplier above 0, and a name no other skin has (names key the outside links). Problems are content
/// errors naming the record's path. A template still pending (deferred templates) is checked when
/// CheckSkinTemplate builds it.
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
  /// Builds skin `skinIndex`'s template if it is pending and checks its root as loading does,
  /// adding a problem to `assets`' errors in the same words. Nothing for an index out of range.
  void CheckSkinTemplate(int skinIndex, engine::AssetDatabase& assets) const;

  /// The skins, by skin index.
  std::vector<SkinData> m_dataArray;

 private:
  /// What is wrong with a skin's (present) template, or "".
  static std::string TemplateProblem(const SkinData& skin);
};

}  // namespace helperkit
