/*
 * Derives a clip's position from the pitch and an anchor, which pairs a game time with a clip
 * position. State changes move the anchor, and the queries just compute from it. Nothing ticks, so
 * a clip that has run out keeps the state Playing until a later call notices.
 */
#include "platform/audio/playback.h"

#include <algorithm>
#include <cmath>

namespace pf::audio {

double Playback::wrap(double pos) const {
  if (!loop_ || length_ <= 0 || pos < length_) return pos;
  return std::fmod(pos, length_);
}

// At pitch 1 for 10 s, then pitch 2, the position 2 s later is 10 + 4 = 14; without the new anchor
// it would be 24.
void Playback::rebase(double now) {
  if (state_ != State::Playing || now <= anchorTime_) return;
  anchorPos_ = wrap(raw(now));
  anchorTime_ = now;
}

void Playback::setPitch(double now, double pitch) {
  if (!isPlaying(now) && state_ == State::Playing) state_ = State::Stopped;
  rebase(now);
  pitch_ = pitch;
}

void Playback::setLoop(double now, bool loop) {
  // An ended clip still has the state Playing, so without this, turning the loop on would set it
  // going again.
  if (!isPlaying(now) && state_ == State::Playing) state_ = State::Stopped;
  rebase(now);  // leaving a loop plays out the current pass
  loop_ = loop;
}

void Playback::play(double now, double delay) {
  state_ = State::Playing;
  anchorTime_ = now + std::max(0.0, delay);
  anchorPos_ = 0;
  ++generation_;
}

void Playback::pause(double now) {
  if (!isPlaying(now)) {
    if (state_ == State::Playing) state_ = State::Stopped;
    return;
  }
  pausedDelay_ = std::max(0.0, anchorTime_ - now);
  anchorPos_ = wrap(raw(now));
  state_ = State::Paused;
}

void Playback::unpause(double now) {
  if (state_ != State::Paused) return;
  anchorTime_ = now + pausedDelay_;
  state_ = State::Playing;
  ++generation_;
}

bool Playback::isPlaying(double now) const {
  if (state_ != State::Playing || length_ <= 0) return false;
  return loop_ || raw(now) < length_;
}

double Playback::time(double now) const {
  if (state_ == State::Paused) return anchorPos_;
  if (!isPlaying(now)) return 0;
  return wrap(raw(now));
}

}  // namespace pf::audio
