/*
 * Holds one clip's settings and leaves the timing to a Playback, giving it the game clock's time
 * at each call. Playing only changes that timing state; samples reach the mixer once the
 * AudioSystem next collects its registered sources. Enabling registers the source, and disabling
 * or destroying it takes it off the list, with system_ null while it is on none.
 */
#include "platform/audio/source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/system.h"
#include "platform/core/engine.h"

namespace pf {

uint64_t AudioSource::nextId() {
  static uint64_t next = 0;
  return ++next;
}

double AudioSource::now() { return AudioSystem::now(); }

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_) {
  // Time 0 will do: a new Playback is Stopped, so neither call below uses the time to move an
  // anchor.
  playback_.setLength(clipLength());
  playback_.setPitch(0, pitch_);
  playback_.setLoop(0, o.loop());
}

AudioSource::~AudioSource() {
  if (system_) system_->remove(this);
}

void AudioSource::setClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  playback_.stop();
  stream_.reset();
  clip_ = std::move(clip);
  playback_.setLength(clipLength());
}

void AudioSource::setVolume(float v) {
  if (!std::isnan(v)) volume_ = std::clamp(v, 0.f, 1.f);
}

void AudioSource::setPitch(float p) {
  if (std::isnan(p)) return;
  pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
  playback_.setPitch(now(), pitch_);
}

void AudioSource::setLoop(bool on) { playback_.setLoop(now(), on); }

void AudioSource::play() { playDelayed(0); }

void AudioSource::playDelayed(float delay) {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    log::warning("audio source on " + name() + " is disabled: not played");
    return;
  }
  // Read once, so the playback and the recorded event share one start time. A negative or NaN
  // delay counts as 0 in both.
  double t = now();
  playback_.play(t, delay);
  Engine::current().ensure<AudioSystem>().recordPlay(*this, t, delay > 0 ? delay : 0);
}

void AudioSource::stop() {
  playback_.stop();
  // Drops only this reference; a voice still in the mixer keeps the stream until its set comes
  // back to the main thread.
  stream_.reset();
}
void AudioSource::pause() { playback_.pause(now()); }
void AudioSource::unpause() { playback_.unpause(now()); }
bool AudioSource::isPlaying() const { return playback_.isPlaying(now()); }
float AudioSource::time() const { return static_cast<float>(playback_.time(now())); }

void AudioSource::onEnable() {
  Engine::current().ensure<AudioSystem>().add(this);
  if (playOnAwake_) play();
}

void AudioSource::onDisable() {
  playback_.stop();
  if (system_) system_->remove(this);
}

void AudioSource::onDestroy() {
  if (system_) system_->remove(this);
}

// ---- AudioListener ----------------------------------------------------------------------

float AudioListener::volume() { return Engine::current().ensure<AudioSystem>().masterVolume(); }
void AudioListener::setVolume(float v) { Engine::current().ensure<AudioSystem>().setMasterVolume(v); }

}  // namespace pf
