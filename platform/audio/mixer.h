#pragma once
// Our own mixer: sums resampled voices into a stereo float buffer. The main thread hands it a
// fresh set of voices each frame; the audio thread renders from it.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/stream.h"

namespace pf::audio {

struct Voice {
  uint64_t id = 0;          // the source it comes from
  uint64_t generation = 0;  // changes on every start, resume or clip change of that source
  AudioClipPtr clip;
  // Decodes a streamed clip; a streamed clip without one advances silently.
  std::shared_ptr<Stream> stream;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  // Where a new generation begins, in clip samples; the mixer's own cursor after that.
  double cursor = 0;
  bool finished = false;
};

// Adds every voice into `out` (frames * 2 floats, overwritten), advancing their cursors, and
// clamps the sum to [-1, 1]. A clip at another rate, or a pitch other than 1, is resampled.
// Streamed voices decode here, a callback's worth at a time.
void mixVoices(Voice* voices, size_t count, float* out, int frames, int outRate);

class Mixer {
 public:
  static constexpr int kChannels = 2;
  explicit Mixer(int outRate = 44100) : rate_(outRate) {}

  int rate() const { return rate_; }
  // Main thread: makes `voices` the sounding set. Voices whose id and generation match one
  // already sounding keep its cursor. `voices` comes back holding an old set, which the caller
  // clears, so clips and streams are never freed on the audio thread.
  void submit(std::vector<Voice>& voices);
  // Audio thread: fills frames * 2 floats. Never waits for the main thread.
  void render(float* out, int frames);

 private:
  int rate_;
  std::mutex mutex_;
  std::vector<Voice> mailbox_;  // guarded by mutex_
  bool fresh_ = false;          // guarded by mutex_
  std::vector<Voice> live_;     // audio thread only
};

}  // namespace pf::audio
