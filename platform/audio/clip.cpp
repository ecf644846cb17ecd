/*
 * Turns WAV or Ogg Vorbis bytes into clips and caches them by name. A clip is filled either at
 * once, by the public constructor or decode(), or on first use, when a getter calls ensure(). Each
 * of these paths uses up the once_flag read_, so a clip's contents are set a single time and can
 * then be shared as const. Two process-wide counters follow clips alive and clips read.
 * ClipLibrary sits on top, mapping names to files and remembering both clips and failures.
 */
#include "platform/audio/clip.h"

#include "platform/audio/stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"


namespace pf {

std::atomic<int> AudioClip::live_{0};
std::atomic<int> AudioClip::decodedLive_{0};

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)) {
  // Both checks come before adopt(), which divides by channels, and before the counters go up: a
  // throwing constructor runs no destructor to bring them down again.
  if (channels < 1 || channels > 2) throw std::invalid_argument("audio clip: channels must be 1 or 2");
  if (frequency <= 0) throw std::invalid_argument("audio clip: frequency must be positive");
  // Uses up the flag with an empty call. Otherwise the first getter would make ensure() try to
  // read the empty path_ and mark the clip as failed.
  std::call_once(read_, [] {});
  adopt(std::move(samples), channels, frequency);
  ++live_;
  ++decodedLive_;
}

AudioClip::AudioClip(Deferred, std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)), decoded_(false) {
  ++live_;
}

AudioClip::~AudioClip() {
  --live_;
  // decoded_ is set wherever decodedLive_ is raised, so a clip that was never read, or that
  // decode() rejected, takes nothing off the count.
  if (decoded_.load()) --decodedLive_;
}

// Does not call ensure(), so asking does not trigger the read.
bool AudioClip::decoded() const { return decoded_.load(); }

// Keeps whole frames only: 5 samples in 2 channels give 2 frames, and the fifth sample is cut off.
// It is const, writing mutable fields, because ensure() runs on const clips.
void AudioClip::adopt(std::vector<int16_t> samples, int channels, int frequency) const {
  data_ = std::move(samples);
  channels_ = channels;
  frequency_ = frequency;
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
  data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels));
}

namespace {

// Clamping first keeps the result within 16 bits. The scale is symmetric: 1 gives 32767, -1 gives
// -32767, and 0.5 gives 16384.
int16_t toInt16(double v) {
  v = std::clamp(v, -1.0, 1.0) * 32767.0;
  return static_cast<int16_t>(std::lround(v));
}

uint32_t u16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t u32(const unsigned char* p) {
  // Built byte by byte, so neither alignment nor the host's byte order matters. The top byte is
  // widened before its shift because 0x80 or more shifted by 24 does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

struct WavFormat {
  uint32_t tag = 0;  // 1 PCM, 3 float
  uint32_t channels = 0, rate = 0, blockAlign = 0, bits = 0;
};

// Walks the chunks until the first data chunk and decodes that one, skipping unknown chunks. The
// outputs are written only after the format has passed all checks.
bool decodeWav(std::string_view bytes, std::vector<int16_t>& out, int& channels, int& rate,
               std::string* error) {
  auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF WAVE file");
  WavFormat f;
  bool haveFmt = false;
  size_t pos = 12;
  // Needs a full 8-byte chunk header, which also keeps n - body from wrapping below zero.
  while (pos + 8 <= n) {
    const unsigned char* h = b + pos;
    size_t size = u32(h + 4);
    size_t body = pos + 8;
    size_t avail = n - body;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16 || size > avail) return fail(error, "bad fmt chunk");
      const unsigned char* p = b + body;
      f.tag = u16(p);
      f.channels = u16(p + 2);
      f.rate = u32(p + 4);
      f.blockAlign = u16(p + 12);
      f.bits = u16(p + 14);
      if (f.tag == 0xFFFE) {  // extensible: the real format is the start of the sub-format GUID
        if (size < 40) return fail(error, "bad extensible fmt chunk");
        f.tag = u16(p + 24);
      }
      haveFmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (!haveFmt) return fail(error, "data chunk before fmt chunk");
      if (f.tag != 1 && f.tag != 3) return fail(error, "unsupported WAV encoding " + std::to_string(f.tag));
      const bool isFloat = f.tag == 3;
      if (!(isFloat ? (f.bits == 32 || f.bits == 64) : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)))
        return fail(error, "unsupported WAV sample size " + std::to_string(f.bits));
      if (f.channels < 1 || f.channels > 2)
        return fail(error, "unsupported channel count " + std::to_string(f.channels));
      if (f.rate == 0 || f.rate > 384000) return fail(error, "bad sample rate " + std::to_string(f.rate));
      const uint32_t bytesPer = f.bits / 8;
      // Samples must be tightly packed, since the loop steps by bytesPer. Stereo 24-bit needs a
      // block of 6, so 24-bit samples in 4-byte slots, with a block of 8, are refused.
      if (f.blockAlign != bytesPer * f.channels) return fail(error, "bad WAV block size");
      // A streamed or cut-off file may claim more data than it has: take what is there.
      size_t len = std::min(size, avail);
      // Rounds down to whole samples, then to whole frames: 11 bytes of 16-bit stereo hold 5
      // samples, of which 4 are kept.
      size_t count = len / bytesPer;
      count -= count % f.channels;
      out.resize(count);
      const unsigned char* p = b + body;
      for (size_t i = 0; i < count; ++i, p += bytesPer) {
        // Adding 1000 tells 32-bit float (1032) from 32-bit integer (32). The sizes were checked
        // above, so default can only be 64-bit float.
        switch (f.bits + (isFloat ? 1000 : 0)) {
          // 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
          // 32512.
          case 8: out[i] = static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8); break;
          case 16: out[i] = static_cast<int16_t>(u16(p)); break;
          // Samples are little-endian, so skipping the first byte keeps the upper 16 bits; the
          // 32-bit case skips two.
          case 24: out[i] = static_cast<int16_t>(u16(p + 1)); break;
          case 32: out[i] = static_cast<int16_t>(u16(p + 2)); break;
          case 1032: {
            float v;
            std::memcpy(&v, p, 4);
            // NaN would pass through the clamp, so NaN and infinities become silence.
            out[i] = toInt16(std::isfinite(v) ? v : 0.0);
            break;
          }
          default: {
            double v;
            std::memcpy(&v, p, 8);
            out[i] = toInt16(std::isfinite(v) ? v : 0.0);
          }
        }
      }
      channels = static_cast<int>(f.channels);
      rate = static_cast<int>(f.rate);
      return true;
    }
    // Only a data chunk may run past the end; after any other such chunk there is nothing left to
    // find.
    if (size > avail) break;
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail(error, haveFmt ? "no data chunk" : "no fmt chunk");
}

}  // namespace

AudioClipPtr AudioClip::fromFloats(std::string name, const std::vector<float>& samples, int channels,
                                   int frequency) {
  std::vector<int16_t> s(samples.size());
  std::transform(samples.begin(), samples.end(), s.begin(), [](float v) { return toInt16(v); });
  return std::make_shared<AudioClip>(std::move(name), std::move(s), channels, frequency);
}

// Called only under read_. Both formats are parsed into locals first, so bad bytes leave the
// clip's fields as they were.
bool AudioClip::read(std::string bytes, std::string* error) const {
  std::string_view b(bytes);
  if (b.substr(0, 4) == "OggS") {
    audio::OggInfo info;
    if (!audio::probeOgg(b, info, error)) return false;
    channels_ = info.channels;
    frequency_ = info.frequency;
    frames_ = static_cast<int>(info.frames);
    // b is a view into bytes, so the move has to wait until the probe is done.
    encoded_ = std::move(bytes);
    streamed_ = true;
    return true;
  }
  if (b.substr(0, 4) != "RIFF") return fail(error, "not a WAV or Ogg Vorbis file");
  std::vector<int16_t> samples;
  int channels = 0, rate = 0;
  if (!decodeWav(b, samples, channels, rate, error)) return false;
  adopt(std::move(samples), channels, rate);
  return true;
}

AudioClipPtr AudioClip::decode(std::string name, std::string_view bytes, std::string* error) {
  std::shared_ptr<AudioClip> clip(new AudioClip(Deferred{}, std::move(name), {}));
  bool ok = false;
  std::call_once(clip->read_, [&] { ok = clip->read(std::string(bytes), error); });
  if (!ok) return nullptr;
  ++decodedLive_;
  clip->decoded_.store(true);
  return clip;
}

AudioClipPtr AudioClip::deferred(std::string name, std::string path) {
  return std::shared_ptr<const AudioClip>(new AudioClip(Deferred{}, std::move(name), std::move(path)));
}

// Concurrent first callers wait here until the fields are filled. A failure uses up the flag too,
// so the clip does not try its file again. Code inside must use the fields directly: a getter
// would call ensure() and re-enter the same flag.
void AudioClip::ensure() const {
  std::call_once(read_, [this] {
    auto bytes = fs::readFile(path_);
    if (!bytes)
      error_ = "cannot read " + path_;
    else if (!read(std::move(*bytes), &error_))
      adopt({}, 1, 44100);
    if (!error_.empty() && Engine::exists()) log::error("audio clip \"" + name_ + "\": " + error_);
    ++decodedLive_;
    decoded_.store(true);
  });
}

AudioClipPtr AudioClip::loadFile(const std::string& path, std::string name, std::string* error) {
  auto bytes = fs::readFile(path);
  if (!bytes) {
    fail(error, "cannot read " + path);
    return nullptr;
  }
  return decode(std::move(name), *bytes, error);
}

// ---- ClipLibrary ---------------------------------------------------------------------------

ClipLibrary::ClipLibrary(std::string root) : root_(std::move(root)) {}

void ClipLibrary::setRoot(std::string root) {
  if (root == root_) return;
  root_ = std::move(root);
  // Drops every entry, pinned clips and remembered errors included; clips held elsewhere live on.
  cache_.clear();
}

bool ClipLibrary::validName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty part, so "music/" is refused just as
  // "a//b" is.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string_view part(name.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

AudioClipPtr ClipLibrary::find(const std::string& name, bool deferred, std::string* error) {
  // Creates the entry when the name is new, giving a failure somewhere to be remembered. Later
  // calls skip the disk until the entry is replaced or the cache is cleared.
  Entry& e = cache_[name];
  if (e.pinned) return e.pinned;
  if (auto held = e.clip.lock()) return held;
  if (e.error.empty()) {
    if (!validName(name)) {
      e.error = "bad clip name";
    } else {
      std::string base = root_.empty() ? "audio/" + name : root_ + "/audio/" + name;
      for (const char* ext : {".wav", ".ogg"}) {
        std::string path = base + ext;
        if (!fs::exists(path)) continue;
        AudioClipPtr clip = deferred ? AudioClip::deferred(name, path) : AudioClip::loadFile(path, name, &e.error);
        if (clip) {
          // Held weakly, so the returned pointer is what keeps the clip alive.
          e.clip = clip;
          return clip;
        }
        // The first file that exists decides: a .wav that fails to decode is not followed by a try
        // at the .ogg.
        break;
      }
      if (e.error.empty()) e.error = "no file " + base + ".wav";
    }
  }
  if (error) *error = e.error;
  return nullptr;
}

AudioClipPtr ClipLibrary::get(const std::string& name, std::string* error) { return find(name, false, error); }

AudioClipPtr ClipLibrary::getDeferred(const std::string& name, std::string* error) {
  return find(name, true, error);
}

void ClipLibrary::put(AudioClipPtr clip) {
  if (!clip) return;
  // Replaces the whole entry, so an earlier "no file" error for this name goes too.
  cache_[clip->name()] = Entry{clip, clip, {}};
}

size_t ClipLibrary::liveCount() const {
  return static_cast<size_t>(std::count_if(cache_.begin(), cache_.end(), [](const auto& kv) {
    // Remembered failures have neither pointer and are not counted; pinned clips count even if
    // only the library holds them.
    return kv.second.pinned || !kv.second.clip.expired();
  }));
}

}  // namespace pf
