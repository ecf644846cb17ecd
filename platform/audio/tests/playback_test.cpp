#include "platform/audio/playback.h"

#include <gtest/gtest.h>

namespace pf::audio {
namespace {

Playback clipOf(double length) {
  Playback p;
  p.setLength(length);
  return p;
}

TEST(Playback, DelayedPlayCountsAsPlayingFromTheCall) {
  Playback p = clipOf(1.0);
  p.play(10.0, 0.5);
  EXPECT_TRUE(p.isPlaying(10.0));
  EXPECT_FALSE(p.sounding(10.49));
  EXPECT_DOUBLE_EQ(p.time(10.3), 0);
  EXPECT_TRUE(p.sounding(10.5));
  EXPECT_NEAR(p.time(11.0), 0.5, 1e-12);
  EXPECT_TRUE(p.isPlaying(11.49));
  EXPECT_FALSE(p.isPlaying(11.5));  // delay plus length
}

TEST(Playback, EndsAtTheClipLengthScaledByPitch) {
  struct Case {
    double pitch, end;
  };
  for (const auto& c : {Case{1, 2.0}, Case{2, 1.0}, Case{0.5, 4.0}, Case{3, 2.0 / 3}}) {
    Playback p = clipOf(2.0);
    p.setPitch(0, c.pitch);
    p.play(5.0);
    EXPECT_TRUE(p.isPlaying(5.0 + c.end - 1e-9)) << c.pitch;
    EXPECT_FALSE(p.isPlaying(5.0 + c.end)) << c.pitch;
    EXPECT_DOUBLE_EQ(p.time(5.0 + c.end), 0) << "stopped sources read 0";
  }
}

TEST(Playback, PitchChangeWhilePlayingAppliesFromThen) {
  Playback p = clipOf(2.0);
  p.play(0);
  p.setPitch(1.0, 2.0);  // one second in, the last second of clip takes half a second
  EXPECT_NEAR(p.time(1.25), 1.5, 1e-12);
  EXPECT_TRUE(p.isPlaying(1.49));
  EXPECT_FALSE(p.isPlaying(1.5));
}

TEST(Playback, LoopStaysPlayingAndLeavingItPlaysOutThePass) {
  Playback p = clipOf(1.0);
  p.setLoop(0, true);
  p.play(0);
  EXPECT_TRUE(p.isPlaying(1000.25));
  EXPECT_NEAR(p.time(1000.25), 0.25, 1e-9);
  p.setLoop(1000.25, false);
  EXPECT_TRUE(p.isPlaying(1000.99));
  EXPECT_FALSE(p.isPlaying(1001.0));
  // Ended sources stay ended when looping is switched back on.
  p.setLoop(1002, true);
  EXPECT_FALSE(p.isPlaying(1002));
}

TEST(Playback, StopPauseAndRestart) {
  Playback p = clipOf(1.0);
  p.play(0);
  p.stop();
  EXPECT_FALSE(p.isPlaying(0));

  p.play(1.0);
  const auto gen = p.generation();
  p.pause(1.25);
  EXPECT_FALSE(p.isPlaying(1.3));
  EXPECT_TRUE(p.isPaused());
  EXPECT_NEAR(p.time(9.0), 0.25, 1e-12);
  p.unpause(5.0);  // the rest (0.75 s) plays from here
  EXPECT_GT(p.generation(), gen);
  EXPECT_NEAR(p.startPosition(), 0.25, 1e-12);
  EXPECT_TRUE(p.isPlaying(5.74));
  EXPECT_FALSE(p.isPlaying(5.75));

  // A pause during the delay keeps what was left of it.
  p.play(10.0, 1.0);
  p.pause(10.25);
  p.unpause(20.0);
  EXPECT_FALSE(p.sounding(20.74));
  EXPECT_TRUE(p.sounding(20.75));
  EXPECT_FALSE(p.isPlaying(21.75));

  // Play restarts from the beginning, also while playing.
  p.play(30.0);
  p.play(30.5);
  EXPECT_TRUE(p.isPlaying(31.4));
}

TEST(Playback, NothingToPlay) {
  Playback p;
  p.play(0);
  EXPECT_FALSE(p.isPlaying(0));
  p.setLoop(0, true);
  p.play(0);
  EXPECT_FALSE(p.isPlaying(0));
}

}  // namespace
}  // namespace pf::audio
