#pragma once
// When a source sounds, worked out from game time alone (the device never decides it).
#include <cstdint>

namespace pf::audio {

class Playback {
 public:
  // Clip length in seconds (0: nothing to play).
  void setLength(double seconds) { length_ = seconds > 0 ? seconds : 0; }
  double length() const { return length_; }
  double pitch() const { return pitch_; }
  bool loop() const { return loop_; }
  void setPitch(double now, double pitch);
  void setLoop(double now, bool loop);

  // From the start, sounding `delay` seconds after `now`; counts as playing from `now`.
  void play(double now, double delay = 0);
  void stop() { state_ = State::Stopped; }
  void pause(double now);
  void unpause(double now);

  // Playing from the play call until the clip's end (never ending while looping); false
  // while paused.
  bool isPlaying(double now) const;
  bool isPaused() const { return state_ == State::Paused; }
  // Playing and past its delay: the mixer should sound it.
  bool sounding(double now) const { return isPlaying(now) && now >= anchorTime_; }
  // Position in the clip in seconds (0 when stopped and during a delay).
  double time(double now) const;
  // Clip position (seconds) a newly sounding voice starts from: 0 after play, the paused
  // position after unpause.
  double startPosition() const { return anchorPos_; }
  // Bumps whenever the clip position jumps (play, resume), so the mixer restarts its cursor.
  uint64_t generation() const { return generation_; }

 private:
  enum class State { Stopped, Playing, Paused };
  double raw(double now) const { return now < anchorTime_ ? anchorPos_ : anchorPos_ + (now - anchorTime_) * pitch_; }
  double wrap(double pos) const;
  // Makes `now` the anchor, keeping the position, so pitch and loop changes apply from now.
  void rebase(double now);

  State state_ = State::Stopped;
  double length_ = 0;
  double pitch_ = 1;
  bool loop_ = false;
  double anchorTime_ = 0;  // game time from which the position advances
  double anchorPos_ = 0;   // clip position at anchorTime_
  double pausedDelay_ = 0; // delay still to run when paused before sounding
  uint64_t generation_ = 0;
};

}  // namespace pf::audio
