#pragma once
// Decoded sound: interleaved 16-bit samples, one or two channels, at the clip's own rate.
#include <cstdint>
#include <map>
#include <memory>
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
  // WAV (PCM 8/16/24/32-bit or float) or Ogg Vorbis bytes. Empty with `error` set on bad input.
  static AudioClipPtr decode(std::string name, std::string_view bytes, std::string* error = nullptr);
  static AudioClipPtr loadFile(const std::string& path, std::string name, std::string* error = nullptr);
  // "audio/<name>.wav" (or .ogg) in the running engine's read-only data folder, through its
  // cache. Empty (and logged once) when the clip is missing or bad.
  static AudioClipPtr load(const std::string& name);

  const std::string& name() const { return name_; }
  // Length in seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  // Samples per channel.
  int samples() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const int16_t* data() const { return data_.data(); }

 private:
  std::string name_;
  std::vector<int16_t> data_;
  int channels_;
  int frequency_;
  int frames_;
};

// Clips by name from one data folder, each decoded once. Failures are remembered too, so a
// missing clip costs one log line, not one per play.
class ClipLibrary {
 public:
  explicit ClipLibrary(std::string root = {});
  void setRoot(std::string root);
  const std::string& root() const { return root_; }

  // Empty when the clip is missing or bad; `error` (when given) says why.
  AudioClipPtr get(const std::string& name, std::string* error = nullptr);
  // Adds a clip made in code under its name (replacing a cached one).
  void put(AudioClipPtr clip);
  bool contains(const std::string& name) const { return cache_.find(name) != cache_.end(); }
  void clear() { cache_.clear(); }
  size_t size() const { return cache_.size(); }

  // Names are relative paths below audio/: no "..", no leading '/', no backslash.
  static bool validName(const std::string& name);

 private:
  struct Entry {
    AudioClipPtr clip;
    std::string error;
  };
  std::string root_;
  std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace pf
