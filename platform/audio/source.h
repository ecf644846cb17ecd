#pragma once
// A component that plays one clip at a time, timed by the game clock.
#include <cstdint>
#include <memory>

#include "platform/audio/clip.h"
#include "platform/audio/playback.h"
#include "platform/core/object.h"

namespace pf {

namespace audio {
class Stream;
}
class AudioSystem;

class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr float kMinPitch = 0.5f, kMaxPitch = 3.f;

  AudioSource() = default;
  explicit AudioSource(AudioClipPtr clip) : clip_(std::move(clip)) { playback_.setLength(clipLength()); }
  // Copies the settings; the copy starts stopped.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;
  bool wantsFrameCalls() const override { return false; }

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source; play() starts the new one.
  void setClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to [0, 1]; NaN is ignored
  float pitch() const { return pitch_; }
  // Clamped to [0.5, 3] (NaN is ignored); 2 plays an octave up in half the time.
  void setPitch(float p);
  bool loop() const { return playback_.loop(); }
  void setLoop(bool on);
  bool mute() const { return mute_; }
  void setMute(bool on) { mute_ = on; }
  // Plays when the component is enabled (off unless set).
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // From the start (also when already playing).
  void play();
  // From the start after `delay` seconds of game time; playing from this call on.
  void playDelayed(float delay);
  void stop();
  void pause();
  void unpause();
  bool isPlaying() const;
  // Position in the clip in seconds of clip time.
  float time() const;

  // Identity the mixer knows this source by.
  uint64_t voiceId() const { return id_; }
  const audio::Playback& playback() const { return playback_; }
  // The decoder of a streamed clip while it sounds (null otherwise).
  const audio::Stream* stream() const { return stream_.get(); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  static double now();
  double clipLength() const { return clip_ ? clip_->length() : 0.0; }
  static uint64_t nextId();

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  uint64_t id_ = nextId();
  audio::Playback playback_;
  // Decodes a streamed clip while it sounds; dropped when it stops.
  std::shared_ptr<audio::Stream> stream_;
  AudioSystem* system_ = nullptr;  // set while registered
};

// The one listener: master volume over every source.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);  // clamped to [0, 1]; NaN is ignored
};

}  // namespace pf
