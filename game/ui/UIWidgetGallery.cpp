/*
 * Drives a window that shows a spinning slot machine and a stack of status bars hung on the
 * player. Awake wires the buttons, and each enabling spins the machine and builds the bars if
 * there are none. The buttons then lead to Hit, Spin and Close. The machine and the bars are
 * separate UI elements held through Refs, so they are looked up again at each use. Close takes
 * them down before the window itself.
 */
#include "game/ui/UIWidgetGallery.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/UILayer.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"
#include "game/ui/UIGallerySlotMachine.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/ui/StatusBar.h"

namespace game {

// The machine and the bars made at run time are not registered: Spin and MakeStatusBars fill them.
PF_DEFINE_COMPONENT(UIWidgetGallery) {
  type.Field("m_slotMachinePrefab", &UIWidgetGallery::m_slotMachinePrefab);
  type.Field("m_statusBarPrefabs", &UIWidgetGallery::m_statusBarPrefabs);
  type.Field("m_maxValue", &UIWidgetGallery::m_maxValue);
  type.Field("m_buttonHit", &UIWidgetGallery::m_buttonHit);
  type.Field("m_buttonHeal", &UIWidgetGallery::m_buttonHeal);
  type.Field("m_buttonSpin", &UIWidgetGallery::m_buttonSpin);
  type.Field("m_buttonClose", &UIWidgetGallery::m_buttonClose);
  type.Field("m_textPicked", &UIWidgetGallery::m_textPicked);
  type.Field("m_pickedFormat", &UIWidgetGallery::m_pickedFormat);
}

UIGallerySlotMachine* UIWidgetGallery::GetSlotMachine() const {
  return m_machine.Get();
}

void UIWidgetGallery::Awake() {
  helperkit::UIWindow::Awake();
  // A button the template leaves unset is skipped, so the others still get their actions.
  const auto bind = [this](const engine::Ref<engine::Button>& ref, auto action) {
    if (engine::Button* button = ref.Get()) {
      button->OnClick().Add(this, action);
    }
  };
  bind(m_buttonHit, [this] { Hit(1.0f); });
  // Healing is a hit with a negative amount: Hit subtracts -1, which adds 1.
  bind(m_buttonHeal, [this] { Hit(-1.0f); });
  bind(m_buttonSpin, [this] { Spin(); });
  bind(m_buttonClose, [this] { Close(); });
}

void UIWidgetGallery::OnEnable() {
  helperkit::UIWindow::OnEnable();
  Spin();
  // Enabling again without a Close in between must not stack a second set of bars on the first.
  if (m_bars.empty()) {
    MakeStatusBars();
  }
}

void UIWidgetGallery::Spin() {
  GameUIManager* ui = GameUIManager::Instance();
  if (ui == nullptr || m_slotMachinePrefab == nullptr) {
    return;
  }
  // Others stay interactive, so the gallery's buttons work beside the machine.
  m_machine = dynamic_cast<UIGallerySlotMachine*>(
      ui->ActivateUniqueUIElement(m_slotMachinePrefab.get(), helperkit::UILifeTime::CurrentScene, false,
                                  static_cast<int>(UILayer::Default)));
  if (UIGallerySlotMachine* machine = m_machine.Get()) {
    // If the UI manager hands back the machine of an earlier spin, its old handler is still
    // attached; removing it first keeps one pick from setting the text several times.
    machine->OnPicked().RemoveOwner(this);
    machine->OnPicked().Add(this, [this](const std::string& name) {
      if (engine::Text* text = m_textPicked.Get()) {
        text->SetText(UITextFormat::Arg0(m_pickedFormat, name));
      }
    });
  }
}

void UIWidgetGallery::MakeStatusBars() {
  GameUIManager* ui = GameUIManager::Instance();
  const LevelManager* level = LevelManager::Instance();
  const Player* player = level != nullptr ? level->GetPlayer() : nullptr;
  // Leaving here keeps `m_bars` empty, so the next OnEnable tries again.
  if (ui == nullptr || player == nullptr) {
    return;
  }
  static const engine::Color kColors[] = {engine::Color(0.3f, 0.85f, 0.35f, 1.0f),
                                          engine::Color(0.9f, 0.2f, 0.25f, 1.0f)};
  // Below the dummy's feet, where the menu's hints would be: the menu goes while the gallery shows.
  if (HUD* hud = ui->GetHud()) {
    hud->SetMenuActive(false);
  }
  float offsetY = -40.0f;
  for (size_t i = 0; i < m_statusBarPrefabs.size(); ++i) {
    if (m_statusBarPrefabs[i] == nullptr) {
      continue;
    }
    auto* bar = dynamic_cast<helperkit::StatusBar*>(
        ui->AddUIElement(m_statusBarPrefabs[i].get(), helperkit::UILifeTime::CurrentScene, false,
                         static_cast<int>(UILayer::Default)));
    if (bar == nullptr) {
      continue;
    }
    bar->Create(ui->GetCanvas(), &player->GetTransform(), engine::Vector2(0.0f, offsetY),
                engine::Vector2(220.0f, 26.0f), kColors[i % 2], m_maxValue, m_maxValue);
    m_bars.emplace_back(bar);
    // Moves down only after a bar was made: three bars sit at -40, -90 and -140, and a skipped
    // template leaves no gap. The colour goes by template index instead, so a skipped template
    // still uses up its turn.
    offsetY -= 50.0f;
  }
}

void UIWidgetGallery::Hit(float amount) {
  // The new value is not limited here; any range is up to SetValue.
  for (const engine::Ref<helperkit::StatusBar>& ref : m_bars) {
    if (helperkit::StatusBar* bar = ref.Get()) {
      bar->SetValue(bar->Value() - amount);
    }
  }
}

void UIWidgetGallery::Close() {
  GameUIManager* ui = GameUIManager::Instance();
  if (ui == nullptr) {
    return;
  }
  ui->CloseUIElement(m_machine.Get());
  for (const engine::Ref<helperkit::StatusBar>& bar : m_bars) {
    ui->RemoveUIElement(bar.Get());
  }
  // An empty list is what lets the next OnEnable build new bars.
  m_bars.clear();
  ui->CloseUIElement(this);
}

}  // namespace game
