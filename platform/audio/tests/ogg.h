/*
 * Turns interleaved samples into a complete Ogg Vorbis stream and makes sine tones to feed it.
 * Audio passes through the encoder in steps: samples become blocks, blocks become packets and
 * packets become pages, which are appended to the string. The header packets have to go out first,
 * and each stage is drained before more samples go in.
 */
#pragma once
// Encodes Ogg Vorbis files in memory for tests (libvorbisenc).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pf::test {

// Interleaved 16-bit samples as an Ogg Vorbis file; empty when the encoder refuses the format.
inline std::string oggFile(const std::vector<int16_t>& samples, int channels, int rate, float quality = 0.4f) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A refused format leaves just the info struct to clear, as nothing else is set up yet.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::string out;
  ogg_page og;
  auto append = [&] { out.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len)),
                      out.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len)); };
  ogg_packet head, comments, books;
  // A decoder needs these three packets before any audio. The flush below forces them out, so that
  // audio starts on a new page as the format demands.
  vorbis_analysis_headerout(&vd, &vc, &head, &comments, &books);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &books);
  while (ogg_stream_flush(&os, &og)) append();
  // Values left over from an incomplete last frame are not encoded.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t at = 0;
  for (;;) {
    const size_t n = std::min<size_t>(1024, frames - at);
    if (n == 0) {
      // Writing zero samples tells the encoder that the input has ended. 2500 frames go in as
      // 1024, 1024 and 452, then this call releases what is still held back.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // The encoder wants one float array per channel, so the interleaved samples are pulled apart
      // here.
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = samples[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    // One write may complete no block or several, hence a loop and not a single call.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) append();
      }
    }
    // The exit comes after the drain, since the end mark itself produces the last blocks.
    if (n == 0) break;
  }
  while (ogg_stream_flush(&os, &og)) append();
  // Teardown runs in reverse order of setup; the info goes last because the encoder state refers
  // to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// A sine of `hz` at `level` (of full scale), `seconds` long, the same on every channel.
inline std::vector<int16_t> sine(double hz, double seconds, int rate, int channels = 1, double level = 0.5) {
  const size_t frames = static_cast<size_t>(std::lround(seconds * rate));
  std::vector<int16_t> s(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    // At level 0.5 the peak is about 16384. A level above 1 would not fit in 16 bits.
    const double v = level * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate);
    for (int c = 0; c < channels; ++c)
      s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return s;
}

}  // namespace pf::test
