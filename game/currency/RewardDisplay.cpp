/*
 * Shows one reward as a skin picture or a coin amount by switching the game objects of four
 * optional widgets. Create stores the reward and shows it at once, and Update applies it again
 * every frame, so changes made to these widgets elsewhere are overwritten. UpdateDisplay branches
 * on the reward type and leaves the coin text and icon to SetCurrency.
 */
#include "game/currency/RewardDisplay.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

PF_DEFINE_COMPONENT(RewardDisplay) {
  type.Field("m_textRewardName", &RewardDisplay::m_textRewardName);
  type.Field("m_imageReward", &RewardDisplay::m_imageReward);
  type.Field("m_rawImageSkinPreview", &RewardDisplay::m_rawImageSkinPreview);
  type.Field("m_imageSkinIcon", &RewardDisplay::m_imageSkinIcon);
  type.Field("m_coinFormatString", &RewardDisplay::m_coinFormatString);
  type.Field("m_gameData", &RewardDisplay::m_gameData);
}

namespace {

// Switches the component's whole game object. Null is accepted, so a layout may leave out widgets.
void RewardDisplaySetShown(engine::Component* component, bool shown) {
  if (component != nullptr) {
    component->GetGameObject().SetActive(shown);
  }
}

}  // namespace

std::string RewardDisplay::FormatAmount(const std::string& format, int amount) {
  return UITextFormat::Arg0(format, std::to_string(amount));
}

void RewardDisplay::Create(const Reward& reward) {
  m_reward = reward;
  m_created = true;
  UpdateDisplay(m_reward);
}

void RewardDisplay::Update() {
  // Before Create the widgets keep the state the layout gave them. Repeating the work afterwards
  // lets a skin table that becomes available later still supply the icon.
  if (m_created) {
    UpdateDisplay(m_reward);
  }
}

void RewardDisplay::UpdateDisplay(const std::optional<Reward>& reward) {
  if (!reward) {
    RewardDisplaySetShown(m_textRewardName.Get(), false);
    RewardDisplaySetShown(m_imageReward.Get(), false);
    RewardDisplaySetShown(m_rawImageSkinPreview.Get(), false);
    RewardDisplaySetShown(m_imageSkinIcon.Get(), false);
    return;
  }
  switch (reward->type) {
    case RewardType::Skin:
      // A layout with an icon widget uses the icon and hides the preview; the preview is used only
      // when there is no icon widget.
      if (engine::Image* icon = m_imageSkinIcon.Get()) {
        const helperkit::SkinSystem* skins = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance);
        // The order matters: system, then table, then index, so GetSkinData is asked only for an
        // index the table contains. Otherwise the sprite is cleared, though the icon object is
        // still shown.
        const bool known =
            skins != nullptr && skins->GetSkinTable() && skins->GetSkinTable()->Contains(reward->skinIndex);
        icon->SetSprite(known ? skins->GetSkinData(reward->skinIndex).m_icon : nullptr);
        RewardDisplaySetShown(icon, true);
        RewardDisplaySetShown(m_rawImageSkinPreview.Get(), false);
      } else {
        if (helperkit::SkinSystem* skins = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance)) {
          // Repeated on every Update while this reward is shown, so the preview is set back to
          // this skin if something else changes it.
          skins->SetSkinPreviewToCustom(reward->skinIndex);
        }
        RewardDisplaySetShown(m_rawImageSkinPreview.Get(), true);
      }
      RewardDisplaySetShown(m_imageReward.Get(), false);
      RewardDisplaySetShown(m_textRewardName.Get(), false);
      break;
    case RewardType::Coins:
      RewardDisplaySetShown(m_rawImageSkinPreview.Get(), false);
      RewardDisplaySetShown(m_imageSkinIcon.Get(), false);
      // Shows the text and the image itself, so only the two skin widgets are hidden here.
      SetCurrency(*reward, CurrencyType::Coins);
      break;
    // Leaves the widgets as they were; hiding them takes an empty optional.
    case RewardType::None:
      break;
  }
}

void RewardDisplay::SetCurrency(const Reward& reward, CurrencyType currencyType) {
  if (engine::Text* text = m_textRewardName.Get()) {
    text->SetText(FormatAmount(m_coinFormatString, reward.currencyAmount));
    text->GetGameObject().SetActive(true);
  }
  if (engine::Image* image = m_imageReward.Get()) {
    // The enum's value is the position in m_currencyIcons, so the two must keep the same order.
    // When the list is too short, the image keeps its present sprite and is still shown.
    const size_t index = static_cast<size_t>(currencyType);
    // The component's own data, when set, takes the place of the game manager's.
    const GameManagerData& data = m_gameData ? *m_gameData : GameManager::Data();
    if (index < data.m_currencyIcons.size()) {
      image->SetSprite(data.m_currencyIcons[index]);
    }
    image->GetGameObject().SetActive(true);
  }
}

}  // namespace game
