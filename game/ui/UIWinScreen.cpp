/*
 * Presents a won level's result and pays its coins by one of two routes. OnEnable resets what an
 * earlier opening left behind, reads the level and the save, and starts ProgressRoutine, which
 * fills the bar and lights the stars. Update runs the timers, the coin text and the needle, whose
 * position sets the advertisement's payout. `m_hasReceivedReward` and `m_hasTakenPlainCoins` keep
 * the two routes apart: after a reward, continue only closes, and after the plain coins a late
 * reward is refused. Both routes end in Continue, which hands the window to the UI manager.
 */
#include "game/ui/UIWinScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIStarBar.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsFormat.h"

namespace game {

PF_DEFINE_COMPONENT(UIWinScreen) {
  type.Field("m_buttonRVCoinMultiplier", &UIWinScreen::m_buttonRVCoinMultiplier);
  type.Field("m_buttonContinue", &UIWinScreen::m_buttonContinue);
  type.Field("m_textCoins", &UIWinScreen::m_textCoins);
  type.Field("m_textBonusCoins", &UIWinScreen::m_textBonusCoins);
  type.Field("m_textContinue", &UIWinScreen::m_textContinue);
  type.Field("m_disableOnRVClaimed", &UIWinScreen::m_disableOnRVClaimed);
  type.Field("m_baroMeterParentToRotate", &UIWinScreen::m_baroMeterParentToRotate);
  type.Field("m_collectedCoinsObj", &UIWinScreen::m_collectedCoinsObj);
  type.Field("m_winTextHeader", &UIWinScreen::m_winTextHeader);
  type.Field("m_winTextHeaderFormat", &UIWinScreen::m_winTextHeaderFormat);
  type.Field("m_continueFormat", &UIWinScreen::m_continueFormat);
  type.Field("m_textHighscore", &UIWinScreen::m_textHighscore);
  type.Field("m_textScore", &UIWinScreen::m_textScore);
  type.Field("m_stars", &UIWinScreen::m_stars);
  type.Field("m_newHighscoreObj", &UIWinScreen::m_newHighscoreObj);
  type.Field("m_newStarCountObj", &UIWinScreen::m_newStarCountObj);
  type.Field("m_scoreProgressImage", &UIWinScreen::m_scoreProgressImage);
  type.Field("m_progressLerpDuration", &UIWinScreen::m_progressLerpDuration);
  type.Field("m_progressBarStart", &UIWinScreen::m_progressBarStart);
  type.Field("m_progressBarEnd", &UIWinScreen::m_progressBarEnd);
  type.Field("m_baroMeterSpeed", &UIWinScreen::m_baroMeterSpeed);
  type.Field("m_baroMeterMaxAngle", &UIWinScreen::m_baroMeterMaxAngle);
  type.Field("m_coinTextAnimDelay", &UIWinScreen::m_coinTextAnimDelay);
  type.Field("m_coinTextAnimDur", &UIWinScreen::m_coinTextAnimDur);
  type.Field("m_delayContinue", &UIWinScreen::m_delayContinue);
  type.Field("m_coinMultiplierMin", &UIWinScreen::m_coinMultiplierMin);
  type.Field("m_coinMultiplierMax", &UIWinScreen::m_coinMultiplierMax);
}

namespace {

// An unset or destroyed object is ignored, so a template may leave out the optional parts.
void WinScreenSetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) {
    o->SetActive(active);
  }
}

}  // namespace

void UIWinScreen::Awake() {
  helperkit::UIWindow::Awake();
  // The advertisement may report after the window has closed: the callbacks hold a Ref.
  engine::Ref<UIWinScreen> self(this);
  // The callbacks go in as reward, click and close. Each looks the window up again and does
  // nothing once it is gone.
  if (GameRewardedAdButton* button = m_buttonRVCoinMultiplier.Get()) {
    button->Create(
        [self] {
          if (UIWinScreen* w = self.Get()) {
            w->OnRVReward();
          }
        },
        [self] {
          if (UIWinScreen* w = self.Get()) {
            w->OnRVClicked();
          }
        },
        [self] {
          if (UIWinScreen* w = self.Get()) {
            w->OnRVClosed();
          }
        });
  }
  if (engine::Button* button = m_buttonContinue.Get()) {
    button->OnClick().Add(this, [this] { OnClickedContinue(); });
  }
}

void UIWinScreen::OnEnable() {
  helperkit::UIWindow::OnEnable();
  const LevelManager* level = LevelManager::Instance();
  const SaveDataManager* save = GameManager::GetSaveDataManager();

  // Set before the animator and the continue caption below, which both read it. Without a level
  // only the fixed win coins remain.
  m_collectedCoins = (level != nullptr ? level->GetCollectedCoins() : 0) + GameManager::Data().m_coinsOnWin;
  m_coinTextTimer.Start(m_coinTextAnimDelay, false);
  // A delay left over from an earlier opening would close this one, and OnClickedContinue takes a
  // press only while this timer is disabled.
  m_continueTimer.Stop();
  m_coinTextAnimator.Reset(m_collectedCoins, true, m_coinTextAnimDur, 0.001f);
  m_coinTextAnimator.SetTargetValue(m_collectedCoins);

  if (GameRewardedAdButton* button = m_buttonRVCoinMultiplier.Get()) {
    // The last opening may have left this button disabled, after a reward or after the plain coins
    // were taken.
    button->GetGameObject().SetActive(true);
    button->SetInteractable(true);
  }
  // The needle starts at the low end with its direction pointing down: the first UpdateNeedle
  // steps below 0, is held at 0 and turns it upwards.
  m_t = 0.0f;
  m_tDirRight = false;
  m_baroMeterEnabled = true;
  m_hasReceivedReward = false;
  m_hasTakenPlainCoins = false;

  // The caption names what the button pays, not a fixed amount.
  if (engine::Text* text = m_textContinue.Get()) {
    text->SetText(UITextFormat::Arg0(m_continueFormat,
                                     helperkit::HelperFunctionsFormat::FormatLongNumber(m_collectedCoins)));
  }
  WinScreenSetActive(m_collectedCoinsObj, true);
  if (engine::Button* button = m_buttonContinue.Get()) {
    // OnClickedContinue hid it in the opening before.
    button->GetGameObject().SetActive(true);
  }

  const int levelIndex = GameManager::CurrentLevelIndex();
  if (engine::Text* text = m_textHighscore.Get()) {
    const int highscore = save != nullptr ? save->LevelHighscore(levelIndex) : 0;
    text->SetText(helperkit::HelperFunctionsFormat::FormatLongNumber(highscore));
  }
  WinScreenSetActive(m_newHighscoreObj, level != nullptr && level->IsNewHighscore());
  WinScreenSetActive(m_newStarCountObj, level != nullptr && level->IsNewStarCount());
  if (engine::Text* text = m_winTextHeader.Get()) {
    // The level count has already moved on for this win: the level just won is one less.
    const int levelNumber = save != nullptr ? std::max(1, save->Data().m_levelCount - 1) : 1;
    // With the default format a level count of 8 reads "LEVEL 7 COMPLETE". The lower limit of 1
    // keeps a count of 0 or 1 from showing level 0 or less.
    text->SetText(UITextFormat::Arg0(m_winTextHeaderFormat, std::to_string(levelNumber)));
  }

  // Stars stand at their score's share of the three-star score: limits of 100, 200 and 400 give
  // 0.25, 0.5 and 1. ProgressRoutine fills the bar on the same scale, so the fill meets a star as
  // its score is reached. The check also prevents a division by zero.
  if (level != nullptr && level->m_minScore3Stars > 0) {
    const float max = static_cast<float>(level->m_minScore3Stars);
    SetStarPos(0, static_cast<float>(level->m_winConditionMinScore) / max);
    SetStarPos(1, static_cast<float>(level->m_minScore2Stars) / max);
    SetStarPos(2, 1.0f);
  }
  // The template shows the badges and the filled stars, so that the window's animation fades
  // them with the rest; this opening hides what it has not earned yet.
  for (int i = 0; i < static_cast<int>(m_stars.size()); ++i) {
    if (engine::GameObject* filled = FilledStar(i)) {
      filled->SetActive(false);
    }
  }
  // The routine also lights the stars and counts up the score text, so without a progress image
  // neither happens.
  if (m_scoreProgressImage.Get() != nullptr) {
    StartCoroutine(ProgressRoutine());
  }
}

// The filled picture is the star object's first child, so the order of children in the template
// matters. Gives null for an index out of range, a missing star or one without children.
engine::GameObject* UIWinScreen::FilledStar(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_stars.size()) {
    return nullptr;
  }
  const engine::GameObject* star = m_stars[static_cast<size_t>(index)].Get();
  if (star == nullptr || star->GetTransform().GetChildCount() == 0) {
    return nullptr;
  }
  return &star->GetTransform().GetChild(0)->GetGameObject();
}

// Fills the bar, counts up the score and lights the stars, one step a frame. Score and limits are
// read once at the start, so later changes in the level do not show. The loop has no end of its
// own and keeps writing the final values after the fill has settled.
engine::Routine UIWinScreen::ProgressRoutine() {
  const LevelManager* startLevel = LevelManager::Instance();
  if (startLevel == nullptr) {
    co_return;
  }
  const engine::Ref<const LevelManager> levelRef(startLevel);
  const float start = engine::Time::GetTime();
  // At least 1, since it divides the score below.
  const float max = static_cast<float>(std::max(1, startLevel->m_minScore3Stars));
  const int score = startLevel->GetScore();
  // With a limit of 400, a score of 300 fills the bar to 0.75 and one of 500 fills it to 1. The
  // text still counts up to the full 500.
  const float goal = std::clamp(static_cast<float>(score), 0.0f, max) / max;
  const float minScore = static_cast<float>(startLevel->m_winConditionMinScore);
  const float twoStars = static_cast<float>(startLevel->m_minScore2Stars);
  int playedSounds = 0;
  while (true) {
    // A duration of zero or less jumps straight to the end. Otherwise `u` runs on past 1, so
    // coming to rest relies on SmoothStep limiting it.
    const float u =
        m_progressLerpDuration > 0.0f ? (engine::Time::GetTime() - start) / m_progressLerpDuration : 1.0f;
    const float a = engine::Mathf::SmoothStep(0.0f, goal, u);
    if (engine::Image* fill = m_scoreProgressImage.Get()) {
      fill->SetFillAmount(a);
    }
    if (engine::Text* text = m_textScore.Get()) {
      const float shown = engine::Mathf::SmoothStep(0.0f, static_cast<float>(score), u);
      text->SetText(helperkit::HelperFunctionsFormat::FormatLongNumber(static_cast<int64_t>(shown)));
    }
    // Turns the fill back into points, so that stars light with the moving bar and not at once
    // from the final score: half of a 400-point bar counts as 200.
    const float reached = a * max;
    const bool earned[3] = {reached >= minScore, reached >= twoStars, reached >= max};
    for (int i = 0; i < 3; ++i) {
      if (engine::GameObject* filled = FilledStar(i)) {
        filled->SetActive(earned[i]);
      }
    }
    // At most one sound per frame, in star order.
    for (int i = 0; i < 3; ++i) {
      // The count of sounds played doubles as the index of the next one. If all three stars are
      // earned in one frame, their sounds start on three frames in a row; without the break they
      // would all start together.
      if (earned[i] && playedSounds == i) {
        if (AudioManager* audio = helperkit::FoundOnce(m_audio, &AudioManager::Instance)) {
          audio->PlaySound("star_received" + std::to_string(i));
        }
        ++playedSounds;
        break;
      }
    }
    co_await engine::NextFrame{};
  }
}

void UIWinScreen::Update() {
  helperkit::UIWindow::Update();
  const GameRewardedAdButton* rvButton = m_buttonRVCoinMultiplier.Get();
  const bool adShowing = rvButton != nullptr && rvButton->IsWaitingOnAd();
  // Escape is ignored while the advertisement is showing, and once the window is closing it must
  // not act as continue again.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !adShowing && !IsClosing()) {
    OnClickedContinue();
  }
  m_coinTextTimer.UpdateUnscaled();
  m_continueTimer.UpdateUnscaled();
  // Until the delay is over the animator stands still, though the text below is still written from
  // it each frame.
  if (m_coinTextTimer.Elapsed()) {
    m_coinTextAnimator.Update();
  }
  if (engine::Text* text = m_textCoins.Get()) {
    text->SetText("+" + helperkit::HelperFunctionsFormat::FormatLongNumber(
                            static_cast<int64_t>(m_coinTextAnimator.GetCurrentValue())));
  }
  // The close after paying comes from here and not from the click itself, even with a delay of
  // zero. Continue stops the timer, so one delay closes the window once.
  if (m_continueTimer.Elapsed()) {
    Continue();
  }
  // Moved before the bonus text is written, so the number belongs to the needle position now
  // shown.
  UpdateNeedle();
  if (engine::Text* text = m_textBonusCoins.Get()) {
    text->SetText(std::to_string(GetBonusCoins()));
  }
}

// Swings `m_t` between 0 and 1 and turns the needle to match; at speed 1 one sweep takes a second.
// A step past an end is cut off there: 0.95 plus 0.1 becomes 1 and the direction flips.
void UIWinScreen::UpdateNeedle() {
  if (m_baroMeterEnabled) {
    const float step = engine::Time::UnscaledDeltaTime() * m_baroMeterSpeed;
    m_t += m_tDirRight ? step : -step;
    if (m_t >= 1.0f) {
      m_t = 1.0f;
      m_tDirRight = false;
    } else if (m_t <= 0.0f) {
      m_t = 0.0f;
      m_tDirRight = true;
    }
  }
  // Done while frozen too, so a position given through SetNeedlePosition still shows. With a
  // maximum of 40 degrees, 0 is -40, 0.25 is -20 and 0.5 is upright.
  if (engine::RectTransform* needle = m_baroMeterParentToRotate.Get()) {
    const engine::Quaternion from =
        engine::Quaternion::AngleAxis(-m_baroMeterMaxAngle, engine::Vector3::Forward());
    const engine::Quaternion to =
        engine::Quaternion::AngleAxis(m_baroMeterMaxAngle, engine::Vector3::Forward());
    needle->SetLocalRotation(engine::Quaternion::Slerp(from, to, m_t));
  }
}

// Measures the distance from the centre: at 0.25 `centred` is -0.5 and `k` is 0.5, which with
// limits of 2 and 4 gives 3. The clamps keep a position set outside 0 to 1 at the minimum.
float UIWinScreen::GetCoinMultiplier() const {
  const float centred = std::clamp((m_t - 0.5f) * 2.0f, -1.0f, 1.0f);
  const float k = engine::Mathf::Clamp01(1.0f - std::fabs(centred));
  return engine::Mathf::Lerp(m_coinMultiplierMin, m_coinMultiplierMax, k);
}

// With 50 coins and a multiplier of 3 the result is 50 + 150 = 200.
int UIWinScreen::GetBonusCoins() const {
  const float product = GetCoinMultiplier() * static_cast<float>(m_collectedCoins);
  return m_collectedCoins + engine::Mathf::RoundToInt(product);
}

// The reward arrives later and works out its payout from the needle then, so the needle must stay
// where the press caught it. It swings again at the next opening.
void UIWinScreen::OnRVClicked() {
  m_baroMeterEnabled = false;
}

void UIWinScreen::OnRVReward() {
  // The advertisement route pays the plain coins as well: once they were taken, paying it too
  // would pay them twice.
  if (m_hasTakenPlainCoins) {
    engine::Log::Warning("win screen: advertisement reward after the plain coins were taken; not paid");
    return;
  }
  // From here on OnClickedContinue closes without paying the plain coins, which the bonus already
  // holds.
  m_hasReceivedReward = true;
  const int bonus = GetBonusCoins();
  m_coinTextAnimator.SetTargetValue(m_coinTextAnimator.GetTargetValue() + bonus);
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    save->AddCoins(bonus);
    // Saved at once, so the payout does not depend on how the window is closed.
    save->Save();
  }
  if (GameRewardedAdButton* button = m_buttonRVCoinMultiplier.Get()) {
    button->SetInteractable(false);
  }
}

void UIWinScreen::OnRVClosed() {
  if (engine::Text* text = m_textContinue.Get()) {
    text->SetText("Continue");
  }
  WinScreenSetActive(m_collectedCoinsObj, false);
  WinScreenSetActive(m_disableOnRVClaimed, false);
}

void UIWinScreen::OnClickedContinue() {
  // Must come before the plain payment: the reward has already covered these coins.
  if (m_hasReceivedReward) {
    Continue();
    return;
  }
  // A running delay means the plain coins were paid. The button is hidden by then, but Escape
  // still leads here and would pay again.
  if (m_continueTimer.State() != helperkit::TimerState::Disabled) {
    return;
  }
  // Makes OnRVReward refuse a reward that arrives during the delay.
  m_hasTakenPlainCoins = true;
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    save->AddCoins(m_collectedCoins);
    save->Save();
  }
  m_continueTimer.Start(m_delayContinue, false);
  if (engine::Button* button = m_buttonContinue.Get()) {
    button->GetGameObject().SetActive(false);
  }
  // The multiplier's payout includes the plain coins just paid: it goes out of reach (and shows
  // as disabled) for the rest of the continue delay.
  if (GameRewardedAdButton* button = m_buttonRVCoinMultiplier.Get()) {
    button->SetInteractable(false);
  }
}

void UIWinScreen::Continue() {
  // Left running, the elapsed timer would have Update call this again each frame while the window
  // closes.
  m_continueTimer.Stop();
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->DeactivateUIElement(this);
  }
}

void UIWinScreen::SetStarPos(int starIndex, float percent) {
  // Passing this check also means the list is not empty, which the use of star 0 below needs.
  if (starIndex < 0 || static_cast<size_t>(starIndex) >= m_stars.size()) {
    return;
  }
  engine::GameObject* star = m_stars[static_cast<size_t>(starIndex)].Get();
  const engine::GameObject* star0 = m_stars[0].Get();
  const engine::Transform* start = m_progressBarStart.Get();
  const engine::Transform* end = m_progressBarEnd.Get();
  // If one of the four is missing, the star stays where the template put it.
  if (star != nullptr && star0 != nullptr && start != nullptr && end != nullptr) {
    UIStarBar::PlaceStar(star->GetTransform(), star0->GetTransform(), *start, *end, percent);
  }
}

}  // namespace game
