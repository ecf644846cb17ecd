// Clip decoding on any bytes: a WAV decodes whole, an Ogg Vorbis file streams. Whatever a clip
// claims, reading it through, in pieces and with jumps back, gives no more frames than it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/clip.h"
#include "platform/audio/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clip = pf::AudioClip::decode("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!clip) return 0;
  if (clip->samples() < 0 || clip->channels() < 1 || clip->channels() > 2 || clip->frequency() <= 0) std::abort();
  if (!clip->streamed()) return 0;
  pf::audio::Stream stream(clip);
  int64_t at = 0;
  const int piece = size > 0 ? 1 + data[size - 1] * 16 : 1000;
  for (int round = 0; round < 2; ++round) {
    for (int guard = 0; guard < 100000; ++guard) {
      const int16_t* frames = nullptr;
      const int got = stream.fetch(at, piece, &frames);
      if (got <= 0) break;
      if (got > piece || at + got > clip->samples() || !frames) std::abort();
      volatile int16_t last = frames[static_cast<size_t>(got) * static_cast<size_t>(clip->channels()) - 1];
      (void)last;
      at += got;
    }
    at = at / 3;  // a jump back: a seek
  }
  if (stream.heldBytes() > pf::audio::Stream::kWindow * 2 * sizeof(int16_t)) std::abort();
  return 0;
}
