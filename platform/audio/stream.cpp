/*
 * Decodes Ogg Vorbis held in memory into a sliding window of 16-bit frames. Probing checks the
 * format and length up front. A Stream opens its decoder on the first fetch, and each fetch serves
 * frames from the window, slides it forward to decode more, or seeks. A decoding error goes
 * through fail(), which frees the decoder and window and leaves the stream returning no frames for
 * good. The process-wide counters are atomic because streams are read and freed on different
 * threads.
 */
#include "platform/audio/stream.h"

#include <algorithm>
#include <climits>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace pf::audio {

namespace {

// Ogg bytes in memory, read through vorbisfile's callbacks.
struct MemoryFile {
  std::string_view bytes;
  size_t pos = 0;
};

// Gives whole items only: with 10 bytes left and size 4 it copies 2 items and moves pos by 8. The
// subtraction relies on pos never passing the end, which memSeek's range check keeps.
size_t memRead(void* dst, size_t size, size_t count, void* src) {
  auto* m = static_cast<MemoryFile*>(src);
  size_t n = size == 0 ? 0 : std::min(count, (m->bytes.size() - m->pos) / size);
  if (n) std::memcpy(dst, m->bytes.data() + m->pos, n * size);
  m->pos += n * size;
  return n;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                  : static_cast<ogg_int64_t>(m->bytes.size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes.size())) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long memTell(void* src) { return static_cast<long>(static_cast<MemoryFile*>(src)->pos); }

// No close callback: the bytes are borrowed, and whoever opens the file must keep them alive, as a
// Stream does by holding its clip.
constexpr ov_callbacks kMemory{memRead, memSeek, nullptr, memTell};

bool failWith(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Longest clip a stream plays, in frames (clip lengths are ints).
constexpr int64_t kMaxFrames = INT_MAX;

}  // namespace

// Must stay at one address once opened, since vf keeps a pointer to file; that is why it is built
// on the heap and only its owner changes.
struct Stream::Decoder {
  MemoryFile file;
  OggVorbis_File vf{};
  bool open = false;  // a failed ov_open_callbacks frees what it made
  ~Decoder() {
    if (open) ov_clear(&vf);
  }
};

bool probeOgg(std::string_view bytes, OggInfo& info, std::string* error) {
  MemoryFile file{bytes};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, kMemory) != 0) return failWith(error, "bad Ogg Vorbis data");
  struct Closer {
    OggVorbis_File* f;
    ~Closer() { ov_clear(f); }
  } closer{&vf};
  vorbis_info* vi = ov_info(&vf, -1);
  if (!vi) return failWith(error, "bad Ogg Vorbis data");
  if (vi->channels < 1 || vi->channels > 2)
    return failWith(error, "unsupported channel count " + std::to_string(vi->channels));
  if (vi->rate <= 0 || vi->rate > 384000) return failWith(error, "bad sample rate " + std::to_string(vi->rate));
  // Chained files may change format from one link to the next; one link is all a clip needs.
  if (ov_streams(&vf) != 1) return failWith(error, "chained Ogg Vorbis streams are not supported");
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  if (frames < 0 || frames > kMaxFrames) return failWith(error, "bad Ogg Vorbis length");
  info.channels = vi->channels;
  info.frequency = static_cast<int>(vi->rate);
  info.frames = frames;
  return true;
}

std::atomic<int> Stream::open_{0};
std::atomic<size_t> Stream::heldTotal_{0};
std::atomic<uint64_t> Stream::decodedTotal_{0};

Stream::Stream(AudioClipPtr clip) : clip_(std::move(clip)) {
  if (!clip_ || !clip_->streamed()) {
    error_ = "not a streamed clip";
    failed_.store(true, std::memory_order_release);
    return;
  }
  channels_ = clip_->channels();
  length_ = clip_->samples();
}

Stream::~Stream() {
  // After fail() dec_ is null, so a failed stream is not counted down twice.
  if (dec_) --open_;
  setHeld(0);
}

void Stream::setHeld(size_t bytes) {
  heldTotal_ += bytes;
  heldTotal_ -= held_;
  held_ = bytes;
}

void Stream::fail(std::string why) {
  if (failed()) return;
  error_ = std::move(why);
  // Stored after error_ is written, so a thread that sees failed() true also sees the whole text.
  failed_.store(true, std::memory_order_release);
  // A failed stream holds nothing.
  if (dec_) --open_;
  dec_.reset();
  buf_.reset();
  bufFrames_ = 0;
  setHeld(0);
}

bool Stream::openDecoder() {
  auto d = std::make_unique<Decoder>();
  d->file.bytes = clip_->encoded();
  d->open = ov_open_callbacks(&d->file, &d->vf, nullptr, 0, kMemory) == 0;
  vorbis_info* vi = d->open ? ov_info(&d->vf, -1) : nullptr;
  // The window and the mixer step by the clip's channel count, so a decoder with another count
  // would be read out of step.
  if (!vi || vi->channels != channels_) {
    fail("bad Ogg Vorbis data");
    return false;
  }
  dec_ = std::move(d);
  ++open_;
  buf_ = std::make_unique<int16_t[]>(static_cast<size_t>(kWindow) * static_cast<size_t>(channels_));
  setHeld(static_cast<size_t>(kWindow) * static_cast<size_t>(channels_) * sizeof(int16_t));
  bufStart_ = 0;
  bufFrames_ = 0;
  atEnd_ = false;
  return true;
}

bool Stream::seek(int64_t frame) {
  if (ov_pcm_seek(&dec_->vf, frame) != 0) {
    fail("cannot seek in the Ogg Vorbis data");
    return false;
  }
  bufStart_ = frame;
  bufFrames_ = 0;
  atEnd_ = false;
  return true;
}

int Stream::fetch(int64_t first, int count, const int16_t** frames) {
  *frames = nullptr;
  if (failed() || first < 0 || first >= length_ || count <= 0) return 0;
  if (!dec_ && !openDecoder()) return 0;
  count = std::min(count, kWindow);
  const int64_t bufEnd = bufStart_ + bufFrames_;
  // A first equal to bufEnd reads straight on, with no seek.
  if (first < bufStart_ || first > bufEnd) {
    if (!seek(first)) return 0;
  }
  const size_t ch = static_cast<size_t>(channels_);
  // With the window at 1000 up to 5096, a fetch of 500 from 5000 keeps 96 frames, moves them to
  // the front and decodes on from there. This overwrites frames handed out earlier, so a caller's
  // pointer lasts only until its next fetch.
  if (first + count > bufStart_ + bufFrames_ && !atEnd_) {
    // Keep the frames from `first` on, at the front, and decode after them.
    const int keep = static_cast<int>(bufStart_ + bufFrames_ - first);
    if (first > bufStart_ && keep > 0)
      std::memmove(buf_.get(), buf_.get() + static_cast<size_t>(first - bufStart_) * ch,
                   static_cast<size_t>(keep) * ch * sizeof(int16_t));
    bufStart_ = first;
    bufFrames_ = keep;
    int holes = 0;
    while (bufFrames_ < count) {
      int section = 0;
      // Room for the rest of the window, not just for count, so frames decoded beyond count can
      // serve the next fetch.
      const int room = (kWindow - bufFrames_) * channels_ * static_cast<int>(sizeof(int16_t));
      long got = ov_read(&dec_->vf, reinterpret_cast<char*>(buf_.get() + static_cast<size_t>(bufFrames_) * ch),
                         room, 0, 2, 1, &section);
      if (got == 0) {
        atEnd_ = true;
        break;
      }
      // The 64th hole in one refill falls through to the failure below.
      if (got == OV_HOLE && ++holes < 64) continue;  // a damaged page: go on after it
      if (got < 0) {
        fail("bad Ogg Vorbis data");
        return 0;
      }
      const int n = static_cast<int>(got / (channels_ * static_cast<long>(sizeof(int16_t))));
      // Saved now because the window may have moved on by the time a loop needs this frame.
      if (bufStart_ + bufFrames_ == 0 && n > 0) {
        std::memcpy(first_, buf_.get(), ch * sizeof(int16_t));
        haveFirst_ = true;
      }
      bufFrames_ += n;
      decodedTotal_ += static_cast<uint64_t>(n);
    }
    if (atEnd_ && bufStart_ + bufFrames_ < length_) {
      fail("Ogg Vorbis data ends early");  // damaged: pages lost on the way
      return 0;
    }
  }
  // With a length of 10000, asking for 512 frames from 9900 gives 100.
  const int64_t end = std::min(bufStart_ + bufFrames_, length_);
  const int avail = static_cast<int>(std::min<int64_t>(end - first, count));
  if (avail <= 0) return 0;
  *frames = buf_.get() + static_cast<size_t>(first - bufStart_) * ch;
  return avail;
}

}  // namespace pf::audio
