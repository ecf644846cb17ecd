#pragma once
// Decodes a streamed (Ogg Vorbis) clip as it plays, holding only a small window of samples.
// A stream is made on the main thread and then used by one thread at a time: the mixer reads it
// on the audio thread; it goes back to the main thread to be freed (see Mixer::submit).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"

namespace pf::audio {

// Format of Ogg Vorbis bytes, read from their headers and the last page.
struct OggInfo {
  int channels = 0;
  int frequency = 0;
  int64_t frames = 0;
};
bool probeOgg(std::string_view bytes, OggInfo& info, std::string* error);

class Stream {
 public:
  // Frames of decoded samples a stream holds at most.
  static constexpr int kWindow = 4096;

  // `clip` must be streamed; the decoder opens on the first fetch.
  explicit Stream(AudioClipPtr clip);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  const AudioClipPtr& clip() const { return clip_; }

  // Makes up to `count` frames (at most kWindow) from frame `first` on available at `*frames`,
  // interleaved, and returns how many there are: fewer only at the clip's end, 0 past it or
  // once the stream has failed. Reading on from the last fetch only decodes the new frames; any
  // other position seeks.
  int fetch(int64_t first, int count, const int16_t** frames);
  // The clip's first frame (for joining a loop's end to its start), once it has been decoded.
  const int16_t* firstFrame() const { return haveFirst_ ? first_ : nullptr; }

  // Any thread. Set when the data turned out bad; error() is fixed from then on.
  bool failed() const { return failed_.load(std::memory_order_acquire); }
  const std::string& error() const { return error_; }
  // Main thread: true the first time it is asked after the stream failed.
  bool takeFailure() {
    if (!failed() || reported_) return false;
    return reported_ = true;
  }

  // Bytes of decoded samples this stream holds (its window).
  size_t heldBytes() const { return held_; }

  // Over the whole process: open decoders, bytes of samples held by all streams, and frames
  // decoded since start.
  static int openCount() { return open_.load(); }
  static size_t heldBytesTotal() { return heldTotal_.load(); }
  static uint64_t decodedFrames() { return decodedTotal_.load(); }

 private:
  struct Decoder;
  bool openDecoder();
  bool seek(int64_t frame);
  void fail(std::string why);
  void setHeld(size_t bytes);

  AudioClipPtr clip_;
  std::unique_ptr<Decoder> dec_;
  std::unique_ptr<int16_t[]> buf_;
  int channels_ = 1;
  int64_t length_ = 0;
  int64_t bufStart_ = 0;  // clip frame of buf_[0]
  int bufFrames_ = 0;
  bool atEnd_ = false;    // the decoder has nothing more after the window
  int16_t first_[2] = {0, 0};
  bool haveFirst_ = false;
  size_t held_ = 0;
  std::atomic<bool> failed_{false};
  std::string error_;
  bool reported_ = false;  // main thread only

  static std::atomic<int> open_;
  static std::atomic<size_t> heldTotal_;
  static std::atomic<uint64_t> decodedTotal_;
};

}  // namespace pf::audio
