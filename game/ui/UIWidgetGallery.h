#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {
class StatusBar;
}

namespace game {

class UIGallerySlotMachine;

/// A developer's window (`pratfall --open widgets`) showing the helper library's widgets the game
/// itself does not use: a slot machine to spin and pick from, and status bars over the dummy (a
/// bar with its number and a row of hearts) with buttons that take points off and give them back.
/// It opens the slot machine beside itself and makes the status bars when it opens, and removes
/// them when it closes. Main thread only.
class UIWidgetGallery : public helperkit::UIWindow {
  PF_COMPONENT(UIWidgetGallery, helperkit::UIWindow)

 public:
  /// Takes `amount` points off both status bars (negative: gives them back).
  void Hit(float amount);
  /// Opens the slot machine again (it closes on a pick).
  void Spin();
  /// Closes the gallery, the machine and the status bars.
  void Close();

  UIGallerySlotMachine* GetSlotMachine() const;
  const std::vector<engine::Ref<helperkit::StatusBar>>& GetStatusBars() const { return m_bars; }

  // ---- Authored ----
  std::shared_ptr<engine::Template> m_slotMachinePrefab;
  /// One status bar per template, stacked over the dummy.
  std::vector<std::shared_ptr<engine::Template>> m_statusBarPrefabs;
  float m_maxValue = 10.0f;
  engine::Ref<engine::Button> m_buttonHit;
  engine::Ref<engine::Button> m_buttonHeal;
  engine::Ref<engine::Button> m_buttonSpin;
  engine::Ref<engine::Button> m_buttonClose;
  /// Shows the last pick ("{0}" is the item's name).
  engine::Ref<engine::Text> m_textPicked;
  std::string m_pickedFormat = "Picked: {0}";

  void Awake() override;
  void OnEnable() override;

 private:
  void MakeStatusBars();

  engine::Ref<UIGallerySlotMachine> m_machine;
  std::vector<engine::Ref<helperkit::StatusBar>> m_bars;
};

}  // namespace game
