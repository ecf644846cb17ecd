/*
 * Checks that Ogg Vorbis clips decoded piece by piece while they play give the same samples as a
 * whole decode, and that they free their memory when they fall silent. The first tests fetch from
 * a Stream directly or mix a single voice. The fixture tests step a game and pull its mixer by
 * hand, so that sound moves on with game time. After those come damaged files, and a device that
 * pulls on its own thread. The counters on Stream are static, so most checks compare them with a
 * value taken beforehand.
 */
#include "platform/audio/stream.h"

#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/system.h"
#include "platform/audio/tests/ogg.h"
#include "platform/testing/harness.h"

namespace pf {
namespace {

using audio::Stream;

// The same bytes decoded whole by another decoder (stb_vorbis).
std::vector<int16_t> otherDecoder(const std::string& ogg, int& channels) {
  int rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                              static_cast<int>(ogg.size()), &channels, &rate, &out);
  std::vector<int16_t> v;
  // The count is frames per channel, so the interleaved length is frames * channels. A failure
  // gives a negative count and leaves the result empty.
  if (frames > 0) v.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // stb_vorbis hands over a malloc'd buffer. After a failed decode the pointer is still null,
  // which free accepts.
  std::free(out);
  return v;
}

// Every frame of a streamed clip, fetched in pieces of `piece` frames.
std::vector<int16_t> streamAll(const AudioClipPtr& clip, int piece) {
  Stream s(clip);
  std::vector<int16_t> all;
  const size_t ch = static_cast<size_t>(clip->channels());
  for (int64_t at = 0;;) {
    const int16_t* d = nullptr;
    const int got = s.fetch(at, piece, &d);
    if (got <= 0) break;
    all.insert(all.end(), d, d + static_cast<size_t>(got) * ch);
    // Moves on by what came back, not by what was asked for, since a piece may be short near the
    // end.
    at += got;
  }
  return all;
}

// Encodes the samples to Ogg in memory and loads them as a clip. EXPECT does not end the test, so
// a failed decode still returns the null clip, with its reason in the test output.
AudioClipPtr streamed(const std::string& name, const std::vector<int16_t>& samples, int channels, int rate) {
  std::string err;
  auto clip = AudioClip::decode(name, test::oggFile(samples, channels, rate), &err);
  EXPECT_TRUE(clip) << err;
  return clip;
}

TEST(StreamedClip, KnowsItsFormatAndHoldsOnlyTheEncodedBytes) {
  struct Case {
    int channels, rate;
    double seconds;
  };
  for (const Case c : {Case{1, 44100, 3.0}, Case{2, 22050, 1.5}, Case{1, 8000, 0.01}}) {
    auto samples = test::sine(440, c.seconds, c.rate, c.channels);
    auto clip = streamed("tone", samples, c.channels, c.rate);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->data(), nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    // The samples vector counts each channel's value, the clip counts frames: 1.5 s of stereo at
    // 22050 Hz is 66150 values but 33075 frames.
    EXPECT_EQ(static_cast<size_t>(clip->samples()), samples.size() / static_cast<size_t>(c.channels));
    // A quarter of the 16-bit size, plus a fixed allowance for the headers. The allowance decides
    // the shortest case: 80 samples are 160 bytes, so the limit is 40 + 8192.
    EXPECT_LT(clip->encoded().size(), samples.size() * 2 / 4 + 8192) << c.channels << " " << c.rate;
  }
}

TEST(Stream, PiecesAndSeeksGiveTheSamplesOfAWholeDecode) {
  for (int channels : {1, 2}) {
    auto samples = test::sine(523.25, 2.0, 44100, channels, 0.6);
    const std::string ogg = test::oggFile(samples, channels, 44100);
    auto clip = AudioClip::decode("tone", ogg);
    ASSERT_TRUE(clip);
    int otherChannels = 0;
    const auto whole = otherDecoder(ogg, otherChannels);
    ASSERT_EQ(otherChannels, channels);
    // Another decoder of the same bytes: the same length, and samples within rounding.
    const auto ours = streamAll(clip, Stream::kWindow);
    ASSERT_EQ(ours.size(), whole.size());
    // Vorbis codes in blocks, so this length matches the input only when the padding after the
    // last sample is trimmed.
    ASSERT_EQ(ours.size(), samples.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(ours[i] - whole[i]));
    EXPECT_LE(worst, 2) << channels;
    // Any piece size gives the very same samples.
    for (int piece : {1, 7, 513, 4000}) EXPECT_EQ(streamAll(clip, piece), ours) << piece;
    // So do jumps back and forth (a seek each).
    Stream s(clip);
    const size_t ch = static_cast<size_t>(channels);
    // The clip has 88200 frames. The list jumps back to the start, hits the very last frame, and
    // ends with 30100, which lies inside the 256 frames just fetched from 30000.
    for (int64_t at : {int64_t{40000}, int64_t{0}, int64_t{88199}, int64_t{1234}, int64_t{30000}, int64_t{30100}}) {
      const int16_t* d = nullptr;
      const int got = s.fetch(at, 256, &d);
      // A fetch near the end is cut short: at 88199 one frame is left, so 1 comes back instead of
      // 256.
      ASSERT_EQ(got, std::min<int64_t>(256, clip->samples() - at)) << at;
      for (size_t i = 0; i < static_cast<size_t>(got) * ch; ++i)
        ASSERT_EQ(d[i], ours[static_cast<size_t>(at) * ch + i]) << "at " << at << " sample " << i;
      EXPECT_LE(s.heldBytes(), Stream::kWindow * ch * sizeof(int16_t));
    }
    const int16_t* d = nullptr;
    EXPECT_EQ(s.fetch(clip->samples(), 10, &d), 0);  // past the end
  }
}

// What the mixer makes of `v` over `frames`, rendered in callbacks of `block` frames.
std::vector<float> render(audio::Voice v, int frames, int block = 512) {
  // The mix is interleaved stereo, two floats a frame, even for a mono clip.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int at = 0; at < frames; at += block) {
    // The last block may be shorter: 132300 frames in blocks of 512 leave 204.
    const int n = std::min(block, frames - at);
    // The voice is passed by pointer so that its position carries over from block to block. It is
    // this function's own copy, but a stream it holds is shared with the caller's voice.
    audio::mixVoices(&v, 1, out.data() + static_cast<size_t>(at) * 2, n, 44100);
  }
  return out;
}

TEST(StreamedVoice, SoundsLikeTheSameSamplesHeldWholeAcrossLoopsAndPitches) {
  const int rate = 22050;
  auto samples = test::sine(330, 0.7, rate, 1, 0.5);
  auto clip = streamed("tune", samples, 1, rate);
  ASSERT_TRUE(clip);
  // The held clip is made from the stream's own output rather than from the sine, so coding loss
  // is the same on both sides and a difference can come only from how the voice is played.
  auto held = std::make_shared<AudioClip>("held", streamAll(clip, Stream::kWindow), 1, rate);
  struct Case {
    float pitch;
    bool loop;
    int block;
  };
  // The 22050 Hz clip advances half a source frame per output frame at pitch 1, and 1.5 at pitch
  // 3, which makes nearly 13 passes in the 3 s. The block sizes put the loop seam at varying
  // places within a block.
  for (const Case c : {Case{1, true, 512}, Case{0.5f, true, 300}, Case{1.7f, true, 4096}, Case{3, true, 64},
                       Case{1, false, 512}}) {
    audio::Voice a, b;
    a.clip = held;
    b.clip = clip;
    b.stream = std::make_shared<Stream>(clip);
    a.pitch = b.pitch = c.pitch;
    a.loop = b.loop = c.loop;
    const int frames = 44100 * 3;  // several passes of the loop
    const auto want = render(a, frames, c.block), got = render(b, frames, c.block);
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_FLOAT_EQ(got[i], want[i]) << "pitch " << c.pitch << " frame " << i / 2;
    if (!c.loop) {
      // This index is the left sample of frame 66149, about 1.5 s in and well past the end of the
      // 0.7 s clip.
      EXPECT_EQ(got[static_cast<size_t>(frames) - 2], 0.f);
    }
  }
}

TEST(StreamedVoice, LoopsWithoutAGapOrAClick) {
  // 441 Hz at 44.1 kHz: exactly 100 samples a period, so the loop is seamless in its samples.
  auto clip = streamed("loop", test::sine(441, 1.0, 44100, 1, 0.5), 1, 44100);
  ASSERT_TRUE(clip);
  audio::Voice v;
  v.clip = clip;
  v.stream = std::make_shared<Stream>(clip);
  v.loop = true;
  const auto out = render(v, 44100 * 3 + 5000);
  // A gap shows as a run of silence, a click as a step far bigger than the sine's own.
  const float steepest = static_cast<float>(0.5 * 2 * M_PI * 441 / 44100);
  float worst = 0;
  size_t worstAt = 0;
  // Looks at the left channel only, hence the stride of 2.
  for (size_t i = 2; i < out.size(); i += 2) {
    const float step = std::abs(out[i] - out[i - 2]);
    if (step > worst) worst = step, worstAt = i / 2;
  }
  // The sine's own steepest step is 0.5 * 2 * pi / 100, about 0.031 a frame, so the limit is about
  // 0.039. The margin leaves room for coding loss.
  EXPECT_LT(worst, steepest * 1.25f) << "at frame " << worstAt;
  for (int pass = 1; pass <= 3; ++pass) {
    // The seams lie at frames 44100, 88200 and 132300. The 5000 extra frames rendered above reach
    // past the last of them.
    const size_t seam = static_cast<size_t>(44100 * pass);
    EXPECT_NEAR(out[2 * (seam + 50)], out[2 * 50], 0.02f) << pass;  // each pass starts as the first did
  }
}

// Frames of an eighth of a second keep every game time exact.
EngineConfig config(std::string readOnly = {}) {
  EngineConfig c;
  // An eighth is a power of two, so sums of it in a double are not rounded, and 8 frames make
  // exactly 1 s.
  c.fixedFrameDelta = 0.125;
  c.readOnlyDataPath = std::move(readOnly);
  return c;
}

// Sets up a looping 20 s mono clip on a source that has not been told to play, so each test takes
// its baseline counts before it starts the sound.
class StreamedSourceTest : public ::testing::Test {
 protected:
  StreamedSourceTest() : h(1, config()) {
    clip = streamed("music", test::sine(220, 20.0, 44100, 1, 0.4), 1, 44100);
    h.boot("Room", [this](World& w) {
      speaker = w.create("Speaker");
      source = speaker->add<AudioSource>(clip);
      source->setLoop(true);
    });
    h.step();
  }
  AudioSystem& audio() { return *h.engine().system<AudioSystem>(); }
  // A frame of game time with the mixer pulled as a device would: 5512 frames an eighth.
  float frame() {
    // The game steps first, so that what the test just asked of the source can reach the mixer
    // before the blocks are pulled.
    h.step();
    std::vector<float> out(2 * 512);
    float peak = 0;
    // Whole blocks only: n runs from 0 to 5120, which is 11 blocks or 5632 frames.
    for (int n = 0; n < 5512; n += 512) {
      audio().mixer().render(out.data(), 512);
      for (float s : out) peak = std::max(peak, std::abs(s));
    }
    return peak;
  }

  test::Harness h;
  AudioClipPtr clip;
  // Both pointers belong to the harness's world and dangle once the speaker is destroyed.
  Object* speaker = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(StreamedSourceTest, APlayingStreamHoldsASmallWindowWhateverTheLength) {
  const uint64_t decoded = Stream::decodedFrames();
  const size_t before = Stream::heldBytesTotal();
  source->play();
  size_t most = 0;
  for (int i = 0; i < 8 * 25; ++i) {  // 25 s: more than a pass of the 20-s loop
    // The sine peaks at 0.4 and runs through more than 27 periods in each eighth of a second, so a
    // lower peak means that sound went missing.
    ASSERT_GT(frame(), 0.3f) << "frame " << i;
    most = std::max(most, Stream::heldBytesTotal() - before);
  }
  // 24 s of frames is more than the 20 s clip holds, so the stream must have decoded its start
  // again after looping.
  EXPECT_GT(Stream::decodedFrames() - decoded, 44100u * 24);
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, Stream::kWindow * sizeof(int16_t));  // 8 KiB of the 1.7 MiB the samples take
  ASSERT_NE(source->stream(), nullptr);
  // The growth of the total equals what this one stream holds, so no second stream was left open
  // beside it.
  EXPECT_EQ(source->stream()->heldBytes(), most);
}

TEST_F(StreamedSourceTest, AStreamThatStopsSoundingFreesItsDecoder) {
  // The destroy entry must stay last, because the others need the source alive.
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"stop", [this] { source->stop(); }},
      {"pause", [this] { source->pause(); }},
      {"disable", [this] { source->setEnabled(false); }},
      {"new clip", [this] { source->setClip(AudioClip::fromFloats("x", {0.5f}, 1, 100)); }},
      {"end", [this] { source->setLoop(false); }},  // plays out its pass
      {"destroy", [this] { h.world().destroy(speaker); }},
  };
  for (const auto& [what, stopIt] : ways) {
    const int open = Stream::openCount();
    const size_t held = Stream::heldBytesTotal();
    // Undoes what the previous way left behind: a disabled source, another clip or a cleared loop
    // flag.
    source->setEnabled(true);
    source->setClip(clip);
    source->setLoop(true);
    source->play();
    frame();
    EXPECT_EQ(Stream::openCount(), open + 1) << what;
    stopIt();
    // Waits up to 21 s of game time, because the "end" case has to play out the rest of its 20 s
    // pass. The loop stops as soon as the stream closes.
    for (int i = 0; i < 8 * 21 && Stream::openCount() > open; ++i) frame();
    EXPECT_EQ(Stream::openCount(), open) << what;
    EXPECT_EQ(Stream::heldBytesTotal(), held) << what;
    EXPECT_LT(frame(), 1e-6f) << what;
    if (what == "destroy") break;
  }
}

TEST_F(StreamedSourceTest, PauseAndPlayAgainPickUpWhereTheGameClockSays) {
  source->play();
  for (int i = 0; i < 8; ++i) frame();
  const int open = Stream::openCount();
  source->pause();
  frame();
  frame();
  EXPECT_EQ(Stream::openCount(), open - 1);
  source->unpause();
  EXPECT_GT(frame(), 0.3f);
  // 8 frames before the pause and one after it make 1.125 s. The two frames spent paused do not
  // count.
  EXPECT_NEAR(source->time(), 1.125, 1e-6);
  source->play();  // from the start: a seek back
  EXPECT_GT(frame(), 0.3f);
  EXPECT_NEAR(source->time(), 0.125, 1e-6);
}

TEST(StreamedClipDamage, BadFilesFailWithAReasonAndPlaySilenceAtWorst) {
  const std::string good = test::oggFile(test::sine(440, 1.0, 22050, 1, 0.5), 1, 22050);
  // Makes sure that the bytes replaced below, 200 to 239, lie inside the file.
  ASSERT_GT(good.size(), 2000u);
  std::string badSetup = good;
  badSetup.replace(200, 40, std::string(40, '\x55'));  // the codebooks
  const std::vector<std::pair<std::string, std::string>> refused = {
      {good.substr(0, 30), "bad Ogg Vorbis data"},
      {badSetup, "bad Ogg Vorbis data"},
      {"OggS" + std::string(200, '\0'), "bad Ogg Vorbis data"},
  };
  for (const auto& [bytes, why] : refused) {
    std::string err;
    EXPECT_FALSE(AudioClip::decode("bad", bytes, &err));
    EXPECT_EQ(err, why);
  }
  // Cut anywhere or damaged anywhere: refused with a reason, or a clip whose stream gives what it
  // can and then stops. Never more samples than the clip claims.
  auto check = [](const std::string& bytes, const std::string& what) {
    std::string err;
    auto clip = AudioClip::decode("damaged", bytes, &err);
    if (!clip) {
      EXPECT_FALSE(err.empty()) << what;
      return;
    }
    Stream s(clip);
    int64_t at = 0;
    // The guard ends the loop after 10,000 fetches, in case damage makes a clip claim an enormous
    // length.
    for (int guard = 0; guard < 10000; ++guard) {
      const int16_t* d = nullptr;
      const int got = s.fetch(at, 1000, &d);
      if (got <= 0) break;
      at += got;
    }
    EXPECT_LE(at, clip->samples()) << what;
    if (s.failed()) {
      EXPECT_FALSE(s.error().empty()) << what;
    }
  };
  // Begins with a cut at 0, so empty input is covered too.
  for (size_t n = 0; n < good.size(); n += 97) check(good.substr(0, n), "cut at " + std::to_string(n));
  // A fixed seed damages the same bytes on each run, so a failing round can be repeated.
  uint32_t seed = 5;
  for (int round = 0; round < 200; ++round) {
    std::string bad = good;
    for (int k = 0; k < 4; ++k) {
      seed = seed * 1664525u + 1013904223u;
      // The upper 24 bits choose the place and the top 8 the new value. The first seed after 5 is
      // 1022226848, which gives 3993073 % size and the value 60.
      bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
    }
    check(bad, "round " + std::to_string(round));
  }
}

TEST(StreamedClipDamage, DataEndingEarlyIsLoggedOnceAndGoesSilent) {
  // A page lost from the middle: the last page still claims the whole length.
  std::string bytes = test::oggFile(test::sine(440, 12.0, 22050, 1, 0.5), 1, 22050);
  std::vector<size_t> pages;
  for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1)) pages.push_back(at);
  ASSERT_GE(pages.size(), 5u);
  // With the least allowed count of 5 pages, mid is 3 and mid + 1 is 4, the last valid index.
  const size_t mid = pages.size() / 2 + 1;
  bytes.erase(pages[mid], pages[mid + 1] - pages[mid]);
  // The process id keeps test runs at the same time out of each other's directory.
  auto root = std::filesystem::temp_directory_path() / ("stream-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "audio");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // clip is loaded.
  std::ofstream(root / "audio" / "cut.ogg", std::ios::binary) << bytes;
  {
    // The harness lives in an inner block, so the engine is gone before its data directory is
    // removed.
    test::Harness h(1, config(root.string()));
    AudioSource* s = nullptr;
    h.boot("Room", [&](World& w) { s = w.create("Speaker")->add<AudioSource>(AudioClip::loadDeferred("cut")); });
    ASSERT_TRUE(s->clip());
    EXPECT_TRUE(s->clip()->streamed());
    s->play();
    AudioSystem& audio = *h.engine().system<AudioSystem>();
    std::vector<float> out(2 * 512);
    // 13 s of game time, one more than the clip claims to last.
    for (int i = 0; i < 8 * 13; ++i) {
      h.step();
      for (int n = 0; n < 5512; n += 512) audio.mixer().render(out.data(), 512);
    }
    EXPECT_TRUE(h.logged("audio clip \"cut\": Ogg Vorbis data ends early")) << h.logText();
    // One error in all, though the mixer keeps being pulled after the data has run out.
    EXPECT_EQ(h.errorCount(), 1u) << h.logText();
    for (float v : out) EXPECT_EQ(v, 0.f);
  }
  std::filesystem::remove_all(root);
}

TEST(StreamedDevice, StreamsSwappedUnderTheAudioThread) {
  // SDL_AUDIODRIVER=dummy: a device that pulls in real time on its own thread.
  test::Harness h(1, config());
  AudioSource* s = nullptr;
  auto a = streamed("a", test::sine(220, 1.0, 44100, 1, 0.4), 1, 44100);
  // Differs from the first clip in both rate and channel count, so a swap changes the format as
  // well as the samples.
  auto b = streamed("b", test::sine(330, 1.0, 22050, 2, 0.4), 2, 22050);
  h.boot("Room", [&](World& w) { s = w.create("Speaker")->add<AudioSource>(a); });
  h.step();
  AudioSystem& audio = *h.engine().system<AudioSystem>();
  if (!audio.openDevice()) GTEST_SKIP() << "no audio driver here";
  for (int i = 0; i < 12; ++i) {
    // The cycles of 2, 3 and 4 vary clip, loop and pitch together: round 0 loops b at pitch 2,
    // round 1 plays a once at pitch 1.
    s->setClip(i % 2 ? a : b);
    s->setLoop(i % 3 == 0);
    s->setPitch(i % 4 ? 1.f : 2.f);
    s->play();
    h.step();
    // Gives the device's thread time to pull between swaps.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  s->stop();
  h.step();
  // The device is closed before the mixer is pulled by hand, so that the two do not render at
  // once.
  audio.closeDevice();
  std::vector<float> out(2 * 64);
  audio.mixer().render(out.data(), 64);  // takes the last set, if the device had not
  h.step();
  // An absolute zero, not a difference: a stream left open by an earlier test in the same process
  // would fail here too.
  EXPECT_EQ(Stream::openCount(), 0);
}

}  // namespace
}  // namespace pf
