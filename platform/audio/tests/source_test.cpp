/*
 * Runs audio sources inside a headless engine and checks what they report and what the mixer would
 * sound. Game time moves only through the harness's steps of 0.125 s, so ends and delays fall on
 * exact frames. A change to a source shows in isPlaying at once, but reaches the mixer with the
 * next step, which is why tests step before they listen. The last two tests use their own harness,
 * one for loading from the data folder and one for a real device.
 */
#include "platform/audio/source.h"

#include <gtest/gtest.h>


#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/system.h"
#include "platform/audio/tests/wav.h"
#include "platform/testing/harness.h"

namespace pf {
namespace {

// Frames of an eighth of a second keep every game time exact.
EngineConfig config(std::string readOnly = {}) {
  EngineConfig c;
  c.fixedFrameDelta = 0.125;
  c.readOnlyDataPath = std::move(readOnly);
  return c;
}

// Half a second of a constant level at 8 kHz.
AudioClipPtr level(const char* name, float v, double seconds = 0.5) {
  // With the default half second this is 4000 samples. A constant level lets a test read the mix
  // from a single sample, wherever the cursor stands.
  return AudioClip::fromFloats(name, std::vector<float>(static_cast<size_t>(8000 * seconds), v), 1, 8000);
}

// Boots one object with two sources, a at 0.25 and b at 0.5. The levels differ, so a sum tells
// which of them sound: 0.75 means both.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : h(1, config()) {
    h.boot("Room", [this](World& w) {
      speaker = w.create("Speaker");
      a = speaker->add<AudioSource>(level("a", 0.25f));
      b = speaker->add<AudioSource>(level("b", 0.5f));
    });
    h.step();  // frame 0, time 0
  }
  AudioSystem& audio() { return *h.engine().system<AudioSystem>(); }
  double now() const { return const_cast<test::Harness&>(h).clock().unscaledTime(); }
  // What the mixer sounds now, read by hand (no device in headless runs).
  float heard() {
    // Sixteen stereo frames, of which the first left sample is returned. Rendering moves the
    // mixer's cursors but not the game clock, so listening does not change when a source ends.
    float out[2 * 16];
    audio().mixer().render(out, 16);
    return out[0];
  }

  test::Harness h;
  Object* speaker = nullptr;
  AudioSource* a = nullptr;
  AudioSource* b = nullptr;
};

TEST_F(AudioSourceTest, PlayingEndsAtTheClipLengthOnTheGameClock) {
  h.step(3);  // time 0.375
  a->play();
  EXPECT_TRUE(a->isPlaying());
  h.step(3);  // 0.75: a quarter of a second left
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FLOAT_EQ(a->time(), 0.375f);
  h.step();  // 0.875: exactly the length after the call
  EXPECT_FALSE(a->isPlaying());
  // A source that has ended reads 0, not the clip length.
  EXPECT_FLOAT_EQ(a->time(), 0.f);
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingFromTheCallAndSoundsAfterTheDelay) {
  b->playDelayed(0.25f);
  EXPECT_TRUE(b->isPlaying());
  ASSERT_EQ(audio().playEvents().size(), 1u);
  const PlayEvent& e = audio().playEvents().back();
  EXPECT_EQ(e.source, b);
  EXPECT_EQ(e.object, "Speaker");
  EXPECT_EQ(e.clip, "b");
  EXPECT_DOUBLE_EQ(e.time, 0);
  // The event is recorded at the call, with the later start already worked out: time 0 plus the
  // delay of 0.25.
  EXPECT_DOUBLE_EQ(e.startTime, 0.25);
  h.step();  // 0.125
  EXPECT_EQ(heard(), 0.f);
  EXPECT_TRUE(b->isPlaying());
  h.step();  // 0.25
  EXPECT_NEAR(heard(), 0.5f, 1e-3);
  h.step(3);  // 0.625
  EXPECT_TRUE(b->isPlaying());
  h.step();  // 0.75 = call + delay + length
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(heard(), 0.f);
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheTimeAndPitchIsClamped) {
  a->setPitch(2);
  a->play();
  h.step();
  EXPECT_TRUE(a->isPlaying());
  // At pitch 2, one step of 0.125 s covers 0.25 s of clip.
  EXPECT_FLOAT_EQ(a->time(), 0.25f);
  h.step();  // 0.25 s of game time is the whole half-second clip
  EXPECT_FALSE(a->isPlaying());
  a->setPitch(10);
  EXPECT_FLOAT_EQ(a->pitch(), 3.f);
  a->setPitch(0);
  EXPECT_FLOAT_EQ(a->pitch(), 0.5f);
  // Comparisons with NaN are false, so a plain clamp could let it through; the pitch has to stay a
  // usable number.
  a->setPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(a->pitch(), 0.5f);
}

TEST_F(AudioSourceTest, LoopingSourceStaysPlayingUntilStopped) {
  a->setLoop(true);
  a->play();
  h.seconds(10.0625);  // not a whole number of passes
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(heard(), 0.25f, 1e-3);
  // isPlaying turns false right away, while the mixer keeps its set until the next step.
  a->stop();
  EXPECT_FALSE(a->isPlaying());
  h.step();
  EXPECT_EQ(heard(), 0.f);
}

TEST_F(AudioSourceTest, SwappingTheClipWhilePlayingStopsItAndPlayStartsTheNewOne) {
  a->setLoop(true);
  a->play();
  h.step();
  EXPECT_NEAR(heard(), 0.25f, 1e-3);
  a->setClip(a->clip());  // the same clip: no change
  EXPECT_TRUE(a->isPlaying());
  auto other = level("other", 0.75f);
  a->setClip(other);
  // The new clip does not start by itself, not even on a looping source; it takes another play.
  EXPECT_FALSE(a->isPlaying());
  h.step();
  EXPECT_EQ(heard(), 0.f);
  a->play();
  h.step();
  EXPECT_NEAR(heard(), 0.75f, 1e-3);
  ASSERT_EQ(audio().playEvents().size(), 2u);
  EXPECT_EQ(audio().playEvents()[1].clip, "other");
  EXPECT_EQ(audio().playEvents()[1].source, a);
  a->setClip(nullptr);
  EXPECT_FALSE(a->isPlaying());
  a->play();  // nothing to play
  EXPECT_FALSE(a->isPlaying());
  // A play without a clip leaves no event, so the count stays at the two real ones.
  EXPECT_EQ(audio().playEvents().size(), 2u);
}

TEST_F(AudioSourceTest, TwoSourcesMixAndVolumesScale) {
  a->play();
  b->play();
  h.step();
  EXPECT_NEAR(heard(), 0.75f, 1e-3);
  b->setVolume(0.5f);
  a->setMute(true);
  h.step();
  // With a muted, just b is left: 0.5 at half volume is 0.25. The listener volume below halves
  // that again to 0.125.
  EXPECT_NEAR(heard(), 0.25f, 1e-3);
  EXPECT_TRUE(a->isPlaying());  // muted sources still play
  AudioListener::setVolume(0.5f);
  h.step();
  EXPECT_NEAR(heard(), 0.125f, 1e-3);
  a->setVolume(7);
  EXPECT_FLOAT_EQ(a->volume(), 1.f);
  a->setVolume(std::nanf(""));
  AudioListener::setVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(a->volume(), 1.f);
  // NaN is ignored and the previous value stays: 1 for the source, 0.5 for the listener.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceOnTheGameClock) {
  a->play();
  h.step();  // 0.125 in
  a->pause();
  EXPECT_FALSE(a->isPlaying());
  h.seconds(5);
  EXPECT_FLOAT_EQ(a->time(), 0.125f);
  a->unpause();
  EXPECT_TRUE(a->isPlaying());
  // The clip has 0.375 s left after the pause, which is three steps; the five seconds spent paused
  // do not count.
  h.step(2);
  EXPECT_TRUE(a->isPlaying());
  h.step();  // 0.375 more: done
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
  a->setLoop(true);
  a->play();
  speaker->setActive(false);
  EXPECT_FALSE(a->isPlaying());
  a->play();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(h.logged("audio source on Speaker is disabled: not played"));
  // Waking the object does not resume a: the level of 0.5 heard at the end is b alone, where both
  // would give 0.75.
  speaker->setActive(true);
  b->setEnabled(false);
  b->setPlayOnAwake(true);
  b->setEnabled(true);  // play on awake: plays whenever it is enabled
  EXPECT_TRUE(b->isPlaying());
  h.step();
  EXPECT_NEAR(heard(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, CopiesStartStoppedWithTheSameSettingsAndDestroyedSourcesLeave) {
  a->setLoop(true);
  a->setPitch(1.5f);
  a->setVolume(0.5f);
  a->play();
  AudioSource* copy = h.world().instantiate(*a);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip(), a->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->pitch(), 1.5f);
  // The mixer finds a running play by its id, so a copy that shared it could take over the other
  // source's cursor.
  EXPECT_NE(copy->voiceId(), a->voiceId());
  copy->play();
  h.step();
  EXPECT_NEAR(heard(), 0.25f, 1e-3);  // two sources of 0.25 at half volume
  h.world().destroy(speaker);  // at the end of this frame
  h.step(2);
  // The copy lives on an object of its own, so it goes on at 0.25 * 0.5 after the speaker is gone.
  EXPECT_NEAR(heard(), 0.125f, 1e-3);
  h.world().destroy(&copy->object());
  h.step(2);
  EXPECT_EQ(heard(), 0.f);
}

TEST_F(AudioSourceTest, ASourceThatSurvivesASceneKeepsPlaying) {
  h.world().dontDestroyOnLoad(speaker);
  a->setLoop(true);
  a->play();
  Object* other = nullptr;
  h.addScene("Next", [&](World& w) { other = w.create("Local"); other->add<AudioSource>(level("c", 0.125f))->play(); });
  h.world().loadScene("Next");
  h.step(2);
  EXPECT_TRUE(a->isPlaying());
  // The surviving loop at 0.25 and the new scene's 0.125 sound together. The new clip lasts four
  // frames, so it is still going after two steps.
  EXPECT_NEAR(heard(), 0.375f, 1e-3);
  h.world().loadScene("Room");
  h.step(2);
  EXPECT_NE(h.find("Speaker"), nullptr);
}

TEST(AudioClipLoad, FromTheDataFolderThroughTheCacheAndMissingOnesLoggedOnce) {
  auto root = std::filesystem::temp_directory_path() / ("audio-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "audio");
  std::ofstream(root / "audio" / "boing.wav", std::ios::binary)
      << test::wavFile({1, 1, 1, 8000, 16}, test::pcm16(std::vector<int16_t>(4000, 100)));
  {
    test::Harness h(1, config(root.string()));
    h.step();
    auto clip = AudioClip::load("boing");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(AudioClip::load("boing"), clip);
    EXPECT_FALSE(AudioClip::load("nope"));
    // The second miss must not log again. With the bad name below that makes two errors for three
    // failed loads.
    EXPECT_FALSE(AudioClip::load("nope"));
    // The path would lead back to an existing file, but it is refused for its form.
    EXPECT_FALSE(AudioClip::load("../audio/boing"));
    EXPECT_EQ(h.errorCount(), 2u) << h.logText();
    EXPECT_TRUE(h.logged("audio clip \"../audio/boing\": bad clip name"));
  }
  // The harness went out of scope with the block above, so the engine is gone before its data
  // folder is removed.
  std::filesystem::remove_all(root);
}

TEST(AudioDevice, DeviceOrNotTheStateFollowsTheGameClock) {
  // The test runner sets SDL_AUDIODRIVER=dummy: a device that pulls in real time.
  test::Harness h(1, config());
  Object* o = nullptr;
  AudioSource* s = nullptr;
  h.boot("Room", [&](World& w) {
    o = w.create("Speaker");
    s = o->add<AudioSource>(level("a", 0.25f));
  });
  h.step();
  AudioSystem& audio = *h.engine().system<AudioSystem>();
  if (!audio.openDevice()) GTEST_SKIP() << "no audio driver here";
  s->play();
  for (int i = 0; i < 3; ++i) {  // game time 0.375 over about 60 ms of wall time
    h.step();
    // Replacing the clip drops the source's hold on the old one while the device may still be
    // reading it; the mixer's set has to keep it alive.
    s->setClip(i % 2 ? level("a", 0.25f) : level("b", 0.5f));  // swaps under the audio thread
    s->play();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The last play was at 0.375, so the source ends at 0.875. Three steps reach 0.75 and the fourth
  // reaches the end, however much wall time the device has had.
  h.step(3);
  EXPECT_TRUE(s->isPlaying());
  h.step();
  EXPECT_FALSE(s->isPlaying());
  audio.closeDevice();
  EXPECT_FALSE(audio.deviceOpen());
}

}  // namespace
}  // namespace pf
