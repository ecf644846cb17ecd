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

template <int Channels>
void addVoice(Voice& v, float* out, int frames, double step) {
  const AudioClip& c = *v.clip;
  const int length = c.samples();
  const int16_t* d = c.data();
  const float g = v.gain / 32768.f;
  double pos = v.cursor;
  for (int i = 0; i < frames; ++i) {
    if (pos >= length) {
      if (!v.loop) {
        v.finished = true;
        break;
      }
      pos = std::fmod(pos, length);
    }
    const int i0 = static_cast<int>(pos);
    const int i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
    const float t = static_cast<float>(pos - i0);
    if constexpr (Channels == 1) {
      const float a = d[i0], b = d[i1];
      const float s = (a + (b - a) * t) * g;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    } else {
      const float la = d[2 * i0], lb = d[2 * i1], ra = d[2 * i0 + 1], rb = d[2 * i1 + 1];
      out[2 * i] += (la + (lb - la) * t) * g;
      out[2 * i + 1] += (ra + (rb - ra) * t) * g;
    }
    pos += step;
  }
  if (v.loop && pos >= length) pos = std::fmod(pos, length);
  v.cursor = pos;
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
    if (v.clip->channels() == 1)
      addVoice<1>(v, out, frames, step);
    else
      addVoice<2>(v, out, frames, step);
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
