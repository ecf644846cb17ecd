#pragma once
// The audio subsystem: keeps the enabled sources, hands the sounding ones to the mixer each
// frame, owns the clip cache and the output device, and records every play for tests.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/mixer.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"

namespace pf {

struct PlayEvent {
  Ref<AudioSource> source;
  std::string object;  // name of the source's object
  std::string clip;    // name of the clip
  double time = 0;     // game time of the call
  double startTime = 0;  // game time it begins to sound (after a delay)
};

class AudioSystem : public System {
 public:
  static constexpr int kRate = 44100;
  static constexpr size_t kMaxEvents = 4096;

  // Opens the output device unless the engine is headless. No device is no error: everything
  // goes on the same, silently.
  AudioSystem();
  ~AudioSystem() override;

  void afterUpdate() override;
  void applicationPause(bool paused) override;

  // Tries to open the default output device; false (logged once) when there is none.
  bool openDevice();
  void closeDevice();
  bool deviceOpen() const { return device_ != 0; }

  ClipLibrary& clips() { return clips_; }
  // Render from it by hand when no device is open (tests).
  audio::Mixer& mixer() { return mixer_; }

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float v);

  // The latest plays, oldest first (at most kMaxEvents).
  const std::deque<PlayEvent>& playEvents() const { return events_; }
  void clearPlayEvents() { events_.clear(); }

  // The game time audio runs on: unscaled, so a time scale does not bend sound.
  static double now();

 private:
  friend class AudioSource;
  void add(AudioSource* s);
  void remove(AudioSource* s);
  void recordPlay(AudioSource& s, double now, double delay);
  void push();

  ClipLibrary clips_;
  audio::Mixer mixer_{kRate};
  std::vector<AudioSource*> sources_;
  std::vector<audio::Voice> scratch_;
  std::deque<PlayEvent> events_;
  float masterVolume_ = 1;
  uint32_t device_ = 0;
  bool sdlAudio_ = false;
  bool deviceFailed_ = false;
};

}  // namespace pf
