/*
 * Checks the arithmetic of mixVoices and the handover of voice sets between threads in Mixer. The
 * mixVoices tests build voices from constant or ramp clips at 100 Hz, so an output value tells
 * which sample was read, and then look at the cursor and finished flag left in the voice. The
 * Mixer tests follow the order submit, then render: a set takes effect at the next render, and a
 * replaced one returns through a later submit.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace pf::audio {
namespace {

AudioClipPtr constant(const char* name, float v, int frames, int channels = 1, int rate = 100) {
  return AudioClip::fromFloats(name, std::vector<float>(static_cast<size_t>(frames * channels), v), channels, rate);
}

// Sample i holds i * 100, so a value read back names its position. Beyond 328 frames the values
// would no longer fit in 16 bits.
AudioClipPtr ramp(int frames, int rate = 100) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<int16_t>(i * 100);
  return std::make_shared<AudioClip>("ramp", std::move(s), 1, rate);
}

// Leaves id and generation at their defaults; mixVoices tests do without them, while the Mixer
// tests that follow a play across sets fill them in.
Voice voice(AudioClipPtr c, float gain = 1, float pitch = 1, bool loop = false) {
  Voice v;
  v.clip = std::move(c);
  v.gain = gain;
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

// The buffer starts at 123, far outside the output range, so a sample that mixVoices fails to
// write is noticed. Voices are taken by reference because mixing moves their cursors.
std::vector<float> mix(std::vector<Voice>& vs, int frames, int rate = 100) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 123.f);
  mixVoices(vs.data(), vs.size(), out.data(), frames, rate);
  return out;
}

TEST(MixVoices, TwoSourcesSumAndClamp) {
  struct Case {
    float a, gainA, b, gainB, expect;
  };
  const std::vector<Case> cases = {
      {0.25f, 1, 0.5f, 1, 0.75f},
      {0.5f, 0.5f, 0.5f, 1, 0.75f},
      {0.75f, 1, 0.5f, 1, 1.f},      // clamped high
      {-0.75f, 1, -0.5f, 1, -1.f},   // clamped low
      {0.9f, 1, -0.9f, 1, 0.f},
  };
  for (const auto& c : cases) {
    // Clips of 50 frames outlast the 10 mixed, so no voice ends within the block. The second row,
    // for example, gives 0.5 * 0.5 + 0.5 = 0.75.
    std::vector<Voice> vs = {voice(constant("a", c.a, 50), c.gainA), voice(constant("b", c.b, 50), c.gainB)};
    auto out = mix(vs, 10);
    for (float s : out) ASSERT_NEAR(s, c.expect, 1e-3) << c.a << " + " << c.b;
  }
}

TEST(MixVoices, EmptySetIsSilence) {
  std::vector<Voice> none;
  for (float s : mix(none, 8)) EXPECT_EQ(s, 0.f);
}

TEST(MixVoices, MonoGoesToBothSidesAndStereoStaysApart) {
  std::vector<int16_t> lr = {1000, -2000, 1000, -2000};
  std::vector<Voice> vs = {voice(std::make_shared<AudioClip>("lr", lr, 2, 100))};
  auto out = mix(vs, 2);
  // Output is the 16-bit value over 32768, while fromFloats scales by 32767. Tests on constant
  // clips therefore allow a small difference.
  EXPECT_NEAR(out[0], 1000 / 32768.f, 1e-6);
  EXPECT_NEAR(out[1], -2000 / 32768.f, 1e-6);
  std::vector<Voice> mono = {voice(ramp(4))};
  out = mix(mono, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(out[2 * i], out[2 * i + 1]);
}

TEST(MixVoices, PitchResamples) {
  auto clip = ramp(100);  // sample i is i * 100
  // Pitch 2 takes every second sample and ends after half the frames.
  std::vector<Voice> up = {voice(clip, 1, 2)};
  auto out = mix(up, 60);
  // Output frame 10 reads sample 20, which is 2000, and frame 49 reads sample 98. Frame 50 would
  // need sample 100, one past the end, so silence starts there.
  EXPECT_NEAR(out[2 * 10] * 32768, 2000, 0.5);
  EXPECT_NEAR(out[2 * 49] * 32768, 9800, 0.5);
  EXPECT_EQ(out[2 * 50], 0.f);
  EXPECT_TRUE(up[0].finished);
  // Pitch 0.5 interpolates between samples and lasts twice as long.
  std::vector<Voice> down = {voice(clip, 1, 0.5f)};
  out = mix(down, 150);
  // Frame 3 falls at position 1.5, halfway between 100 and 200. After 150 frames at half a sample
  // each the cursor is at 75.
  EXPECT_NEAR(out[2 * 3] * 32768, 150, 0.5);
  EXPECT_FALSE(down[0].finished);
  EXPECT_NEAR(down[0].cursor, 75, 1e-9);
  // A clip at half the output rate spans two output frames per sample.
  std::vector<Voice> slow = {voice(ramp(100, 50))};
  out = mix(slow, 10);
  // The step is 50 / 100 = 0.5 samples a frame, so frame 4 reads sample 2 and ten frames move the
  // cursor by 5.
  EXPECT_NEAR(out[2 * 4] * 32768, 200, 0.5);
  EXPECT_NEAR(slow[0].cursor, 5, 1e-9);
}

TEST(MixVoices, LoopWrapsAndOneShotEnds) {
  auto clip = ramp(10);
  std::vector<Voice> vs = {voice(clip, 1, 1, true), voice(clip, 1, 1, false)};
  vs[1].gain = 0.5f;
  auto out = mix(vs, 25);
  // Frame 12: the loop is at sample 2 again, the one-shot has ended.
  EXPECT_NEAR(out[2 * 12] * 32768, 200, 0.5);
  // At frame 3 both voices sound: 300 from the loop plus half of 300 from the one-shot.
  EXPECT_NEAR(out[2 * 3] * 32768, 450, 0.5);
  EXPECT_FALSE(vs[0].finished);
  EXPECT_TRUE(vs[1].finished);
  // 25 frames over a clip of 10 leave the loop's cursor at 5, not at 25.
  EXPECT_NEAR(vs[0].cursor, 5, 1e-9);
}

TEST(MixVoices, MutedVoiceKeepsItsPlace) {
  std::vector<Voice> vs = {voice(ramp(100), 0.f)};
  auto out = mix(vs, 30);
  for (float s : out) EXPECT_EQ(s, 0.f);
  EXPECT_NEAR(vs[0].cursor, 30, 1e-9);
  vs[0].gain = 1;
  // The cursor moved on through 30 silent frames, so the voice comes back at sample 30, value
  // 3000, and not at the start.
  out = mix(vs, 1);
  EXPECT_NEAR(out[0] * 32768, 3000, 0.5);
}

TEST(Mixer, KeepsCursorsWhileTheGenerationStaysAndRestartsOnANewOne) {
  Mixer m(100);
  auto clip = ramp(100);
  std::vector<float> out(2 * 10);
  std::vector<Voice> set = {voice(clip)};
  set[0].id = 7;
  set[0].generation = 1;
  m.submit(set);
  m.render(out.data(), 10);
  EXPECT_NEAR(out[0] * 32768, 0, 0.5);
  // The next frame's set for the same play continues where the device is.
  set = {voice(clip)};
  set[0].id = 7;
  set[0].generation = 1;
  m.submit(set);
  m.render(out.data(), 10);
  // The new set was built from scratch, yet sound goes on at sample 10. With id and generation
  // unchanged, the mixer's own cursor wins over the submitted one.
  EXPECT_NEAR(out[0] * 32768, 1000, 0.5);
  // A new play of the same source starts at its given cursor.
  set = {voice(clip)};
  set[0].id = 7;
  set[0].generation = 2;
  set[0].cursor = 50;
  m.submit(set);
  m.render(out.data(), 10);
  EXPECT_NEAR(out[0] * 32768, 5000, 0.5);
  // Leaving the set silences it.
  set.clear();
  m.submit(set);
  m.render(out.data(), 10);
  for (float s : out) EXPECT_EQ(s, 0.f);
}

TEST(Mixer, OldSetsComeBackSoClipsAreFreedOnTheMainThread) {
  Mixer m(100);
  std::vector<float> out(2 * 4);
  auto first = constant("first", 0.5f, 100);
  std::weak_ptr<const AudioClip> watch = first;
  // Moving the pointer in leaves the voice as the clip's sole owner, so the weak pointer shows
  // exactly when the mixer's side lets go.
  std::vector<Voice> set = {voice(std::move(first))};
  m.submit(set);
  m.render(out.data(), 4);
  set = {voice(constant("second", 0.25f, 100))};
  m.submit(set);
  m.render(out.data(), 4);  // the old set, holding "first", is now in the mailbox
  EXPECT_FALSE(watch.expired());
  set.clear();
  m.submit(set);  // hands it back; the main thread clears it
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(watch.expired());
}

TEST(Mixer, RendersOnAnotherThreadWhileClipsChange) {
  Mixer m(44100);
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  // Stands in for the device thread. Eight voices at 0.3 can add up to 2.4, so the range check
  // also exercises the clamp while sets are being swapped.
  std::thread audio([&] {
    std::vector<float> out(2 * 256);
    while (!done) {
      m.render(out.data(), 256);
      for (float s : out)
        if (s < -1.f || s > 1.f) std::abort();
      ++blocks;
    }
  });
  std::vector<Voice> set;
  for (int frame = 0; frame < 300; ++frame) {
    for (int k = 0; k < 8; ++k) {
      // Length, channels, rate, pitch and looping differ from voice to voice, and new clips each
      // frame make old ones go while the other thread renders.
      Voice v = voice(constant("c", 0.3f, 50 + frame % 7 + k, 1 + k % 2, 22050 + 1000 * k), 1, 0.5f + 0.3f * k, k % 2);
      v.id = static_cast<uint64_t>(k);
      // Whole-number division makes the voices restart at different paces: voice 0 gets a new
      // generation each frame, voice 7 every eighth frame.
      v.generation = static_cast<uint64_t>(frame / (k + 1));
      set.push_back(std::move(v));
    }
    m.submit(set);
    if (frame % 50 == 0) std::this_thread::yield();
  }
  while (blocks < 10) std::this_thread::yield();
  // Set after at least ten blocks were rendered, so the threads have really overlapped. The join
  // has to come before the mixer and the atomics go out of scope.
  done = true;
  audio.join();
  SUCCEED();
}

}  // namespace
}  // namespace pf::audio
