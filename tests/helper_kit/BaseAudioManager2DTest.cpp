/*
 * Drives the audio manager against a recording device and checks which clips it starts, on how
 * many sources, and when those sources go away. Each test builds a manager over a table of silent
 * 0.1 s clips, triggers sounds by direct calls or bus events, and compares the clip names that
 * TakePlayed() returns. That call also empties the record, so most tests call it once at the start
 * to drop the music that begins on awake. Time passes only through RunFrames(), at 1/60 s a frame.
 */
#include "helper_kit/BaseAudioManager2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "helper_kit/events/MessageBoxEvent.h"
#include "helper_kit/events/SkinEquippedEvent.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/events/UIMessageBoxClickedEvent.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "tests/helper_kit/AudioManagerTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class BaseAudioManager2DTest : public pftest::AudioManagerTest {
 protected:
  // Clips are named after their identifiers, so a test can compare identifiers with the recorded
  // names directly. The manager listens to the bus from its creation, which lets a test ignore the
  // returned pointer and only send events.
  helperkit::BaseAudioManager2D* Make() {
    return MakeManager<helperkit::BaseAudioManager2D>(
        Table({"push", "bodypart_break", "open_window", "close_window_or_messagebox", "open_messagebox_info",
               "open_messagebox_error", "skin_unlock", "skin_equip", "engine_hum"}));
  }
};

TEST_F(BaseAudioManager2DTest, OneShotsPlayOnTheirOwnSourcesAndAreCleanedUpAfterTheyEnd) {
  helperkit::BaseAudioManager2D* manager = Make();
  EXPECT_EQ(helperkit::BaseAudioManager2D::InstanceBase(), manager);
  EXPECT_EQ(TakePlayed(), Strings{"music_loop"});
  manager->PlaySound("push");
  manager->PlaySound("push");
  // Neither an empty nor an unknown identifier may start a clip or leave a source behind, so the
  // count below stays at two.
  manager->PlaySound("");
  manager->PlaySound("no_such_sound");
  EXPECT_EQ(TakePlayed(), (Strings{"push", "push"}));
  EXPECT_EQ(manager->OneShotSourceCount(), 2u);
  std::vector<engine::AudioSource*> sources;
  manager->GetGameObject().GetComponents(sources);
  EXPECT_EQ(sources.size(), 3u);  // the music and the two effects
  // Three frames are 0.05 s, half of the clip. The five after them make 0.133 s, past its end.
  RunFrames(3);
  EXPECT_EQ(manager->OneShotSourceCount(), 2u);  // 0.1 s clips still playing
  RunFrames(5);
  EXPECT_EQ(manager->OneShotSourceCount(), 0u);
  sources.clear();
  manager->GetGameObject().GetComponents(sources);
  EXPECT_EQ(sources.size(), 1u);  // destroyed at the end of the frame of their clean-up
  EXPECT_EQ(manager->GetSoundData("push")->m_volume, 0.5f);
  EXPECT_EQ(manager->GetSoundData(""), nullptr);
}

TEST_F(BaseAudioManager2DTest, CooldownsRunOnUnscaledTime) {
  helperkit::BaseAudioManager2D* manager = Make();
  TakePlayed();
  engine::Time::SetTimeScale(0.0f);  // the game paused: cool-downs still run out
  RunFrames(1);
  manager->PlaySoundWithCooldown("bodypart_break", 0.5f);
  // These 18 frames are still inside the 0.5 s cool-down, so the next call is dropped. The dropped
  // call must not restart the cool-down: 18 frames later, 0.6 s after the first play but only 0.3
  // s after the dropped one, the sound plays again.
  RunFrames(18);  // 0.3 s
  manager->PlaySoundWithCooldown("bodypart_break", 0.5f);
  EXPECT_EQ(TakePlayed(), Strings{"bodypart_break"});
  RunFrames(18);  // 0.6 s after the first play
  manager->PlaySoundWithCooldown("bodypart_break", 0.5f);
  EXPECT_EQ(TakePlayed(), Strings{"bodypart_break"});
  // Each identifier has its own cool-down; the caller's value of each call counts.
  manager->PlaySoundWithCooldown("push", 0.5f);
  // Six frames are 0.1 s: too short for the 0.5 s given by the first call, but enough for the 0.05
  // s given by the second. Two plays therefore show that the limit comes from the current call.
  RunFrames(6);
  manager->PlaySoundWithCooldown("push", 0.05f);
  EXPECT_EQ(TakePlayed(), (Strings{"push", "push"}));
}

TEST_F(BaseAudioManager2DTest, BusEventsPlayTheStandardInterfaceSounds) {
  Make();
  TakePlayed();
  struct Case {
    std::unique_ptr<helperkit::BaseEvent> event;
    Strings expected;
  };
  // Filled by push_back because a braced initializer list would have to copy the cases, and a
  // unique_ptr cannot be copied.
  std::vector<Case> cases;
  cases.push_back({std::make_unique<helperkit::MessageBoxEvent>(true, true, 0), {"open_messagebox_error"}});
  cases.push_back({std::make_unique<helperkit::MessageBoxEvent>(true, false, 0), {"open_messagebox_info"}});
  // A message box event whose first flag is false is silent, whatever its second flag says.
  cases.push_back({std::make_unique<helperkit::MessageBoxEvent>(false, true, 0), {}});
  cases.push_back(
      {std::make_unique<helperkit::UIWindowStateEvent>(true, true, "Wnd_A", nullptr), {"open_window"}});
  cases.push_back({std::make_unique<helperkit::UIWindowStateEvent>(false, true, "Wnd_A", nullptr),
                   {"close_window_or_messagebox"}});
  // The second flag of a window event decides whether it sounds at all; the same opening with true
  // plays open_window.
  cases.push_back({std::make_unique<helperkit::UIWindowStateEvent>(true, false, "Wnd_A", nullptr), {}});
  cases.push_back({std::make_unique<helperkit::SkinUnlockedEvent>(3, "shop"), {"skin_unlock"}});
  cases.push_back({std::make_unique<helperkit::SkinEquippedEvent>(), {"skin_equip"}});
  cases.push_back({std::make_unique<helperkit::UIMessageBoxClickedEvent>(), {}});
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // ProcessEventNow() delivers before it returns, so no frame is needed before reading the
    // record. It reports true for the silent events as well.
    EXPECT_TRUE(helperkit::EventManager::ProcessEventNow(*cases[i].event));
    EXPECT_EQ(TakePlayed(), cases[i].expected);
  }
}

TEST_F(BaseAudioManager2DTest, LosingTheFocusPausesTheMusicAndRegainingItResumesWhereItStopped) {
  helperkit::BaseAudioManager2D* manager = Make();
  engine::AudioSource* music = manager->MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetLoop());
  // Half a second into the 2 s clip, far enough from both ends that a restart from zero would show
  // in the position.
  RunFrames(30);
  const double at = music->GetTime();
  EXPECT_GT(at, 0.4);
  GetEngine().SetFocused(false);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(manager->IsAllowedToPlaySounds());  // the base needs the focus for effects
  manager->PlaySound("push");
  // An effect requested without the focus is dropped, not held back until the focus returns.
  EXPECT_EQ(manager->OneShotSourceCount(), 0u);
  RunFrames(30);
  EXPECT_NEAR(music->GetTime(), at, 1e-9);
  GetEngine().SetFocused(true);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->GetTime(), at, 1e-9);
}

TEST_F(BaseAudioManager2DTest, LoopSoundsKeepOneSourceAndMusicSwitchesClips) {
  helperkit::BaseAudioManager2D* manager = Make();
  TakePlayed();
  manager->StartLoopSound("engine_hum");
  manager->StartLoopSound("engine_hum");  // already playing: nothing new
  EXPECT_EQ(TakePlayed(), Strings{"engine_hum"});
  // Thirty frames are 0.5 s, five times the clip's length.
  RunFrames(30);  // past the clip's length: still looping
  manager->StopLoopSound("engine_hum");
  // Starting again after a stop must play anew yet reuse the stopped source, hence two sources in
  // all below.
  manager->StartLoopSound("engine_hum");
  EXPECT_EQ(TakePlayed(), Strings{"engine_hum"});
  std::vector<engine::AudioSource*> sources;
  manager->GetGameObject().GetComponents(sources);
  EXPECT_EQ(sources.size(), 2u);  // the music and the one loop source

  manager->PlayMusic("skin_unlock");
  // Asking for the music that is already playing does not restart it. An unknown identifier, in
  // contrast, stops the current music.
  manager->PlayMusic("skin_unlock");
  EXPECT_EQ(TakePlayed(), Strings{"skin_unlock"});
  manager->PlayMusic("unknown");
  EXPECT_FALSE(manager->MusicSource()->IsPlaying());
  manager->SetMusicEnabled(false);
  EXPECT_FALSE(manager->MusicSource()->IsEnabled());
}

TEST_F(BaseAudioManager2DTest, ADuplicateIdentifierIsSkippedAndTheRestStillWorks) {
  auto table = Table({"push", "skin_unlock"});
  helperkit::SoundData duplicate;
  duplicate.m_ID = "push";
  // The clip gets a different name, so the record shows which of the two entries was used: the
  // first one wins.
  duplicate.m_clip = Clip("push_second", 0.1);
  // Placed second, the duplicate shifts the records behind it. The table becomes push, push,
  // skin_unlock, skin_equip, and the last two must still find their own clips after the skipped
  // entry.
  table->m_dataArray.insert(table->m_dataArray.begin() + 1, duplicate);
  table->m_dataArray.push_back(Table({"skin_equip"})->m_dataArray.front());
  helperkit::BaseAudioManager2D* manager = MakeManager<helperkit::BaseAudioManager2D>(table);
  EXPECT_TRUE(GetLog().Has(engine::LogLevel::Warning, "duplicate sound identifier: push"));
  TakePlayed();
  manager->PlaySound("push");
  manager->PlaySound("skin_equip");  // a record after the duplicate
  EXPECT_EQ(TakePlayed(), (Strings{"push", "skin_equip"}));
  helperkit::EventManager::ProcessEventNow(helperkit::SkinUnlockedEvent(1, "shop"));
  EXPECT_EQ(TakePlayed(), Strings{"skin_unlock"});
  // The table's own look-up compares the strings themselves.
  EXPECT_EQ(table->GetById("push")->m_clip->Name(), "push");
  // A prefix of an existing identifier is not a match.
  EXPECT_EQ(table->GetById("pus"), nullptr);
}

}  // namespace
