/*
 * Checks that the game's audio manager obeys the player's effect and music switches, and that the
 * shipped sound table has the clips the game asks for. The fixture installs switches the tests can
 * flip, the manager reads them as it plays or as frames run, and TakePlayed hands back the sounds
 * started since it was last called. The table test needs no manager and loads the real content
 * folder instead.
 */
#include "game/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "tests/helper_kit/AudioManagerTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class AudioManagerSwitches final : public game::ISoundSettings {
 public:
  bool SfxOn() const override { return sfx; }
  bool MusicOn() const override { return music; }
  bool sfx = true;
  bool music = true;
};

class GameAudioManagerTest : public pftest::AudioManagerTest {
 protected:
  void SetUp() override {
    AudioManagerTest::SetUp();
    m_switches = std::make_shared<AudioManagerSwitches>();
    game::AudioManager::SetSoundSettings(m_switches);
  }
  // The settings are static and would outlive the test, so they are cleared here before the base
  // class tears down the rest.
  void TearDown() override {
    game::AudioManager::SetSoundSettings(nullptr);
    AudioManagerTest::TearDown();
  }
  std::shared_ptr<AudioManagerSwitches> m_switches;
};

TEST_F(GameAudioManagerTest, EffectsFollowSfxOnAndARefusedPlayStartsNoCooldown) {
  game::AudioManager* manager = MakeManager<game::AudioManager>(Table({"bodypart_break", "push"}));
  EXPECT_EQ(game::AudioManager::Instance(), manager);
  // Drops whatever was recorded while the manager was made, so the next check sees effects from
  // this test alone.
  TakePlayed();
  m_switches->sfx = false;
  manager->PlaySound("push");
  manager->PlaySoundWithCooldown("bodypart_break", 0.5f);
  manager->StartLoopSound("push");
  EXPECT_TRUE(TakePlayed().empty());
  m_switches->sfx = true;
  // No frame has run since the refused call, so a cool-down of 0.5 seconds started there would
  // still block this one.
  manager->PlaySoundWithCooldown("bodypart_break", 0.5f);  // no cool-down was started above
  EXPECT_EQ(TakePlayed(), Strings{"bodypart_break"});
  // Effects do not need the focus in the game's manager.
  GetEngine().SetFocused(false);
  manager->PlaySound("push");
  EXPECT_EQ(TakePlayed(), Strings{"push"});
}

// A flipped switch shows its effect after the next frame. Switching music back on must also
// restart the source, since the test never asks it to play.
TEST_F(GameAudioManagerTest, MusicFollowsMusicOnEachFrame) {
  game::AudioManager* manager = MakeManager<game::AudioManager>(Table({"push"}));
  engine::AudioSource* music = manager->MusicSource();
  RunFrames(1);
  EXPECT_TRUE(music->IsPlaying());
  m_switches->music = false;
  m_switches->sfx = false;  // effects off leaves music alone
  RunFrames(1);
  EXPECT_FALSE(music->IsEnabled());
  EXPECT_FALSE(music->IsPlaying());
  m_switches->music = true;
  RunFrames(1);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(GameAudioManagerTest, TheShippedSoundTableNamesEveryIdentifierTheGamePlays) {
  engine::AssetDatabase assets(std::string(PF_SOURCE_DIR) + "/content");
  auto table = assets.Load<helperkit::SoundTable>("audio/sound_table");
  ASSERT_NE(table, nullptr);
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors().front();
  const Strings ids = {"open_window",
                       "close_window_or_messagebox",
                       "open_messagebox_info",
                       "open_messagebox_error",
                       "skin_unlock",
                       "skin_equip",
                       "skin_unlock_random_tick",
                       "button_click",
                       "button_click_release",
                       "button_click_error",
                       "toggle",
                       "currency_added_tick",
                       "claim_reward",
                       "push",
                       "crash",
                       "bodypart_hurt_low",
                       "bodypart_hurt_medium",
                       "bodypart_break",
                       "collect_coin",
                       "glass_shatter",
                       "player_footstep",
                       "star_received0",
                       "star_received1",
                       "star_received2",
                       "leaderboard_roulette",
                       "leaderboard_tick",
                       "leaderboard_jingle"};
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const helperkit::SoundData* data = table->GetById(id);
    // These two checks end the test on a null, because the lines below them dereference the
    // pointer.
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->m_clip, nullptr);
    EXPECT_GT(data->m_clip->Length(), 0.01);
    EXPECT_LT(data->m_clip->Length(), 2.0);  // effects are short
  }
  const helperkit::SoundData* music = table->GetById("music_loop");
  ASSERT_NE(music, nullptr);
  // Effects must stay under 2 seconds, so a short clip put here by mistake fails.
  EXPECT_GT(music->m_clip->Length(), 5.0);
}

}  // namespace
