/*
 * Drives the skin shop window by rebuilding its picture from the skin system each frame. Awake
 * wires the buttons, fetches the system and creates the tiles, so it has to run before Enable,
 * which resets the window's running state and draws it once. Clicks, swipes and advertisement
 * callbacks mostly change just the page indices, the selection or ownership; Refresh then brings
 * tiles, tabs, buttons and texts into line. A tile's place in m_elements equals its skin index,
 * and a lot of lookups rest on that. m_unlockCoroutineRunning is set while a random unlock plays
 * and blocks closing, buying and a second roll until the routine ends.
 */
#include "helper_kit/skins/UISkinUnlock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/BaseSoundNames.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/HelperFunctionsGeometry.h"
#include "helper_kit/HelperFunctionsUi.h"
#include "helper_kit/IRewardedAdButton.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinUnlockSources.h"
#include "helper_kit/skins/UISkinElement.h"
#include "helper_kit/ui/SwipeDetector.h"
#include "helper_kit/ui/SwipeEventData.h"
#include "helper_kit/ui/UIManager.h"
#include "helper_kit/ui/UIScrollView.h"

namespace helperkit {

// Running state such as m_categoryIndex, m_elements and m_unlockCoroutineRunning is not registered
// here: Awake, CreateElements and Enable give it its values.
PF_DEFINE_COMPONENT(UISkinUnlock) {
  type.Field("m_categories", &UISkinUnlock::m_categories);
  type.Field("m_subCategories", &UISkinUnlock::m_subCategories);
  type.Field("m_buttonClose", &UISkinUnlock::m_buttonClose);
  type.Field("m_textCurrentCoins", &UISkinUnlock::m_textCurrentCoins);
  type.Field("m_textNumSkinsUnlocked", &UISkinUnlock::m_textNumSkinsUnlocked);
  type.Field("m_imageEquippedSkin", &UISkinUnlock::m_imageEquippedSkin);
  type.Field("m_formatStringNumSkinsUnlocked", &UISkinUnlock::m_formatStringNumSkinsUnlocked);
  type.Field("m_animParamCannotBuySkin", &UISkinUnlock::m_animParamCannotBuySkin);
  type.Field("m_animParamPopup", &UISkinUnlock::m_animParamPopup);
  type.Field("m_popupAnimDelay", &UISkinUnlock::m_popupAnimDelay);
  type.Field("m_startCategoryIndex", &UISkinUnlock::m_startCategoryIndex);
  type.Field("m_startSubCategoryIndex", &UISkinUnlock::m_startSubCategoryIndex);
  type.Field("m_categorySelectedColor", &UISkinUnlock::m_categorySelectedColor);
  type.Field("m_categorySelectedSprite", &UISkinUnlock::m_categorySelectedSprite);
  type.Field("m_categoryUnSelectedColor", &UISkinUnlock::m_categoryUnSelectedColor);
  type.Field("m_categoryUnSelectedSprite", &UISkinUnlock::m_categoryUnSelectedSprite);
  type.Field("m_subCategorySelectedColor", &UISkinUnlock::m_subCategorySelectedColor);
  type.Field("m_subCategoryUnSelectedColor", &UISkinUnlock::m_subCategoryUnSelectedColor);
  type.Field("m_disableWhenTablet", &UISkinUnlock::m_disableWhenTablet);
  type.Field("m_tabletAspectThreshold", &UISkinUnlock::m_tabletAspectThreshold);
  type.Field("m_vibrationRandomUnlockTick", &UISkinUnlock::m_vibrationRandomUnlockTick);
  type.Field("m_centerTransform", &UISkinUnlock::m_centerTransform);
  type.Field("m_buttonBuyWithCoins", &UISkinUnlock::m_buttonBuyWithCoins);
  type.Field("m_buttonRV", &UISkinUnlock::m_buttonRV);
  type.Field("m_buttonEquip", &UISkinUnlock::m_buttonEquip);
  type.Field("m_buttonScrollLeft", &UISkinUnlock::m_buttonScrollLeft);
  type.Field("m_buttonScrollRight", &UISkinUnlock::m_buttonScrollRight);
  type.Field("m_textCostCoins", &UISkinUnlock::m_textCostCoins);
  type.Field("m_textRequiredLevel", &UISkinUnlock::m_textRequiredLevel);
  type.Field("m_textSkinName", &UISkinUnlock::m_textSkinName);
  type.Field("m_buttonUnlockRandom", &UISkinUnlock::m_buttonUnlockRandom);
  type.Field("m_buttonRVUnlockRandom", &UISkinUnlock::m_buttonRVUnlockRandom);
  type.Field("m_buttonRVGetCoins", &UISkinUnlock::m_buttonRVGetCoins);
  type.Field("m_textUnlockRandomCost", &UISkinUnlock::m_textUnlockRandomCost);
  type.Field("m_textRVGetCoinsAmount", &UISkinUnlock::m_textRVGetCoinsAmount);
  type.Field("m_highlight", &UISkinUnlock::m_highlight);
  type.Field("m_adRewardGetCoinsFixedAmount", &UISkinUnlock::m_adRewardGetCoinsFixedAmount);
  type.Field("m_numAnimSteps", &UISkinUnlock::m_numAnimSteps);
  type.Field("m_animStepDelay", &UISkinUnlock::m_animStepDelay);
  type.Field("m_animEndDelay", &UISkinUnlock::m_animEndDelay);
  type.Field("m_swipeToSwitchCategory", &UISkinUnlock::m_swipeToSwitchCategory);
  type.Field("m_swipeDetector", &UISkinUnlock::m_swipeDetector);
  type.Field("m_buttonSwipePageLeft", &UISkinUnlock::m_buttonSwipePageLeft);
  type.Field("m_buttonSwipePageRight", &UISkinUnlock::m_buttonSwipePageRight);
}

namespace {

// How fast a let-go strip glides its nearest tile to the middle (fraction per second, as the
// exponent of an exponential approach on real time).
constexpr float kUISkinUnlockStripGlideRate = 12.0f;
// Below this speed (canvas units per second) a let-go strip has stopped flinging and glides.
constexpr float kUISkinUnlockStripSettleSpeed = 200.0f;

// The position in this table is the number held in m_vibrationRandomUnlockTick, so the order must
// stay as it is: 0 gives "Selection", 4 gives "LightImpact" and 9 gives "None". Hop checks the
// range before it looks a name up.
const char* const kUISkinUnlockHapticNames[] = {"Selection",   "Success",      "Warning",     "Failure",
                                                "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                                "SoftImpact",  "None"};

// Accepts null so that Refresh can pass optional buttons and texts unchecked. The whole game
// object is switched, which takes the component's children with it.
void UISkinUnlockSetShown(engine::Component* component, bool shown) {
  if (component != nullptr) {
    component->GetGameObject().SetActive(shown);
  }
}

// A greyed button stays visible; hiding is the separate job of UISkinUnlockSetShown, and the
// strip's buttons use both.
void UISkinUnlockSetInteractable(engine::Button* button, bool interactable) {
  if (button != nullptr) {
    button->SetInteractable(interactable);
  }
}

// The tab's image takes `image`, its label (a Text below it, if any) `label`.
void UISkinUnlockColourTab(engine::Button* tab, const engine::Color& image, const engine::Color& label,
                           const std::shared_ptr<engine::Sprite>& sprite) {
  if (tab == nullptr) {
    return;
  }
  if (auto* picture = tab->GetComponent<engine::Image>()) {
    picture->SetColor(image);
    // A null sprite leaves the tab's present picture alone. The sub-category tabs rely on this, as
    // they change colour but have no sprites of their own for the two states.
    if (sprite != nullptr) {
      picture->SetSprite(sprite);
    }
  }
  if (auto* text = tab->GetGameObject().GetComponentInChildren<engine::Text>()) {
    text->SetColor(label);
  }
}

void UISkinUnlockPlaySound(std::string_view id) {
  // Without an audio manager the shop stays silent and everything else goes on.
  if (BaseAudioManager2D* audio = BaseAudioManager2D::InstanceBase()) {
    audio->PlaySound(id);
  }
}

// Replaces {0} with the owned count and {1} with the total in one pass, so inserted digits are not
// scanned again. "{0}/{1}" with 3 and 12 becomes "3/12". A placeholder may occur several times or
// not at all, and any other brace is copied as it stands. Near the end of the string compare sees
// fewer than three characters and simply does not match.
std::string UISkinUnlockFormat(const std::string& format, int owned, int total) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += std::to_string(owned);
      // Together with the loop's own step this passes the three characters of the placeholder.
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += std::to_string(total);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

// The order matters: the page indices are needed by CreateElements to decide which tiles start
// visible, the scroll views must be initialised before tiles are added to them, and m_system must
// be set before the catalogue is read.
void UISkinUnlock::Awake() {
  UIWindow::Awake();
  if (m_swipeToSwitchCategory && m_swipeDetector.Get() != nullptr) {
    m_swipeDetector->OnSwipeEvent().Add(this, [this](const SwipeEventData& evt) { OnSwipeEvent(evt); });
  }
  m_categoryIndex = m_startCategoryIndex;
  // Without sub-category tabs the index is 0, so the page then consists of the skins whose
  // m_subCategory is 0, whatever start index was authored.
  m_subCategoryIndex = m_subCategories.empty() ? 0 : m_startSubCategoryIndex;
  WireButtons();
  WireAdButtons();
  for (size_t c = 0; c < m_categories.size(); ++c) {
    if (UIScrollView* view = m_categories[c].customScrollView.Get()) {
      view->Init();
    }
    if (engine::Button* tab = m_categories[c].button.Get()) {
      // The handler captures this copy by value; the loop counter itself changes and is gone by
      // the time a tab is clicked.
      const int index = static_cast<int>(c);
      tab->OnClick().Add(this, [this, index] { OnClickedCategory(index); });
    }
  }
  for (size_t s = 0; s < m_subCategories.size(); ++s) {
    if (engine::Button* tab = m_subCategories[s].button.Get()) {
      const int index = static_cast<int>(s);
      tab->OnClick().Add(this, [this, index] { OnClickedSubCategory(index); });
    }
  }
  m_system = SkinSystem::Instance();
  CreateElements();
  // The height is tested first to avoid a division by zero, and both sides are cast because
  // whole-number division would lose the fraction: 1536 by 2048 gives 0.75, not 0. The test runs
  // once, so a later change of screen size does not bring the objects back or hide them.
  const int height = engine::Screen::Height();
  if (height > 0 &&
      static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) > m_tabletAspectThreshold) {
    for (const auto& object : m_disableWhenTablet) {
      if (engine::GameObject* o = object.Get()) {
        o->SetActive(false);
      }
    }
  }
}

// Takes each handler as a pointer to a member function so that one lambda can serve all plain
// buttons. A button that is not assigned is skipped, which lets a window layout leave out what it
// does not use.
void UISkinUnlock::WireButtons() {
  const auto wire = [this](const engine::Ref<engine::Button>& button, void (UISkinUnlock::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->OnClick().Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  wire(m_buttonSwipePageLeft, &UISkinUnlock::SetPreviousCategory);
  wire(m_buttonSwipePageRight, &UISkinUnlock::SetNextCategory);
  wire(m_buttonClose, &UISkinUnlock::OnClickedClose);
  wire(m_buttonBuyWithCoins, &UISkinUnlock::OnClickedBuyWithCoins);
  wire(m_buttonEquip, &UISkinUnlock::OnClickedEquip);
  wire(m_buttonScrollLeft, &UISkinUnlock::OnClickedScrollLeft);
  wire(m_buttonScrollRight, &UISkinUnlock::OnClickedScrollRight);
  wire(m_buttonUnlockRandom, &UISkinUnlock::OnClickedUnlockRandom);
}

// The advertisement interface is not an engine component type here, so the button's components are
// tried one by one with a cast. The component itself is returned, not the interface, because that
// is what an engine Ref can hold; AsAdButton casts back when the interface is needed.
engine::Component* UISkinUnlock::FindAdButton(const engine::Button& button) {
  for (engine::Component* component : button.GetGameObject().GetComponents()) {
    if (dynamic_cast<IRewardedAdButton*>(component) != nullptr) {
      return component;
    }
  }
  return nullptr;
}

// An empty or expired reference gives a null pointer, and casting null gives null again, so
// callers need just one check.
IRewardedAdButton* UISkinUnlock::AsAdButton(const engine::Ref<engine::Component>& component) {
  return dynamic_cast<IRewardedAdButton*>(component.Get());
}

// Advertisement buttons report in one of two ways, and both are led to the same reward handler.
// One kind calls the reward and the click separately; the other reports the click and later a
// closed result, and the closed handler calls the reward handler when the result is true.
void UISkinUnlock::WireAdButtons() {
  using Handler = void (UISkinUnlock::*)();
  using ClosedHandler = void (UISkinUnlock::*)(bool);
  const auto wire = [this](const engine::Ref<engine::Button>& button, engine::Ref<engine::Component>& found,
                           Handler onReward, Handler onClicked, ClosedHandler onClosed) {
    if (button.Get() == nullptr) {
      return;
    }
    found = FindAdButton(*button);
    IRewardedAdButton* ad = AsAdButton(found);
    if (ad == nullptr) {
      return;
    }
    // The callbacks hold a reference, not the raw pointer, because an advertisement can finish
    // after the window is gone. They ask for the window at the moment of the call and do nothing
    // when it no longer exists.
    engine::Ref<UISkinUnlock> self(this);
    const auto call = [self](Handler h) {
      return [self, h] {
        if (UISkinUnlock* w = self.Get()) {
          (w->*h)();
        }
      };
    };
    switch (ad->GetCreateType()) {
      case RewardedAdButtonCreateType::RewardReceivedClickedClosed:
        ad->Create(call(onReward), call(onClicked), nullptr);
        break;
      case RewardedAdButtonCreateType::ClickedClosedWithResult:
        ad->Create(call(onClicked), [self, onClosed](bool watched) {
          if (UISkinUnlock* w = self.Get()) {
            (w->*onClosed)(watched);
          }
        });
        break;
      default:
        engine::Log::Error("rv button create type not implemented!");
        // Forgetting the component keeps Refresh from driving an advertisement button that was
        // never given its callbacks.
        found = nullptr;
        break;
    }
  };
  wire(m_buttonRV, m_buttonRVInterface, &UISkinUnlock::OnRVReward, &UISkinUnlock::OnRVClicked,
       &UISkinUnlock::OnRVClosedWithResult);
  wire(m_buttonRVGetCoins, m_buttonRVGetCoinsInterface, &UISkinUnlock::OnRVGetCoinsReward,
       &UISkinUnlock::OnRVGetCoinsClicked, &UISkinUnlock::OnRVGetCoinsClosed);
  wire(m_buttonRVUnlockRandom, m_buttonRVUnlockRandomInterface, &UISkinUnlock::OnRVUnlockRandomReward,
       &UISkinUnlock::OnRVUnlockRandomClicked, &UISkinUnlock::OnRVUnlockRandomClosed);
}

// Makes a tile for every skin of all categories up front; changing page later just shows and hides
// them. A tile comes from the category's custom scroll view if it has one, otherwise from its
// prefab placed under elementsParent.
void UISkinUnlock::CreateElements() {
  const SkinSystem* system = m_system.Get();
  if (system == nullptr) {
    return;
  }
  const int count = system->GetSkinCount();
  // This is the equipped skin of the start category. Refresh asks again with the current category,
  // so the badges follow when the page changes.
  const int equipped = system->GetEquippedSkin(m_categoryIndex);
  for (int index = 0; index < count; ++index) {
    const SkinData& data = system->GetSkinData(index);
    UISkinElement* element = nullptr;
    // A category number outside the window's list leaves the tile null, as does a missing prefab
    // or an item without a UISkinElement. The skin then gets an empty entry instead of being left
    // out.
    if (data.m_category >= 0 && data.m_category < static_cast<int>(m_categories.size())) {
      const Category& category = m_categories[static_cast<size_t>(data.m_category)];
      if (UIScrollView* view = category.customScrollView.Get()) {
        if (engine::GameObject* item = view->AddElement(nullptr)) {
          element = item->GetComponent<UISkinElement>();
        }
      } else if (category.elementPrefab != nullptr) {
        engine::RectTransform* parent = category.elementsParent.Get();
        if (engine::GameObject* item = engine::Instantiate(*category.elementPrefab, parent)) {
          element = item->GetComponent<UISkinElement>();
        }
      }
    }
    // Every skin keeps its place in the list, so list position stays the skin index.
    if (element == nullptr) {
      engine::Log::Warning("skin shop: no tile for skin " + std::to_string(index));
    } else {
      element->Create(index, data, [this](UISkinElement& e) { OnClickedElement(e); });
      element->SetUnlocked(system->HasUnlockedSkin(index));
      element->SetEquipped(index == equipped);
      // Tiles of other pages are hidden at once, so they are not seen before the first Refresh.
      element->GetGameObject().SetActive(IsOnCurrentPage(index));
    }
    m_elements.emplace_back(element);
  }
}

// Puts the window back to a known state on each opening. The system is told first, so its
// selection is set before Refresh reads it.
void UISkinUnlock::Enable() {
  SkinSystem* system = m_system.Get();
  if (system != nullptr) {
    system->SetSkinPreviewToSelectedInUnlockUI();
    system->SetIsSkinUIActive(true);
  }
  m_rvPendingSkinReward = -1;
  SetHighlightEnabled(false);
  // A routine that did not run to its end would leave this set, and then closing, buying and
  // random unlocks would all stay blocked.
  m_unlockCoroutineRunning = false;
  // No page has index -1, so the next Refresh takes the current page as new: it centres a strip on
  // its selection and pops the tiles up, even if the same page was open last time.
  m_lastCategoryIndex = -1;
  m_lastSubCategoryIndex = -1;
  Refresh();
}

// The counterpart of the SetIsSkinUIActive(true) in Enable; the two must stay paired or the system
// would go on believing the shop is open.
void UISkinUnlock::OnDisable() {
  UIWindow::OnDisable();
  if (SkinSystem* system = m_system.Get()) {
    system->SetIsSkinUIActive(false);
  }
}

void UISkinUnlock::OnClickedClose() {
  // A random unlock pays and hands over its skin at the very end, so closing waits for it. The
  // back key comes through here too and is held off in the same way.
  if (m_unlockCoroutineRunning) {
    return;
  }
  if (UIManager* manager = UIManager::InstanceBase()) {
    manager->DeactivateUIElement(this);
  }
}

// With no valid category the answer is HorizontalScroll, so code that goes on to use the category
// must still check GetCurrentCategory for null.
UISkinUnlock::CategoryType UISkinUnlock::GetCategoryType() const {
  const Category* category = GetCurrentCategory();
  return category != nullptr ? category->type : CategoryType::HorizontalScroll;
}

// The pointer leads into m_categories, so use it at once and do not keep it across a change to
// that list. It is null for an empty list or an index out of range.
const UISkinUnlock::Category* UISkinUnlock::GetCurrentCategory() const {
  if (m_categoryIndex < 0 || m_categoryIndex >= static_cast<int>(m_categories.size())) {
    return nullptr;
  }
  return &m_categories[static_cast<size_t>(m_categoryIndex)];
}

const UISkinUnlock::SubCategory* UISkinUnlock::GetCurrentSubCategory() const {
  return GetSubCategory(m_subCategoryIndex);
}

// Null means there is no such sub-category. RefreshWindowButtons reads that as no further
// restriction, not as a ban.
const UISkinUnlock::SubCategory* UISkinUnlock::GetSubCategory(int subCategoryIndex) const {
  if (subCategoryIndex < 0 || subCategoryIndex >= static_cast<int>(m_subCategories.size())) {
    return nullptr;
  }
  return &m_subCategories[static_cast<size_t>(subCategoryIndex)];
}

// Sets just the two indices; the next Refresh notices the difference from the last page and does
// the visible work. Page arrows, tabs and swipes all go through here, so they share its limits.
void UISkinUnlock::SetCategoryIndex(int category) {
  if (m_categories.empty()) {
    return;
  }
  // Clamping stops at the ends without wrapping round: with three categories, a step on from index
  // 2 stays at 2.
  m_categoryIndex = std::clamp(category, 0, static_cast<int>(m_categories.size()) - 1);
  const int subCategories = m_categories[static_cast<size_t>(m_categoryIndex)].numSubCategories;
  // The sub-category is kept across a category change where it exists. Coming from sub-category 2
  // to a category with two of them gives 1, and a category with none gives 0.
  m_subCategoryIndex = subCategories <= 0 ? 0 : std::clamp(m_subCategoryIndex, 0, subCategories - 1);
}

void UISkinUnlock::OnClickedCategory(int category) {
  SetCategoryIndex(category);
}

void UISkinUnlock::OnClickedSubCategory(int subCategoryIndex) {
  const Category* category = GetCurrentCategory();
  const int count = category != nullptr ? category->numSubCategories : 0;
  // A tab the current category does not use is hidden; a call from code for one is ignored.
  if (subCategoryIndex >= 0 && subCategoryIndex < count) {
    m_subCategoryIndex = subCategoryIndex;
  }
}

void UISkinUnlock::SetNextCategory() {
  SetCategoryIndex(m_categoryIndex + 1);
}

void UISkinUnlock::SetPreviousCategory() {
  SetCategoryIndex(m_categoryIndex - 1);
}

void UISkinUnlock::OnSwipeEvent(const SwipeEventData& evt) {
  if (m_swipeToSwitchCategory) {
    // The cast cuts off the fraction, so a sideways part smaller than one whole step, such as 0.7,
    // changes nothing. A positive x leads to the next category and a negative one to the previous.
    SetCategoryIndex(m_categoryIndex + static_cast<int>(evt.direction.x));
  }
}

// Moves the selection of a horizontal page by `delta` tiles. A custom scroll view is told its new
// target and the selection follows its centre; for a plain strip the selection is changed and
// RefreshSelection glides the strip after it.
void UISkinUnlock::Scroll(int delta) {
  const Category* category = GetCurrentCategory();
  if (category == nullptr) {
    return;
  }
  if (UIScrollView* view = category->customScrollView.Get()) {
    view->SetTargetPositionByIndex(view->GetElementIndexHorizontalCenter() + delta,
                                   view->GetElementIndexVerticalCenter(), true);
    return;
  }
  SkinSystem* system = m_system.Get();
  if (system == nullptr || CurrentStrip() == nullptr) {
    return;
  }
  const std::vector<UISkinElement*> page = GetElementsInCurrentView();
  // The step is counted in places on the page, not in skin indices, because neighbours on a page
  // need not be neighbours in the catalogue. With skins 4, 7 and 9 shown and 7 selected, a delta
  // of 1 selects 9.
  const auto at = std::find_if(page.begin(), page.end(), [system](const UISkinElement* e) {
    return e->GetSkinIndex() == system->GetSelectedSkinIndex();
  });
  const int from = at == page.end() ? 0 : static_cast<int>(at - page.begin());
  const int to = std::clamp(from + delta, 0, static_cast<int>(page.size()) - 1);
  if (!page.empty()) {
    system->SetSelectedSkinIndex(page[static_cast<size_t>(to)]->GetSkinIndex());
  }
}

// In a grid one click selects, buys and equips. Clicks in a strip are ignored, since its selection
// comes from the scroll position and it has buttons of its own, and clicks during a random unlock
// are ignored as well.
void UISkinUnlock::OnClickedElement(UISkinElement& element) {
  SkinSystem* system = m_system.Get();
  if (system == nullptr || GetCategoryType() != CategoryType::GridClick || m_unlockCoroutineRunning) {
    return;
  }
  const int index = element.GetSkinIndex();
  // Must come before the equip below, because OnClickedEquip acts on the system's selection and
  // not on the clicked tile.
  system->SetSelectedSkinIndex(index);
  const SkinData& data = system->GetSkinData(index);
  // The order of the tests keeps BuySkin, which spends coins, to skins that are for coins and not
  // owned yet. The error trigger and sound therefore play only for a purchase that was tried and
  // failed.
  if (data.HasFlag(SkinFlags::BuyWithCoins) && !system->HasUnlockedSkin(index) && !BuySkin(index)) {
    PlayTileTrigger(element, m_animParamCannotBuySkin);
    UISkinUnlockPlaySound(BaseSoundNames::button_click_error);
  }
  // BuySkin has already asked for the skin to be equipped, so nothing is repeated when that has
  // taken effect.
  if (index != system->GetEquippedSkin(m_categoryIndex)) {
    OnClickedEquip();
  }
}

// The result tells whether the purchase went through, not whether the skin is equipped now. False
// also comes back when nothing was tried.
bool UISkinUnlock::BuySkin(int skinIndex) {
  SkinSystem* system = m_system.Get();
  // Coins are spent at the end of a random unlock: a purchase under it could leave too few.
  if (system == nullptr || m_unlockCoroutineRunning) {
    return false;
  }
  const bool bought = system->BuySkin(skinIndex, SkinUnlockSources::kSkinSelectionBuy);
  system->EquipSkin(skinIndex);
  return bought;
}

void UISkinUnlock::OnClickedBuyWithCoins() {
  if (const SkinSystem* system = m_system.Get()) {
    BuySkin(system->GetSelectedSkinIndex());
  }
}

void UISkinUnlock::OnClickedEquip() {
  if (SkinSystem* system = m_system.Get()) {
    system->EquipSkin(system->GetSelectedSkinIndex());
  }
}

// The skin is noted at the click because the selection may move on before the advertisement ends;
// the reward goes to the skin that was chosen then.
void UISkinUnlock::OnRVClicked() {
  if (const UISkinElement* selected = m_selectedElement.Get()) {
    m_rvPendingSkinReward = selected->GetSkinIndex();
  }
}

void UISkinUnlock::OnRVReward() {
  // The note is cleared after each reward, so a second report for the same click ends here with an
  // error instead of unlocking again. It is also -1 if no tile was selected at the click.
  if (m_rvPendingSkinReward == -1) {
    engine::Log::Error("m_rvPendingSkinReward == -1");
    return;
  }
  if (SkinSystem* system = m_system.Get()) {
    system->UnlockSkin(m_rvPendingSkinReward, SkinUnlockSources::kRvSkinUnlockSelected);
    system->EquipSkin(m_rvPendingSkinReward);
  }
  m_rvPendingSkinReward = -1;
}

// An advertisement closed early gives nothing. The noted skin stays until a later click replaces
// it or Enable clears it.
void UISkinUnlock::OnRVClosedWithResult(bool watched) {
  if (watched) {
    OnRVReward();
  }
}

// Adds the fixed amount and saves straight away. Without save data there is nowhere to put the
// coins, and the reward is passed over.
void UISkinUnlock::OnRVGetCoinsReward() {
  const SkinSystem* system = m_system.Get();
  if (ISkinSaveData* save = system != nullptr ? system->GetSaveData() : nullptr) {
    save->AddCoins(m_adRewardGetCoinsFixedAmount);
    save->Save();
  }
}

void UISkinUnlock::OnRVGetCoinsClosed(bool watched) {
  if (watched) {
    OnRVGetCoinsReward();
  }
}

// Candidates are checked again when the reward arrives, as the page may have changed or run out
// since the click. The roll uses the page shown at this moment and costs no coins.
void UISkinUnlock::OnRVUnlockRandomReward() {
  if (IsAbleToUnlockRandomIgnoreCost(m_categoryIndex, m_subCategoryIndex)) {
    StartUnlockRandom(false);
  }
}

void UISkinUnlock::OnRVUnlockRandomClosed(bool watched) {
  if (watched) {
    OnRVUnlockRandomReward();
  }
}

void UISkinUnlock::OnClickedUnlockRandom() {
  if (IsAbleToUnlockRandom(m_categoryIndex, m_subCategoryIndex)) {
    StartUnlockRandom(true);
  }
}

// The single way into the unlock routine, for coins and for advertisements. The callers check that
// there are candidates; this checks that a routine can run at all.
void UISkinUnlock::StartUnlockRandom(bool withCost) {
  const SkinSystem* system = m_system.Get();
  // An advertisement's reward may arrive after the window was closed under it: no routine runs
  // on a hidden window, so nothing would ever be unlocked or the mark cleared.
  if (system == nullptr || m_unlockCoroutineRunning || !GetGameObject().IsActiveInHierarchy()) {
    return;
  }
  // Set before the routine starts, since the routine clears it on every way out; setting it
  // afterwards could leave it on for good if the routine ended early.
  m_unlockCoroutineRunning = true;
  // The price is taken now and handed over, so it belongs to the page the player clicked on even
  // if another is shown when it is paid. Zero marks a free roll.
  const int cost = withCost ? system->GetCurrentUnlockRandomCost(m_categoryIndex, m_subCategoryIndex) : 0;
  StartCoroutine(UnlockRandomRoutine(cost));
}

// Leaves the decision, price included, to the skin system. It also controls whether the coin
// button can be pressed, so the button is greyed while a roll is playing.
bool UISkinUnlock::IsAbleToUnlockRandom(int categoryIndex, int subcategoryIndex) const {
  const SkinSystem* system = m_system.Get();
  return !m_unlockCoroutineRunning && system != nullptr &&
         system->IsAbleToUnlockRandom(categoryIndex, subcategoryIndex);
}

// Asks just whether a skin is left to win, for the advertisement route where the balance does not
// matter.
bool UISkinUnlock::IsAbleToUnlockRandomIgnoreCost(int categoryIndex, int subcategoryIndex) const {
  const SkinSystem* system = m_system.Get();
  return !m_unlockCoroutineRunning && system != nullptr &&
         system->HasSkinsToUnlockRandom(categoryIndex, subcategoryIndex);
}

// Returns one of the skin indices in the list, not a place in it. Leaving out `indexToIgnore`
// keeps the highlight from landing on the same tile twice running: from 3, 5 and 8 with 5 ignored,
// the choice is between 3 and 8. Passing -1 ignores nothing.
int UISkinUnlock::GetRandomIndex(const std::vector<int>& indices, int indexToIgnore) {
  KitAssert::Check(!indices.empty(), "a random pick needs candidates");
  // A sole candidate is returned even if it is the one to ignore, because removing it would leave
  // nothing to draw from.
  if (indices.size() <= 1) {
    return indices.empty() ? -1 : indices.front();
  }
  std::vector<int> copy = indices;
  if (auto it = std::find(copy.begin(), copy.end(), indexToIgnore); it != copy.end()) {
    copy.erase(it);
  }
  return copy[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(copy.size())))];
}

// Returns the page's tiles in catalogue order, leaving out skins without a tile. Places in this
// list are therefore not skin indices; use GetSkinIndex to get back to m_elements.
std::vector<UISkinElement*> UISkinUnlock::GetElementsInCurrentView() const {
  std::vector<UISkinElement*> out;
  for (const auto& ref : m_elements) {
    if (UISkinElement* element = ref.Get(); element != nullptr && IsOnCurrentPage(element->GetSkinIndex())) {
      out.push_back(element);
    }
  }
  return out;
}

// Moves the one shared highlight from tile to tile by making it a child of the tile, so it also
// follows when the strip scrolls.
void UISkinUnlock::SetHighlightPosition(engine::RectTransform& parent) {
  if (engine::RectTransform* highlight = m_highlight.Get()) {
    highlight->SetParent(&parent, false);
    // Anchored to the tile's edges: at the origin of its anchors it frames the tile.
    highlight->SetAnchoredPosition(engine::Vector2());
    // Comes after SetParent because the order among siblings belongs to the new parent.
    highlight->SetAsLastSibling();
  }
}

void UISkinUnlock::SetHighlightEnabled(bool enabled) {
  if (engine::RectTransform* highlight = m_highlight.Get()) {
    highlight->GetGameObject().SetActive(enabled);
  }
}

// The range is checked before the catalogue is read, so callers may pass -1 or an old selection.
// True also tells them that the index is fit for looking up the tile.
bool UISkinUnlock::IsOnCurrentPage(int skinIndex) const {
  const SkinSystem* system = m_system.Get();
  if (system == nullptr || skinIndex < 0 || skinIndex >= system->GetSkinCount()) {
    return false;
  }
  const SkinData& data = system->GetSkinData(skinIndex);
  return data.m_category == m_categoryIndex && data.m_subCategory == m_subCategoryIndex;
}

// Because everything is read anew each frame, handlers need not redraw anything, and changes made
// elsewhere in the skin system show up as well.
void UISkinUnlock::Update() {
  UIWindow::Update();
  Refresh();
}

// The steps build on one another: tiles are shown before a strip is laid out, the selection is
// settled before buttons and texts read it, and the last page is stored at the end so that all
// steps agree on whether the page is new.
void UISkinUnlock::Refresh() {
  SkinSystem* system = m_system.Get();
  if (system == nullptr) {
    return;
  }
  // 1-2: the page arrows and the back key.
  UISkinUnlockSetShown(m_buttonSwipePageLeft.Get(), m_categoryIndex > 0);
  UISkinUnlockSetShown(m_buttonSwipePageRight.Get(),
                       m_categoryIndex < static_cast<int>(m_categories.size()) - 1);
  // A window already closing is not asked to close again.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !IsClosing()) {
    OnClickedClose();
  }
  // 3: the tiles of the current page.
  for (const auto& ref : m_elements) {
    if (UISkinElement* element = ref.Get()) {
      const bool shown = IsOnCurrentPage(element->GetSkinIndex());
      // SetActive is called just on a change, so tiles that stay as they are cost no switching
      // each frame.
      if (element->GetGameObject().IsActiveSelf() != shown) {
        element->GetGameObject().SetActive(shown);
      }
    }
  }
  RefreshTabs();
  const bool pageChanged =
      m_categoryIndex != m_lastCategoryIndex || m_subCategoryIndex != m_lastSubCategoryIndex;
  if (pageChanged && GetCategoryType() == CategoryType::HorizontalScroll) {
    OnStripPageShown();
  }
  RefreshSelection();
  // 7-8: every tile's state.
  const int selected = system->GetSelectedSkinIndex();
  // Kept for OnRVClicked, which needs the tile that was selected in the latest refresh. It is null
  // for a selection out of range or a skin without a tile.
  m_selectedElement = selected >= 0 && selected < static_cast<int>(m_elements.size())
                          ? m_elements[static_cast<size_t>(selected)].Get()
                          : nullptr;
  const int equipped = system->GetEquippedSkin(m_categoryIndex);
  // Read after RefreshSelection, which may have moved the selection in this same frame.
  const bool selectedOwned = system->HasUnlockedSkin(selected);
  const ISkinSaveData* save = system->GetSaveData();
  // Without save data the player counts as having completed no level, so skins with a requirement
  // show their level badge.
  const int completed = save != nullptr ? save->GetNumLevelsCompleted() : 0;
  for (const auto& ref : m_elements) {
    if (UISkinElement* element = ref.Get()) {
      const int index = element->GetSkinIndex();
      const bool owned = system->HasUnlockedSkin(index);
      element->SetUnlocked(owned);
      element->SetEquipped(index == equipped);
      // The badge goes as soon as the count is reached: with 5 levels required it shows at 4
      // completed and not at 5. An owned skin does not show it, whatever the count.
      element->SetShowLevelRequired(!owned &&
                                    completed < element->GetSkinData().m_requiredCompletedLevelCount);
      element->SetRVactive(!owned && element->GetSkinData().HasFlag(SkinFlags::WatchRV));
    }
  }
  // 9: the equipped skin's icon.
  if (engine::Image* image = m_imageEquippedSkin.Get()) {
    image->SetSprite(system->GetSkinData(equipped).m_icon);
  }
  RefreshWindowButtons(equipped, selectedOwned);
  // 15: texts.
  if (engine::Text* name = m_textSkinName.Get()) {
    name->SetText(system->GetSkinData(selected).m_name);
  }
  if (engine::Text* coins = m_textCurrentCoins.Get()) {
    const double balance = save != nullptr ? static_cast<double>(save->GetCoins()) : 0.0;
    coins->SetText(HelperFunctionsFormat::FormatIdleGameGold(balance, true));
  }
  if (engine::Text* owned = m_textNumSkinsUnlocked.Get()) {
    owned->SetText(UISkinUnlockFormat(m_formatStringNumSkinsUnlocked,
                                      static_cast<int>(system->GetUnlockedSkinIndices().Count()),
                                      system->GetSkinCount()));
  }
  // 16: a new page pops its tiles up. A window refreshed while inactive (an opener's Enable on a
  // window that is not shown) runs no routine and pops the page up once it shows.
  if (!GetGameObject().IsActiveInHierarchy()) {
    return;
  }
  if (pageChanged) {
    std::vector<engine::Ref<UISkinElement>> page;
    for (UISkinElement* element : GetElementsInCurrentView()) {
      page.emplace_back(element);
    }
    // The routine gets its own list of references, so it can go on over several frames while the
    // page changes or tiles disappear.
    StartCoroutine(PopupRoutine(std::move(page), m_popupAnimDelay));
  }
  // Not reached while the window is inactive, which is how the page still counts as new when the
  // window comes up.
  m_lastCategoryIndex = m_categoryIndex;
  m_lastSubCategoryIndex = m_subCategoryIndex;
}

// Expects the skin system to be there: Refresh has checked it, and this method does not check
// again.
void UISkinUnlock::RefreshTabs() {
  const SkinSystem* system = m_system.Get();
  const Category* current = GetCurrentCategory();
  for (size_t c = 0; c < m_categories.size(); ++c) {
    const Category& category = m_categories[c];
    const bool isCurrent = static_cast<int>(c) == m_categoryIndex;
    if (engine::GameObject* view = category.scrollViewObj.Get()) {
      // Categories may share one container: it shows while it is the current one's.
      view->SetActive(current != nullptr && current->scrollViewObj.Get() == view);
    }
    if (engine::Image* icon = category.imageEquippedSkin.Get()) {
      icon->SetSprite(system->GetSkinData(system->GetEquippedSkin(static_cast<int>(c))).m_icon);
    }
    if (isCurrent) {
      // The two colours are used crosswise: the label gets the colour the image would have in the
      // other state, so text and background stay apart in both.
      UISkinUnlockColourTab(category.button.Get(), m_categorySelectedColor, m_categoryUnSelectedColor,
                            m_categorySelectedSprite);
    } else {
      UISkinUnlockColourTab(category.button.Get(), m_categoryUnSelectedColor, m_categorySelectedColor,
                            m_categoryUnSelectedSprite);
    }
  }
  const int subCategories = current != nullptr ? current->numSubCategories : 0;
  for (size_t s = 0; s < m_subCategories.size(); ++s) {
    engine::Button* tab = m_subCategories[s].button.Get();
    // Tabs beyond the number the current category uses are hidden, and all of them are when it has
    // none. With three tabs and a category using two, the third goes.
    UISkinUnlockSetShown(tab, static_cast<int>(s) < subCategories);
    if (static_cast<int>(s) == m_subCategoryIndex) {
      UISkinUnlockColourTab(tab, m_subCategorySelectedColor, m_subCategoryUnSelectedColor, nullptr);
    } else {
      UISkinUnlockColourTab(tab, m_subCategoryUnSelectedColor, m_subCategorySelectedColor, nullptr);
    }
  }
}

// Settles which skin of a horizontal page is selected and marks its tile to grow. A custom scroll
// view decides by its centre item; a plain strip follows the finger while it moves and is drawn to
// the selection once it is at rest. A grid returns early, as its clicks set the selection.
void UISkinUnlock::RefreshSelection() {
  SkinSystem* system = m_system.Get();
  const Category* category = GetCurrentCategory();
  if (category == nullptr || category->type != CategoryType::HorizontalScroll) {
    return;
  }
  if (UIScrollView* view = category->customScrollView.Get()) {
    // This counts items within the view, which holds its own tiles only, so the skin index has to
    // be read from the tile.
    const int centre = view->GetElementIndexHorizontalCenter();
    for (int i = 0; i < view->NumElements(); ++i) {
      engine::GameObject* item = view->GetElement(i);
      UISkinElement* element = item != nullptr ? item->GetComponent<UISkinElement>() : nullptr;
      if (element != nullptr) {
        element->SetSelected(i == centre);
        if (i == centre) {
          system->SetSelectedSkinIndex(element->GetSkinIndex());
        }
      }
    }
    return;
  }
  // Only the tiles of the page shown can be selected: a hidden tile of another page may still
  // lie under the centre area.
  const engine::RectTransform* centreArea = m_centerTransform.Get();
  engine::ScrollRect* strip = CurrentStrip();
  // A strip let go at speed still counts as dragged, so a fling runs on and selects tiles as they
  // pass. At 500 units per second it keeps flinging; at 150 the glide takes over.
  const bool dragging = strip != nullptr && (strip->IsDragging() || std::fabs(strip->GetVelocity().x) >
                                                                        kUISkinUnlockStripSettleSpeed);
  for (const auto& ref : m_elements) {
    UISkinElement* element = ref.Get();
    if (element == nullptr) {
      continue;
    }
    if (!IsOnCurrentPage(element->GetSkinIndex())) {
      element->SetSelected(false);
      continue;
    }
    if (dragging && centreArea != nullptr) {
      // GetTransform gives the general transform type, and the rectangle test needs a UI one. If
      // several tiles pass the test, the last in the list is kept.
      const auto* rect = dynamic_cast<const engine::RectTransform*>(&element->GetTransform());
      if (rect != nullptr && HelperFunctionsGeometry::Contains(HelperFunctionsUi::GetRect(*rect),
                                                               HelperFunctionsUi::GetRect(*centreArea))) {
        system->SetSelectedSkinIndex(element->GetSkinIndex());
      }
    }
  }
  // Marking takes a second pass because the first may change the selection halfway; tiles visited
  // before that would keep the old mark for a frame.
  for (UISkinElement* element : GetElementsInCurrentView()) {
    element->SetSelected(element->GetSkinIndex() == system->GetSelectedSkinIndex());
  }
  // Let go (or moved by a scroll button): the selection glides to the middle.
  const int selected = system->GetSelectedSkinIndex();
  if (strip != nullptr && !dragging && IsOnCurrentPage(selected)) {
    if (const UISkinElement* element = m_elements[static_cast<size_t>(selected)].Get()) {
      // The exponential makes the glide independent of the frame rate. One frame of 1/30 s covers
      // about 0.33 of the way; two of 1/60 s cover about 0.18 each of what is left, which also
      // comes to 0.33.
      const float fraction =
          1.0f - std::exp(-kUISkinUnlockStripGlideRate * engine::Time::UnscaledDeltaTime());
      // Ends what is left of the fling, which would otherwise pull against the glide.
      strip->StopMovement();
      MoveStripTowards(*element, fraction);
    }
  }
}

// Runs after the selection is settled, with the equipped skin and ownership already looked up by
// Refresh. It sets both visibility and whether a button can be pressed, so a change made to these
// buttons elsewhere lasts until the next frame.
void UISkinUnlock::RefreshWindowButtons(int equipped, bool selectedOwned) {
  SkinSystem* system = m_system.Get();
  const Category* category = GetCurrentCategory();
  const SubCategory* subCategory = GetCurrentSubCategory();
  const bool hasCandidates = system->HasSkinsToUnlockRandom(m_categoryIndex, m_subCategoryIndex);
  // Takes the switch to test as a pair of member pointers, one for each struct. The category must
  // allow the offer, and so must the sub-category if there is one.
  const auto allowed = [&](bool Category::*inCategory, bool SubCategory::*inSubCategory) {
    return category != nullptr && category->*inCategory &&
           (subCategory == nullptr || subCategory->*inSubCategory);
  };
  // 10 and 14: the coin random unlock shows while the page has candidates.
  if (engine::Button* random = m_buttonUnlockRandom.Get()) {
    random->SetInteractable(IsAbleToUnlockRandom(m_categoryIndex, m_subCategoryIndex));
    random->GetGameObject().SetActive(hasCandidates);
    if (engine::Text* cost = m_textUnlockRandomCost.Get()) {
      cost->SetText(HelperFunctionsFormat::FormatLongNumber(
          system->GetCurrentUnlockRandomCost(m_categoryIndex, m_subCategoryIndex)));
    }
  }
  // 11: the random unlock for an advertisement.
  if (engine::Button* rvRandom = m_buttonRVUnlockRandom.Get()) {
    // Unlike the coin button this one stays visible when no candidate is left and is just made
    // unpressable.
    rvRandom->GetGameObject().SetActive(
        allowed(&Category::rvUnlockRandomEnabled, &SubCategory::rvUnlockRandomEnabled));
    if (IRewardedAdButton* ad = AsAdButton(m_buttonRVUnlockRandomInterface)) {
      ad->SetInteractable(IsAbleToUnlockRandomIgnoreCost(m_categoryIndex, m_subCategoryIndex));
    }
  }
  // 12: coins for an advertisement.
  if (engine::Button* getCoins = m_buttonRVGetCoins.Get()) {
    // Coins are offered only while the page still has a skin to win by a random unlock.
    getCoins->GetGameObject().SetActive(
        allowed(&Category::rvGetCoinsEnabled, &SubCategory::rvGetCoinsEnabled) && hasCandidates);
    if (engine::Text* amount = m_textRVGetCoinsAmount.Get()) {
      amount->SetText("+" + HelperFunctionsFormat::FormatLongNumber(m_adRewardGetCoinsFixedAmount));
    }
  }
  // 13: the strip's own buttons act on the selection; a grid has none.
  const int selected = system->GetSelectedSkinIndex();
  const SkinData& data = system->GetSkinData(selected);
  if (GetCategoryType() == CategoryType::HorizontalScroll) {
    UISkinUnlockSetShown(m_buttonBuyWithCoins.Get(), !selectedOwned && data.HasFlag(SkinFlags::BuyWithCoins));
    UISkinUnlockSetInteractable(m_buttonBuyWithCoins.Get(),
                                !m_unlockCoroutineRunning && system->CanBuySkinWithCoins(selected));
    UISkinUnlockSetShown(m_buttonRV.Get(), !selectedOwned && data.HasFlag(SkinFlags::WatchRV));
    UISkinUnlockSetShown(m_buttonEquip.Get(), selectedOwned);
    // The button stays in place but greyed for the skin already worn, so the row does not jump
    // while scrolling past it.
    UISkinUnlockSetInteractable(m_buttonEquip.Get(), selectedOwned && selected != equipped);
    // A price only for a skin coins can buy, a level only for a skin that needs one: "0" coins
    // would read as free, and "needs level 1" says nothing.
    if (engine::Text* cost = m_textCostCoins.Get()) {
      cost->GetGameObject().SetActive(!selectedOwned && data.HasFlag(SkinFlags::BuyWithCoins));
      cost->SetText(HelperFunctionsFormat::FormatIdleGameGold(static_cast<double>(data.m_costCoins), true));
    }
    if (engine::Text* level = m_textRequiredLevel.Get()) {
      level->GetGameObject().SetActive(!selectedOwned && data.m_requiredCompletedLevelCount > 0);
      // The offset changes the number shown, not the rule: with 4 completed levels required and an
      // offset of 1 the text reads "5".
      level->SetText(std::to_string(data.m_requiredCompletedLevelCount + system->GetRequiredLevelOffset()));
    }
    UISkinUnlockSetShown(m_textSkinName.Get(), true);
    // Both arrows follow from these two numbers. At place 4 of 5 tiles, counted from 0, the right
    // arrow goes because 4 is not below 4. On an empty page both stay 0 and neither arrow shows.
    int position = 0;
    int count = 0;
    if (UIScrollView* view = category->customScrollView.Get()) {
      position = view->GetElementIndexHorizontalCenter();
      count = view->NumElements();
    } else {
      const std::vector<UISkinElement*> page = GetElementsInCurrentView();
      count = static_cast<int>(page.size());
      for (int i = 0; i < count; ++i) {
        if (page[static_cast<size_t>(i)]->GetSkinIndex() == selected) {
          position = i;
        }
      }
    }
    UISkinUnlockSetShown(m_buttonScrollLeft.Get(), position > 0);
    UISkinUnlockSetShown(m_buttonScrollRight.Get(), position < count - 1);
  } else {
    // The list type is written out because buttons and texts have no common type that the compiler
    // would pick by itself. Entries that are not assigned are null and are skipped by
    // UISkinUnlockSetShown.
    for (engine::Component* hidden : std::initializer_list<engine::Component*>{
             m_buttonBuyWithCoins.Get(), m_buttonRV.Get(), m_buttonEquip.Get(), m_textCostCoins.Get(),
             m_textSkinName.Get(), m_textRequiredLevel.Get(), m_buttonScrollLeft.Get(),
             m_buttonScrollRight.Get()}) {
      UISkinUnlockSetShown(hidden, false);
    }
  }
}

// Finds the plain scroll strip of the current category. Null means the window does not move a
// strip itself: the page is a grid, a custom scroll view handles it, or no container is set.
// Scroll, Hop and the glide all use that as their test.
engine::ScrollRect* UISkinUnlock::CurrentStrip() const {
  const Category* category = GetCurrentCategory();
  if (category == nullptr || category->type != CategoryType::HorizontalScroll ||
      category->customScrollView.Get() != nullptr || category->scrollViewObj.Get() == nullptr) {
    return nullptr;
  }
  return category->scrollViewObj->GetComponentInChildren<engine::ScrollRect>();
}

// Shifts the strip's content sideways so that the tile comes nearer the middle of the visible
// area. A fraction of 1 puts it there at once; smaller ones give one frame of the glide.
void UISkinUnlock::MoveStripTowards(const UISkinElement& element, float fraction) {
  engine::ScrollRect* strip = CurrentStrip();
  engine::RectTransform* content = strip != nullptr ? strip->GetContent() : nullptr;
  const engine::RectTransform* viewport = strip != nullptr ? strip->GetViewRect() : nullptr;
  if (content == nullptr || viewport == nullptr) {
    return;
  }
  const std::array<engine::Vector3, 4> view = viewport->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so the mean of their x values is the middle.
  const float middle = (view[0].x + view[2].x) * 0.5f;
  // With the middle at 540, a tile at 740 and a fraction of 0.18, the content moves by -36, which
  // is to the left.
  const float dx = (middle - element.GetTransform().GetPosition().x) * fraction;
  // Tiny remainders are dropped, so a strip at rest is not moved again every frame.
  if (std::fabs(dx) > 0.01f) {
    content->SetPosition(content->GetPosition() + engine::Vector3(dx, 0.0f, 0.0f));
  }
}

// Gives a newly shown strip a selection of its own and puts it in the middle without a glide.
// Refresh calls it after showing the page's tiles, because the layout needs them active.
void UISkinUnlock::OnStripPageShown() {
  SkinSystem* system = m_system.Get();
  const std::vector<UISkinElement*> page = GetElementsInCurrentView();
  if (system == nullptr || page.empty()) {
    return;
  }
  // A selection already on this page is kept. Otherwise the category's equipped skin is taken,
  // unless it sits in another sub-category, and then the first tile of the page.
  if (!IsOnCurrentPage(system->GetSelectedSkinIndex())) {
    const int equipped = system->GetEquippedSkin(m_categoryIndex);
    system->SetSelectedSkinIndex(IsOnCurrentPage(equipped) ? equipped : page.front()->GetSkinIndex());
  }
  const int selected = system->GetSelectedSkinIndex();
  if (engine::ScrollRect* strip = CurrentStrip()) {
    // The page's tiles were just shown: lay the row out now to put the selection in the middle.
    if (engine::RectTransform* content = strip->GetContent()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    strip->StopMovement();
    if (const UISkinElement* element = m_elements[static_cast<size_t>(selected)].Get()) {
      MoveStripTowards(*element, 1.0f);
    }
  }
}

// Does nothing for a tile without an animator, an animator without a controller or an empty
// trigger name, so both tile animations are optional.
void UISkinUnlock::PlayTileTrigger(UISkinElement& element, const std::string& trigger) {
  engine::Animator* animator = element.GetComponent<engine::Animator>();
  if (animator != nullptr && animator->GetController() != nullptr && !trigger.empty()) {
    animator->SetTrigger(trigger);
  }
}

// One step of the random unlock: moves the highlight to the tile of skin `pick` and plays the
// tick. In a strip it also changes the selection, and the next RefreshSelection then glides the
// tile to the middle.
void UISkinUnlock::Hop(int pick, bool haptic) {
  m_lastRandomPick = pick;
  // A strip shows one tile in full: the hop is brought to the middle and into the preview.
  if (CurrentStrip() != nullptr) {
    if (SkinSystem* system = m_system.Get()) {
      system->SetSelectedSkinIndex(pick);
    }
  }
  if (pick >= 0 && pick < static_cast<int>(m_elements.size())) {
    if (UISkinElement* element = m_elements[static_cast<size_t>(pick)].Get()) {
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&element->GetTransform())) {
        SetHighlightPosition(*rect);
      }
    }
  }
  UISkinUnlockPlaySound(BaseSoundNames::skin_unlock_random_tick);
  const SkinSystem* system = m_system.Get();
  const ISettings* settings = system != nullptr ? system->GetSettings() : nullptr;
  if (haptic && settings != nullptr && settings->IsVibrationOn()) {
    const int kind = m_vibrationRandomUnlockTick;
    // A number outside the table is still passed on to be played, under the name "Unknown"; the
    // check is there to keep the lookup inside the array.
    const bool named = kind >= 0 && kind < static_cast<int>(std::size(kUISkinUnlockHapticNames));
    engine::Haptics::Play(kind, named ? kUISkinUnlockHapticNames[kind] : "Unknown");
  }
}

// Hops the highlight over the candidates, settles on one, waits and only then pays and unlocks.
// Every way out clears m_unlockCoroutineRunning, and any new one must do so too, or the shop stays
// blocked until it is opened again.
engine::Routine UISkinUnlock::UnlockRandomRoutine(int cost) {
  SkinSystem* system = m_system.Get();
  if (system == nullptr) {
    m_unlockCoroutineRunning = false;
    co_return;
  }
  const std::vector<int> candidates = system->GetSkinsForRandomUnlock(m_categoryIndex, m_subCategoryIndex);
  if (candidates.empty()) {
    m_unlockCoroutineRunning = false;
    co_return;
  }
  // The player can still change tabs during the waits, so the page is noted here and the check at
  // the end asks about the page the roll began on.
  const int category = m_categoryIndex;
  const int subCategory = m_subCategoryIndex;
  SetHighlightEnabled(true);
  // A single candidate needs no long search, so it gets two hops instead of the full number.
  const int steps = candidates.size() == 1 ? 2 : m_numAnimSteps;
  int last = -1;
  for (int i = 0; i < steps; ++i) {
    last = GetRandomIndex(candidates, last);
    Hop(last, true);
    // Waits here run on real time, so the animation keeps its pace when game time is slowed or
    // stopped.
    co_await engine::WaitForSecondsRealtime{m_animStepDelay};
  }
  // The tile of the last hop is left out, so with several candidates the final pick is a visible
  // move. It comes without the haptic tick.
  const int pick = GetRandomIndex(candidates, last);
  Hop(pick, false);
  co_await engine::WaitForSecondsRealtime{m_animEndDelay};
  UISkinUnlockPlaySound(BaseSoundNames::skin_unlock);
  SetHighlightEnabled(false);
  // The price was fixed at the start: pay it only for a pick that is still to be had and while the
  // balance still covers it (a reward or another route may have given the skin meanwhile).
  ISkinSaveData* save = system->GetSaveData();
  const std::vector<int> now = system->GetSkinsForRandomUnlock(category, subCategory);
  const bool stillCandidate = std::find(now.begin(), now.end(), pick) != now.end();
  // A free roll passes even without save data. With a price, this can be true only if `save` is
  // set, which is why the payment below uses it unchecked.
  const bool affordable = cost <= 0 || (save != nullptr && save->GetCoins() >= cost);
  if (stillCandidate && affordable) {
    if (cost > 0) {
      save->AddCoins(-cost);
    }
    // The skin is unlocked but not equipped here, unlike the purchase and the advertisement for a
    // selected skin, which both ask for it to be worn.
    system->UnlockSkin(pick, SkinUnlockSources::kSkinSelectionUnlockRandom);
  } else {
    engine::Log::Warning("skin shop: the random pick " + std::to_string(pick) +
                         " is no longer to be had; nothing spent");
  }
  // Cleared after the payment and the unlock, so no purchase can come between the balance check
  // and the spending.
  m_unlockCoroutineRunning = false;
}

// Starts the tiles' popup animations one after another. The list is taken by value because the
// routine outlives the call that started it, and each reference is checked again when its turn
// comes.
engine::Routine UISkinUnlock::PopupRoutine(std::vector<engine::Ref<UISkinElement>> elements, float delay) {
  for (const auto& ref : elements) {
    if (UISkinElement* element = ref.Get()) {
      PlayTileTrigger(*element, m_animParamPopup);
    }
    // The wait follows every entry, so at a delay of 0.05 s the sixth tile starts after about 0.25
    // s. An entry whose tile is gone still takes its turn, which keeps the rhythm.
    co_await engine::WaitForSecondsRealtime{delay};
  }
}

}  // namespace helperkit
