#pragma once

#include <memory>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/skins/UISkinUnlockCategoryType.h"

namespace helperkit {

class UIScrollView;

/// One skin category of a shop window (UISkinUnlock::Category), indexed by the category number of
/// the catalogue. Authored on the window.
struct UISkinUnlockCategory {
  PF_RECORD(UISkinUnlockCategory)

 public:
  UISkinUnlockCategoryType type = UISkinUnlockCategoryType::HorizontalScroll;
  /// The category tab.
  engine::Ref<engine::Button> button;
  /// Tile template, used when there is no custom scroll view; its root carries a UISkinElement.
  std::shared_ptr<engine::Template> elementPrefab;
  /// Parent of the tiles made from elementPrefab.
  engine::Ref<engine::RectTransform> elementsParent;
  /// Shown while this category is current.
  engine::Ref<engine::GameObject> scrollViewObj;
  /// Optional: the tiles are made by and live in this scroll view.
  engine::Ref<UIScrollView> customScrollView;
  /// Optional: shows the icon of the category's equipped skin (on the tab).
  engine::Ref<engine::Image> imageEquippedSkin;
  /// Sub-category tabs this category uses (0: none).
  int numSubCategories = 0;
  /// Read for the coin random-unlock button, which the page's candidates decide in the end.
  bool unlockRandomEnabled = true;
  /// The advertisement random-unlock button may show in this category.
  bool rvUnlockRandomEnabled = true;
  /// The advertisement get-coins button may show in this category.
  bool rvGetCoinsEnabled = true;
};

}  // namespace helperkit
