#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/CurrencyType.h"
#include "game/GameManagerData.h"
#include "game/Reward.h"

namespace helperkit {
class SkinSystem;
}

namespace game {

/// Shows one reward: coins as the currency's icon with the amount, a skin as the shared skin
/// preview picture. Used by the daily-reward slots, the reward-received element and the
/// keep-skin offer. After Create it redraws every frame (the skin preview may be pointed
/// elsewhere by another display meanwhile). Main thread only.
class RewardDisplay : public engine::Component {
  PF_COMPONENT(RewardDisplay, engine::Component)
 public:
  /// Stores the reward and shows it.
  void Create(const Reward& reward);
  /// No reward: hides the name, the icon and the preview. Skin: shows only the skin's icon when
  /// there is a skin icon image, else points the skin preview at the skin and shows only it. Coins: hides the
  /// preview and shows the amount and icon. None: changes nothing.
  void UpdateDisplay(const std::optional<Reward>& reward);
  /// Shows the amount in `m_coinFormatString` (when there is a name text) and the currency's icon.
  void SetCurrency(const Reward& reward, CurrencyType currencyType);
  const std::optional<Reward>& GetReward() const { return m_reward; }

  /// `format` with every "{0}" replaced by `amount`.
  static std::string FormatAmount(const std::string& format, int amount);

  /// Authored, optional: the reward's amount text.
  engine::Ref<engine::Text> m_textRewardName;
  /// Authored: the currency icon.
  engine::Ref<engine::Image> m_imageReward;
  /// Authored: shows the skin preview camera's picture.
  engine::Ref<engine::RawImage> m_rawImageSkinPreview;
  /// Authored, optional: shows a skin as its catalogue icon instead of the preview picture. The
  /// preview camera films one skin at a time, so displays shown side by side (the daily week)
  /// use icons.
  engine::Ref<engine::Image> m_imageSkinIcon;
  /// Authored: how the amount is written ("{0}" is the amount).
  std::string m_coinFormatString = "{0}";
  /// Authored, optional: the tuning record whose `m_currencyIcons` give the icons; the
  /// application controller's (GameManager::Data) when not set.
  std::shared_ptr<GameManagerData> m_gameData;

  void Update() override;

 private:
  std::optional<Reward> m_reward;
  bool m_created = false;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::SkinSystem> m_skins;
};

}  // namespace game
