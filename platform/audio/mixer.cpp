#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace pf::audio {

namespace {

// Moves the cursor on by `frames` output samples without sounding; false once it has ended.
bool advance(Voice& v, double step, int frames, int length) {
  v.cursor += step * frames;
  if (v.cursor < length) return true;
  if (v.loop) {
    v.cursor = std::fmod(v.cursor, length);
    return true;
  }
  v.finished = true;
  return false;
}

// Mixes output frames from `i` on out of the clip frames [base, base + count) held at `d`, until
// the output is full, the clip ends, or a frame outside them is needed; returns the output frame
// reached. `wrap` is the frame that follows the last one when looping (null: hold the last).
template <int Channels>
int mixSpan(Voice& v, const int16_t* d, int64_t base, int64_t count, const int16_t* wrap, int64_t length,
            float* out, int i, int frames, double step) {
  const float g = v.gain / 32768.f;
  double pos = v.cursor;
  for (; i < frames; ++i) {
    if (pos >= length) {
      if (!v.loop) {
        v.finished = true;
        break;
      }
      pos = std::fmod(pos, static_cast<double>(length));
    }
    const int64_t i0 = static_cast<int64_t>(pos);
    if (i0 < base || i0 >= base + count) break;
    const int16_t* a = d + (i0 - base) * Channels;
    const int16_t* b = a;
    if (i0 + 1 < length) {
      if (i0 + 1 >= base + count) break;
      b = a + Channels;
    } else if (v.loop && wrap) {
      b = wrap;
    }
    const float t = static_cast<float>(pos - static_cast<double>(i0));
    if constexpr (Channels == 1) {
      const float s = (a[0] + (b[0] - a[0]) * t) * g;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    } else {
      out[2 * i] += (a[0] + (b[0] - a[0]) * t) * g;
      out[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * g;
    }
    pos += step;
  }
  if (v.loop && pos >= length) pos = std::fmod(pos, static_cast<double>(length));
  v.cursor = pos;
  return i;
}

template <int Channels>
void addVoice(Voice& v, float* out, int frames, double step) {
  const AudioClip& c = *v.clip;
  const int16_t* d = c.data();
  mixSpan<Channels>(v, d, 0, c.samples(), v.loop ? d : nullptr, c.samples(), out, 0, frames, step);
}

// A streamed voice: fetches the frames the output needs, a window at a time, and mixes them.
// A stream that fails or runs dry ends the voice.
template <int Channels>
void addStreamVoice(Voice& v, float* out, int frames, double step) {
  Stream& s = *v.stream;
  const int64_t length = v.clip->samples();
  int i = 0;
  while (i < frames && !v.finished) {
    if (v.cursor >= static_cast<double>(length)) {
      if (!v.loop) {
        v.finished = true;
        break;
      }
      v.cursor = std::fmod(v.cursor, static_cast<double>(length));
    }
    const int64_t first = static_cast<int64_t>(v.cursor);
    const double span = std::ceil((frames - i) * step) + 2;
    const int want = span < Stream::kWindow ? static_cast<int>(span) : Stream::kWindow;
    const int16_t* d = nullptr;
    const int got = s.fetch(first, want, &d);
    if (got <= 0) {
      v.finished = true;
      break;
    }
    const int next = mixSpan<Channels>(v, d, first, got, s.firstFrame(), length, out, i, frames, step);
    if (next == i && !v.finished) {
      v.finished = true;  // the data ends before its next frame
      break;
    }
    i = next;
  }
}

}  // namespace

void mixVoices(Voice* voices, size_t count, float* out, int frames, int outRate) {
  std::fill(out, out + static_cast<size_t>(frames) * Mixer::kChannels, 0.f);
  for (size_t k = 0; k < count; ++k) {
    Voice& v = voices[k];
    if (v.finished || !v.clip || v.clip->samples() == 0) continue;
    const double step = static_cast<double>(v.pitch) * v.clip->frequency() / outRate;
    if (v.gain <= 0.f) {
      advance(v, step, frames, v.clip->samples());
      continue;
    }
    if (v.cursor < 0) v.cursor = 0;
    const bool mono = v.clip->channels() == 1;
    if (v.clip->streamed()) {
      if (!v.stream) {
        advance(v, step, frames, v.clip->samples());
        continue;
      }
      mono ? addStreamVoice<1>(v, out, frames, step) : addStreamVoice<2>(v, out, frames, step);
    } else {
      mono ? addVoice<1>(v, out, frames, step) : addVoice<2>(v, out, frames, step);
    }
  }
  for (size_t i = 0, n = static_cast<size_t>(frames) * Mixer::kChannels; i < n; ++i)
    out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::submit(std::vector<Voice>& voices) {
  {
    std::lock_guard lock(mutex_);
    mailbox_.swap(voices);
    fresh_ = true;
  }
  voices.clear();
}

void Mixer::render(float* out, int frames) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (lock.owns_lock() && fresh_) {
    // The new set becomes live; the old live set goes back through the mailbox to the main
    // thread, which frees it.
    live_.swap(mailbox_);
    for (Voice& v : live_) {
      for (const Voice& old : mailbox_) {
        if (old.id == v.id && old.generation == v.generation) {
          v.cursor = old.cursor;
          v.finished = old.finished;
          break;
        }
      }
    }
    fresh_ = false;
  }
  if (lock.owns_lock()) lock.unlock();
  mixVoices(live_.data(), live_.size(), out, frames, rate_);
}

}  // namespace pf::audio
