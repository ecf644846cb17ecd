/*
 * Checks how sound files become 16-bit clips and how the clip library finds, shares and drops
 * them. The decode tests build WAV files in memory with wavFile, pass them to AudioClip::decode
 * and compare the samples or the exact reason for refusal. Cut and damaged input goes the same
 * way, with fixed seeds so that a failure can be repeated. The library tests work on a temporary
 * folder and compare pointers to tell a shared clip from a second one. Live and decoded counts
 * cover the whole class, so they are compared with a value taken at the start.
 */
#include "platform/audio/clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/stream.h"
#include "platform/audio/tests/wav.h"
#include "platform/core/files.h"

namespace pf {
namespace {

using test::WavFormat;
using test::wavFile;
using namespace std::string_literals;

// Takes ints so that bytes above 0x7f can stand in a braced list, where narrowing them to char
// would not compile. Zero bytes are kept, as each one is appended by itself.
std::string bytes(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s += static_cast<char>(x);
  return s;
}

// One row of the encoding table: samples is the raw content of the data chunk, expect the 16-bit
// values it must turn into.
struct DecodeCase {
  const char* what;
  WavFormat format;
  std::string samples;
  std::vector<int16_t> expect;
};

TEST(AudioClipDecode, WavEncodingsGiveTheSame16BitSamples) {
  float f[] = {0.5f, -1.0f};
  double d[] = {0.25, 2.0};  // out of range: clamped
  std::string fbytes(reinterpret_cast<const char*>(f), sizeof f);
  std::string dbytes(reinterpret_cast<const char*>(d), sizeof d);
  // Wider integers keep their top 16 bits: the bytes 99 34 12 are 0x123499, which gives 0x1234.
  // Eight-bit WAV is unsigned around 0x80, so 0xff gives 0x7f * 256 = 0x7f00. Floats scale by
  // 32767: 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767. With the extensible tag
  // 0xFFFE the second field names the real encoding, 1 for integers and 3 for floats.
  const std::vector<DecodeCase> cases = {
      {"pcm8", {1, 1, 1, 8000, 8}, bytes({0x80, 0xff, 0x00}), {0, 0x7f00, -32768}},
      {"pcm16", {1, 1, 1, 8000, 16}, test::pcm16({1234, -5}), {1234, -5}},
      {"pcm24", {1, 1, 1, 8000, 24}, bytes({0x99, 0x34, 0x12, 0x00, 0x00, 0x80}), {0x1234, -32768}},
      {"pcm32", {1, 1, 1, 8000, 32}, bytes({0, 0, 0xcd, 0xab, 0, 0, 0xff, 0x7f}), {int16_t(0xabcd), 32767}},
      {"float32", {3, 1, 1, 8000, 32}, fbytes, {16384, -32767}},
      {"float64", {3, 1, 1, 8000, 64}, dbytes, {8192, 32767}},
      {"extensible pcm", {0xFFFE, 1, 1, 8000, 16}, test::pcm16({7, 8}), {7, 8}},
      {"extensible float", {0xFFFE, 3, 1, 8000, 32}, fbytes, {16384, -32767}},
  };
  for (const auto& c : cases) {
    std::string err;
    auto clip = AudioClip::decode("x", wavFile(c.format, c.samples), &err);
    ASSERT_TRUE(clip) << c.what << ": " << err;
    // The count must match before the loop below, or a short clip would be read past its end.
    ASSERT_EQ(clip->samples(), static_cast<int>(c.expect.size())) << c.what;
    for (size_t i = 0; i < c.expect.size(); ++i)
      EXPECT_NEAR(clip->data()[i], c.expect[i], 1) << c.what << " sample " << i;
  }
}

TEST(AudioClipDecode, StereoLengthRateAndChunksAroundTheData) {
  // 4000 frames of stereo at 8 kHz is half a second; an odd-sized chunk before the data is
  // padded to an even size.
  std::vector<int16_t> s(8000);
  // Left holds 100 and right -100, so swapped or merged channels show up in the first two values.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(i % 2 ? -100 : 100);
  std::string list = "LIST";
  // The size says 3 though 4 bytes follow. A reader that skipped just 3 would take the pad byte
  // for the start of the next chunk id and miss the data.
  test::put32(list, 3);
  list += "abc";
  list += '\0';
  auto clip = AudioClip::decode("stereo", wavFile({1, 1, 2, 8000, 16}, test::pcm16(s), list));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "stereo");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->samples(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->data()[0], 100);
  EXPECT_EQ(clip->data()[1], -100);
}

TEST(AudioClipDecode, DataLongerThanTheFileKeepsWhatIsThere) {
  // Streamed writers leave the size unfilled; a cut file ends mid-frame.
  auto clip = AudioClip::decode("cut", wavFile({1, 1, 2, 8000, 16}, test::pcm16({1, 2, 3, 4, 5}), {}, 0xFFFFFFFF));
  ASSERT_TRUE(clip);
  // Five samples in stereo are two and a half frames; the half frame is dropped. The claimed size
  // of 0xFFFFFFFF has to give way to the bytes really present.
  EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClipDecode, BadInputIsRefusedWithAReason) {
  const std::string ok = test::pcm16({1, 2});
  std::string shortFmt = wavFile({1, 1, 1, 8000, 16}, ok);
  // Offset 16 is the low byte of the chunk size, after 12 bytes of RIFF header and the 4-byte id.
  // Eight bytes cannot hold the 16 bytes of basic fmt fields.
  shortFmt[16] = 8;  // fmt chunk size 8
  std::string noData = wavFile({1, 1, 1, 8000, 16}, ok);
  // The data chunk's id sits at 36: 12 bytes of RIFF header, 8 of chunk header and 16 of fmt
  // fields. Under another name the chunk is skipped like any unknown one, and the file ends
  // without data.
  noData.replace(36, 4, "junk");
  std::string dataFirst = "RIFF____WAVEdata";
  test::put32(dataFirst, 2);
  dataFirst += "ab";
  // The whole message is compared, so a file refused for a different reason fails the test too.
  // The s suffix keeps embedded zero bytes; without it the string would end at the first of them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a WAV or Ogg Vorbis file"},
      {"ID3\x03 mp3 bytes"s, "not a WAV or Ogg Vorbis file"},
      {"RIFF\x04\0\0\0AVI "s, "not a RIFF WAVE file"},
      {shortFmt, "bad fmt chunk"},
      {noData, "no data chunk"},
      {dataFirst, "data chunk before fmt chunk"},
      {wavFile({2, 1, 1, 8000, 4}, ok), "unsupported WAV encoding 2"},
      {wavFile({1, 1, 1, 8000, 12}, ok), "unsupported WAV sample size 12"},
      {wavFile({3, 1, 1, 8000, 16}, ok), "unsupported WAV sample size 16"},
      {wavFile({1, 1, 3, 8000, 16}, ok + ok + ok), "unsupported channel count 3"},
      {wavFile({1, 1, 1, 0, 16}, ok), "bad sample rate 0"},
      {wavFile({1, 1, 1, 8000, 16, 4}, ok), "bad WAV block size"},
      {"OggS\0\x02garbage"s, "bad Ogg Vorbis data"},
  };
  for (const auto& [file, why] : cases) {
    std::string err;
    EXPECT_FALSE(AudioClip::decode("bad", file, &err)) << why;
    EXPECT_EQ(err, why);
  }
}

TEST(AudioClipDecode, EveryCutAndDamagedFileDecodesOrFailsCleanly) {
  std::string list = "LIST";
  test::put32(list, 5);
  list += "abcde";
  list += '\0';
  // Ten stereo frames of 24 bits, 6 bytes each, behind an extensible header and an odd-sized
  // chunk, so that cuts land inside a long fmt chunk, a padded chunk and a frame.
  const std::string good = wavFile({0xFFFE, 1, 2, 8000, 24}, std::string(60, '\x11'), list);
  for (size_t n = 0; n <= good.size(); ++n) {
    std::string err;
    auto clip = AudioClip::decode("cut", good.substr(0, n), &err);
    // A null clip without a reason is the failure looked for here. The lengths run from the empty
    // file to the whole one, both included.
    EXPECT_TRUE(clip || !err.empty()) << n;
  }
  uint32_t seed = 7;
  for (int round = 0; round < 2000; ++round) {
    std::string bad = good;
    for (int k = 0; k < 3; ++k) {
      // A linear congruential step from a fixed seed gives the same damage on each run. The
      // position leaves out the lowest 8 bits, since the low bits of such a generator repeat
      // quickly; the new value is the top byte.
      seed = seed * 1664525u + 1013904223u;
      bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
    }
    std::string err;
    auto clip = AudioClip::decode("damaged", bad, &err);
    if (clip) {
      // Counts 6 bytes a frame as in the undamaged file, so a damaged size field cannot yield more
      // frames than the file has room for.
      EXPECT_LE(static_cast<size_t>(clip->samples()) * 3 * 2, bad.size());
    }
  }
}

TEST(AudioClipDecode, OggVorbis) {
  const char* path = PLAYROOM_TEST_OGG;
  if (!*path) GTEST_SKIP() << "sox was not found at build time";
  std::string err;
  auto clip = AudioClip::loadFile(path, "tone", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 0.25, 0.01);
  EXPECT_TRUE(clip->streamed());
  int peak = 0;
  // A streamed clip is read in pieces. Each fetch points d at the frames found from position at,
  // and the loop moves on by the number it got, not by the 1000 it asked for. Reading got values
  // covers the piece because the clip is mono.
  audio::Stream stream(clip);
  const int16_t* d = nullptr;
  for (int64_t at = 0, got; (got = stream.fetch(at, 1000, &d)) > 0; at += got)
    for (int64_t i = 0; i < got; ++i) peak = std::max(peak, std::abs(int(d[i])));
  EXPECT_GT(peak, 10000);  // a real tone at half scale, not silence

  // Cut or damaged files decode what is whole or fail with a reason; they never crash.
  const std::string good = *fs::readFile(path);
  for (size_t n = 0; n < good.size(); n += 7) {
    std::string why;
    auto part = AudioClip::decode("cut", good.substr(0, n), &why);
    EXPECT_TRUE(part || !why.empty()) << n;
    if (part) {
      // Losing the tail must not make a clip longer than the whole file gives.
      EXPECT_LE(part->samples(), clip->samples());
    }
  }
  uint32_t seed = 11;
  for (int round = 0; round < 300; ++round) {
    std::string bad = good;
    // Each round damages one byte of a fresh copy, so the damage does not add up over the rounds.
    seed = seed * 1664525u + 1013904223u;
    bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
    std::string why;
    auto damaged = AudioClip::decode("damaged", bad, &why);
    EXPECT_TRUE(damaged || !why.empty());
  }
}

TEST(AudioClip, MadeInCode) {
  // Four floats in two channels are 2 frames, which at 100 Hz last 0.02 s. Values outside -1 to 1
  // are clamped before scaling, so -2 ends at -32767 and not at -32768.
  auto clip = AudioClip::fromFloats("ramp", {0.f, 0.5f, 1.5f, -2.f}, 2, 100);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 0.02f);
  EXPECT_EQ(clip->data()[1], 16384);
  EXPECT_EQ(clip->data()[2], 32767);
  EXPECT_EQ(clip->data()[3], -32767);
  EXPECT_THROW(AudioClip("x", {}, 3, 100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", {}, 1, 0), std::invalid_argument);
}

// Gives each test its own folder with audio/voice inside, named by process id and test name so
// that runs side by side do not share files. The library gets the root and looks in its audio
// folder.
class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("clips-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "audio" / "voice");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const std::string& rel, const std::string& data) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // library reads it. Folders are not created here; audio and audio/voice are the ones that
    // exist.
    std::ofstream(root / "audio" / rel, std::ios::binary) << data;
  }
  std::filesystem::path root;
};

TEST_F(ClipLibraryTest, LoadsByNameOnceAndRemembersFailures) {
  write("boing.wav", wavFile({}, test::pcm16({1, 2, 3})));
  write("voice/hi.wav", wavFile({}, test::pcm16({4})));
  write("broken.wav", "RIFF nonsense");
  ClipLibrary lib(root.string());
  auto a = lib.get("boing");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "boing");
  EXPECT_EQ(a->samples(), 3);
  EXPECT_EQ(lib.get("boing"), a);  // the cached clip, not a second decode
  EXPECT_TRUE(lib.get("voice/hi"));

  std::string err;
  EXPECT_FALSE(lib.get("missing", &err));
  EXPECT_NE(err.find("missing.wav"), std::string::npos) << err;
  // The file now exists, so the failure on the next line can come only from the remembered result.
  write("missing.wav", wavFile({}, test::pcm16({1})));
  EXPECT_FALSE(lib.get("missing"));  // remembered until the cache is cleared
  EXPECT_FALSE(lib.get("broken", &err));
  EXPECT_EQ(err, "not a RIFF WAVE file");
  lib.clear();
  EXPECT_TRUE(lib.get("missing"));
}

TEST_F(ClipLibraryTest, FallsBackToOgg) {
  if (!*PLAYROOM_TEST_OGG) GTEST_SKIP() << "sox was not found at build time";
  std::filesystem::copy_file(PLAYROOM_TEST_OGG, root / "audio" / "tone.ogg");
  ClipLibrary lib(root.string());
  // There is no tone.wav in the folder, so a clip here shows that the .ogg name was tried as well.
  auto clip = lib.get("tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 22050);
}

TEST_F(ClipLibraryTest, NamesCannotLeaveTheAudioFolder) {
  // The file really exists one level above the audio folder, so a refusal comes from the name
  // check and not from a missing file.
  std::ofstream(root / "secret.wav", std::ios::binary) << wavFile({}, test::pcm16({1}));
  ClipLibrary lib(root.string());
  for (const char* bad : {"../secret", "voice/../../secret", "/etc/passwd", "", "a//b", "./x", "a\\b"}) {
    std::string err;
    EXPECT_FALSE(lib.get(bad, &err)) << bad;
    EXPECT_EQ(err, "bad clip name") << bad;
  }
  // Dots are refused only as a whole path part: "..x" and "a.b" are ordinary names. The check
  // needs no files on disk.
  for (const char* good : {"boing", "voice/hi", "a.b", "..x"}) EXPECT_TRUE(ClipLibrary::validName(good)) << good;
}

TEST_F(ClipLibraryTest, ClipsGoWhenNothingHoldsThemAndComeBackOnDemand) {
  write("boing.wav", wavFile({}, test::pcm16({1, 2, 3})));
  ClipLibrary lib(root.string());
  const int live = AudioClip::liveCount();
  std::weak_ptr<const AudioClip> weak;
  {
    auto a = lib.get("boing");
    ASSERT_TRUE(a);
    // A weak pointer watches the clip without keeping it alive. When the block ends the last
    // strong reference goes, which shows that the library itself holds clips weakly.
    weak = a;
    EXPECT_EQ(lib.liveCount(), 1u);
    EXPECT_EQ(AudioClip::liveCount(), live + 1);
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(lib.liveCount(), 0u);
  EXPECT_EQ(AudioClip::liveCount(), live);
  // The library's entry has expired by now, so this get has to read the file again.
  auto again = lib.get("boing");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->samples(), 3);
}

TEST_F(ClipLibraryTest, DeferredClipsReadTheirFileOnFirstUse) {
  write("boing.wav", wavFile({}, test::pcm16({1, 2, 3, 4})));
  write("broken.wav", "RIFF nonsense");
  ClipLibrary lib(root.string());
  const int decoded = AudioClip::decodedCount();
  auto a = lib.getDeferred("boing");
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->decoded());
  EXPECT_EQ(AudioClip::decodedCount(), decoded);
  // A normal get must find the deferred clip. A second clip for the same name would break this
  // comparison and the decode count below.
  EXPECT_EQ(lib.get("boing"), a);  // one clip for both ways in
  EXPECT_EQ(a->samples(), 4);
  EXPECT_TRUE(a->decoded());
  EXPECT_EQ(a->data()[3], 4);
  EXPECT_EQ(AudioClip::decodedCount(), decoded + 1);
  // A missing file is still known at once; a bad one turns silent when first used.
  std::string err;
  EXPECT_FALSE(lib.getDeferred("missing", &err));
  EXPECT_NE(err.find("missing.wav"), std::string::npos) << err;
  auto bad = lib.getDeferred("broken");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->samples(), 0);
  EXPECT_EQ(bad->error(), "not a RIFF WAVE file");
  // The silent clip still has a rate above zero, so dividing by it stays defined.
  EXPECT_GT(bad->frequency(), 0);
}

TEST_F(ClipLibraryTest, ClipsMadeInCodeAreFoundByName) {
  ClipLibrary lib(root.string());
  auto c = AudioClip::fromFloats("made", {0.1f}, 1, 100);
  lib.put(c);
  // No made.wav exists on disk, so the clip can come only from put. The test holds c meanwhile,
  // which keeps it alive.
  EXPECT_EQ(lib.get("made"), c);
}

}  // namespace
}  // namespace pf
