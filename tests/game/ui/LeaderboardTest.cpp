/*
 * Checks the leaderboard on two levels. Plain tests call the static functions that generate rows,
 * find the player's row, clamp the total and format ranks, with no window open. The window tests
 * open the shipped window, fill it with Enable (the player's total and the rank of the top row),
 * then step frames and read texts, active flags, fades, sound counts and level loads. Enable must
 * come before a list row is read, and how many frames have run decides which phase of an animation
 * is seen.
 */
#include "game/ui/UILeaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LeaderboardElement.h"
#include "helper_kit/HelperFunctions.h"
#include "tests/game/support/GameUiContentTest.h"
#include "tests/game/ui/UiTextFit.h"

namespace {

// 22 names, two more than the 20 rows most tests generate, so a run of 20 can be free of repeats.
const std::vector<std::string> kLeaderboardTestNames = {
    "Ada", "Ben", "Cleo", "Dev", "Eli", "Fay",  "Gus", "Hal", "Ivy",  "Jon", "Kai",
    "Liv", "Max", "Nia",  "Oli", "Pia", "Quin", "Rio", "Sam", "Tess", "Uma", "Vic"};

TEST(LeaderboardRows, ASeedGivesTheSameRowsAroundThePlayersTotal) {
  for (uint32_t seed : {1u, 7u, 2024u, 99999u}) {
    // Each call gets its own generator, started from the same seed. Sharing one would let the
    // first call advance it, and the second call would start from a different state.
    engine::Random first(seed);
    engine::Random second(seed);
    const auto rows = game::UILeaderboard::GenerateRows(10000, 140, 20, kLeaderboardTestNames, first);
    const auto again = game::UILeaderboard::GenerateRows(10000, 140, 20, kLeaderboardTestNames, second);
    ASSERT_EQ(rows.size(), 20u);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].name, again[i].name);
      EXPECT_EQ(rows[i].score, again[i].score);
      EXPECT_EQ(rows[i].rank, 140 + static_cast<int>(i));
      // The bounds are relative to the total of 10,000: from half of it (5,000) to one below five
      // quarters of it (12,500).
      EXPECT_GE(rows[i].score, 5000);
      EXPECT_LE(rows[i].score, 12499);
      if (i > 0) {
        EXPECT_LE(rows[i].score, rows[i - 1].score) << "highest first";
      }
      names.insert(rows[i].name);
    }
    EXPECT_EQ(names.size(), 20u) << "no name twice while the pool lasts";
    // The player's rank is the rank of the last row scoring 10,000 or more.
    const int row = game::UILeaderboard::FindPlayerRow(rows, 10000);
    // Rows are sorted highest first, so the last match is the lowest row still at or above the
    // total. If no row reaches 10,000 this stays 0, the top row, which is also the expected answer
    // for a player above everyone.
    int expected = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].score >= 10000) {
        expected = static_cast<int>(i);
      }
    }
    EXPECT_EQ(row, expected) << seed;
  }
}

TEST(LeaderboardRows, ThePlayersRowIsFoundAlsoAboveAndBelowEveryRow) {
  // The two rows at 800 cover a tie: a score of 800 must give index 2, the later of the equals. A
  // score of 850 gives 0, since only the 900 row is at or above it.
  std::vector<game::UILeaderboard::Row> rows = {{"A", 1, 900}, {"B", 2, 800}, {"C", 3, 800}, {"D", 4, 700}};
  struct Case {
    int score;
    int row;
  };
  // Above every row: the top; below every row: the bottom (the scan finds no row there).
  for (const Case& c :
       {Case{1000, 0}, Case{900, 0}, Case{850, 0}, Case{800, 2}, Case{750, 2}, Case{700, 3}, Case{0, 3}}) {
    EXPECT_EQ(game::UILeaderboard::FindPlayerRow(rows, c.score), c.row) << c.score;
  }
  // With no rows there is no valid index, so -1 is returned and callers must check for it.
  EXPECT_EQ(game::UILeaderboard::FindPlayerRow({}, 5), -1);
}

TEST(LeaderboardRows, ASmallOrEmptyNamePoolStillNamesEveryRow) {
  engine::Random random(3);
  const std::vector<std::string> three = {"Ada", "Ben", "Cleo"};
  const auto rows = game::UILeaderboard::GenerateRows(500, 100, 7, three, random);
  ASSERT_EQ(rows.size(), 7u);
  // Seven rows from three names force repeats, but the pool has to be used up once before any name
  // comes back.
  const std::set<std::string> firstThree = {rows[0].name, rows[1].name, rows[2].name};
  EXPECT_EQ(firstThree.size(), 3u);
  for (const auto& row : rows) {
    EXPECT_NE(std::find(three.begin(), three.end(), row.name), three.end()) << row.name;
  }
  // Without names a row is called after its rank: the ranks start at 100, so the row at index 2 is
  // "Player 102".
  const auto unnamed = game::UILeaderboard::GenerateRows(500, 100, 3, {}, random);
  EXPECT_EQ(unnamed[0].name, "Player 100");
  EXPECT_EQ(unnamed[2].name, "Player 102");
}

TEST(LeaderboardRows, TheRunningTotalIsClampedIntoTheRowsRange) {
  struct Case {
    std::int64_t total;
    int score;
  };
  const int maxInt = std::numeric_limits<int>::max();
  // maxInt is widened to 64 bits before 1 is added; in plain int the sum would overflow, which is
  // undefined behaviour.
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{123456, 123456}, Case{std::int64_t{maxInt} + 1, maxInt},
                        Case{std::numeric_limits<std::int64_t>::max(), maxInt}}) {
    EXPECT_EQ(game::UILeaderboard::ClampTotalScore(c.total), c.score) << c.total;
  }
  // At the top of the range the upper bound does not overflow: every score stays at or above half.
  engine::Random random(5);
  for (const auto& row : game::UILeaderboard::GenerateRows(maxInt, 100, 20, kLeaderboardTestNames, random)) {
    EXPECT_GE(row.score, maxInt / 2 - 128);
  }
  // A total of 0 (and 1) gives rows of 0, with the player on the bottom row.
  const auto zeros = game::UILeaderboard::GenerateRows(0, 100, 5, kLeaderboardTestNames, random);
  EXPECT_EQ(zeros[0].score, 0);
  // All five rows tie with the player at 0, and the last of equal rows wins, hence index 4.
  EXPECT_EQ(game::UILeaderboard::FindPlayerRow(zeros, 0), 4);
}

/// The shipped leaderboard window.
class LeaderboardWindowTest : public pftest::GameUiContentTest {
 protected:
  // Valid only while the list is filled: the result of GetElement is used unchecked, so index must
  // be below NumElements.
  game::LeaderboardElement* Row(game::UILeaderboard& board, int index) {
    return board.m_scrollView->GetElement(index)->GetComponent<game::LeaderboardElement>();
  }
};

TEST_F(LeaderboardWindowTest, ThePlayersEntryCountsUpInFrontWhileTheListRollsBackToIt) {
  // Seeded before the window opens, so that whatever is drawn from the global generator repeats
  // from run to run.
  engine::Random::Global().Seed(11);
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(10000, 150);
  ASSERT_EQ(board->m_scrollView->NumElements(), 20);
  const int playerRow = board->GetPlayerRowIndex();
  ASSERT_GE(playerRow, 0);
  game::LeaderboardElement* listRow = Row(*board, playerRow);
  game::LeaderboardElement* front = board->m_playerElementInForeground.Get();
  // During the count-up the player's list row is hidden and the foreground entry stands in for it,
  // starting from a score of 0.
  EXPECT_FALSE(listRow->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(front->GetGameObject().IsActiveSelf());
  EXPECT_EQ(front->m_textName->GetText(), "YOU");
  EXPECT_EQ(front->m_textScore->GetText(), "0");
  for (int i = 0; i < 20; ++i) {
    // The player's own row is left out because it is hidden and its values are still to be handed
    // over.
    if (i != playerRow) {
      game::LeaderboardElement* row = Row(*board, i);
      EXPECT_TRUE(row->m_textScore->GetGameObject().IsActiveSelf()) << "every row shows its score";
      EXPECT_EQ(row->m_textScore->GetText(), helperkit::HelperFunctions::FormatLongNumber(row->Score()));
      EXPECT_FALSE(row->m_enableWhenPlayer->IsActiveSelf());
      EXPECT_FALSE(row->m_textName->GetText().empty());
      EXPECT_NE(row->m_countryIcon->GetSprite(), nullptr);
    }
  }
  // The player's entry is drawn over the rows.
  EXPECT_EQ(front->GetTransform().GetSiblingIndex(), front->GetTransform().GetParent()->GetChildCount() - 1);
  EXPECT_EQ(m_audio->Count("leaderboard_roulette"), 1);
  const float startY = board->m_scrollView->GetContentPosition().y;

  // 1.5 s is 90 frames here, so 45 frames land in the middle, where the rank shown must still
  // differ from the final one.
  RunFrames(45);  // half of the 1.5 s count-up
  const std::string rankHalfway = front->m_textRank->GetText();
  EXPECT_NE(rankHalfway, game::LeaderboardElement::FormatRank(listRow->Rank()));
  EXPECT_LT(board->m_scrollView->GetContentPosition().y, startY) << "rolling back up";
  EXPECT_GT(m_audio->Count("leaderboard_tick"), 0);

  // 45 + 60 = 105 frames, 15 past the end of the count-up, so the handover has happened.
  RunFrames(60);
  EXPECT_EQ(listRow->Rank(), 150 + playerRow);
  EXPECT_EQ(listRow->m_textRank->GetText(), game::LeaderboardElement::FormatRank(150 + playerRow));
  EXPECT_EQ(listRow->m_textScore->GetText(), "10,000");
  EXPECT_EQ(listRow->m_textName->GetText(), "YOU");
  EXPECT_EQ(m_audio->Count("leaderboard_jingle"), 1);
  EXPECT_TRUE(listRow->GetGameObject().IsActiveSelf()) << "handed over to the list row";
  EXPECT_FALSE(front->GetGameObject().IsActiveSelf());
}

TEST(LeaderboardRows, RanksReadWithThousandsSeparators) {
  struct Case {
    int rank;
    const char* text;
  };
  // 999 and 1000 sit on either side of the point where the first separator appears.
  for (const Case& c : {Case{0, "#0"}, Case{7, "#7"}, Case{999, "#999"}, Case{1000, "#1,000"},
                        Case{29999, "#29,999"}, Case{123456, "#123,456"}}) {
    EXPECT_EQ(game::LeaderboardElement::FormatRank(c.rank), c.text);
  }
}

TEST_F(LeaderboardWindowTest, ARowHoldsASixDigitRankTheLongestNameAndAnyScoreOnOneLine) {
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(10000, 150);
  RunFrames(1);  // laid out
  game::LeaderboardElement* row = Row(*board, 0);
  pftest::ExpectFitsOnOneLine(*row->m_textRank, game::LeaderboardElement::FormatRank(123456));
  std::string longest;
  for (const std::string& name : board->m_randomNames) {
    // Length is counted in bytes, and the first of equally long names is kept.
    longest = name.size() > longest.size() ? name : longest;
  }
  pftest::ExpectFitsOnOneLine(*row->m_textName, longest);
  pftest::ExpectFitsOnOneLine(*row->m_textScore, helperkit::HelperFunctions::FormatLongNumber(2147483647));
}

TEST_F(LeaderboardWindowTest, TheRowsFadeInAndOutWithTheWindow) {
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  ASSERT_NE(board, nullptr);
  board->Enable(10000, 150);
  ASSERT_NE(board->m_rowsFadeWith.Get(), nullptr);
  const auto* rows = board->m_scrollView->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(rows, nullptr);
  // Two frames are early enough to catch the opening fade below half; the 30 that follow let it
  // finish.
  RunFrames(2);
  EXPECT_LT(rows->GetAlpha(), 0.5f) << "opening: as faint as the panel";
  EXPECT_FLOAT_EQ(rows->GetAlpha(), board->m_rowsFadeWith->GetColor().a);
  RunFrames(30);
  EXPECT_FLOAT_EQ(rows->GetAlpha(), 1.0f);
  Manager().CloseUIElement(board);
  RunFrames(5);
  EXPECT_LT(rows->GetAlpha(), 1.0f) << "closing: fading with the panel";
  EXPECT_FLOAT_EQ(rows->GetAlpha(), board->m_rowsFadeWith->GetColor().a);
}

TEST_F(LeaderboardWindowTest, ClosingTwiceInQuickSuccessionAdvancesOneLevel) {
  game::GameManager& game = StartGame();
  // Takes the load of level 0 made by starting the game, so the later check sees only what closing
  // the window caused.
  EXPECT_EQ(TakeLoads(), std::vector<int>{0});
  game.SaveManager().Data().m_levelIndex = 1;
  auto* board = Open<game::UILeaderboard>("ui/leaderboard");
  board->Enable(500, 200);
  RunFrames(20);
  // The clicks cover each phase: two within one frame, one a frame later while the window is
  // closing, and one after it has closed. Only one may count, so the list of loads must be a
  // single 1, the level index saved above; a second accepted click would add another entry.
  board->OnClickedClose();
  board->OnClickedClose();
  RunFrames(1);
  board->OnClickedClose();
  RunFrames(30);
  board->OnClickedClose();  // closed by now
  EXPECT_EQ(TakeLoads(), std::vector<int>{1});
  EXPECT_FALSE(board->GetGameObject().IsActiveSelf());
  EXPECT_EQ(board->m_scrollView->NumElements(), 0) << "emptied when closed";
}

}  // namespace
