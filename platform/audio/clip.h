#pragma once
// Sound: interleaved 16-bit samples, one or two channels, at the clip's own rate. WAV clips
// are decoded whole; Ogg Vorbis clips are streamed: they hold their file's bytes and are decoded
// as they play (audio::Stream), so a long piece of music costs a tenth of its samples.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class AudioClip;
// Clips are shared: sources, the mixer and the cache hold the same decoded samples.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Interleaved samples; `channels` is 1 or 2 and `frequency` positive (else std::invalid_argument).
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
  // Float samples in [-1, 1] (clamped), converted to 16 bits.
  static AudioClipPtr fromFloats(std::string name, const std::vector<float>& samples, int channels,
                                 int frequency);
  // WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis bytes (a streamed clip). Empty with `error`
  // set on bad input.
  static AudioClipPtr decode(std::string name, std::string_view bytes, std::string* error = nullptr);
  static AudioClipPtr loadFile(const std::string& path, std::string name, std::string* error = nullptr);
  // "audio/<name>.wav" (or .ogg) in the running engine's read-only data folder, through its
  // cache. Empty (and logged once) when the clip is missing or bad.
  static AudioClipPtr load(const std::string& name);
  // As load(), but the file is read when the clip first plays: for clips kept at hand that
  // may never play.
  static AudioClipPtr loadDeferred(const std::string& name);
  // A clip of a file that is read (and a WAV decoded) when it is first asked for its samples or
  // format, so holding a clip costs nothing until it plays. A file that does not decode then
  // becomes a silent clip, and `error` says why.
  static AudioClipPtr deferred(std::string name, std::string path);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Length in seconds.
  float length() const {
    ensure();
    return static_cast<float>(static_cast<double>(frames_) / frequency_);
  }
  // Samples per channel.
  int samples() const { return ensure(), frames_; }
  int channels() const { return ensure(), channels_; }
  int frequency() const { return ensure(), frequency_; }
  // All samples; null for a streamed clip.
  const int16_t* data() const { return ensure(), streamed_ ? nullptr : data_.data(); }
  // Decoded as it plays, from encoded(): see audio::Stream.
  bool streamed() const { return ensure(), streamed_; }
  const std::string& encoded() const { return ensure(), encoded_; }
  // False until a deferred clip has been read.
  bool decoded() const;
  // Why a deferred clip came out silent; empty otherwise.
  const std::string& error() const { return ensure(), error_; }

  // Clips alive and clips that have been read (holding their samples, or a streamed clip its
  // encoded bytes), over the whole process.
  static int liveCount() { return live_.load(); }
  static int decodedCount() { return decodedLive_.load(); }

 private:
  struct Deferred {};
  AudioClip(Deferred, std::string name, std::string path);
  void ensure() const;
  void adopt(std::vector<int16_t> samples, int channels, int frequency) const;
  // Takes the bytes of a file, a streamed clip when they are Ogg Vorbis; false on bad bytes.
  bool read(std::string bytes, std::string* error) const;

  std::string name_;
  std::string path_;  // set while a deferred clip waits to be read
  mutable std::once_flag read_;
  mutable std::atomic<bool> decoded_{true};
  mutable std::vector<int16_t> data_;
  mutable std::string encoded_;
  mutable bool streamed_ = false;
  mutable int channels_ = 1;
  mutable int frequency_ = 44100;
  mutable int frames_ = 0;
  mutable std::string error_;
  static std::atomic<int> live_;
  static std::atomic<int> decodedLive_;
};

// Clips by name from one data folder. A clip stays cached while anything holds it and is read
// again after the last holder lets go; clips put in from code stay. Missing files are remembered
// too, so a missing clip costs one log line, not one per play.
class ClipLibrary {
 public:
  explicit ClipLibrary(std::string root = {});
  void setRoot(std::string root);
  const std::string& root() const { return root_; }

  // Empty when the clip is missing or bad; `error` (when given) says why.
  AudioClipPtr get(const std::string& name, std::string* error = nullptr);
  // As get(), but a file found is only read when the clip is first used (AudioClip::deferred).
  AudioClipPtr getDeferred(const std::string& name, std::string* error = nullptr);
  // Adds a clip made in code under its name (replacing a cached one).
  void put(AudioClipPtr clip);
  bool contains(const std::string& name) const { return cache_.find(name) != cache_.end(); }
  void clear() { cache_.clear(); }
  size_t size() const { return cache_.size(); }
  // Clips of this library that something still holds.
  size_t liveCount() const;

  // Names are relative paths below audio/: no "..", no leading '/', no backslash.
  static bool validName(const std::string& name);

 private:
  AudioClipPtr find(const std::string& name, bool deferred, std::string* error);
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    AudioClipPtr pinned;  // clips made in code have no file to come back from
    std::string error;
  };
  std::string root_;
  std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace pf
