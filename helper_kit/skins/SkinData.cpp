/*
 * Registers the fields of a skin record under their content names and answers the questions that
 * take more than reading one field.
 */
#include "helper_kit/skins/SkinData.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "helper_kit/skins/SkinObjectBase.h"

namespace helperkit {

PF_DEFINE_RECORD(SkinData) {
  type.Field("m_category", &SkinData::m_category);
  type.Field("m_subCategory", &SkinData::m_subCategory);
  type.Field("m_flags", &SkinData::m_flags);
  type.Field("m_object", &SkinData::m_object);
  type.Field("m_icon", &SkinData::m_icon);
  type.Field("m_icon2", &SkinData::m_icon2);
  type.Field("m_icon3", &SkinData::m_icon3);
  type.Field("m_name", &SkinData::m_name);
  type.Field("m_rarity", &SkinData::m_rarity);
  type.Field("m_costCoins", &SkinData::m_costCoins);
  type.Field("m_requiredCompletedLevelCount", &SkinData::m_requiredCompletedLevelCount);
  type.Field("m_rvWatchCount", &SkinData::m_rvWatchCount);
  type.Field("m_mesh", &SkinData::m_mesh);
  type.Field("m_material", &SkinData::m_material);
  type.Field("m_scoreMultiplier", &SkinData::m_scoreMultiplier);
}

bool SkinData::HasFlag(SkinFlags flag) const {
  // A mask of several flags passes when one bit matches, and None never does: BuyWithCoins with
  // WatchRV is 5, so 5 & 4 gives 4 (true) and 5 & 0 gives 0 (false).
  return (static_cast<std::int32_t>(m_flags) & static_cast<std::int32_t>(flag)) != 0;
}

int SkinData::GetRVWatchCount() const {
  // The flag decides first: a count authored without WatchRV gives 0, while WatchRV with the count
  // left at 0 gives 1.
  return HasFlag(SkinFlags::WatchRV) ? std::max(m_rvWatchCount, 1) : 0;
}

SkinObjectBase* SkinData::GetSkinObject() const {
  return m_object ? m_object->GetComponent<SkinObjectBase>() : nullptr;
}

}  // namespace helperkit
