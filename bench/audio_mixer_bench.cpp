// The mixer rendering 512-frame blocks at 44.1 kHz stereo with 16 sounding voices, and one
// streamed music loop decoding as it plays. "core_pct" is the share of one core that keeps up
// with real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/audio/mixer.h"
#include "platform/core/files.h"

namespace {

using pf::AudioClip;
using pf::audio::Mixer;
using pf::audio::Voice;

pf::AudioClipPtr tone(int channels, int rate, double seconds) {
  std::vector<float> s(static_cast<size_t>(rate * seconds) * static_cast<size_t>(channels));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f);
  return AudioClip::fromFloats("tone", s, channels, rate);
}

// Half mono, half stereo; some at 22.05 kHz; pitches from 0.5 to 2.75; every voice loops so
// all 16 keep sounding.
std::vector<Voice> voices(int n) {
  static const auto mono = tone(1, 44100, 2), stereo = tone(2, 44100, 2), low = tone(1, 22050, 2);
  std::vector<Voice> out;
  for (int k = 0; k < n; ++k) {
    Voice v;
    v.id = static_cast<uint64_t>(k + 1);
    v.generation = 1;
    v.clip = k % 3 == 0 ? low : (k % 2 ? stereo : mono);
    v.gain = 0.5f;
    v.pitch = k % 4 == 0 ? 1.f : 0.5f + 0.25f * static_cast<float>(k % 10);
    v.loop = true;
    out.push_back(v);
  }
  return out;
}

void BM_MixerRender(benchmark::State& state) {
  const int frames = 512;
  const int n = static_cast<int>(state.range(0));
  Mixer m(44100);
  std::vector<Voice> set = voices(n);
  m.submit(set);
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  int block = 0;
  double busy = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (++block % 2 == 0) {  // a fresh set from the main thread about once a frame (counted too)
      set = voices(n);
      m.submit(set);
    }
    m.render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // Per cent of one core: time spent over the length of audio made.
  const double audioSeconds = static_cast<double>(state.iterations()) * frames / 44100.0;
  state.counters["core_pct"] = 100.0 * busy / audioSeconds;
}
BENCHMARK(BM_MixerRender)->Arg(16)->Arg(1)->Arg(64);

// One looping music clip streamed from Ogg Vorbis (PLAYROOM_BENCH_MUSIC, or the built assets' own),
// decoded in the render calls. "decoded_kib" is what the whole clip would take as samples.
void BM_StreamedMusic(benchmark::State& state) {
  const char* path = std::getenv("PLAYROOM_BENCH_MUSIC");
  if (!path) path = PLAYROOM_BENCH_MUSIC;
  auto bytes = pf::fs::readFile(path);
  std::string error;
  auto clip = bytes ? AudioClip::decode("music", *bytes, &error) : nullptr;
  if (!clip || !clip->streamed()) {
    state.SkipWithError(("no streamed music at " + std::string(path) + " " + error).c_str());
    return;
  }
  const int frames = 512;
  Voice v;
  v.clip = clip;
  v.stream = std::make_shared<pf::audio::Stream>(clip);
  v.gain = 0.5f;
  v.loop = true;
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  double busy = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pf::audio::mixVoices(&v, 1, out.data(), frames, 44100);
    benchmark::DoNotOptimize(out.data());
    busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * frames / 44100.0;
  state.counters["core_pct"] = 100.0 * busy / audioSeconds;
  state.counters["held_kib"] = static_cast<double>(v.stream->heldBytes()) / 1024;
  state.counters["file_kib"] = static_cast<double>(clip->encoded().size()) / 1024;
  state.counters["decoded_kib"] = static_cast<double>(clip->samples()) * clip->channels() * 2 / 1024;
}
BENCHMARK(BM_StreamedMusic);

}  // namespace
