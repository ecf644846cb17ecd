/*
 * Tests content bundles at two levels: archives checked and unpacked directly, and whole fetches
 * from a loopback server through the cache. Archives come from the bundle writer, from libzip with
 * free choice of entries, or from a byte-by-byte writer whose declared sizes may be untrue. The
 * fetch tests run an engine on a temporary data folder; a second engine on the same folder stands
 * for a restart of the app, with the cache on disk but nothing loaded. Server hit counts tell a
 * download from a cached copy.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include "platform/core/files.h"
#include "platform/io/bundle.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/io/sha256.h"
#include "test_support.h"

using iotest::pump;
using iotest::TempDir;

namespace {

// An archive with exactly these entries, written by libzip (no checks of ours).
std::string rawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  TempDir dir;
  std::string path = dir.path + "/raw.zip";
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
    // entries must stay alive and unchanged until then; the loop binds by reference for that
    // reason.
    zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8);
  }
  // The archive is written to disk here, so the file can be read only after this call.
  zip_close(za);
  return *pf::fs::readFile(path);
}

// Builds the manifest text by joining strings without escaping, so paths and scene names must not
// contain quotes or backslashes. The second item of each pair is the sum to claim, which may be
// wrong on purpose.
std::string manifestFor(const std::vector<std::pair<std::string, std::string>>& files, const char* scene = "ToyBundleScene") {
  std::string m = std::string(R"({"format":1,"scenes":[")") + scene + R"("],"files":[)";
  for (size_t i = 0; i < files.size(); ++i)
    m += (i ? "," : "") + std::string(R"({"path":")") + files[i].first + R"(","sha256":")" + files[i].second + "\"}";
  return m + "]}";
}

// A stored (unpacked) archive written byte by byte, whose entries may declare any unpacked size:
// above 32 bits through a zip64 extra field, as a hostile archive would.
struct RawEntry {
  std::string name;
  std::string bytes;
  // The unpacked size written in the headers, independent of bytes.size().
  uint64_t declared;
};

// The lowest n bytes of v, lowest first, as zip headers store numbers: le(0x04034b50, 4) gives
// 'P', 'K', 3, 4.
std::string le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}

uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    // One step per bit: the mask is all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in only for a set bit. The sum has to be right, or an entry would be
    // refused for its checksum and not for its declared size.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string zipDeclaring(const std::vector<RawEntry>& entries) {
  std::string out, central;
  for (const auto& e : entries) {
    // 0xffffffff in a 32-bit size field means that the real size is in the zip64 extra field, so
    // this value and larger ones need that field. 0xfffffffe still fits the plain header.
    bool big = e.declared >= 0xffffffffu;
    // Tag 1, a length of 16, then two 8-byte sizes. The unpacked size comes first here, while the
    // plain header fields have the packed size first.
    std::string extra = big ? le(1, 2) + le(16, 2) + le(e.declared, 8) + le(e.bytes.size(), 8) : "";
    std::string sizes = big ? le(0xffffffffu, 4) + le(0xffffffffu, 4) : le(e.bytes.size(), 4) + le(e.declared, 4);
    std::string common = le(big ? 45 : 20, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(crc32(e.bytes), 4) +
                         sizes + le(e.name.size(), 2) + le(extra.size(), 2);
    // out.size() is the offset of this entry's local header, so the central record must be built
    // before the entry is added to out.
    central += le(0x02014b50, 4) + le(45, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(out.size(), 4) +
               e.name + extra;
    out += le(0x04034b50, 4) + common + e.name + extra + e.bytes;
  }
  // The end record needs the offset at which the central directory starts, so it is taken before
  // the directory is added.
  size_t at = out.size();
  out += central + le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(entries.size(), 2) + le(entries.size(), 2) +
         le(central.size(), 4) + le(at, 4) + le(0, 2);
  return out;
}

// The shipped bundle's two entries, the words file declaring `declared` bytes.
std::string toyDeclaring(uint64_t declared, bool manifestToo = false) {
  // Nine bytes, so a declared size of 9 is true, a smaller one is exceeded while unpacking and a
  // larger one is never reached.
  std::string words = "red\nblue\n";
  std::string m = manifestFor({{"ToyBundleScene/words.txt", pf::sha256Hex(words)}});
  return zipDeclaring({{"manifest.json", m, manifestToo ? declared : m.size()}, {"ToyBundleScene/words.txt", words, declared}});
}

std::string shippedBundle() { return *pf::fs::readFile(TEST_BUNDLE_ZIP); }

// The scene code a bundle unlocks: one object named after the first word of its asset.
void declareToyScene() {
  pf::declareBundleScene({"ToyBundleScene", "bundle/ToyBundleScene.scene", [](pf::World& w) {
                            auto words = pf::bundles().findAsset("ToyBundleScene/words.txt");
                            // "red\nblue\n" gives "red". An asset that is not found or cannot be
                            // read gives an object named "?", so the scene still loads and the
                            // test fails on the name.
                            std::string first = words ? pf::io::readFile(*words).value_or("?") : "?";
                            w.create(first.substr(0, first.find('\n')));
                          }});
}

// Gives each test its own data folder and server, with the shipped bundle at "/content.zip".
// Engines made from cfg() within one test share the data folder and so the cache.
class Bundles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene declarations are process-wide, so this repeats the same declaration before each test.
    declareToyScene();
    server.put("/content.zip", shippedBundle());
  }
  pf::EngineConfig cfg() const { return iotest::configFor(dir.path + "/data"); }
  std::string url() const { return server.url("/content.zip"); }

  TempDir dir;
  iotest::LoopbackServer server;
};

}  // namespace

TEST(BundleArchive, ToolOutputIsASoundBundle) {
  pf::BundleManifest m;
  EXPECT_EQ(pf::checkBundle(shippedBundle(), "", &m), "");
  EXPECT_EQ(m.scenes, std::vector<std::string>{"ToyBundleScene"});
  ASSERT_EQ(m.files.size(), 1u);
  EXPECT_EQ(m.files[0].first, "ToyBundleScene/words.txt");
  EXPECT_EQ(m.files[0].second, pf::sha256Hex("red\nblue\n"));
  // Also shows that the manifest result is optional: a null pointer is accepted.
  EXPECT_EQ(pf::checkBundle(shippedBundle(), pf::sha256Hex(shippedBundle()), nullptr), "");
}

// Each case breaks one thing and names a part of the reason it must give. The truncated and
// flipped archives ask only for the general "Bundle refused", since the exact reason depends on
// where the damage falls. The manifest with 60000 nested arrays must be refused as malformed, not
// exhaust the stack.
TEST(BundleArchive, UnsoundArchivesAreRefused) {
  std::string words = "red\nblue\n";
  std::string good = manifestFor({{"ToyBundleScene/words.txt", pf::sha256Hex(words)}});
  std::string flipped = shippedBundle();
  // XOR with a nonzero value always changes the byte, whatever it was.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  struct Case {
    const char* what;
    std::string bytes;
    std::string sha;
    const char* reason;
  } cases[] = {
      {"not a zip", "PK\x03\x04 garbage", "", "not a readable zip"},
      {"truncated", shippedBundle().substr(0, shippedBundle().size() - 30), "", "Bundle refused"},
      {"flipped byte", flipped, "", "Bundle refused"},
      {"wrong whole sum", shippedBundle(), std::string(64, '0'), "does not match its SHA-256"},
      {"wrong file sum", rawZip({{"manifest.json", manifestFor({{"ToyBundleScene/words.txt", std::string(64, 'a')}})},
                                 {"ToyBundleScene/words.txt", words}}),
       "", "does not match its SHA-256"},
      {"entry outside", rawZip({{"manifest.json", manifestFor({{"../x", pf::sha256Hex("x")}})}, {"../x", "x"}}), "",
       "entry \"../x\" points outside"},
      {"absolute entry", rawZip({{"manifest.json", good}, {"/etc/x", "x"}, {"ToyBundleScene/words.txt", words}}), "",
       "points outside"},
      {"no manifest", rawZip({{"ToyBundleScene/words.txt", words}}), "", "no readable manifest.json"},
      {"bad manifest", rawZip({{"manifest.json", R"({"scenes":"x"})"}}), "", "manifest.json is malformed"},
      {"manifest nested too deep", rawZip({{"manifest.json", "{\"scenes\":" + std::string(60000, '[') + std::string(60000, ']') + "}"}}),
       "", "manifest.json is malformed"},
      {"listed file missing", rawZip({{"manifest.json", good}}), "", "is missing"},
      {"unlisted file", rawZip({{"manifest.json", good}, {"ToyBundleScene/words.txt", words}, {"extra.bin", "?"}}), "",
       "is not in the manifest"},
  };
  for (const auto& c : cases) {
    std::string why = pf::checkBundle(c.bytes, c.sha, nullptr);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

// Covers both size checks. The sizes from 0xfffffffe up exceed the default total of 2^30 bytes and
// must be refused from the headers alone. A declared 4 for nine real bytes can only be noticed
// while streaming. With 2^64-1, a plain 64-bit sum with the manifest's size would wrap to a small
// number, so that case also guards the adding up.
TEST(BundleArchive, DeclaredSizesAreCheckedBeforeAndWhileUnpacking) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"declares 4 GiB", toyDeclaring(0xfffffffeu), "unpacks to more than"},
      {"declares 2^40 bytes", toyDeclaring(uint64_t{1} << 40), "unpacks to more than"},
      {"declares 2^62 bytes", toyDeclaring(uint64_t{1} << 62), "unpacks to more than"},
      {"declares 2^63 bytes", toyDeclaring(uint64_t{1} << 63), "unpacks to more than"},
      {"declares 2^64-1 bytes", toyDeclaring(~uint64_t{0}), "unpacks to more than"},
      {"manifest declares 2^40 bytes", toyDeclaring(uint64_t{1} << 40, true), "unpacks to more than"},
      {"holds more than it declares", toyDeclaring(4), "larger than it declares"},
      {"holds less than it declares", toyDeclaring(40), "Bundle refused"},
  };
  // The true size must pass first; otherwise the cases below could be refused for a mistake in the
  // hand-made headers.
  ASSERT_EQ(pf::checkBundle(toyDeclaring(9), "", nullptr), "") << "the hand-made archive itself is sound";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = pf::checkBundle(c.bytes, "", nullptr);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    why = pf::unpackBundle(c.bytes, dir.path + "/files", "", nullptr);
    EXPECT_NE(why.find("Bundle refused"), std::string::npos) << why;
    // A refused archive must leave neither the target folder nor the partial one, and the next
    // case starts from the same empty place.
    EXPECT_FALSE(pf::io::exists(dir.path + "/files"));
    EXPECT_FALSE(pf::io::exists(dir.path + "/files.partial"));
  }
}

TEST(BundleArchive, LimitsOnEntriesTotalSizeAndPacking) {
  // 8 MiB is far below the 1 GiB total but above the 1 MiB from which the ratio counts, so only
  // the ratio limit of 200 can refuse it.
  std::string zeros(8u << 20, '\0');  // deflates about a thousand to one
  std::string bomb = rawZip({{"manifest.json", manifestFor({{"z.bin", pf::sha256Hex(zeros)}})}, {"z.bin", zeros}});
  std::string words = "red\nblue\n";
  // The first slot is held for the manifest, whose text can be made only when all the sums are
  // known.
  std::vector<std::pair<std::string, std::string>> many = {{"manifest.json", ""}};
  std::vector<std::pair<std::string, std::string>> listed;
  for (int i = 0; i < 20; ++i) {
    many.push_back({"f" + std::to_string(i), words});
    listed.push_back({"f" + std::to_string(i), pf::sha256Hex(words)});
  }
  many[0].second = manifestFor(listed);
  // Holds 21 entries with the manifest, more than the limit of 10. The files alone unpack to 20 *
  // 9 = 180 bytes, more than the limit of 100.
  std::string manyZip = rawZip(many);
  pf::BundleLimits defaults;
  pf::BundleLimits fewEntries;
  fewEntries.maxEntries = 10;
  pf::BundleLimits small;
  small.maxUnpackedBytes = 100;
  struct Case {
    const char* what;
    const std::string& bytes;
    pf::BundleLimits limits;
    const char* reason;
  } cases[] = {
      {"zip bomb", bomb, defaults, "packed too tightly"},
      {"too many entries", manyZip, fewEntries, "more than 10 entries"},
      {"too much in all", manyZip, small, "unpacks to more than 100 bytes"},
      {"within the limits", manyZip, defaults, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = pf::checkBundle(c.bytes, "", nullptr, c.limits);
    // An empty reason marks the case that must pass. It uses the same archive as the two limit
    // cases before it, which shows that the limits refused it and not its content.
    if (*c.reason) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    } else {
      EXPECT_EQ(why, "");
    }
  }
}

TEST(BundleArchive, UnpackStreamsEveryFileIntoPlace) {
  TempDir dir;
  std::string big(3u << 20, '\0');  // larger than one read, and hard to pack
  uint32_t x = 12345;
  // Each byte is the top byte of a 32-bit generator whose overflow wraps by definition, so the
  // data is the same in each run.
  for (char& c : big) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  ASSERT_TRUE(pf::writeBundle(dir.path + "/b.zip", {"S"}, {{"S/big.bin", big}, {"S/a/b.txt", "b"}}));
  pf::BundleManifest m;
  ASSERT_EQ(pf::unpackBundle(*pf::fs::readFile(dir.path + "/b.zip"), dir.path + "/files", "", &m), "");
  EXPECT_EQ(pf::io::readFile(dir.path + "/files/S/big.bin"), big);
  // "S/a/b.txt" lies a folder deeper than the other file, so unpacking has to create folders on
  // the way.
  EXPECT_EQ(pf::io::readFile(dir.path + "/files/S/a/b.txt"), "b");
  EXPECT_EQ(m.files.size(), 2u);
}

TEST(BundleArchive, WriterRefusesBadPaths) {
  TempDir dir;
  std::string why;
  EXPECT_FALSE(pf::writeBundle(dir.path + "/b.zip", {"S"}, {{"../x", "x"}}, &why));
  // Two files with the same path are refused as well, since the second would hide the first.
  EXPECT_FALSE(pf::writeBundle(dir.path + "/b.zip", {"S"}, {{"a", "1"}, {"a", "2"}}, &why));
  EXPECT_FALSE(pf::io::exists(dir.path + "/b.zip"));
}

TEST_F(Bundles, FirstFetchDownloadsAndCachesThenTheCacheServesWithoutNetwork) {
  {
    pf::test::Harness h(1, cfg());
    // The scene code is already declared, but the name becomes loadable only through a loaded
    // bundle.
    EXPECT_FALSE(h.world().loadScene("ToyBundleScene"));  // not before the bundle is loaded
    auto r = pf::bundles().load(url(), 1);
    ASSERT_TRUE(pump(h, r));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(r->fromCache());
    EXPECT_EQ(r->progress(), 1.0f);
    EXPECT_EQ(server.hits("/content.zip"), 1);
    EXPECT_TRUE(pf::io::exists(pf::bundles().cacheFolder(url(), 1) + "/bundle.zip"));
    EXPECT_EQ(r->bundle()->sceneNames(), std::vector<std::string>{"ToyBundleScene"});
    EXPECT_EQ(r->bundle()->readAsset("ToyBundleScene/words.txt"), "red\nblue\n");
  }
  // With the server gone, the second engine can succeed only from the cache that the first one
  // left on disk.
  server.stop();
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_TRUE(r->fromCache());
  // The lower-case name must still find the scene; the active scene then reports the name in its
  // declared case.
  ASSERT_TRUE(h.world().loadScene("toybundlescene"));
  h.step();
  EXPECT_EQ(h.world().activeSceneName(), "ToyBundleScene");
  EXPECT_TRUE(h.find("red"));
}

TEST_F(Bundles, LoadingTwiceIsHarmless) {
  pf::test::Harness h(1, cfg());
  auto a = pf::bundles().load(url(), 1);
  auto b = pf::bundles().load(url(), 1);  // while the first is running
  // A load for an address and version that is already being fetched returns the running request,
  // so both callers wait on one download.
  EXPECT_EQ(a, b);
  ASSERT_TRUE(pump(h, a));
  auto c = pf::bundles().load(url(), 1);
  // Once the bundle is loaded, a further request is done on return, without a frame step, and
  // shares the same bundle object.
  EXPECT_TRUE(c->isDone());
  EXPECT_EQ(c->bundle(), a->bundle());
  EXPECT_EQ(pf::bundles().loaded().size(), 1u);
  EXPECT_EQ(server.hits("/content.zip"), 1);
  EXPECT_EQ(h.log().count(pf::LogLevel::Warning), 0u) << h.logText();
}

TEST_F(Bundles, RefusedDownloadsAreReportedAndNotCached) {
  server.put("/outside.zip", rawZip({{"manifest.json", manifestFor({{"../x", pf::sha256Hex("x")}})}, {"../x", "x"}}));
  server.put("/garbage.zip", "not a zip at all");
  pf::test::Harness h(1, cfg());
  // Covers an archive with an entry outside its folder, bytes that are no zip, and an address at
  // which the test put nothing. All three must end as a finished request with an error and leave
  // no cached archive.
  for (const char* path : {"/outside.zip", "/garbage.zip", "/absent.zip"}) {
    auto r = pf::bundles().load(server.url(path), 1);
    ASSERT_TRUE(pump(h, r)) << path;
    EXPECT_FALSE(r->succeeded()) << path;
    EXPECT_FALSE(r->error().empty()) << path;
    EXPECT_FALSE(pf::io::exists(pf::bundles().cacheFolder(server.url(path), 1) + "/bundle.zip")) << path;
  }
  EXPECT_FALSE(pf::io::exists(dir.path + "/data/bundle-cache/x"));
  EXPECT_FALSE(pf::io::exists(dir.path + "/x"));
  EXPECT_FALSE(h.world().findScene("ToyBundleScene"));
}

// Archives that failed on the background thread before now fail as requests, and the app goes on.
TEST_F(Bundles, HostileDownloadsFailAsRequestsAndAreNotCached) {
  server.put("/huge-declared.zip", toyDeclaring(uint64_t{1} << 63));
  server.put("/four-gib.zip", toyDeclaring(0xfffffffeu));
  std::string zeros(8u << 20, '\0');
  server.put("/bomb.zip", rawZip({{"manifest.json", manifestFor({{"z.bin", pf::sha256Hex(zeros)}})}, {"z.bin", zeros}}));
  server.put("/too-big.zip", shippedBundle());
  pf::test::Harness h(1, cfg());
  // One byte less than the shipped bundle, so a perfectly sound archive is refused for its
  // download size.
  pf::settings().set("bundle.maxDownloadBytes", std::to_string(shippedBundle().size() - 1));
  for (const char* path : {"/huge-declared.zip", "/four-gib.zip", "/bomb.zip", "/too-big.zip"}) {
    SCOPED_TRACE(path);
    auto r = pf::bundles().load(server.url(path), 1);
    ASSERT_TRUE(pump(h, r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_FALSE(r->error().empty());
    EXPECT_FALSE(pf::io::exists(pf::bundles().cacheFolder(server.url(path), 1) + "/bundle.zip"));
    EXPECT_FALSE(pf::io::exists(pf::bundles().cacheFolder(server.url(path), 1) + "/files"));
    // The temporary download file must be gone too, not just the final archive and the unpacked
    // files.
    EXPECT_FALSE(pf::io::exists(pf::bundles().cacheFolder(server.url(path), 1) + "/bundle.zip.download"));
  }
}

TEST_F(Bundles, RefusedDownloadLeavesTheCachedCopy) {
  std::string folder;
  {
    pf::test::Harness h(1, cfg());
    auto first = pf::bundles().load(url(), 1);
    ASSERT_TRUE(pump(h, first) && first->succeeded());
    // The folder is asked for while the engine runs, because bundles() belongs to the running
    // engine; the path is used after that engine has ended.
    folder = pf::bundles().cacheFolder(url(), 1);
  }
  // The cached archive goes bad and the address now serves a hostile one.
  ASSERT_TRUE(pf::io::writeFile(folder + "/bundle.zip", "damaged"));
  server.put("/content.zip", toyDeclaring(uint64_t{1} << 40));
  // A new engine is needed: the first one has the bundle loaded and would answer without looking
  // at the cache or the server.
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, r));
  EXPECT_FALSE(r->succeeded());
  EXPECT_EQ(pf::io::readFile(folder + "/files/ToyBundleScene/words.txt"), "red\nblue\n") << "unpacked files stay";
  // The damaged archive is dropped even though the replacement was refused, so it is not tried
  // again, while the files unpacked earlier are left in place.
  EXPECT_FALSE(pf::io::exists(folder + "/bundle.zip"));
}

TEST_F(Bundles, SettingsSumGuardsTheConfiguredAddress) {
  pf::test::Harness h(1, cfg());
  pf::settings().set("bundle.address", url());
  pf::settings().set("bundle.sha256", std::string(64, 'f'));
  // No sum is passed; the one from the settings applies because the address equals
  // "bundle.address".
  auto bad = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, bad));
  EXPECT_NE(bad->error().find("does not match its SHA-256"), std::string::npos) << bad->error();
  pf::settings().set("bundle.sha256", pf::sha256Hex(shippedBundle()));
  // The same address and version is asked for again in the same engine, so a failed request must
  // not be kept and handed out a second time.
  auto good = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, good));
  EXPECT_TRUE(good->succeeded()) << good->error();
}

TEST_F(Bundles, BrokenCacheIsFetchedAgain) {
  {
    pf::test::Harness h(1, cfg());
    auto r = pf::bundles().load(url(), 1);
    ASSERT_TRUE(pump(h, r) && r->succeeded());
    ASSERT_TRUE(pf::io::writeFile(pf::bundles().cacheFolder(url(), 1) + "/bundle.zip", "damaged"));
  }
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, r));
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_FALSE(r->fromCache());
  // One hit for the first download and one for the replacement. The caller sees a normal success
  // that is not from the cache, and only the log tells of the damaged copy.
  EXPECT_EQ(server.hits("/content.zip"), 2);
  EXPECT_TRUE(h.logged("is unusable"));
}

TEST_F(Bundles, NewVersionDownloadsAgain) {
  pf::test::Harness h(1, cfg());
  auto v1 = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, v1) && v1->succeeded());
  auto v2 = pf::bundles().load(url(), 2);
  ASSERT_TRUE(pump(h, v2) && v2->succeeded());
  EXPECT_EQ(server.hits("/content.zip"), 2);
  // The version is part of the cache folder, so version 2 does not find or overwrite the copy of
  // version 1.
  EXPECT_NE(pf::bundles().cacheFolder(url(), 1), pf::bundles().cacheFolder(url(), 2));
}

TEST_F(Bundles, SceneWithoutCodeIsWarnedAbout) {
  TempDir src;
  ASSERT_TRUE(pf::writeBundle(src.path + "/b.zip", {"NoCodeScene"}, {{"NoCodeScene/a.txt", "a"}}));
  server.put("/nocode.zip", *pf::fs::readFile(src.path + "/b.zip"));
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(server.url("/nocode.zip"), 1);
  ASSERT_TRUE(pump(h, r));
  // A scene name without declared code does not fail the request: the bundle loads and its files
  // can be used, but the name is not added to the world.
  EXPECT_TRUE(r->succeeded());
  EXPECT_TRUE(h.logged("Bundle scene \"NoCodeScene\" has no code in this build"));
  EXPECT_FALSE(h.world().findScene("NoCodeScene"));
}

TEST_F(Bundles, NoAddressFailsClearly) {
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load("", 1);
  // The request is finished on return, so callers must check isDone() and not count on a later
  // frame to complete it.
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "No content bundle address is set");
}
