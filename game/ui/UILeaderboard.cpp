/*
 * Builds a generated ranking, finds the player's place in it and rolls the list there with ticking
 * sounds. Enable does the work in a fixed order: generate rows, fill the scroll view, locate and
 * hide the player's row, set up the foreground entry, then start the roll. Update follows the roll
 * by comparing the content position with the one at the last tick. OnDisable drops the rows, so
 * each opening needs its own call to Enable, and the close button also moves the game on.
 */
#include "game/ui/UILeaderboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameManager.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UILeaderboard) {
  type.Field("m_scrollView", &UILeaderboard::m_scrollView);
  type.Field("m_randomNames", &UILeaderboard::m_randomNames);
  type.Field("m_numElements", &UILeaderboard::m_numElements);
  type.Field("m_buttonClose", &UILeaderboard::m_buttonClose);
  type.Field("m_playerElementInForeground", &UILeaderboard::m_playerElementInForeground);
  type.Field("m_tickDelta", &UILeaderboard::m_tickDelta);
  type.Field("m_rowsFadeWith", &UILeaderboard::m_rowsFadeWith);
}

namespace {

/// A float bound truncated to an int, held inside the int range.
int LeaderboardTruncBound(float value) {
  // Converting a float outside the int range is undefined in C++. A score of 2147483647 times 1.25
  // is about 2.68 billion, so the upper bound does get here. The limit is written as 2^31 because
  // a float can't hold 2147483647 exactly.
  if (value >= 2147483648.0f) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

}  // namespace

int UILeaderboard::ClampTotalScore(std::int64_t totalScore) {
  // The clamp runs in 64 bits, before the narrowing cast; afterwards a large total would already
  // have lost its upper bits.
  return static_cast<int>(std::clamp<std::int64_t>(totalScore, 0, std::numeric_limits<int>::max()));
}

std::vector<UILeaderboard::Row> UILeaderboard::GenerateRows(int playerScore, int topRank, int numElements,
                                                            const std::vector<std::string>& names,
                                                            engine::Random& random) {
  // A player score of 1000 gives the bounds 500 and 1250, so rows score 500 to 1249. A score of 0
  // makes both bounds 0, and every row scores 0.
  const int low = LeaderboardTruncBound(static_cast<float>(playerScore) * 0.5f);
  const int high = LeaderboardTruncBound(static_cast<float>(playerScore) * 1.25f);
  std::vector<int> scores;
  for (int i = 0; i < numElements; ++i) {
    scores.push_back(random.Range(low, high));
  }
  // Sorted ascending so that taking from the back below yields the highest score first.
  std::sort(scores.begin(), scores.end());

  std::vector<std::string> pool;
  std::vector<Row> rows;
  for (int i = 0; i < numElements; ++i) {
    Row row;
    row.rank = topRank + i;
    if (pool.empty()) {
      pool = names;  // a pool smaller than the list is used again rather than run dry
    }
    if (pool.empty()) {
      row.name = "Player " + std::to_string(row.rank);
    } else {
      // Drawing and erasing keeps names from repeating within one pass over the pool. With 5 names
      // and 8 rows, the first 5 rows use each name once and the other 3 draw from a fresh copy.
      const int pick = random.Range(0, static_cast<int>(pool.size()));
      row.name = pool[static_cast<size_t>(pick)];
      pool.erase(pool.begin() + pick);
    }
    row.score = scores.back();
    scores.pop_back();
    rows.push_back(std::move(row));
  }
  return rows;
}

int UILeaderboard::FindPlayerRow(const std::vector<Row>& rows, int playerScore) {
  if (rows.empty()) {
    return -1;
  }
  // Relies on the rows running from high to low. For scores 1200, 1100, 900 and a player score of
  // 1000, the first lower row is 2, so the player takes row 1.
  for (size_t j = 0; j < rows.size(); ++j) {
    if (rows[j].score < playerScore) {
      return j == 0 ? 0 : static_cast<int>(j) - 1;
    }
  }
  return static_cast<int>(rows.size()) - 1;
}

void UILeaderboard::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* button = m_buttonClose.Get()) {
    button->OnClick().Add(this, [this] { OnClickedClose(); });
  }
}

float UILeaderboard::ContentY() const {
  const helperkit::UIScrollView* view = m_scrollView.Get();
  // The magnitude is used because Update measures progress as a fall in this value, whatever the
  // sign of the content's offset.
  return view != nullptr ? std::fabs(view->GetContentPosition().y) : 0.0f;
}

void UILeaderboard::Enable(std::int64_t totalScore, int topRank) {
  helperkit::UIScrollView* view = m_scrollView.Get();
  if (view == nullptr) {
    engine::Log::Error("leaderboard without a scroll view");
    return;
  }
  const int playerScore = ClampTotalScore(totalScore);
  int numElements = m_numElements;
  // At least one row is needed: FindPlayerRow returns -1 for an empty list, and that result is
  // used as an index below.
  if (numElements < 1) {
    engine::Log::Warning("leaderboard row count below 1; showing 1 row");
    numElements = 1;
  }
  if (m_randomNames.size() < static_cast<size_t>(numElements)) {
    engine::Log::Warning("leaderboard name pool smaller than its rows; names repeat");
  }
  engine::Random& random = engine::Random::Global();
  view->Init();
  // Clears what an earlier call left, so that the list holds just the rows generated now.
  view->RemoveAllElements();
  const std::vector<Row> rows = GenerateRows(playerScore, topRank, numElements, m_randomNames, random);
  std::vector<LeaderboardElement*> elements;
  for (const Row& row : rows) {
    engine::GameObject* item = view->AddElement();
    LeaderboardElement* element = item != nullptr ? item->GetComponent<LeaderboardElement>() : nullptr;
    if (element != nullptr) {
      element->Create(row.name, row.rank, row.score, random);
    }
    // A null element is stored too, so that elements[i] belongs to rows[i] when the player's row
    // is looked up.
    elements.push_back(element);
  }

  m_playerRowIndex = FindPlayerRow(rows, playerScore);
  LeaderboardElement* playerRow = elements[static_cast<size_t>(m_playerRowIndex)];
  if (playerRow != nullptr) {
    playerRow->SetAsPlayer(playerScore);
    playerRow->GetGameObject().SetActive(false);
  }
  if (LeaderboardElement* foreground = m_playerElementInForeground.Get()) {
    // Drawn over the list's rows, which the scroll view adds after it.
    foreground->GetTransform().SetAsLastSibling();
    foreground->GetGameObject().SetActive(true);
    // The rank comes from the generated row, but the score is the player's own, not the one drawn
    // for that row.
    foreground->Create("", rows[static_cast<size_t>(m_playerRowIndex)].rank, playerScore, random);
    foreground->SetAsPlayerAnimated(playerScore, playerRow);
  }

  // Targets are negated row indices. With 20 rows the first is -19, the last row, set without
  // animation. For player row 12 the second is -7, five rows before the player's, and the list
  // rolls there.
  view->SetTargetPositionByIndex(0, 1 - numElements, false);
  view->SetTargetPositionByIndex(0, 5 - m_playerRowIndex, true);
  view->SetInteractable(false);
  PlaySound("leaderboard_roulette");
  // Replaces the mark left by an earlier opening, so that the first tick is measured from this
  // list's own start.
  m_prevContentPosY = ContentY();
  // Applied here as well as in Update, so that the new rows don't wait for the next frame to match
  // the panel's alpha.
  FadeRows();
}

void UILeaderboard::PlaySound(std::string_view id) const {
  if (helperkit::BaseAudioManager2D* audio =
          helperkit::FoundOnce(m_audio, &helperkit::BaseAudioManager2D::InstanceBase)) {
    audio->PlaySound(id);
  }
}

void UILeaderboard::FadeRows() {
  const engine::Graphic* reference = m_rowsFadeWith.Get();
  helperkit::UIScrollView* view = m_scrollView.Get();
  if (reference == nullptr || view == nullptr) {
    return;
  }
  // The group is added on first use and found again on later calls. One alpha on it covers all
  // rows, including those added later.
  auto* group = view->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) {
    group = view->GetGameObject().AddComponent<engine::CanvasGroup>();
  }
  group->SetAlpha(reference->GetColor().a);
}

void UILeaderboard::Update() {
  helperkit::UIWindow::Update();
  if (m_scrollView.Get() == nullptr) {
    return;
  }
  FadeRows();
  const float y = ContentY();
  // With a delta of 100 and the mark at 1900, nothing sounds at 1850; at 1790 one tick plays and
  // the mark becomes 1790. A fast roll therefore gives at most one tick per frame.
  if (m_prevContentPosY - y >= m_tickDelta) {
    PlaySound("leaderboard_tick");
    m_prevContentPosY = y;
  }
}

void UILeaderboard::OnDisable() {
  helperkit::UIWindow::OnDisable();
  if (helperkit::UIScrollView* view = m_scrollView.Get()) {
    view->RemoveAllElements();
  }
  // The index pointed into the rows just removed.
  m_playerRowIndex = -1;
}

void UILeaderboard::OnClickedClose() {
  // A second close (a double tap, or one during the closing animation) must not skip a level.
  if (IsClosing() || !GetGameObject().IsActiveInHierarchy()) {
    return;
  }
  if (helperkit::UIManager* manager =
          helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase)) {
    manager->CloseUIElement(this);
  } else {
    StartClose(helperkit::FinalAction::DisableSelf);
  }
  // Called right after the close is requested, without waiting for the closing animation to end.
  if (GameManager* controller = helperkit::FoundOnce(m_game, &GameManager::Instance)) {
    controller->OnWinContinue();
  }
}

}  // namespace game
