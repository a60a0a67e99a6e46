#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "helper_kit/skins/SkinFlags.h"

namespace helperkit {

class SkinObjectBase;

/// One skin of the catalogue, authored inside the skin table; its position there is the skin
/// index. Read-only once loaded.
struct SkinData {
  PF_RECORD(SkinData)

 public:
  /// Whether `flag` and `m_flags` share at least one bit.
  bool HasFlag(SkinFlags flag) const;
  /// Rewarded advertisements needed to unlock the skin: at least 1 when it carries WatchRV, else 0.
  int GetRVWatchCount() const;
  /// The SkinObjectBase on the root of `m_object` (the template's authored prototype, not a live
  /// object), or null when there is no template or its root carries none.
  SkinObjectBase* GetSkinObject() const;
  /// Sets the authored advertisement count (tests and tools).
  void SetRVWatchCount(int count) { m_rvWatchCount = count; }

  /// Category: 0 character skins, 1 arrow skins.
  int m_category = 0;
  /// Page of the skin shop within the category, from 0.
  int m_subCategory = 0;
  /// Routes by which the skin can be unlocked.
  SkinFlags m_flags = SkinFlags::None;
  /// The template worn in a level or shown in a preview; its root carries a SkinObjectBase.
  std::shared_ptr<engine::Template> m_object;
  /// Icon of shop elements and equipped-skin images.
  std::shared_ptr<engine::Sprite> m_icon;
  /// Further icons; nothing reads them.
  std::shared_ptr<engine::Sprite> m_icon2;
  std::shared_ptr<engine::Sprite> m_icon3;
  /// Display name; also the key of the skin's outside link in the tuning record and the name
  /// analytics report.
  std::string m_name;
  /// Authored label; nothing reads it.
  std::string m_rarity;
  /// Coin price for BuyWithCoins.
  std::int64_t m_costCoins = 0;
  /// Completed levels needed before the skin takes part in random unlocks and before its
  /// element's advertisement button works; 0 or less: none. Buying with coins ignores it.
  int m_requiredCompletedLevelCount = 0;
  /// Authored; nothing reads it.
  std::shared_ptr<engine::Mesh> m_mesh;
  /// Authored; nothing reads it.
  std::shared_ptr<engine::Material> m_material;
  /// While this is the equipped character skin, every score addition is multiplied by it (and
  /// rounded down).
  float m_scoreMultiplier = 1.0f;

 private:
  /// Rewarded advertisements needed for WatchRV; read through GetRVWatchCount.
  int m_rvWatchCount = 0;
};

}  // namespace helperkit
