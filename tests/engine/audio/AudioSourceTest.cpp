/*
 * Checks how WAV bytes become float samples, when a clip reads its data, and how a source plays a
 * clip as engine frames pass. The clip tests build their input with one helper and use the direct
 * decoder as the reference for what a late-reading clip must return. Because such a clip goes back
 * to its file, the order of writing, creating and first asking decides the result. The source
 * tests put a recording device under the audio system and judge playback by the source's state and
 * the shared list of voice events.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

// Builds a PCM WAV in memory: a 44-byte header, then the samples interleaved by channel, lowest
// byte first. Each sample keeps its low `bits` bits, so 8-bit input is given unsigned (0 to 255)
// and wider negatives end up in two's complement. The header sizes match the data; tests that need
// a damaged file cut the result afterwards.
std::string AudioTestWav(int bits, int channels, int rate, const std::vector<int32_t>& samples) {
  std::string data;
  for (int32_t s : samples) {
    for (int b = 0; b < bits / 8; ++b) {
      data += static_cast<char>((static_cast<uint32_t>(s) >> (8 * b)) & 0xFF);
    }
  }
  auto u32 = [](uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
      out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  // Format tag 1 is plain PCM. The two derived fields are bytes per second and bytes per frame:
  // 16-bit stereo at 22050 Hz gives 22050 * 2 * 16 / 8 = 88200 and 2 * 16 / 8 = 4.
  std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
                    u32(static_cast<uint32_t>(rate * channels * bits / 8)) +
                    u16(static_cast<uint16_t>(channels * bits / 8)) + u16(static_cast<uint16_t>(bits));
  std::string body =
      "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioClipTest, DecodesPcmWavFilesAndRejectsOthers) {
  std::vector<float> samples;
  int channels = 0;
  int rate = 0;
  std::string error;
  // Signed 16-bit samples scale by 1/32768, so 16384 gives 0.5 and -32768 gives exactly -1.
  ASSERT_TRUE(engine::AudioClip::DecodeWav(AudioTestWav(16, 2, 22050, {0, 16384, -32768, 32767}), samples,
                                           channels, rate, error))
      << error;
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 22050);
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_FLOAT_EQ(samples[1], 0.5f);
  EXPECT_FLOAT_EQ(samples[2], -1.0f);
  // 8-bit WAV samples are unsigned with silence at 128, so 0 maps to (0 - 128) / 128 = -1.
  ASSERT_TRUE(
      engine::AudioClip::DecodeWav(AudioTestWav(8, 1, 8000, {128, 255, 0}), samples, channels, rate, error));
  EXPECT_FLOAT_EQ(samples[0], 0.0f);
  EXPECT_FLOAT_EQ(samples[2], -1.0f);
  // The mask leaves 0x800000, the lowest 24-bit value. The decoder has to extend the sign from bit
  // 23 to get -1 instead of +1.
  ASSERT_TRUE(engine::AudioClip::DecodeWav(AudioTestWav(24, 1, 8000, {0x400000, -0x800000 & 0xFFFFFF}),
                                           samples, channels, rate, error));
  EXPECT_FLOAT_EQ(samples[0], 0.5f);
  EXPECT_FLOAT_EQ(samples[1], -1.0f);
  // The RIFF and WAVE tags are in place here, but no format or data chunk follows them.
  EXPECT_FALSE(engine::AudioClip::DecodeWav("RIFF....WAVEjunk", samples, channels, rate, error));
  EXPECT_FALSE(
      engine::AudioClip::DecodeWav(AudioTestWav(16, 3, 8000, {1, 2, 3}), samples, channels, rate, error));
  // Four samples take 8 data bytes. Cutting 3 leaves 5 while the header still promises 8, and that
  // must fail instead of giving a shorter sound.
  std::string cut = AudioTestWav(16, 1, 8000, {1, 2, 3, 4});
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(engine::AudioClip::DecodeWav(cut, samples, channels, rate, error));
}

TEST(AudioClipTest, WavClipKnowsItsLengthBeforeDecodingAndDecodesOnFirstUse) {
  std::string error;
  // Three stereo frames and one lone sample: the partial frame is dropped.
  const std::string wav = AudioTestWav(16, 2, 22050, {0, 16384, -32768, 32767, 8192, -16384, 1000});
  const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromWav(wav, error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_EQ(clip->FrameCount(), 3u);
  EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 22050.0);

  std::vector<float> decoded;
  int channels = 0;
  int rate = 0;
  ASSERT_TRUE(engine::AudioClip::DecodeWav(wav, decoded, channels, rate, error));
  EXPECT_EQ(clip->Samples(), decoded);
  EXPECT_EQ(&clip->Samples(), &clip->Samples());  // decoded once, then kept
  // Index 4 is the first channel of the third frame: 8192 / 32768 = 0.25.
  EXPECT_FLOAT_EQ(clip->Samples()[4], 0.25f);

  // The last entry keeps just the 44 header bytes, which still announce 4 bytes of samples.
  for (const std::string& bad : {std::string("RIFF....WAVEjunk"), AudioTestWav(16, 3, 8000, {1, 2, 3}),
                                 AudioTestWav(16, 1, 8000, {1, 2}).substr(0, 44)}) {
    // Cleared on each pass so that a message left by the previous case cannot satisfy the check
    // below.
    error.clear();
    EXPECT_EQ(engine::AudioClip::FromWav(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// Clips loaded from files read only the header at once; the samples come on first use.
TEST(AudioClipTest, AWavFileIsReadWhenFirstDecoded) {
  pftest::TempDir dir;
  std::vector<int32_t> ramp;
  // The values run from -30000 to 11993, inside the 16-bit range, so none is cut when written.
  // 6000 samples are 3000 stereo frames.
  for (int i = 0; i < 6000; ++i) {
    ramp.push_back((i * 7) % 60000 - 30000);
  }
  const std::string wav = AudioTestWav(16, 2, 22050, ramp);  // longer than any header read
  // A header with a long chunk before the format still loads (by reading the whole file).
  const std::string padded =
      wav.substr(0, 12) + "LIST" + std::string("\x88\x13\0\0", 4) + std::string(5000, 'x') + wav.substr(12);
  std::vector<float> expected;
  int channels = 0;
  int rate = 0;
  std::string error;
  ASSERT_TRUE(engine::AudioClip::DecodeWav(wav, expected, channels, rate, error)) << error;
  for (const std::string& bytes : {wav, padded, AudioTestWav(16, 2, 22050, {1, 2, 3, 4})}) {
    // Each pass overwrites the same file, so the clip must be decoded before the next pass; its
    // samples are read from disk on first use.
    const std::string path = dir.Write("sound.wav", bytes);
    const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromWavFile(path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    std::vector<float> decoded;
    ASSERT_TRUE(engine::AudioClip::DecodeWav(bytes, decoded, channels, rate, error));
    EXPECT_EQ(clip->FrameCount(), decoded.size() / 2);
    EXPECT_EQ(clip->Samples(), decoded);
  }
  EXPECT_EQ(expected.size(), 6000u);

  // Changed before it was first played: silent for the length it was loaded with.
  const std::string path = dir.Write("changed.wav", wav);
  const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromWavFile(path, error);
  ASSERT_NE(clip, nullptr) << error;
  // The new content differs in channels, rate and length. The clip keeps what it promised at
  // loading, 3000 frames of 2 channels, hence the 6000 zeros below.
  dir.Write("changed.wav", AudioTestWav(16, 1, 8000, {1, 2, 3}));
  engine::LogCapture log;
  EXPECT_EQ(clip->Samples(), std::vector<float>(6000, 0.0f));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "audio: a sound file changed after it was loaded; it plays as silence"));
}

TEST(AudioClipTest, AWavFileThatCannotPlayIsRefusedAtLoading) {
  pftest::TempDir dir;
  // One byte is missing at the end of about 10000, far behind the header, so the refusal has to
  // come from comparing the announced size with the real one.
  std::string longCut = AudioTestWav(16, 1, 8000, std::vector<int32_t>(5000, 1));
  longCut.resize(longCut.size() - 1);
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"RIFF....WAVEjunk", "the WAV file has no data"},
      {std::string(5000, 'x'), "not a WAV file"},
      {longCut, "the WAV file is cut short"},
      {AudioTestWav(16, 3, 8000, std::vector<int32_t>(3000, 1)),
       "the WAV file must be mono or stereo at 1000 to 192000 Hz"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(engine::AudioClip::FromWavFile(dir.Write("bad.wav", c.bytes), error), nullptr) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_EQ(engine::AudioClip::FromWavFile(dir.Path() + "/missing.wav", error), nullptr);
  EXPECT_EQ(error, "cannot open: No such file or directory");
}

// An on-demand clip reads its file only when first asked about, so the file it finds then is
// the one it plays; one that cannot play by then is silent and says so once.
TEST(AudioClipTest, AnOnDemandClipReadsItsHeaderWhenFirstAsked) {
  pftest::TempDir dir;
  const std::string path = dir.Path() + "/later.wav";
  // Made before the file exists and not asked anything until after the loop, by which time the
  // file has been written.
  const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromWavFileOnDemand(path);
  ASSERT_NE(clip, nullptr) << "nothing is read yet, so even a missing file makes a clip";
  const std::string padded = [] {
    const std::string wav = AudioTestWav(16, 2, 22050, std::vector<int32_t>(3000, 100));
    return wav.substr(0, 12) + "LIST" + std::string("\x88\x13\0\0", 4) + std::string(5000, 'x') +
           wav.substr(12);
  }();
  std::vector<float> decoded;
  int channels = 0;
  int rate = 0;
  std::string error;
  // Both forms hold 3000 samples, so 1500 stereo frames. The second has its format behind a
  // 5000-byte chunk, which the late header read must cope with too.
  for (const std::string& bytes : {AudioTestWav(16, 2, 22050, std::vector<int32_t>(3000, 100)), padded}) {
    dir.Write("later.wav", bytes);
    const std::shared_ptr<engine::AudioClip> late = engine::AudioClip::FromWavFileOnDemand(path);
    ASSERT_TRUE(engine::AudioClip::DecodeWav(bytes, decoded, channels, rate, error)) << error;
    EXPECT_EQ(late->Frequency(), 22050);
    EXPECT_EQ(late->Channels(), 2);
    EXPECT_EQ(late->FrameCount(), 1500u);
    EXPECT_EQ(late->Samples(), decoded);
  }
  EXPECT_EQ(clip->FrameCount(), 1500u) << "the first clip's file was there by its first question";

  dir.Write("broken.wav", "RIFF....WAVEjunk");
  const std::shared_ptr<engine::AudioClip> broken =
      engine::AudioClip::FromWavFileOnDemand(dir.Path() + "/broken.wav");
  broken->SetAssetPath("audio/broken.wav");
  // Capturing has to begin before the first question, because that question is what reads the file
  // and logs the warning. The later ones must reuse the failed result: no frames, one channel, no
  // samples.
  engine::LogCapture log;
  EXPECT_EQ(broken->FrameCount(), 0u);
  EXPECT_EQ(broken->Channels(), 1);
  EXPECT_TRUE(broken->Samples().empty());
  EXPECT_EQ(broken->Length(), 0.0);
  EXPECT_EQ(log.Lines().size(), 1u) << "said once";
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Warning, "audio: broken: the WAV file has no data; it plays as silence"));
}

// A database that defers what it can makes sounds on demand: a sound named is only looked up.
TEST(AudioClipTest, ADeferringDatabaseLooksSoundsUpWithoutReadingThem) {
  pftest::TempDir dir;
  dir.Write("content/audio/ping.wav", "not a sound at all");
  // The same bad file separates the modes: eager loading returns null with one error, deferred
  // loading returns a clip and no error. A missing file fails in both, since the lookup still
  // happens.
  for (bool deferred : {false, true}) {
    SCOPED_TRACE(deferred);
    engine::AssetDatabase db(dir.Path() + "/content");
    db.SetDeferredTemplates(deferred);
    std::shared_ptr<engine::AudioClip> clip = db.Load<engine::AudioClip>("audio/ping.wav");
    EXPECT_EQ(clip != nullptr, deferred) << "eagerly, the bad header is an error at loading";
    EXPECT_EQ(db.Errors().size(), deferred ? 0u : 1u);
    EXPECT_EQ(db.Load("audio/missing.wav"), nullptr);
    EXPECT_EQ(db.Errors().back(), "content/audio/missing.wav: /: no such asset file");
  }
}

// Runs sources in a real engine whose audio system writes to a recording device.
class AudioSourceTest : public pftest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    // The shared event list is taken before the device moves into the audio system, since the
    // pointer is empty afterwards.
    m_events = device->Events();
    GetEngine().AddSystem(std::make_unique<engine::AudioSystem>(std::move(device)));
  }
  // A clip of `seconds` of silence at 1000 Hz.
  static std::shared_ptr<engine::AudioClip> Clip(double seconds) {
    // At 1000 Hz mono one sample is one millisecond, so 0.1 s is 100 samples. A fraction of a
    // sample is cut off.
    return std::make_shared<engine::AudioClip>(
        std::vector<float>(static_cast<size_t>(seconds * 1000.0), 0.0f), 1, 1000);
  }
  // Sets the source up while its object is inactive. Activation is what starts a play-on-awake
  // source, so the clip and the flag must be in place by then.
  engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip, bool playOnAwake = false) {
    engine::GameObject* object = engine::GameObject::Create("Speaker");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    source->SetPlayOnAwake(playOnAwake);
    object->SetActive(true);
    return source;
  }
  std::shared_ptr<std::vector<engine::AudioVoiceEvent>> m_events;
};

TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthInRealTime) {
  engine::AudioSource* source = MakeSource(Clip(0.1));  // six frames of 1/60 s
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Five frames are 0.083 s and seven are 0.117 s. Checking on both sides of 0.1 s avoids the
  // sixth frame, where rounding would decide.
  RunFrames(5);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(2);
  EXPECT_FALSE(source->IsPlaying());
  // Running out by itself adds no Stop event; the single entry is the Play.
  ASSERT_EQ(m_events->size(), 1u);
  EXPECT_EQ((*m_events)[0].kind, engine::AudioVoiceEvent::Kind::Play);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndLoopingNeverEnds) {
  engine::AudioSource* source = MakeSource(Clip(0.5));
  source->SetLoop(true);
  source->Play();
  RunFrames(6);
  const double at = source->GetTime();
  EXPECT_NEAR(at, 0.1, 1e-6);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // Half a second passes while paused, as long as the whole clip, so a clock that kept running
  // would show up as a wrong place after UnPause or a changed time here.
  RunFrames(30);
  EXPECT_NEAR(source->GetTime(), at, 1e-9);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(60);  // past the clip's end: it loops
  EXPECT_TRUE(source->IsPlaying());
  // From 0.1 s, one more second covers the 0.5 s clip twice: 1.1 mod 0.5 = 0.1.
  EXPECT_NEAR(source->GetTime(), std::fmod(at + 1.0, 0.5), 1e-4);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  engine::AudioSource* source = MakeSource(Clip(2.0), true);
  EXPECT_TRUE(source->IsPlaying());
  // No frames run between these steps, so disabling and enabling must take effect at once.
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(m_events->back().kind, engine::AudioVoiceEvent::Kind::Stop);
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.0, 1e-9);
  // Without an audio system nothing plays.
  engine::AudioSource* clipless = MakeSource(nullptr);
  // This source has no clip, so Play leaves it stopped although the fixture's audio system is
  // running.
  clipless->Play();
  EXPECT_FALSE(clipless->IsPlaying());
}

}  // namespace
