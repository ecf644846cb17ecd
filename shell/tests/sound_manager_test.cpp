/*
 * Checks how the sound manager shares nine audio sources between button clicks, background music
 * and effects. The fixture builds the service with made-up clips, the tests call it directly, and
 * the result is read from the sources' clip and playing state. Effects take sources 1 to 6 first
 * and fall back on source 7, which the monster and bee sounds also use. Clip lengths matter,
 * because several tests let time pass to tell a looping, restarted or finished sound apart.
 */
#include <gtest/gtest.h>

#include "platform/testing/harness.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// Makes a mono clip of constant level at 8000 samples a second, so the default length gives 8000
// samples and lasts 1 s.
AudioClipPtr tone(const std::string& name, float seconds = 1.f) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.25f);
  return AudioClip::fromFloats(name, samples, 1, 8000);
}

struct SoundFixture : ::testing::Test {
  test::Harness h;
  SoundManager* sm = nullptr;
  AudioClipPtr a = tone("a"), b = tone("b");

  SoundFixture() {
    h.boot("S", [&](World& w) {
      Object* o = w.create("SoundManager");
      // The object stays inactive while it is filled, so the service wakes up only when its
      // sources and clips are all in place.
      o->setActive(false);
      // Nine sources: one for buttons, one for music and seven for effects, handed out in the
      // order they are added.
      for (int i = 0; i < 9; ++i) o->add<AudioSource>();
      sm = o->add<SoundManager>();
      for (int i = 0; i < 9; ++i) sm->bgClips.push_back(tone("track" + std::to_string(i), 5));
      for (int i = 0; i < 6; ++i) sm->expressionSound.push_back(tone("voice" + std::to_string(i)));
      sm->monsterSound = {tone("growl")};
      sm->beeFly = tone("beeFly");
      sm->buttonSound1 = tone("click");
      sm->buttonSound2 = tone("special");
      o->setActive(true);
    });
    h.step();
  }
  // The static instance outlives a test. It is cleared here, before the harness member and its
  // world are destroyed, so the next fixture's service does not find an old one.
  ~SoundFixture() override { SoundManager::instance = nullptr; }

  std::vector<AudioSource*> effects() const {
    return {sm->asForAnySFX1, sm->asForAnySFX2, sm->asForAnySFX3, sm->asForAnySFX4,
            sm->asForAnySFX5, sm->asForAnySFX6, sm->asForAnySFX7};
  }
  // Counts effect sources sounding this very clip; the button and music sources are left out.
  int playingCount(const AudioClipPtr& c) const {
    int n = 0;
    for (auto* s : effects()) n += (s->isPlaying() && s->clip() == c) ? 1 : 0;
    return n;
  }
};

TEST_F(SoundFixture, SourcesAreAssignedByComponentOrder) {
  auto all = sm->object().getAll<AudioSource>();
  EXPECT_EQ(sm->asForButtons.get(), all[0]);
  EXPECT_EQ(sm->asForBackground.get(), all[1]);
  EXPECT_EQ(sm->asForAnySFX1.get(), all[2]);
  EXPECT_EQ(sm->asForAnySFX6.get(), all[7]);
  EXPECT_EQ(sm->asForAnySFX7.get(), all[8]);
}

TEST_F(SoundFixture, SoundOffSilencesEffectsButNotMonsterAndBee) {
  sm->_soundToggle = false;
  sm->PlaySfxSound(a);
  sm->PlayExpressionSound(true);
  sm->PlaySFX(sm->asForAnySFX3);
  sm->PlayButtonSound(ButtonSoundType::Normal);
  // This has to come before the monster and bee calls, because they sound on source 7, which is
  // among the effects.
  for (auto* s : effects()) EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(sm->asForButtons->isPlaying());
  sm->PlayMonsterSound();
  EXPECT_TRUE(sm->asForAnySFX7->isPlaying());
  sm->PlayBeeSound();
  EXPECT_EQ(sm->asForAnySFX7->clip(), sm->beeFly);
}

TEST_F(SoundFixture, SameClipIsNotDoubledUnlessAllowed) {
  struct Case {
    bool canPlaySame;
    int sounding;
  } cases[] = {{false, 1}, {true, 2}};
  for (auto& c : cases) {
    // Clears the sources of the previous case, whose clips would otherwise add to the count.
    sm->StopAllSfx();
    sm->PlaySfxSound(a, false, c.canPlaySame);
    sm->PlaySfxSound(a, false, c.canPlaySame);
    EXPECT_EQ(playingCount(a), c.sounding) << c.canPlaySame;
  }
}

TEST_F(SoundFixture, WithSixBusySourcesANewEffectReplacesSourceSeven) {
  // No time passes between the calls, so the six different clips are all still sounding and fill
  // sources 1 to 6.
  for (int i = 0; i < 6; ++i) sm->PlaySfxSound(tone("busy" + std::to_string(i)));
  sm->PlayMonsterSound();
  sm->PlaySfxSound(b);
  EXPECT_EQ(sm->asForAnySFX7->clip(), b);
  EXPECT_TRUE(sm->asForAnySFX7->isPlaying());
}

TEST_F(SoundFixture, StopSfxStopsOnlyTheLowestSourceAmongOneToSix) {
  // Allowing the same clip twice puts it on sources 1 and 2, so there are two candidates to stop.
  sm->PlaySfxSound(a, false, true);
  sm->PlaySfxSound(a, false, true);
  sm->StopSfx(a);
  EXPECT_FALSE(sm->asForAnySFX1->isPlaying());
  EXPECT_TRUE(sm->asForAnySFX2->isPlaying());

  sm->StopAllSfx();
  // Source 7 is set directly, since PlaySfxSound would pick source 1 while that is free.
  sm->asForAnySFX7->setClip(a);
  sm->asForAnySFX7->play();
  sm->StopSfx(a);
  EXPECT_TRUE(sm->asForAnySFX7->isPlaying()) << "source 7 is never looked at";
}

TEST_F(SoundFixture, LoopingEffectSoundsUntilStopped) {
  sm->PlaySfxSound(a, true);
  // The clip lasts 1 s, so after 3 s only a looping source can still sound.
  h.seconds(3);
  EXPECT_TRUE(sm->asForAnySFX1->isPlaying());
  sm->StopSfx(a);
  EXPECT_FALSE(sm->asForAnySFX1->isPlaying());
  EXPECT_FALSE(sm->asForAnySFX1->loop());
}

TEST_F(SoundFixture, DelayedEffectCountsAsPlayingAtOnce) {
  sm->PlaySfxSound(a, false, false, 0.5f);
  EXPECT_TRUE(sm->IsAnyOnePlayingSameAudio(a));
  // The first request is still in its 0.5 s delay but already holds its source, so this one is
  // refused and the count stays 1.
  sm->PlaySfxSound(a);
  EXPECT_EQ(playingCount(a), 1);
}

TEST_F(SoundFixture, MusicToggleAndRestart) {
  sm->PlayBackgroundMusic(2);
  EXPECT_EQ(sm->asForBackground->clip(), sm->bgClips[2]);
  sm->ToggleMusic();
  EXPECT_FALSE(sm->asForBackground->isPlaying());
  sm->ToggleMusic();
  // Switching music back on starts track 4, not track 2 that was playing when it was switched off.
  EXPECT_EQ(sm->asForBackground->clip(), sm->bgClips[4]);
  EXPECT_TRUE(sm->asForBackground->loop());
  // Two seconds into a 5 s track puts the position clearly past 1 s, so a restart shows as a jump
  // back to nearly 0.
  h.seconds(2);
  float before = sm->asForBackground->time();
  sm->PlayBackgroundMusic(4);
  EXPECT_GT(before, 1.f);
  EXPECT_LT(sm->asForBackground->time(), 0.1f) << "the same track restarts from its beginning";
  sm->PlayBackgroundMusic(99);
  EXPECT_TRUE(h.log().contains("No background track 99", LogLevel::Warning));
}

TEST_F(SoundFixture, ButtonSoundsByType) {
  sm->PlayButtonSound(ButtonSoundType::Normal);
  EXPECT_EQ(sm->asForButtons->clip(), sm->buttonSound1);
  sm->PlayButtonSound(ButtonSoundType::Spacial);
  EXPECT_EQ(sm->asForButtons->clip(), sm->buttonSound2);
}

TEST_F(SoundFixture, ExpressionVoicesComeFromTheirHalf) {
  // The voice is picked by chance, so each half is tried 20 times. With six voices, indices 0 to 2
  // belong to a right answer and 3 to 5 to a wrong one.
  for (int i = 0; i < 40; ++i) {
    sm->StopAllSfx();
    bool right = i % 2 == 0;
    sm->PlayExpressionSound(right);
    // All effects were stopped just before, so the voice is sure to be on source 1.
    auto clip = sm->asForAnySFX1->clip();
    auto it = std::find(sm->expressionSound.begin(), sm->expressionSound.end(), clip);
    ASSERT_NE(it, sm->expressionSound.end());
    int index = static_cast<int>(it - sm->expressionSound.begin());
    EXPECT_EQ(index < 3, right) << index;
  }
}

TEST_F(SoundFixture, ASecondServiceRemovesItself) {
  Object* copy = h.world().create("SoundManager2");
  copy->add<SoundManager>();
  Ref<Object> ref = copy;
  // One step is enough for the copy to go. Its whole object is destroyed, not just the component,
  // and the first service stays in charge.
  h.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(SoundManager::instance.get(), sm);
}

}  // namespace
