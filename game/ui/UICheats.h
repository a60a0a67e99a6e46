#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

/// The developer's cheat panel: a button opens a panel whose buttons mark every level completed
/// (bonus levels unlocked too) and add coins. Nothing it does is saved by itself: the next save
/// of the game keeps it. Only development builds show it (the game scene's DevelopmentObjects).
/// Main thread only.
class UICheats : public engine::Component {
  PF_COMPONENT(UICheats, engine::Component)

 public:
  /// Shows the panel.
  void Open();
  /// Hides the panel.
  void Close();
  /// The panel shows.
  bool IsOpen() const;
  /// Every level counts as completed and every bonus level is unlocked.
  void UnlockAllLevels();
  /// Adds m_moneyAmount coins.
  void GetMoney();

  /// The first cheat panel of the running scene, or null.
  static UICheats* Find();

  // ---- Authored ----
  engine::Ref<engine::Button> m_buttonOpen;
  engine::Ref<engine::Button> m_buttonClose;
  engine::Ref<engine::Button> m_buttonUnlockAllLevels;
  engine::Ref<engine::Button> m_buttonGetMoney;
  /// The panel.
  engine::Ref<engine::GameObject> m_windowParent;
  /// Coins one press of the money button adds.
  int m_moneyAmount = 1000;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
