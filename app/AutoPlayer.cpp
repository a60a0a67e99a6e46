#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/BodyPart.h"
#include "game/Collectable.h"
#include "game/Explosive.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelState.h"
#include "game/Player.h"
#include "game/PlayerInputState.h"
#include "game/TriggerPushCharacter.h"
#include "game/VehicleMovement.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HUD.h"
#include "game/ui/UIDailyReward.h"
#include "game/ui/UILevelElement.h"
#include "game/ui/UILevelSelection.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/UISkinUnlock.h"
#include "helper_kit/ui/UIManager.h"

namespace pratfall {

namespace {

// Frames a window gets to open (or a level to settle) before the player acts on it, as a person
// waits for an animation to end before pressing.
constexpr int kAutoPlayerSettleFrames = 30;
constexpr int kAutoPlayerDragFrames = 20;
// Frames the push may take to become possible after the arrow is placed before it is aimed again.
constexpr int kAutoPlayerAimTimeout = 240;
// How long it holds on before letting a held character go, from its press that starts play (1 to
// 2 s: on the shipped held levels every moment in there wins).
constexpr int kAutoPlayerHoldMinFrames = 60;
constexpr int kAutoPlayerHoldMaxFrames = 120;
// Steering: it looks this far ahead (seconds of its sideways drift) and leaves the keys alone
// within this many metres of where it aims.
constexpr float kAutoPlayerSteerLead = 0.4f;
constexpr float kAutoPlayerSteerDeadZone = 0.2f;

/// Where the level camera shows the character's torso (else its first body part), in screen
/// pixels; false when no character or camera is there or the point is behind the camera.
bool AutoPlayerRagdollOnScreen(const game::LevelManager& level, engine::Vector2& point) {
  const engine::Camera* camera = level.GetCamera();
  const game::Player* player = level.GetPlayer();
  if (camera == nullptr || player == nullptr) {
    return false;
  }
  const game::BodyPart* chosen = nullptr;
  for (const auto& ref : player->BodyParts()) {
    const game::BodyPart* part = ref.Get();
    if (part == nullptr) {
      continue;
    }
    if (chosen == nullptr || part->GetLowerName() == "torso") {
      chosen = part;
    }
  }
  if (chosen == nullptr) {
    return false;
  }
  const engine::Vector3 screen =
      camera->WorldToScreenPoint(chosen->GetGameObject().GetTransform().GetPosition());
  if (screen.z <= 0.0f) {
    return false;
  }
  point = engine::Vector2(screen.x, screen.y);
  return true;
}

/// A point of `button` in screen pixels where a press would land on it: the top UI object there
/// is the button or lies inside it. The centre is tried first, then points towards its edges, so
/// a button partly under another window is pressed where it shows; false when no part shows.
bool AutoPlayerReachablePoint(const engine::Selectable& button, engine::Vector2& point) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.GetGameObject().GetTransform());
  engine::EventSystem* events = engine::EventSystem::Current();
  if (rect == nullptr || events == nullptr) {
    return false;
  }
  // Screen-overlay canvases place their rectangles in screen pixels.
  const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
  static constexpr std::array<std::array<float, 2>, 5> kAutoPlayerTries = {
      {{0.5f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}}};
  std::vector<engine::RaycastResult> hits;
  for (const auto& at : kAutoPlayerTries) {
    const engine::Vector2 p(corners[0].x + (corners[2].x - corners[0].x) * at[0],
                            corners[0].y + (corners[2].y - corners[0].y) * at[1]);
    events->RaycastAll(p, hits);
    if (hits.empty() || hits.front().gameObject.Get() == nullptr) {
      continue;
    }
    for (const engine::Transform* t = &hits.front().gameObject.Get()->GetTransform(); t != nullptr;
         t = t->GetParent()) {
      if (t == &button.GetGameObject().GetTransform()) {
        point = p;
        return true;
      }
    }
  }
  return false;
}

/// Where a person would steer the vehicle across the course (world x): at the middle of the
/// barrels still ahead, else of the coins ahead; through the push trigger ahead, when there is
/// one, so the throw-out happens there. False with nothing ahead to aim at.
bool AutoPlayerSteeringTarget(const game::LevelManager& level, const game::VehicleMovement& vehicle,
                              float& targetX) {
  const engine::Vector3 at = vehicle.GetTransform().GetPosition();
  const auto middleAhead = [&](const auto& components, float& x) {
    float sum = 0.0f;
    int count = 0;
    for (const auto* c : components) {
      const engine::Vector3 p = c->GetTransform().GetPosition();
      if (p.z > at.z) {
        sum += p.x;
        ++count;
      }
    }
    if (count > 0) {
      x = sum / static_cast<float>(count);
    }
    return count > 0;
  };
  std::vector<game::Explosive*> barrels;
  level.GetGameObject().GetComponentsInChildren(barrels);
  std::vector<game::Collectable*> coins;
  level.GetGameObject().GetComponentsInChildren(coins);
  if (!middleAhead(barrels, targetX) && !middleAhead(coins, targetX)) {
    return false;
  }
  // The cart is as wide as its collider; it must pass through the trigger, not beside it.
  float halfWidth = 0.0f;
  if (const auto* body = vehicle.GetComponent<engine::Collider>()) {
    halfWidth = body->GetBounds().extents.x;
  }
  std::vector<game::TriggerPushCharacter*> lips;
  level.GetGameObject().GetComponentsInChildren(lips);
  for (const game::TriggerPushCharacter* lip : lips) {
    const auto* zone = lip->GetComponent<engine::Collider>();
    if (zone == nullptr || zone->GetBounds().Max().z < at.z) {
      continue;
    }
    const engine::Bounds b = zone->GetBounds();
    const float low = b.Min().x + halfWidth;
    const float high = b.Max().x - halfWidth;
    targetX = low <= high ? std::clamp(targetX, low, high) : b.center.x;
    break;
  }
  return true;
}

engine::Vector2 AutoPlayerClampToScreen(engine::Vector2 p) {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  return engine::Vector2(std::clamp(p.x, 1.0f, std::max(1.0f, w - 1.0f)),
                         std::clamp(p.y, 1.0f, std::max(1.0f, h - 1.0f)));
}

}  // namespace

AutoPlayer::AutoPlayer(std::unique_ptr<engine::IInputBackend> inner, uint32_t seed)
    : m_inner(std::move(inner)), m_random(seed) {}

int AutoPlayer::ButtonPreference(const std::string& name) {
  // Leaving a window the way that costs nothing: retry after a loss, continue after a win, decline
  // offers, close advertisements and prompts. Multipliers, "keep" and "yes" buttons would play a
  // rewarded advertisement or change settings, so they are never pressed.
  static const std::array<const char*, 7> kOrder = {"Retry", "ContinueButton", "Continue", "DeclineButton",
                                                    "Close", "NotNow",         "No"};
  for (size_t i = 0; i < kOrder.size(); ++i) {
    if (name == kOrder[i]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void AutoPlayer::Note(const std::string& action, engine::Vector2 at) const {
  // One line per action, with the frame and pixel, so a run can be written down as an input script.
  engine::Log::Info("autoplay: f" + std::to_string(m_frame) + " " + action + " " +
                    std::to_string(static_cast<int>(std::lround(at.x))) + " " +
                    std::to_string(static_cast<int>(std::lround(at.y))));
}

void AutoPlayer::Release(engine::InputState& state) {
  state.SetMouseButton(0, false);
  m_pressed = false;
}

bool AutoPlayer::PressWindowButton(engine::InputState& state) {
  std::vector<engine::Scene*> scenes = engine::Engine::Get().Scenes().GetLoadedScenes();
  if (engine::Scene* persistent = engine::Engine::Get().Scenes().GetPersistentScene()) {
    scenes.push_back(persistent);
  }
  // Hit tests need this frame's rectangles, also in runs that draw nothing.
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
    canvas->UpdateLayout();
  }
  const engine::Button* best = nullptr;
  int bestRank = -1;
  for (const engine::Scene* scene : scenes) {
    for (const engine::GameObject* root : scene->GetRootGameObjects()) {
      std::vector<engine::Button*> buttons;
      root->GetComponentsInChildren(buttons);
      for (const engine::Button* button : buttons) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) {
          continue;
        }
        const int rank = ButtonPreference(button->GetGameObject().GetName());
        engine::Vector2 point;
        if (rank < 0 || (best != nullptr && rank >= bestRank) || !AutoPlayerReachablePoint(*button, point)) {
          continue;
        }
        best = button;
        bestRank = rank;
      }
    }
  }
  if (best == nullptr) {
    return false;
  }
  return PressButton(state, *best);
}

bool AutoPlayer::PressButton(engine::InputState& state, const engine::Selectable& button) {
  engine::Vector2 point;
  if (!button.IsActiveAndEnabled() || !button.IsInteractable() || !AutoPlayerReachablePoint(button, point)) {
    return false;
  }
  state.SetMousePosition(point);
  state.SetMouseButton(0, true);
  m_pressed = true;
  ++m_buttonsPressed;
  Note("press " + button.GetGameObject().GetName(), point);
  return true;
}

bool AutoPlayer::PressButton(engine::InputState& state, const engine::Selectable* button) {
  // Windows that just opened have not been laid out yet: lay them out so the press lands on
  // the button where it shows.
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
    canvas->UpdateLayout();
  }
  return button != nullptr && PressButton(state, *button);
}

bool AutoPlayer::ClaimDailyReward(engine::InputState& state) {
  const game::GameUIManager* ui = game::GameUIManager::Instance();
  const game::SaveDataManager* save = game::GameManager::GetSaveDataManager();
  if (ui == nullptr || save == nullptr || save->Data().m_dailyRewardCount <= 0 ||
      save->HasClaimedAllDailyRewards()) {
    return false;
  }
  const auto* window = dynamic_cast<const game::UIDailyReward*>(ui->GetUIElement("Wnd_DailyReward"));
  if (window != nullptr && window->IsActiveAndEnabled() && !window->IsClosing()) {
    return PressButton(state, window->m_buttonClaim.Get());
  }
  const game::HUD* hud = ui->GetHud();
  return hud != nullptr && hud->IsMenuActive() && save->IsAbleToGetDailyReward() &&
         PressButton(state, hud->m_buttonDailyReward.Get());
}

bool AutoPlayer::ReplayFromLevelSelection(engine::InputState& state) {
  game::GameUIManager* ui = game::GameUIManager::Instance();
  const game::SaveDataManager* save = game::GameManager::GetSaveDataManager();
  if (m_replayed || ui == nullptr || save == nullptr || save->Data().m_numCompletedLevels < 1) {
    return false;
  }
  const auto* levels = dynamic_cast<const game::UILevelSelection*>(ui->GetLevelSelection());
  if (levels != nullptr && levels->IsActiveAndEnabled() && !levels->IsClosing() &&
      !levels->GetElements().empty()) {
    const game::UILevelElement* first = levels->GetElements().front().Get();
    if (first != nullptr && PressButton(state, first->m_button.Get())) {
      m_replayed = true;
      Note("replay level 1", state.MousePosition());
      return true;
    }
    return false;
  }
  const game::HUD* hud = ui->GetHud();
  const game::LevelManager* level = game::LevelManager::Instance();
  return hud != nullptr && hud->IsMenuActive() && level != nullptr &&
         level->State() == game::LevelState::WaitingToStart &&
         PressButton(state, hud->m_buttonLevelSelection.Get());
}

bool AutoPlayer::ShopForSkin(engine::InputState& state) {
  game::GameUIManager* ui = game::GameUIManager::Instance();
  const helperkit::SkinSystem* skins = helperkit::SkinSystem::Instance();
  if (ui == nullptr || skins == nullptr) {
    return false;
  }
  // The cheapest locked coin skin of the characters, when the balance covers it.
  int target = -1;
  for (int skin : skins->GetLockedSkinIndices(0)) {
    const helperkit::SkinData& data = skins->GetSkinData(skin);
    if (data.HasFlag(helperkit::SkinFlags::BuyWithCoins) &&
        (target < 0 || data.m_costCoins < skins->GetSkinData(target).m_costCoins)) {
      target = skin;
    }
  }
  const bool affordable = target >= 0 && skins->CanBuySkinWithCoins(target);
  auto* shop =
      dynamic_cast<helperkit::UISkinUnlock*>(ui->GetUIElement(game::GameManager::kSkinSelectionWindowName));
  const bool open = shop != nullptr && shop->IsActiveAndEnabled() && !shop->IsClosing();
  if (!open) {
    const game::LevelManager* level = game::LevelManager::Instance();
    const game::HUD* hud = ui->GetHud();
    if (!affordable || level == nullptr || level->State() != game::LevelState::WaitingToStart ||
        hud == nullptr || !hud->IsMenuActive() || ui->PopupWindowCount() > 0 ||
        hud->m_buttonSkinSelection.Get() == nullptr) {
      return false;
    }
    return PressButton(state, *hud->m_buttonSkinSelection);
  }
  if (shop->IsPlayingAnimation() || shop->IsUnlockRandomPlaying()) {
    return true;  // waits, as a person waits for the window to settle
  }
  if (!affordable) {
    return false;  // bought: the shop is closed like any other window
  }
  // Turn to the skin's page, bring it to the middle of the strip, buy it.
  const helperkit::SkinData& data = skins->GetSkinData(target);
  const engine::Button* press = nullptr;
  if (shop->GetCategoryIndex() != data.m_category) {
    press = shop->m_categories[static_cast<size_t>(data.m_category)].button.Get();
  } else if (shop->GetSubCategoryIndex() != data.m_subCategory) {
    press = shop->m_subCategories[static_cast<size_t>(data.m_subCategory)].button.Get();
  } else if (skins->GetSelectedSkinIndex() != target) {
    press =
        (skins->GetSelectedSkinIndex() < target ? shop->m_buttonScrollRight : shop->m_buttonScrollLeft).Get();
  } else {
    press = shop->m_buttonBuyWithCoins.Get();
  }
  return press != nullptr && PressButton(state, *press);
}

void AutoPlayer::NoteWornSkin(const game::LevelManager& level) {
  // A new attempt, or a skin changed under the waiting dummy (the level swaps it at once).
  if ((level.GetInstanceId() == m_notedLevel && level.GetCharacterSkinIndex() == m_notedSkin) ||
      level.GetPlayer() == nullptr) {
    return;
  }
  m_notedLevel = level.GetInstanceId();
  m_notedSkin = level.GetCharacterSkinIndex();
  engine::Log::Info("autoplay: f" + std::to_string(m_frame) + " the dummy wears skin " +
                    std::to_string(level.GetCharacterSkinIndex()));
}

bool AutoPlayer::PlayLevel(engine::InputState& state) {
  game::LevelManager* level = game::LevelManager::Instance();
  if (level == nullptr) {
    return false;
  }
  if (level->State() == game::LevelState::WaitingToStart) {
    // A window over the level (the daily reward, the reward just received) takes the press.
    if (const game::GameUIManager* ui = game::GameUIManager::Instance();
        ui != nullptr && ui->IsPopupWindowOnScreen()) {
      return false;
    }
    if (level->m_inputType == game::LevelInputType::ClickToEject) {
      StartHold(*level);
    }
    // Any press on the empty screen starts the level.
    state.SetMousePosition(engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.35f));
    Note("start", state.MousePosition());
    state.SetMouseButton(0, true);
    m_pressed = true;
    return true;
  }
  if (level->State() != game::LevelState::Playing ||
      level->GetPlayerInputState() != game::PlayerInputState::ControlForcePosition) {
    m_phase = Phase::Idle;
    return false;
  }
  if (level->m_inputType == game::LevelInputType::DriveVehicle) {
    // Steered in Poll; the vehicle throws the character out itself (Space would bail out at once).
    return false;
  }
  if (level->m_inputType == game::LevelInputType::ClickToEject) {
    return PlayHold(state, *level);
  }
  engine::Vector2 target;
  switch (m_phase) {
    case Phase::Idle: {
      if (!AutoPlayerRagdollOnScreen(*level, target)) {
        return false;
      }
      std::uniform_real_distribution<float> power(0.35f, 0.95f);
      m_power = power(m_random);
      // The arrow is taken by pressing on the ragdoll and then slid across it to the torso.
      m_dragFrom = AutoPlayerClampToScreen(target + engine::Vector2(0.0f, 6.0f));
      state.SetMousePosition(m_dragFrom);
      state.SetMouseButton(0, true);
      m_pressed = true;
      m_dragFrame = 0;
      m_phase = Phase::Dragging;
      Note("aim", m_dragFrom);
      return true;
    }
    case Phase::Dragging: {
      if (!AutoPlayerRagdollOnScreen(*level, target)) {
        Release(state);
        m_phase = Phase::Idle;
        return true;
      }
      ++m_dragFrame;
      const float t = static_cast<float>(m_dragFrame) / kAutoPlayerDragFrames;
      state.SetMousePosition(engine::Vector2::Lerp(m_dragFrom, target, t));
      if (m_dragFrame >= kAutoPlayerDragFrames) {
        Release(state);
        m_phase = Phase::WaitingForPower;
        m_dragFrame = 0;
        m_powerBefore = level->GetPushForcePercent();
      }
      return true;
    }
    case Phase::WaitingForPower: {
      ++m_dragFrame;
      if (!level->IsAbleToPushCharacter()) {
        if (m_dragFrame > kAutoPlayerAimTimeout) {
          m_phase = Phase::Idle;
        }
        return false;
      }
      const float now = level->GetPushForcePercent();
      const bool reached =
          (m_power >= std::min(m_powerBefore, now) && m_power <= std::max(m_powerBefore, now));
      m_powerBefore = now;
      if (!reached && m_dragFrame <= kAutoPlayerAimTimeout) {
        return false;
      }
      state.SetKey(engine::KeyCode::Space, true);
      m_spaceDown = true;
      ++m_pushes;
      m_phase = Phase::Idle;
      Note("push", state.MousePosition());
      return true;
    }
  }
  return false;
}

void AutoPlayer::StartHold(const game::LevelManager& level) {
  // The hook swings or travels from the start of play, so the moment of letting go decides where
  // the character lands: like a person watching it, it lets go a moment after its start press,
  // drawn anew for every attempt.
  m_holdLevel = level.GetInstanceId();
  m_holdStart = m_frame;
  std::uniform_int_distribution<int> wait(kAutoPlayerHoldMinFrames, kAutoPlayerHoldMaxFrames);
  m_holdFrames = wait(m_random);
}

bool AutoPlayer::PlayHold(engine::InputState& state, const game::LevelManager& level) {
  if (!level.IsAbleToPushCharacter()) {
    return false;
  }
  if (m_holdLevel != level.GetInstanceId()) {
    StartHold(level);  // started by someone else: timed from now
  }
  if (m_frame - m_holdStart < m_holdFrames) {
    return false;
  }
  state.SetKey(engine::KeyCode::Space, true);
  m_spaceDown = true;
  ++m_pushes;
  Note("let go", state.MousePosition());
  return true;
}

void AutoPlayer::Steer(engine::InputState& state, const game::LevelManager& level) {
  bool right = false;
  bool left = false;
  float targetX = 0.0f;
  const game::VehicleMovement* vehicle = level.GetComponentInChildren<game::VehicleMovement>();
  if (vehicle != nullptr && level.IsDrivingVehicle() && AutoPlayerSteeringTarget(level, *vehicle, targetX)) {
    // Where the drift it has already built up will carry it, to ease off in time.
    const float x = vehicle->GetTransform().GetPosition().x + vehicle->Velocity().x * kAutoPlayerSteerLead;
    right = targetX - x > kAutoPlayerSteerDeadZone;
    left = x - targetX > kAutoPlayerSteerDeadZone;
  }
  const int way = right ? 1 : (left ? -1 : 0);
  if (way != m_steerWay) {
    static constexpr const char* kWays[] = {"steer left", "steer straight", "steer right"};
    Note(kWays[way + 1], state.MousePosition());
    m_steerWay = way;
  }
  state.SetKey(engine::KeyCode::D, right);
  state.SetKey(engine::KeyCode::A, left);
  m_steering = right || left;
}

void AutoPlayer::Poll(engine::InputState& state, engine::AppEvents& events, double realSeconds,
                      int64_t frame) {
  m_frame = frame;
  if (m_inner) {
    m_inner->Poll(state, events, realSeconds, frame);
  }
  // A vehicle is steered from the first moment of the drive, also while the screen settles after
  // the start press; the keys are let go as soon as there is nothing left to steer.
  const game::LevelManager* driven = game::LevelManager::Instance();
  if (driven != nullptr && driven->IsDrivingVehicle() && driven->State() == game::LevelState::Playing) {
    Steer(state, *driven);
  } else if (m_steering) {
    state.SetKey(engine::KeyCode::D, false);
    state.SetKey(engine::KeyCode::A, false);
    m_steering = false;
  }
  // A press lasts one frame and its release takes the next, as a person's tap does; a drag holds
  // the button until it ends.
  if (m_spaceDown) {
    state.SetKey(engine::KeyCode::Space, false);
    m_spaceDown = false;
    m_wait = kAutoPlayerSettleFrames;
    return;
  }
  if (m_pressed && m_phase != Phase::Dragging) {
    Release(state);
    m_wait = kAutoPlayerSettleFrames;
    return;
  }
  if (m_phase == Phase::Dragging) {
    PlayLevel(state);
    return;
  }
  if (const game::LevelManager* level = game::LevelManager::Instance()) {
    NoteWornSkin(*level);
  }
  if (m_wait > 0) {
    --m_wait;
    return;
  }
  if (AnswerConsent(state) || ShopForSkin(state)) {
    m_phase = Phase::Idle;
    return;
  }
  if (ClaimDailyReward(state) || ReplayFromLevelSelection(state) || PressWindowButton(state)) {
    m_phase = Phase::Idle;
    return;
  }
  PlayLevel(state);
}

bool AutoPlayer::AnswerConsent(engine::InputState& state) {
  const helperkit::UIManager* manager = helperkit::UIManager::InstanceBase();
  if (manager == nullptr || !manager->IsPrivacyPolicyWindowActive()) {
    return false;
  }
  const helperkit::UIElement* window = manager->GetUIElement("Wnd_PrivacyPolicy");
  if (window == nullptr || window->IsClosing()) {
    return false;
  }
  // Accepting takes "Accept all" on any page. Declining switches every consent off on the data
  // settings, saves them and confirms the warning; that is the way through the pages a player
  // who says no takes.
  std::vector<engine::Toggle*> toggles;
  window->GetGameObject().GetComponentsInChildren(toggles);
  const engine::Selectable* target = nullptr;
  for (const engine::Toggle* toggle : toggles) {
    if (!m_consentAccept && toggle->IsOn() && toggle->IsActiveAndEnabled()) {
      target = toggle;
    }
  }
  static const std::array<const char*, 1> kAccept = {"AcceptAll"};
  static const std::array<const char*, 3> kDecline = {"Continue", "Accept", "Manage"};
  std::vector<engine::Button*> buttons;
  window->GetGameObject().GetComponentsInChildren(buttons);
  const auto pick = [&](const auto& order) {
    for (const char* name : order) {
      for (const engine::Button* button : buttons) {
        if (button->IsActiveAndEnabled() && button->GetGameObject().GetName() == name) {
          return static_cast<const engine::Selectable*>(button);
        }
      }
    }
    return static_cast<const engine::Selectable*>(nullptr);
  };
  if (target == nullptr) {
    target = m_consentAccept ? pick(kAccept) : pick(kDecline);
  }
  return PressButton(state, target);
}

}  // namespace pratfall
