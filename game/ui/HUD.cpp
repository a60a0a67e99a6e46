/*
 * Joins the running level to its on-screen overlay by polling: Update reads the level, save data
 * and services afresh and writes the answers into widgets, so most click handlers change the level
 * or a flag and let the next pass show it. Broken-part events take a slower path: they queue a
 * name, and the icon column turns names into icons one at a time as earlier moves settle. Awake
 * must run first, since it binds the handlers and turns the menu on. What belongs to one attempt
 * is reset when a scene load reports completion, not when the load is requested.
 */
#include "game/ui/HUD.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/AudioManager.h"
#include "game/BodyPart.h"
#include "game/Event_BodyPartBroken.h"
#include "game/FacebookManager.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIBrokenBodyPart.h"
#include "game/ui/UIStarBar.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/BackKey.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/HelperFunctionsScene.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

// Pairs each authored member with the name it is registered under. Runtime state such as the menu
// flag, the icon lists, the star flags and the found services is left out on purpose, because it
// starts from its defaults and is rebuilt while running.
PF_DEFINE_COMPONENT(HUD) {
  type.Field("m_textLevel", &HUD::m_textLevel);
  type.Field("m_levelFormat", &HUD::m_levelFormat);
  type.Field("m_scoreToWinTxt", &HUD::m_scoreToWinTxt);
  type.Field("m_scoreToWinFormat", &HUD::m_scoreToWinFormat);
  type.Field("m_menuObjs", &HUD::m_menuObjs);
  type.Field("m_tutorialObjs", &HUD::m_tutorialObjs);
  type.Field("m_hiddenUnderWindows", &HUD::m_hiddenUnderWindows);
  type.Field("m_cameraTutorialObj", &HUD::m_cameraTutorialObj);
  type.Field("m_parentOfAll", &HUD::m_parentOfAll);
  type.Field("m_enabledDuringControlForcePosition", &HUD::m_enabledDuringControlForcePosition);
  type.Field("m_enabledIfInputTypeDefault", &HUD::m_enabledIfInputTypeDefault);
  type.Field("m_enabledIfInputTypeClickToEject", &HUD::m_enabledIfInputTypeClickToEject);
  type.Field("m_enabledIfInputTypeDriveVehicle", &HUD::m_enabledIfInputTypeDriveVehicle);
  type.Field("m_enableIfFinishTrigger", &HUD::m_enableIfFinishTrigger);
  type.Field("m_disableIfFinishTrigger", &HUD::m_disableIfFinishTrigger);
  type.Field("m_joystick", &HUD::m_joystick);
  type.Field("m_buttonSkinSelection", &HUD::m_buttonSkinSelection);
  type.Field("m_buttonSkinSelection2", &HUD::m_buttonSkinSelection2);
  type.Field("m_buttonSettings", &HUD::m_buttonSettings);
  type.Field("m_buttonRestartLevel", &HUD::m_buttonRestartLevel);
  type.Field("m_buttonShowMenu", &HUD::m_buttonShowMenu);
  type.Field("m_buttonsPushCharacter", &HUD::m_buttonsPushCharacter);
  type.Field("m_buttonLevelSelection", &HUD::m_buttonLevelSelection);
  type.Field("m_buttonDailyReward", &HUD::m_buttonDailyReward);
  type.Field("m_fillImagePushPower", &HUD::m_fillImagePushPower);
  type.Field("m_brokenBodyPartStartPoint", &HUD::m_brokenBodyPartStartPoint);
  type.Field("m_brokenBodyPartPrefab", &HUD::m_brokenBodyPartPrefab);
  type.Field("m_textScore", &HUD::m_textScore);
  type.Field("m_scoreProgressImage", &HUD::m_scoreProgressImage);
  type.Field("m_progressBarStart", &HUD::m_progressBarStart);
  type.Field("m_progressBarEnd", &HUD::m_progressBarEnd);
  type.Field("m_progressBarStars", &HUD::m_progressBarStars);
  type.Field("m_progressBarStarsLocked", &HUD::m_progressBarStarsLocked);
  type.Field("m_airTimeParent", &HUD::m_airTimeParent);
  type.Field("m_airTimeScore", &HUD::m_airTimeScore);
  type.Field("m_notificationCanBuySkin", &HUD::m_notificationCanBuySkin);
  type.Field("m_notificationCanBuyPusher", &HUD::m_notificationCanBuyPusher);
  type.Field("m_notificationCanGetDailyReward", &HUD::m_notificationCanGetDailyReward);
  type.Field("m_nothingPointerSource", &HUD::m_nothingPointerSource);
}

namespace {

/// A star threshold as a fraction of the three-star score; a level without a three-star score
/// puts every mark at the end of the bar instead of dividing by zero.
float HudFraction(float value, float max) {
  return max > 0.0f ? value / max : 1.0f;
}

}  // namespace

void HUD::Awake() {
  // Takes the handler as a member pointer so that one lambda serves all the click bindings. A
  // button absent from the layout is skipped, which lets a HUD without, say, a second skin button
  // start normally.
  auto bind = [this](const engine::Ref<engine::Button>& button, void (HUD::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->OnClick().Add(this, [this, handler] { (this->*handler)(); });
    }
  };
  bind(m_buttonSkinSelection, &HUD::OnClickedSkinSelection);
  bind(m_buttonSkinSelection2, &HUD::OnClickedSkinSelection2);
  bind(m_buttonSettings, &HUD::OnClickedSettings);
  bind(m_buttonRestartLevel, &HUD::OnClickedRestartLevel);
  bind(m_buttonShowMenu, &HUD::OnClickedShowMenu);
  for (const engine::Ref<engine::Button>& push : m_buttonsPushCharacter) {
    bind(push, &HUD::OnClickedPushCharacter);
  }
  bind(m_buttonLevelSelection, &HUD::OnClickedLevelSelection);
  bind(m_buttonDailyReward, &HUD::OnClickedDailyReward);
  if (helperkit::UIPointerEventHandler* source = m_nothingPointerSource.Get()) {
    source->OnPointerDownEvent().Add(this, [this](engine::PointerEventData&) { OnNothingDown(); });
    source->OnPointerUpEvent().Add(this, [this](engine::PointerEventData&) { OnNothingUp(); });
  }
  BodyPart::OnBodyPartBroken().Add(this, [this](const Event_BodyPartBroken& evt) { OnBodyPartBroken(evt); });
  helperkit::EventManager::AddListener(this, helperkit::LoadingScenePrefabEvent::ID);

  if (engine::GameObject* all = m_parentOfAll.Get()) {
    all->SetActive(true);
  }
  // m_isMenuActive starts false, so this first call gets past the early return in SetMenuActive
  // and really switches the menu objects on, whatever state they were authored in.
  SetMenuActive(true);
  m_canvasGroup = GetComponent<engine::CanvasGroup>();
  // SetAlpha does nothing without a canvas group, so one is added when the object carries none.
  if (m_canvasGroup.Get() == nullptr) {
    m_canvasGroup = GetGameObject().AddComponent<engine::CanvasGroup>();
  }
  DisableCameraTutorial();
}

// Stops the icons' tweens before the references go, so no move or fade keeps running on behalf of
// a HUD that is being torn down. Unlike ClearPerLevelState, it does not destroy the icon objects
// itself.
void HUD::OnDestroy() {
  for (const engine::Ref<UIBrokenBodyPart>& part : m_parts) {
    if (UIBrokenBodyPart* icon = part.Get()) {
      icon->KillTweens();
    }
  }
  m_parts.clear();
}

void HUD::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) {
    // The update pass calls this for many objects per frame with mostly unchanged answers;
    // comparing first means the engine sees a SetActive call only on a real change. A null
    // reference is skipped.
    if (o->IsActiveSelf() != active) {
      o->SetActive(active);
    }
  }
}

void HUD::SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const engine::Ref<engine::GameObject>& object : objects) {
    SetActive(object, active);
  }
}

void HUD::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) {
    engine::GameObject& object = b->GetGameObject();
    if (object.IsActiveSelf() != shown) {
      object.SetActive(shown);
    }
  }
}

// Reads the button's own flag, not its parents'. A missing button counts as not shown, so an
// absent restart or menu button never keeps the settings button hidden.
bool HUD::IsButtonShown(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->GetGameObject().IsActiveSelf();
}

void HUD::SetMenuActive(bool active) {
  // The comparison is with the stored flag, not with the objects, so an object switched elsewhere
  // keeps that state until the flag next changes.
  if (active == m_isMenuActive) {
    return;
  }
  m_isMenuActive = active;
  SetActive(m_menuObjs, active);
}

bool HUD::IsParentOfAllActive() const {
  const engine::GameObject* all = m_parentOfAll.Get();
  return all != nullptr && all->IsActiveSelf();
}

void HUD::SetParentOfAllActive(bool active) {
  SetActive(m_parentOfAll, active);
}

void HUD::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = m_canvasGroup.Get()) {
    group->SetAlpha(alpha);
  }
}

float HUD::GetAlpha() const {
  const engine::CanvasGroup* group = m_canvasGroup.Get();
  // Without a group nothing fades the HUD, so it reports fully opaque.
  return group != nullptr ? group->GetAlpha() : 1.0f;
}

void HUD::EnableCameraTutorial() {
  SetActive(m_cameraTutorialObj, true);
  m_cameraTutMouseDeltaTotal = engine::Vector2(0.0f, 0.0f);
}

void HUD::DisableCameraTutorial() {
  SetActive(m_cameraTutorialObj, false);
  m_cameraTutMouseDeltaTotal = engine::Vector2(0.0f, 0.0f);
}

bool HUD::IsCameraTutorialShown() const {
  const engine::GameObject* hint = m_cameraTutorialObj.Get();
  return hint != nullptr && hint->IsActiveSelf();
}

bool HUD::HasPlayedStarSound(int index) const {
  return index >= 0 && index < 3 && m_starSoundsPlayed[static_cast<size_t>(index)];
}

// ---- Buttons ----

void HUD::OnClickedPushCharacter() {
  // The menu goes off even when the push then fails. While the player is still aiming, that is the
  // state in which UpdateLevelDisplay offers the show-menu button, so there is a way back.
  SetMenuActive(false);
  // The camera hint belongs to the fall: a push that could not happen (the arrow's body went
  // with a respawn) leaves the push controls up, and the hint would sit on them.
  LevelManager* level = LevelManager::Instance();
  if (level != nullptr && level->PushCharacter()) {
    EnableCameraTutorial();
  }
}

void HUD::OnClickedRestartLevel() {
  LevelManager* level = LevelManager::Instance();
  // Restart is accepted only in the Playing state; in any other state the click has no effect,
  // neither the interstitial nor the analytics call.
  if (level == nullptr || level->State() != LevelState::Playing) {
    return;
  }
  GameManager::ShowInterstitial("inter_hud_level_restart", false);
  if (FacebookManager* analytics = FacebookManager::Instance()) {
    analytics->OnLevelRestart();
  }
  // Loading the current index again replays the same level. The icon column, pending names and
  // star flags are not touched here: ClearPerLevelState resets them once the load event reports
  // the new scene.
  if (helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager()) {
    loader->Load(loader->CurrentSceneIndex());
  }
  SetMenuActive(true);
}

void HUD::OnClickedShowMenu() {
  LevelManager* level = LevelManager::Instance();
  // For the other input types going back to the menu means starting the level over, so the scene
  // is reloaded and the menu returns with the load event. For the default type the menu is simply
  // laid back over the level as it stands.
  if (level != nullptr && level->m_inputType != LevelInputType::Default) {
    if (helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager()) {
      loader->Load(loader->CurrentSceneIndex());
    }
    return;
  }
  SetMenuActive(true);
  // Comes after SetMenuActive so that a tutorial object also listed among the menu objects ends up
  // hidden while the arrow exists.
  if (level != nullptr && level->GetArrow() != nullptr) {
    SetActive(m_tutorialObjs, false);
  }
}

void HUD::OnClickedSkinSelection() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    // The argument is what tells this button from the second one, which passes true. Update shows
    // the two independently, each by its own window template.
    ui->ShowSkinSelection(false);
  }
}

void HUD::OnClickedSkinSelection2() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->ShowSkinSelection(true);
  }
}

void HUD::OnClickedSettings() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->ShowSettings();
  }
}

void HUD::OnClickedLevelSelection() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->ShowLevelSelection();
  }
}

void HUD::OnClickedDailyReward() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->ShowDailyRewardWindow();
  }
}

void HUD::OnNothingDown() {
  SetMenuActive(false);
  if (LevelManager* level = LevelManager::Instance()) {
    level->StartGameplay();
  }
}

// ---- Notifications ----

void HUD::OnBodyPartBroken(const Event_BodyPartBroken& evt) {
  const LevelManager* level = LevelManager::Instance();
  // Parts broken before the start or after the result are dropped. Repeated names are kept, so two
  // events with the same name give two icons.
  if (level != nullptr && level->State() == LevelState::Playing) {
    m_pendingParts.push_back(evt.name);
  }
}

void HUD::OnEvent(const helperkit::BaseEvent& baseEvent) {
  if (baseEvent.id != helperkit::LoadingScenePrefabEvent::ID) {
    return;
  }
  // The event also comes with this flag unset; clearing then would wipe the column and star flags
  // with no new level to show.
  if (!static_cast<const helperkit::LoadingScenePrefabEvent&>(baseEvent).newSceneLoaded) {
    return;
  }
  ClearPerLevelState();
}

void HUD::ClearPerLevelState() {
  // Each icon's tweens die with it, at once: a move that would have completed later this frame
  // must not touch the new level's (empty) column.
  for (const engine::Ref<UIBrokenBodyPart>& part : m_parts) {
    if (UIBrokenBodyPart* icon = part.Get()) {
      icon->KillTweens();
      engine::Destroy(&icon->GetGameObject());
    }
  }
  m_parts.clear();
  // Names left waiting here would otherwise appear as icons in the next level.
  m_pendingParts.clear();
  SetMenuActive(true);
  // A flag left true would make TryPlayStarSound return early and keep that star silent in the new
  // level.
  m_starSoundsPlayed = {false, false, false};
  DisableCameraTutorial();
}

// ---- Each frame ----

void HUD::Update() {
  // 1-2: the pointer drag while the camera hint shows.
  const engine::Vector3 mouse = engine::Input::MousePosition();
  const engine::Vector2 delta = helperkit::HelperFunctionsScene::GetMouseDelta(
      engine::Vector2(mouse.x, mouse.y), engine::Input::GetMouseButton(0), m_lastMousePos);
  if (IsCameraTutorialShown()) {
    m_cameraTutMouseDeltaTotal = m_cameraTutMouseDeltaTotal + delta;
    const float minDelta = GameManager::Data().m_cameraTutorialMinMouseDelta;
    // Compares squares, which spares a square root. With a minimum of 50 the limit is 2500: a
    // total drag of (30, 41) gives 900 + 1681 = 2581 and closes the hint. The total is a net
    // vector, so dragging 40 right and then 40 left counts as 0.
    if (m_cameraTutMouseDeltaTotal.SqrMagnitude() > minDelta * minDelta) {
      DisableCameraTutorial();
    }
  }

  // 3-4: badges and the daily-reward button.
  const helperkit::SkinSystem* skins = helperkit::FoundOnce(m_skins, &helperkit::SkinSystem::Instance);
  // One answer drives both the skin badge and the pusher badge.
  const bool canBuySkin = skins != nullptr && skins->CanBuyAnySkin();
  SetActive(m_notificationCanBuySkin, canBuySkin);
  SetActive(m_notificationCanBuyPusher, canBuySkin);
  const GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance);
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  const bool dailyRewardWindowExists = ui != nullptr && ui->m_dailyRewardPrefab != nullptr;
  // Four things must hold together: the window has a template, save data exists, some reward is
  // still unclaimed, and this is not the first launch. The badge set next depends on the save data
  // alone.
  SetButtonShown(m_buttonDailyReward, dailyRewardWindowExists && save != nullptr &&
                                          !save->HasClaimedAllDailyRewards() &&
                                          !GameManager::IsFirstLaunch());
  SetActive(m_notificationCanGetDailyReward,
            save != nullptr && (save->IsAbleToGetDailyReward() || save->IsAbleToGetDailyRewardRV()));
  // Windows a later build adds: their buttons stay hidden until the game UI manager has them.
  SetButtonShown(m_buttonSkinSelection, ui != nullptr && ui->m_skinSelectionPrefab != nullptr);
  SetButtonShown(m_buttonSkinSelection2, ui != nullptr && ui->m_skinSelectionPrefab2 != nullptr);
  SetButtonShown(m_buttonLevelSelection, ui != nullptr && ui->m_levelSelectionPrefab != nullptr);
  // The aiming and start hints sit mid-screen, where a window's lower half reads over them.
  SetActive(m_hiddenUnderWindows, ui == nullptr || !ui->IsPopupWindowOnScreen());

  // Must precede UpdateKeys: Space is accepted only if a push button is active in the hierarchy,
  // and this pass is what brings that up to date. The second pass after a key cannot repeat a star
  // sound, since those are latched.
  UpdateLevelDisplay();
  // A push or restart by key shows its result in the very frame it happens, as a click on the
  // button does (a click is handled before this update).
  if (UpdateKeys()) {
    UpdateLevelDisplay();
  }
}

void HUD::UpdateLevelDisplay() {
  LevelManager* level = LevelManager::Instance();
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  const GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance);
  if (level == nullptr) {
    return;
  }

  // 5: air time.
  const double airTime = level->GetAirTimeTextAnimator().GetCurrentValue();
  // The parent is active only above zero, while the text is written regardless. The cast drops the
  // fraction, so 12.9 is formatted as 12.
  SetActive(m_airTimeParent, airTime > 0.0);
  if (engine::Text* text = m_airTimeScore.Get()) {
    text->SetText("+" + helperkit::HelperFunctionsFormat::FormatLongNumber(static_cast<int64_t>(airTime)));
  }

  // 6: the caption names the level being played. The level count moves on as soon as a level is
  // won, so while the won level is still on screen it reads one less.
  if (engine::Text* text = m_textLevel.Get()) {
    int levelNumber = save != nullptr ? save->Data().m_levelCount : 1;
    if (level->State() == LevelState::Won) {
      // The floor of 1 covers a missing save, where the number starts at 1 and would otherwise
      // read 0 after a win. With a count of 7 just after winning level 6, the caption stays at 6.
      levelNumber = std::max(1, levelNumber - 1);
    }
    text->SetText(UITextFormat::Arg0(m_levelFormat, std::to_string(levelNumber)));
  }

  // 7: score.
  const double score = level->GetScoreNumberAnimator().GetCurrentValue();
  if (engine::Text* text = m_textScore.Get()) {
    text->SetText(helperkit::HelperFunctionsFormat::FormatLongNumber(static_cast<int64_t>(score)));
  }

  // 8: push gauge.
  if (engine::Image* fill = m_fillImagePushPower.Get()) {
    fill->SetFillAmount(level->GetPushForcePercent());
  }
  // The Space key asks the same question in UpdateKeys, so the aiming controls and the key agree
  // on when a push is possible.
  SetActive(m_enabledDuringControlForcePosition, level->IsAbleToPushCharacter());

  // 9: the content vanishes when the result windows open.
  const LevelState state = level->State();
  if (state == LevelState::Won || state == LevelState::Lost) {
    // After a win or loss the content stays up through the transition and goes when that ends.
    // Without a game UI manager it goes at once.
    SetParentOfAllActive(ui != nullptr && ui->IsInLevelStateTransition());
  } else {
    SetParentOfAllActive(true);
  }

  // 10: icons.
  UpdateBrokenBodyParts();

  // 11-12: progress bar and stars.
  const float max = static_cast<float>(level->m_minScore3Stars);
  // Thresholds become fractions of the three-star score: 500, 1500 and 2000 give 0.25, 0.75 and 1.
  const float p[3] = {HudFraction(static_cast<float>(level->m_winConditionMinScore), max),
                      HudFraction(static_cast<float>(level->m_minScore2Stars), max), 1.0f};
  // Uses 0 where HudFraction uses 1, so a level without a three-star score shows an empty bar and
  // reaches no star.
  const float current = max > 0.0f ? static_cast<float>(score) / max : 0.0f;
  const std::array<float, 3> marks = SpreadStarMarks({p[0], p[1], p[2]}, StarMarkGap());
  for (int i = 0; i < 3; ++i) {
    SetStarPos(i, marks[static_cast<size_t>(i)]);
    if (static_cast<size_t>(i) < m_progressBarStarsLocked.size()) {
      // Locks and sounds use the true thresholds, not the spread marks. With fractions 0.25, 0.75,
      // 1 and a gap of 0.3, the middle star is drawn at 0.7 but unlocks at 0.75. A score of 1600
      // out of 2000 gives 0.8, so the first two are unlocked and the third stays locked.
      SetActive(m_progressBarStarsLocked[static_cast<size_t>(i)], current < p[i]);
    }
    TryPlayStarSound(i, p[i], current);
  }
  if (engine::Text* text = m_scoreToWinTxt.Get()) {
    text->SetText(UITextFormat::Arg0(m_scoreToWinFormat, helperkit::HelperFunctionsFormat::FormatLongNumber(
                                                             level->m_winConditionMinScore)));
  }
  if (engine::Image* progress = m_scoreProgressImage.Get()) {
    progress->SetFillAmount(current);
  }

  // 13: buttons by input state; settings only when neither of the two shows.
  const bool aiming = level->GetPlayerInputState() == PlayerInputState::ControlForcePosition;
  SetButtonShown(m_buttonShowMenu, aiming && !m_isMenuActive);
  SetButtonShown(m_buttonRestartLevel,
                 level->GetPlayerInputState() == PlayerInputState::ControlCharacterFall);
  const bool settingsWindowExists = ui != nullptr && ui->m_settingsPrefab != nullptr;
  // Reads back the two buttons set just above, so it has to stay after them; placed earlier it
  // would act on the previous pass and could show settings beside one of them for a frame.
  SetButtonShown(m_buttonSettings, settingsWindowExists && !IsButtonShown(m_buttonShowMenu) &&
                                       !IsButtonShown(m_buttonRestartLevel));

  // 14-15: by input type and finish zones.
  SetActive(m_enabledIfInputTypeDefault, level->m_inputType == LevelInputType::Default);
  SetActive(m_enabledIfInputTypeClickToEject, level->m_inputType == LevelInputType::ClickToEject);
  // Asks whether a vehicle is being driven rather than comparing the input type as the two lines
  // above do, so these objects can change during a level.
  SetActive(m_enabledIfInputTypeDriveVehicle, level->IsDrivingVehicle());
  const bool hasFinish = !level->GetLevelFinishTriggers().empty();
  SetActive(m_enableIfFinishTrigger, hasFinish);
  SetActive(m_disableIfFinishTrigger, !hasFinish);
}

bool HUD::UpdateKeys() {
  const GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance);
  // Any counted pop-up blocks all the keys. Below, the first key that acts returns, so one frame
  // handles at most one of Escape, Space and R, in that order.
  if (ui != nullptr && ui->GetPopupWindowCount() > 0) {
    return false;
  }
  const LevelManager* level = LevelManager::Instance();
  if (level == nullptr) {
    return false;
  }
  // Escape during play opens the settings (which pause); a window still closing, or the press
  // that just closed one, does not open them again.
  if (helperkit::BackKey::IsPressWaiting() && ui != nullptr && !ui->IsPopupWindowOnScreen() &&
      !ui->IsInLevelStateTransition() &&
      (level->State() == LevelState::WaitingToStart || level->State() == LevelState::Playing) &&
      helperkit::BackKey::TakePress()) {
    // TakePress stands last in the condition, so the press is consumed only once everything else
    // allows the settings to open. Otherwise it is left waiting.
    OnClickedSettings();
    return true;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && level->IsAbleToPushCharacter() &&
      IsAnyPushButtonShown()) {
    OnClickedPushCharacter();
    return true;
  }
  // The handler checks for Playing too; testing here keeps the return value truthful, so the
  // display is not refreshed for a key that did nothing.
  if (engine::Input::GetKeyDown(engine::KeyCode::R) && level->State() == LevelState::Playing) {
    OnClickedRestartLevel();
    return true;
  }
  return false;
}

bool HUD::IsAnyPushButtonShown() const {
  return std::any_of(m_buttonsPushCharacter.begin(), m_buttonsPushCharacter.end(),
                     [](const engine::Ref<engine::Button>& button) {
                       const engine::Button* b = button.Get();
                       // Looks at the whole hierarchy, unlike IsButtonShown, because a push button
                       // may be hidden through a parent while its own flag is still on. An empty
                       // list gives false.
                       return b != nullptr && b->GetGameObject().IsActiveInHierarchy();
                     });
}

std::array<float, 3> HUD::SpreadStarMarks(const std::array<float, 3>& percents, float minGap) {
  std::array<float, 3> marks{};
  for (size_t i = 0; i < 3; ++i) {
    marks[i] = std::clamp(percents[i], 0.0f, 1.0f);
  }
  // Three marks need two gaps, so 0.5 is the widest spacing that fits the bar, giving 0, 0.5 and
  // 1.
  const float gap = std::clamp(minGap, 0.0f, 0.5f);
  // Back from the last mark, which sits at its own threshold (the bar's end)...
  for (size_t i = 2; i-- > 0;) {
    // The countdown visits index 1, then 0, so each mark is measured against a neighbour already
    // in its final place for this pass. Thresholds 0.9, 0.95 and 1 with a gap of 0.1 become 0.8,
    // 0.9 and 1.
    marks[i] = std::min(marks[i], marks[i + 1] - gap);
  }
  // ...and on from the start, for a bar too short for marks pushed back that far.
  marks[0] = std::max(marks[0], 0.0f);
  for (size_t i = 1; i < 3; ++i) {
    // Matters when the last threshold is less than two gaps from the start. For 0.1, 0.2, 0.3 and
    // a gap of 0.2 the backward pass gives -0.1, 0.1, 0.3; the floor and this pass turn that into
    // 0, 0.2, 0.4. UpdateLevelDisplay passes a last threshold of 1, where the marks already fit.
    marks[i] = std::max(marks[i], marks[i - 1] + gap);
  }
  return marks;
}

float HUD::StarMarkGap() const {
  const engine::RectTransform* start = m_progressBarStart.Get();
  const engine::RectTransform* end = m_progressBarEnd.Get();
  if (start == nullptr || end == nullptr) {
    return 0.0f;
  }
  const float length = end->GetPosition().x - start->GetPosition().x;
  float width = 0.0f;
  for (const engine::Ref<engine::RectTransform>& star : m_progressBarStars) {
    if (const engine::RectTransform* rect = star.Get()) {
      // The rect's own width is scaled so it can be compared with the distance between the bar's
      // end points. The widest star sets the gap: 40 wide at scale 1.5 is 60, and on a bar 600
      // long that is 0.1.
      width = std::max(width, rect->GetRect().width * rect->GetLossyScale().x);
    }
  }
  // A bar of zero or negative length gives no gap, which avoids the division and leaves the marks
  // at their thresholds.
  return length > 0.0f ? width / length : 0.0f;
}

void HUD::SetStarPos(int starIndex, float percent) {
  if (starIndex < 0 || static_cast<size_t>(starIndex) >= m_progressBarStars.size()) {
    return;
  }
  engine::RectTransform* star = m_progressBarStars[static_cast<size_t>(starIndex)].Get();
  const engine::RectTransform* star0 = m_progressBarStars[0].Get();
  const engine::RectTransform* start = m_progressBarStart.Get();
  const engine::RectTransform* end = m_progressBarEnd.Get();
  // For index 0, star and star0 are the same object. If any of the four is missing, the star stays
  // where it is.
  if (star != nullptr && star0 != nullptr && start != nullptr && end != nullptr) {
    UIStarBar::PlaceStar(*star, *star0, *start, *end, percent);
  }
}

void HUD::TryPlayStarSound(int starIndex, float percentToReach, float percentCurrent) {
  if (starIndex < 0 || starIndex >= 3) {
    return;
  }
  bool& played = m_starSoundsPlayed[static_cast<size_t>(starIndex)];
  // Exactly reaching the threshold counts, matching the lock test in UpdateLevelDisplay, so lock
  // and sound change in the same pass. A score that jumps past two thresholds at once plays both.
  if (percentToReach > percentCurrent || played) {
    return;
  }
  // Set through the reference, and before the audio lookup: with no audio manager the sound is
  // skipped for this level rather than retried each frame.
  played = true;
  if (AudioManager* audio = helperkit::FoundOnce(m_audio, &AudioManager::Instance)) {
    audio->PlaySound("star_received" + std::to_string(starIndex));
  }
  if (static_cast<size_t>(starIndex) < m_progressBarStars.size()) {
    if (engine::RectTransform* star = m_progressBarStars[static_cast<size_t>(starIndex)].Get()) {
      if (engine::Animator* animator = star->GetComponent<engine::Animator>()) {
        animator->SetTrigger("triggered");
      }
    }
  }
}

// ---- The icon column ----

void HUD::RemovePart(const UIBrokenBodyPart* part) {
  auto it = std::find_if(m_parts.begin(), m_parts.end(),
                         [part](const engine::Ref<UIBrokenBodyPart>& p) { return p.Get() == part; });
  // Finding nothing is normal, since the list may have been cleared while the icon was still
  // fading.
  if (it != m_parts.end()) {
    m_parts.erase(it);
  }
}

void HUD::DestroyPart(UIBrokenBodyPart* part) {
  const BrokenBodyPartUIAnim& anim = GameManager::Data().m_brokenBodyPartUIAnim;
  // The fade ends later, when the HUD or the icon may be gone, so the callback holds references it
  // can test for null instead of raw pointers. Until then the icon stays in m_parts.
  engine::Ref<HUD> self(this);
  engine::Ref<UIBrokenBodyPart> target(part);
  part->StartFadeOut(anim.fadeDuration, anim.vMove, anim.duration, [self, target] {
    HUD* hud = self.Get();
    UIBrokenBodyPart* icon = target.Get();
    if (hud == nullptr || icon == nullptr) {
      return;
    }
    // By identity: a level load may have emptied the list, and a new icon may sit at index 0.
    hud->RemovePart(icon);
    icon->KillTweens();
    engine::Destroy(&icon->GetGameObject());
  });
}

void HUD::UpdateBrokenBodyParts() {
  // Icons destroyed by other code read as gone: drop them so they cannot hold the column.
  std::erase_if(m_parts, [](const engine::Ref<UIBrokenBodyPart>& p) { return p.Get() == nullptr; });
  // An empty column counts as settled, so the first icon appears at once. A fading icon does not
  // hold up the next step; one still moving does.
  const bool settled = std::all_of(
      m_parts.begin(), m_parts.end(),
      [](const engine::Ref<UIBrokenBodyPart>& p) { return p->HasReachedTargetPos() || p->IsDestroying(); });
  if (!settled) {
    return;
  }
  const BrokenBodyPartUIAnim& anim = GameManager::Data().m_brokenBodyPartUIAnim;
  engine::RectTransform* startPoint = m_brokenBodyPartStartPoint.Get();
  if (!m_pendingParts.empty() && m_brokenBodyPartPrefab != nullptr && startPoint != nullptr) {
    const std::string name = m_pendingParts.front();
    // One name is taken per settled step, so several parts broken together enter one after
    // another.
    m_pendingParts.pop_front();
    engine::GameObject* object = engine::Instantiate(*m_brokenBodyPartPrefab, startPoint->GetPosition(),
                                                     startPoint->GetRotation(), startPoint);
    UIBrokenBodyPart* icon = object != nullptr ? object->GetComponent<UIBrokenBodyPart>() : nullptr;
    // The name is already used up here, so a template without the icon component costs that icon
    // and is not retried with the same name. The stray object is removed.
    if (icon == nullptr) {
      if (object != nullptr) {
        engine::Destroy(object);
      }
      return;
    }
    icon->Create(name, &GameManager::Data());
    m_parts.emplace_back(icon);
    // A copy: a fade-out completing inside this walk cannot shift it.
    const std::vector<engine::Ref<UIBrokenBodyPart>> parts = m_parts;
    const size_t n = parts.size();
    for (size_t i = 0; i < n; ++i) {
      UIBrokenBodyPart* part = parts[i].Get();
      // Cleared on every icon before it moves, so the settled test above holds back the next name
      // until these moves have finished.
      part->SetReachedTargetPos(false);
      // The count includes the icon just added. With maxParts at 4, the fourth icon starts the
      // oldest fading while the two between move along and the new one makes its entrance.
      if (i == 0 && static_cast<int>(n) >= anim.maxParts) {
        DestroyPart(part);
      } else if (i == n - 1) {
        part->StartMoveNew(anim.fadeDuration, anim.vMove, anim.duration, nullptr);
      } else {
        part->StartMove(anim.vMove, anim.duration, nullptr);
      }
    }
    return;
  }
  // Once no names are waiting, each settled step fades the oldest icon and moves the others along,
  // so the column empties itself without a timer.
  if (m_pendingParts.empty() && !m_parts.empty()) {
    const std::vector<engine::Ref<UIBrokenBodyPart>> parts = m_parts;
    for (size_t i = 0; i < parts.size(); ++i) {
      UIBrokenBodyPart* part = parts[i].Get();
      part->SetReachedTargetPos(false);
      if (i == 0) {
        DestroyPart(part);
      } else {
        part->StartMove(anim.vMove, anim.duration, nullptr);
      }
    }
  }
}

}  // namespace game
