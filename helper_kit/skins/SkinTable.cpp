/*
 * Looks skins up by name or category and checks the whole table when it loads, reporting each
 * problem against the record's path in the content. Both the load check and the later check of a
 * deferred template go through TemplateProblem, so they word a fault the same way. A record's
 * position is its skin index, so lookups return positions and ties go to the lowest.
 */
#include "helper_kit/skins/SkinTable.h"

#include <string>
#include <unordered_map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "helper_kit/skins/SkinObjectBase.h"

namespace helperkit {

PF_DEFINE_DATA_ASSET(SkinTable) {
  type.Field("m_dataArray", &SkinTable::m_dataArray);
}

int SkinTable::GetSkinIndexByName(std::string_view skinName) const {
  if (skinName.empty()) {
    return -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (m_dataArray[static_cast<size_t>(i)].m_name == skinName) {
      return i;
    }
  }
  return -1;
}

int SkinTable::GetFirstSkinByCategory(int category) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_dataArray[static_cast<size_t>(i)].m_category == category) {
      return i;
    }
  }
  return -1;
}

// Needs a non-null m_object, which both callers test first. An empty result means there is nothing
// to report.
std::string SkinTable::TemplateProblem(const SkinData& skin) {
  // A template that failed to load has reported its own errors already.
  if (skin.m_object->Root() == nullptr) {
    return std::string();
  }
  const SkinObjectBase* skinObject = skin.GetSkinObject();
  if (skinObject == nullptr) {
    return "template \"" + skin.m_object->GetAssetPath() + "\" has no SkinObjectBase on its root";
  }
  if (std::string problem = skinObject->TemplateProblem(skin.m_category); !problem.empty()) {
    return "template \"" + skin.m_object->GetAssetPath() + "\": " + problem;
  }
  return std::string();
}

void SkinTable::CheckSkinTemplate(int skinIndex, engine::AssetDatabase& assets) const {
  // The index is tested before the record is read, so a bad index never reaches the array.
  if (!Contains(skinIndex) || !m_dataArray[static_cast<size_t>(skinIndex)].m_object) {
    return;
  }
  if (std::string problem = TemplateProblem(m_dataArray[static_cast<size_t>(skinIndex)]); !problem.empty()) {
    assets.AddError(assets.DisplayFor(GetAssetPath()) + ": /m_dataArray/" + std::to_string(skinIndex) +
                    "/m_object: " + problem);
  }
}

void SkinTable::OnLoaded(engine::ReadContext& ctx) {
  // Maps each name to the first index that used it.
  std::unordered_map<std::string, int> names;
  for (int i = 0; i < Count(); ++i) {
    const SkinData& skin = m_dataArray[static_cast<size_t>(i)];
    const std::string path = "/m_dataArray/" + std::to_string(i) + "/";
    if (skin.m_category < 0) {
      ctx.ErrorAt(path + "m_category", "a category is 0 or more");
    }
    if (skin.m_subCategory < 0) {
      ctx.ErrorAt(path + "m_subCategory", "a sub-category is 0 or more");
    }
    // IsPending is tested before TemplateProblem because asking for the root is what builds a
    // deferred template.
    if (!skin.m_object) {
      ctx.ErrorAt(path + "m_object", "every skin needs a template");
    } else if (!skin.m_object->IsPending()) {
      // A pending template is checked by whoever builds it (CheckSkinTemplate).
      if (std::string problem = TemplateProblem(skin); !problem.empty()) {
        ctx.ErrorAt(path + "m_object", problem);
      }
    }
    if (skin.m_costCoins < 0) {
      ctx.ErrorAt(path + "m_costCoins", "a price is 0 or more");
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(skin.m_scoreMultiplier > 0.0f)) {
      ctx.ErrorAt(path + "m_scoreMultiplier", "a score multiplier is above 0");
    }
    if (!skin.m_name.empty()) {
      // emplace keeps the first entry: if skins 2 and 5 share a name, the error is put on 5 and
      // names 2. Unnamed skins never clash.
      auto [it, added] = names.emplace(skin.m_name, i);
      if (!added) {
        ctx.ErrorAt(path + "m_name",
                    "the name \"" + skin.m_name + "\" is already skin " + std::to_string(it->second) + "'s");
      }
    }
  }
}

}  // namespace helperkit
