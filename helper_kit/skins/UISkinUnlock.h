#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "helper_kit/skins/UISkinElement.h"
#include "helper_kit/skins/UISkinUnlockCategory.h"
#include "helper_kit/skins/UISkinUnlockCategoryType.h"
#include "helper_kit/skins/UISkinUnlockSubCategory.h"
#include "helper_kit/ui/UIWindow.h"

namespace engine {
class ScrollRect;
}

namespace helperkit {

class IRewardedAdButton;
class SkinSystem;
class SwipeDetector;
struct SwipeEventData;

/// The skin shop window: one tile (UISkinElement) per skin of the catalogue, grouped by category
/// tabs and sub-category tabs (a page is a category and a sub-category), where the player selects,
/// buys, equips and unlocks skins, and the animated random unlock. Each category is a horizontal
/// strip (the tile in its middle is the selection, shown by the three-dimensional preview and
/// acted on by the window's buy, advertisement and equip buttons) or a grid (a click buys an
/// affordable coin skin and equips it).
///
/// Opened by the HUD through the UI manager (unique, permanent, pop-up layer) followed by Enable().
/// Its tiles are made once, when the window object is made, and live as long as it. Every frame it
/// derives what it shows from the skin system (SkinSystem::Instance, taken at creation). A strip
/// without a custom scroll view is a ScrollRect under the category's scrollViewObj whose content
/// lays the page's tiles out in a row: when the player lets go it glides the nearest tile to the
/// middle, and its scroll buttons move the selection one tile along the page.
///
/// The random unlock runs over several frames on real time (a paused game does not stop it); in a
/// strip each hop becomes the selection, so the strip glides to it and the preview shows it. While
/// it plays the window refuses to close, both random-unlock buttons are off and every coin purchase
/// (buy button, tile clicks) is ignored; at its end it spends its price only when the pick is still
/// a candidate and the balance still covers it. Main thread only.
class UISkinUnlock : public UIWindow {
  PF_COMPONENT(UISkinUnlock, UIWindow)

 public:
  using CategoryType = UISkinUnlockCategoryType;
  using Category = UISkinUnlockCategory;
  using SubCategory = UISkinUnlockSubCategory;

  /// Opening, called by the opener after activating the window: the preview follows the shop's
  /// selection, no advertisement is pending, the skin system knows a shop is open, the highlight
  /// hides, a random unlock left over from a window closed under it is forgotten, and the page
  /// shown is refreshed at once (its tiles pop up).
  void Enable();
  /// Asks the UI manager to deactivate the window; ignored while a random unlock plays. Escape
  /// calls it too.
  void OnClickedClose();

  CategoryType GetCategoryType() const;
  /// The current category's record, or null when the window has none.
  const Category* GetCurrentCategory() const;
  const SubCategory* GetCurrentSubCategory() const;
  /// Sub-category `subCategoryIndex`, or null (none authored, or out of range).
  const SubCategory* GetSubCategory(int subCategoryIndex) const;
  int GetCategoryIndex() const { return m_categoryIndex; }
  int GetSubCategoryIndex() const { return m_subCategoryIndex; }
  /// Makes `category` (clamped to the authored ones) current; the sub-category becomes 0 when it
  /// has none, else stays, clamped to its count.
  void SetCategoryIndex(int category);
  void OnClickedCategory(int category);
  /// Makes `subCategoryIndex` current, clamped to the current category's sub-categories.
  void OnClickedSubCategory(int subCategoryIndex);
  void SetNextCategory();
  void SetPreviousCategory();
  /// A sideways swipe shows the next (rightward) or previous category, when swipes switch them.
  void OnSwipeEvent(const SwipeEventData& evt);
  /// Moves a horizontal strip by `delta` tiles: the custom scroll view animates there; a strip
  /// without one selects the tile `delta` places along the page (kept inside it) and glides it to
  /// the middle.
  void Scroll(int delta);
  void OnClickedScrollLeft() { Scroll(-1); }
  void OnClickedScrollRight() { Scroll(1); }
  /// A tile click; acts only in a grid category and not while a random unlock plays: selects the
  /// skin, buys it when it is a locked coin skin (an unaffordable one plays the tile's error
  /// animation) and equips it when owned.
  void OnClickedElement(UISkinElement& element);
  /// Buys (source "skin_selection_buy") and then equips `skinIndex` whatever the purchase gave;
  /// the purchase result. Ignored (false) while a random unlock plays.
  bool BuySkin(int skinIndex);
  void OnClickedBuyWithCoins();
  void OnClickedEquip();
  /// The selected skin's advertisement button: the skin promised to the advertisement.
  void OnRVClicked();
  /// Unlocks and equips the promised skin (source "rv_skin_unlock_selected"); logs
  /// "m_rvPendingSkinReward == -1" without one.
  void OnRVReward();
  void OnRVClosedWithResult(bool watched);
  void OnRVGetCoinsClicked() {}
  /// Adds m_adRewardGetCoinsFixedAmount coins and saves.
  void OnRVGetCoinsReward();
  void OnRVGetCoinsClosed(bool watched);
  void OnRVUnlockRandomClicked() {}
  /// Starts a free random unlock when the page has candidates and none plays.
  void OnRVUnlockRandomReward();
  void OnRVUnlockRandomClosed(bool watched);
  /// Starts a random unlock paid with coins when IsAbleToUnlockRandom holds for the page.
  void OnClickedUnlockRandom();
  /// Marks a random unlock as playing and starts it with the page's current price (`withCost`)
  /// or for free, the price fixed now.
  void StartUnlockRandom(bool withCost);
  /// False while a random unlock plays; else whether the page has candidates and the balance
  /// covers the price.
  bool IsAbleToUnlockRandom(int categoryIndex, int subcategoryIndex) const;
  /// False while a random unlock plays; else whether the page has candidates.
  bool IsAbleToUnlockRandomIgnoreCost(int categoryIndex, int subcategoryIndex) const;
  /// A random pick of `indices` (not empty) for the animation: the only entry, else any entry
  /// but the first occurrence of `indexToIgnore`, uniformly.
  static int GetRandomIndex(const std::vector<int>& indices, int indexToIgnore);
  /// New list of the tiles of the current page, in skin-index order.
  std::vector<UISkinElement*> GetElementsInCurrentView() const;
  /// Puts the highlight (if any) under `parent` at its origin.
  void SetHighlightPosition(engine::RectTransform& parent);
  void SetHighlightEnabled(bool enabled);

  /// A random unlock is playing.
  bool IsUnlockRandomPlaying() const { return m_unlockCoroutineRunning; }
  /// The skin promised to the running advertisement of m_buttonRV, or -1.
  int GetRVPendingSkinReward() const { return m_rvPendingSkinReward; }
  /// One tile per skin, in skin-index order.
  const std::vector<engine::Ref<UISkinElement>>& GetElements() const { return m_elements; }
  /// The tile of the skin system's selected skin (this frame), or null.
  UISkinElement* GetSelectedElement() const { return m_selectedElement.Get(); }
  /// The tile the random unlock picked last (its final pick once it ended), or -1.
  int GetLastRandomPick() const { return m_lastRandomPick; }

  // ---- Authored (see docs/skin-shop.md) ----
  std::vector<Category> m_categories;
  std::vector<SubCategory> m_subCategories;
  engine::Ref<engine::Button> m_buttonClose;
  engine::Ref<engine::Text> m_textCurrentCoins;
  engine::Ref<engine::Text> m_textNumSkinsUnlocked;
  engine::Ref<engine::Image> m_imageEquippedSkin;
  /// {0}: owned skins (all categories), {1}: catalogue size.
  std::string m_formatStringNumSkinsUnlocked = "{0}/{1}";
  std::string m_animParamCannotBuySkin = "error";
  std::string m_animParamPopup = "popup";
  /// Real seconds between the pop-up triggers of successive tiles.
  float m_popupAnimDelay = 0.005f;
  int m_startCategoryIndex = 0;
  int m_startSubCategoryIndex = 0;
  engine::Color m_categorySelectedColor = engine::Color(1.0f, 0.9215686f, 0.0156863f, 1.0f);
  std::shared_ptr<engine::Sprite> m_categorySelectedSprite;
  engine::Color m_categoryUnSelectedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  std::shared_ptr<engine::Sprite> m_categoryUnSelectedSprite;
  engine::Color m_subCategorySelectedColor = engine::Color(1.0f, 0.9215686f, 0.0156863f, 1.0f);
  engine::Color m_subCategoryUnSelectedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  /// Hidden when the screen's width over height is above m_tabletAspectThreshold.
  std::vector<engine::Ref<engine::GameObject>> m_disableWhenTablet;
  float m_tabletAspectThreshold = 0.0f;
  /// Haptic kind of each hop of the random unlock (4: light impact).
  int m_vibrationRandomUnlockTick = 4;
  /// A strip without custom scroll view selects the tile touching this area.
  engine::Ref<engine::RectTransform> m_centerTransform;
  engine::Ref<engine::Button> m_buttonBuyWithCoins;
  engine::Ref<engine::Button> m_buttonRV;
  engine::Ref<engine::Button> m_buttonEquip;
  engine::Ref<engine::Button> m_buttonScrollLeft;
  engine::Ref<engine::Button> m_buttonScrollRight;
  engine::Ref<engine::Text> m_textCostCoins;
  engine::Ref<engine::Text> m_textRequiredLevel;
  engine::Ref<engine::Text> m_textSkinName;
  engine::Ref<engine::Button> m_buttonUnlockRandom;
  engine::Ref<engine::Button> m_buttonRVUnlockRandom;
  engine::Ref<engine::Button> m_buttonRVGetCoins;
  engine::Ref<engine::Text> m_textUnlockRandomCost;
  engine::Ref<engine::Text> m_textRVGetCoinsAmount;
  engine::Ref<engine::RectTransform> m_highlight;
  int m_adRewardGetCoinsFixedAmount = 200;
  int m_numAnimSteps = 9;
  /// Real seconds after each hop, and on the final pick before the unlock.
  float m_animStepDelay = 0.25f;
  float m_animEndDelay = 1.0f;
  bool m_swipeToSwitchCategory = false;
  engine::Ref<SwipeDetector> m_swipeDetector;
  engine::Ref<engine::Button> m_buttonSwipePageLeft;
  engine::Ref<engine::Button> m_buttonSwipePageRight;

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void WireButtons();
  void WireAdButtons();
  void CreateElements();
  /// The per-frame refresh, in its sixteen steps.
  void Refresh();
  void RefreshTabs();
  void RefreshSelection();
  void RefreshWindowButtons(int equipped, bool selectedOwned);
  bool IsOnCurrentPage(int skinIndex) const;
  /// A strip without custom scroll view: its ScrollRect, or null.
  engine::ScrollRect* CurrentStrip() const;
  /// Moves the strip's content so that `element` sits in the middle: the fraction `fraction` of
  /// the way now (1: at once).
  void MoveStripTowards(const UISkinElement& element, float fraction);
  /// A new page in a strip: the selection moves onto it (its equipped skin, else its first tile)
  /// and is put in the middle at once.
  void OnStripPageShown();
  /// The IRewardedAdButton among the components of `button`'s object, or null.
  static engine::Component* FindAdButton(const engine::Button& button);
  static IRewardedAdButton* AsAdButton(const engine::Ref<engine::Component>& component);
  void PlayTileTrigger(UISkinElement& element, const std::string& trigger);
  engine::Routine UnlockRandomRoutine(int cost);
  engine::Routine PopupRoutine(std::vector<engine::Ref<UISkinElement>> elements, float delay);
  void Hop(int pick, bool haptic);

  int m_categoryIndex = 0;
  int m_subCategoryIndex = 0;
  std::vector<engine::Ref<UISkinElement>> m_elements;
  engine::Ref<SkinSystem> m_system;
  engine::Ref<UISkinElement> m_selectedElement;
  int m_rvPendingSkinReward = -1;
  // The advertisement components of the three advertisement buttons (IRewardedAdButton).
  engine::Ref<engine::Component> m_buttonRVInterface;
  engine::Ref<engine::Component> m_buttonRVGetCoinsInterface;
  engine::Ref<engine::Component> m_buttonRVUnlockRandomInterface;
  bool m_unlockCoroutineRunning = false;
  int m_lastCategoryIndex = -1;
  int m_lastSubCategoryIndex = -1;
  int m_lastRandomPick = -1;
};

}  // namespace helperkit
