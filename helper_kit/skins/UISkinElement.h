#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "helper_kit/skins/SkinData.h"

namespace engine {
class Transform;
}

namespace helperkit {

/// One tile of the skin shop: the icon, name, price, level requirement and advertisement watch
/// count of one skin of the catalogue, and the badges of its state (locked, owned, equipped, for
/// coins, for advertisements, level required). The shop creates one per skin and sets Unlocked,
/// Equipped, ShowLevelRequired and RVactive every frame (ShowLevelRequired before RVactive, so
/// the advertisement badge never shows with the level badge) and Selected in a horizontal strip;
/// the tile itself keeps its price colour, its buy group's opacity, its watch-count text and its
/// selection scale up to date from the skin system (SkinSystem::Instance). A tile without any
/// object in a badge array reads that state as off. Main thread only.
class UISkinElement : public engine::Component {
  PF_COMPONENT(UISkinElement, engine::Component)

 public:
  using Callback = std::function<void(UISkinElement&)>;

  /// Fills the tile once for skin `index` of the catalogue (`skinData` is copied) and keeps
  /// `callback` for clicks (may be empty). Called by the shop right after making the tile.
  void Create(int index, const SkinData& skinData, Callback callback);
  /// Calls the click callback with this tile, if there is one.
  void OnClicked();

  int GetSkinIndex() const { return m_skinIndex; }
  const SkinData& GetSkinData() const { return m_skinData; }

  /// Owned: shows the unlocked objects, or the lock objects when false; true also hides the
  /// coin-price badge for good (false does not bring it back).
  bool GetUnlocked() const { return m_unlocked; }
  void SetUnlocked(bool unlocked);
  /// The equipped badge (read from its first object).
  bool GetEquipped() const;
  void SetEquipped(bool equipped);
  /// Grows the tile while true (the middle of a horizontal strip).
  bool GetSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }
  /// The level-requirement badge (read from its first object).
  bool GetShowLevelRequired() const;
  void SetShowLevelRequired(bool show);
  /// The advertisement badge: shown exactly when `active` and the level badge is not showing.
  bool GetRVactive() const;
  void SetRVactive(bool active);

  /// The scale factor the tile is moving towards (m_maxScale while selected, else m_minScale).
  float GetTargetScaleFactor() const { return m_targetScaleFactor; }
  /// Local scale of m_objToScale when the tile was created.
  engine::Vector3 GetDefaultScale() const { return m_defaultScale; }

  // ---- Authored ----
  std::vector<engine::Ref<engine::Image>> m_skinIconImages;
  std::vector<engine::Ref<engine::GameObject>> m_equippedObjs;
  std::vector<engine::Ref<engine::GameObject>> m_lockObjs;
  std::vector<engine::Ref<engine::GameObject>> m_unlockedObjs;
  std::vector<engine::Ref<engine::GameObject>> m_buyObjs;
  std::vector<engine::Ref<engine::GameObject>> m_adObjs;
  std::vector<engine::Ref<engine::GameObject>> m_levelRequiredObjs;
  /// Optional: the part of the tile that grows while selected.
  engine::Ref<engine::Transform> m_objToScale;
  float m_maxScale = 1.25f;
  float m_minScale = 1.0f;
  /// Seconds of the smoothing of the scale change (game time).
  float m_scaleSmoothTime = 0.1f;
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::Text> m_textCostCoins;
  engine::Ref<engine::Text> m_textSkinName;
  engine::Ref<engine::Text> m_textLevelRequired;
  /// "watched/needed" advertisements.
  engine::Ref<engine::Text> m_textRVWatchCount;
  /// Faded to m_cantBuyAlphaValue while the skin cannot be bought with coins.
  engine::Ref<engine::CanvasGroup> m_buyCanvasGroup;
  float m_cantBuyAlphaValue = 0.3f;
  /// Hidden for skins that need exactly one advertisement.
  engine::Ref<engine::GameObject> m_disableIfMaxRVIsOne;
  engine::Color m_textCostCoinsCannotBuyColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

  void Update() override;

 private:
  static void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
  static bool FirstActive(const std::vector<engine::Ref<engine::GameObject>>& objects);

  int m_skinIndex = -1;
  SkinData m_skinData;
  Callback m_callback;
  float m_targetScaleFactor = 1.0f;
  engine::Vector3 m_defaultScale = engine::Vector3(1.0f, 1.0f, 1.0f);
  engine::Vector3 m_scaleVelocity;
  engine::Color m_textCostCoinsDefaultColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  bool m_unlocked = false;
  bool m_selected = false;
};

}  // namespace helperkit
