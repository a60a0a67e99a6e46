/*
 * Keeps a coin counter in step with the balance and with the coins picked up in the running level.
 * Every frame compares the level's collected total with m_coinsSent and turns the difference into
 * flyers. Coins move from m_coinsSent through m_flights into m_coinsLanded, and only landed ones
 * reach the text. The text and the icon's pulse are then worked out from the same two amounts, so
 * pickups have to be followed first. A change of level starts the bookkeeping again from zero.
 */
#include "game/currency/UICurrencyDisplay.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/currency/CurrencyDisplayManager.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UICurrencyDisplay) {
  type.Field("m_currencyType", &UICurrencyDisplay::m_currencyType);
  type.Field("m_textValue", &UICurrencyDisplay::m_textValue);
  type.Field("m_flyerTarget", &UICurrencyDisplay::m_flyerTarget);
  type.Field("m_pickupFlyerPrefab", &UICurrencyDisplay::m_pickupFlyerPrefab);
  type.Field("m_pickupFlyerLayer", &UICurrencyDisplay::m_pickupFlyerLayer);
  type.Field("m_maxPickupFlyers", &UICurrencyDisplay::m_maxPickupFlyers);
  type.Field("m_landPulseScale", &UICurrencyDisplay::m_landPulseScale);
  type.Field("m_landPulseDuration", &UICurrencyDisplay::m_landPulseDuration);
}

namespace {

/// Where a pickup happened on the screen: the character's middle as the level camera sees it,
/// kept inside the screen (a character behind the camera or past an edge still sends its coins
/// from the nearest edge); the screen's middle without a camera or character.
engine::Vector3 UICurrencyDisplayPickupPoint(const LevelManager& level) {
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  engine::Vector3 point(width * 0.5f, height * 0.5f, 0.0f);
  const engine::Camera* camera = level.GetCamera();
  const Player* player = level.GetPlayer();
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  if (camera != nullptr && root != nullptr) {
    const engine::Vector3 seen = camera->WorldToScreenPoint(root->GetPosition());
    // A point with z at or below zero is not used, so the screen's middle set above stays.
    // Otherwise x and y are clamped: on a 1000 wide screen a seen x of 1200 becomes 1000.
    if (seen.z > 0.0f) {
      point = engine::Vector3(std::clamp(seen.x, 0.0f, width), std::clamp(seen.y, 0.0f, height), 0.0f);
    }
  }
  return point;
}

}  // namespace

std::string UICurrencyDisplay::FormatCoins(std::int64_t shownBalance, int collectedCoins,
                                           LevelState levelState) {
  // With a balance of 1200 and 5 collected coins, this gives 1205 while playing and 1200 in every
  // other state.
  const std::int64_t inLevel = levelState == LevelState::Playing ? collectedCoins : 0;
  return helperkit::HelperFunctionsFormat::FormatLongNumber(shownBalance + inLevel);
}

void UICurrencyDisplay::Refresh() {
  engine::Text* text = m_textValue.Get();
  if (text == nullptr) {
    return;
  }
  if (m_currencyType != CurrencyType::Coins) {
    text->SetText("?");
    return;
  }
  const CurrencyDisplayManager* coins =
      helperkit::FoundOnce(m_coinDisplay, &CurrencyDisplayManager::Instance);
  const LevelManager* level = LevelManager::Instance();
  // A missing coin display counts as a balance of 0. Without a level the state passed is
  // WaitingToStart, so nothing is added on top.
  text->SetText(FormatCoins(coins != nullptr ? coins->CurrentValue() : 0,
                            level != nullptr ? m_coinsLanded : 0,
                            level != nullptr ? level->State() : LevelState::WaitingToStart));
}

void UICurrencyDisplay::Start() {
  RegisterTarget();
  FollowPickups(LevelManager::Instance());
  Refresh();
}

void UICurrencyDisplay::Update() {
  RegisterTarget();
  LevelManager* level = LevelManager::Instance();
  // Runs before Refresh and UpdatePulse, so coins that land in this frame are in the text and
  // start the swell in the same frame.
  FollowPickups(level);
  Refresh();
  const CurrencyDisplayManager* coins =
      helperkit::FoundOnce(m_coinDisplay, &CurrencyDisplayManager::Instance);
  const bool playing = level != nullptr && level->State() == LevelState::Playing;
  UpdatePulse((coins != nullptr ? coins->CurrentValue() : 0) + (playing ? m_coinsLanded : 0));
}

// Unregisters from the display that was registered with, which need not be the one found now.
// Clearing m_registeredWith lets the next RegisterTarget call after enabling register again.
void UICurrencyDisplay::OnDisable() {
  CurrencyDisplayManager* coins = m_registeredWith.Get();
  engine::Transform* target = m_flyerTarget.Get();
  if (coins != nullptr && target != nullptr) {
    coins->RemoveFlyerTarget(*target);
  }
  m_registeredWith.Reset();
}

void UICurrencyDisplay::RegisterTarget() {
  CurrencyDisplayManager* coins = helperkit::FoundOnce(m_coinDisplay, &CurrencyDisplayManager::Instance);
  engine::Transform* target = m_flyerTarget.Get();
  // The coin display may come after this counter (or be replaced): register with the live one.
  if (coins == nullptr || target == nullptr || m_registeredWith.Get() == coins) {
    return;
  }
  coins->AddFlyerTarget(*target);
  // Remembering the display makes the per-frame calls return early until a different one is found.
  m_registeredWith = coins;
}

void UICurrencyDisplay::FollowPickups(LevelManager* level) {
  if (level != m_level.Get()) {
    // A new attempt: its own coins. The old one's would land on a counter that no longer adds
    // them, so they go.
    m_level = level;
    // From zero, coins the new level already holds count as one fresh pickup further down.
    m_coinsSent = 0;
    m_coinsLanded = 0;
    DropFlights();
  }
  if (level == nullptr) {
    return;
  }
  const int collected = level->GetCollectedCoins();
  if (collected < m_coinsSent) {
    m_coinsSent = collected;
    m_coinsLanded = std::min(m_coinsLanded, collected);
    DropFlights();
  } else if (collected > m_coinsSent) {
    // Only the new part is sent: with 7 collected and 4 already sent, 3 coins take off.
    SendPickupFlyers(*level, collected - m_coinsSent);
    m_coinsSent = collected;
  }
  // Goes backwards because erasing shifts the later entries down. A flyer that is gone or being
  // destroyed counts as landed just like one that arrived, so its coins still reach the counter.
  for (size_t i = m_flights.size(); i-- > 0;) {
    const helperkit::UIMoveToTarget* flyer = m_flights[i].flyer.Get();
    if (flyer == nullptr || flyer->IsDestroying() || flyer->HasReachedTarget()) {
      m_coinsLanded += m_flights[i].coins;
      m_flights.erase(m_flights.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void UICurrencyDisplay::DropFlights() {
  helperkit::UIManager* manager = helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase);
  for (const Flight& flight : m_flights) {
    if (helperkit::UIMoveToTarget* flyer = flight.flyer.Get(); flyer != nullptr && manager != nullptr) {
      manager->RemoveUIElement(flyer);
    }
  }
  // Emptied even when there is no UI manager to remove the flyers, so that FollowPickups cannot
  // count them later.
  m_flights.clear();
}

void UICurrencyDisplay::SendPickupFlyers(const LevelManager& level, int coins) {
  helperkit::UIManager* manager = helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase);
  engine::Transform* target = m_flyerTarget.Get();
  if (m_pickupFlyerPrefab == nullptr || manager == nullptr || target == nullptr) {
    m_coinsLanded += coins;
    return;
  }
  // The inner max keeps the upper bound at 1 or more even for an authored limit of 0 or less.
  // std::clamp needs its bounds in order, and the divisions below need a flyer count above zero.
  const int flyers = std::clamp(coins, 1, std::max(1, m_maxPickupFlyers));
  const engine::Vector3 from = UICurrencyDisplayPickupPoint(level);
  int left = coins;
  for (int i = 0; i < flyers; ++i) {
    // The remainder goes one coin each to the first flyers, so the shares add up to `coins`: 7
    // coins on 5 flyers fly as 2, 2, 1, 1, 1.
    const int share = coins / flyers + (i < coins % flyers ? 1 : 0);
    auto* flyer = dynamic_cast<helperkit::UIMoveToTarget*>(manager->AddUIElement(
        m_pickupFlyerPrefab.get(), helperkit::UILifeTime::Permanent, false, m_pickupFlyerLayer));
    if (flyer == nullptr) {
      // A template without a flyer on its root: the coins count at once.
      m_coinsLanded += left;
      return;
    }
    flyer->GetTransform().SetPosition(from);
    flyer->Create(target);
    m_flights.push_back(Flight{engine::Ref<helperkit::UIMoveToTarget>(flyer), share});
    // Holds the coins no flyer carries yet. If a later flyer cannot be made, just these land at
    // once, while the flyers already sent keep their shares.
    left -= share;
  }
}

void UICurrencyDisplay::UpdatePulse(std::int64_t shown) {
  // m_lastShown starts at -1, so the first amount shown does not set off a swell. A falling amount
  // is only remembered, as when the landed coins stop being added after play.
  if (m_lastShown >= 0 && shown > m_lastShown) {
    m_pulseLeft = m_landPulseDuration;
  }
  m_lastShown = shown;
  engine::Transform* icon = m_flyerTarget.Get();
  if (icon == nullptr) {
    return;
  }
  // Runs from 1 right after a gain down to 0. With a scale of 1.3 over 0.2 seconds and 0.1 seconds
  // left, t is 0.5 and the icon is drawn at 1.15. A duration of 0 gives t = 0, which avoids the
  // division and keeps the scale at 1.
  const float t =
      m_landPulseDuration > 0.0f ? std::clamp(m_pulseLeft / m_landPulseDuration, 0.0f, 1.0f) : 0.0f;
  const float scale = 1.0f + (m_landPulseScale - 1.0f) * t;
  icon->SetLocalScale(engine::Vector3(scale, scale, scale));
  // Counted down after drawing, so the frame of the gain shows the full swell.
  m_pulseLeft = std::max(0.0f, m_pulseLeft - engine::Time::UnscaledDeltaTime());
}

}  // namespace game
