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
    zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8);
  }
  zip_close(za);
  return *pf::fs::readFile(path);
}

std::string manifestFor(const std::vector<std::pair<std::string, std::string>>& files, const char* scene = "ToyBundleScene") {
  std::string m = std::string(R"({"format":1,"scenes":[")") + scene + R"("],"files":[)";
  for (size_t i = 0; i < files.size(); ++i)
    m += (i ? "," : "") + std::string(R"({"path":")") + files[i].first + R"(","sha256":")" + files[i].second + "\"}";
  return m + "]}";
}

std::string shippedBundle() { return *pf::fs::readFile(TEST_BUNDLE_ZIP); }

// The scene code a bundle unlocks: one object named after the first word of its asset.
void declareToyScene() {
  pf::declareBundleScene({"ToyBundleScene", "bundle/ToyBundleScene.scene", [](pf::World& w) {
                            auto words = pf::bundles().findAsset("ToyBundleScene/words.txt");
                            std::string first = words ? pf::io::readFile(*words).value_or("?") : "?";
                            w.create(first.substr(0, first.find('\n')));
                          }});
}

class Bundles : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(pf::checkBundle(shippedBundle(), pf::sha256Hex(shippedBundle()), nullptr), "");
}

TEST(BundleArchive, UnsoundArchivesAreRefused) {
  std::string words = "red\nblue\n";
  std::string good = manifestFor({{"ToyBundleScene/words.txt", pf::sha256Hex(words)}});
  std::string flipped = shippedBundle();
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
      {"listed file missing", rawZip({{"manifest.json", good}}), "", "is missing"},
      {"unlisted file", rawZip({{"manifest.json", good}, {"ToyBundleScene/words.txt", words}, {"extra.bin", "?"}}), "",
       "is not in the manifest"},
  };
  for (const auto& c : cases) {
    std::string why = pf::checkBundle(c.bytes, c.sha, nullptr);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

TEST(BundleArchive, WriterRefusesBadPaths) {
  TempDir dir;
  std::string why;
  EXPECT_FALSE(pf::writeBundle(dir.path + "/b.zip", {"S"}, {{"../x", "x"}}, &why));
  EXPECT_FALSE(pf::writeBundle(dir.path + "/b.zip", {"S"}, {{"a", "1"}, {"a", "2"}}, &why));
  EXPECT_FALSE(pf::io::exists(dir.path + "/b.zip"));
}

TEST_F(Bundles, FirstFetchDownloadsAndCachesThenTheCacheServesWithoutNetwork) {
  {
    pf::test::Harness h(1, cfg());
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
  server.stop();
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, r));
  ASSERT_TRUE(r->succeeded()) << r->error();
  EXPECT_TRUE(r->fromCache());
  ASSERT_TRUE(h.world().loadScene("toybundlescene"));
  h.step();
  EXPECT_EQ(h.world().activeSceneName(), "ToyBundleScene");
  EXPECT_TRUE(h.find("red"));
}

TEST_F(Bundles, LoadingTwiceIsHarmless) {
  pf::test::Harness h(1, cfg());
  auto a = pf::bundles().load(url(), 1);
  auto b = pf::bundles().load(url(), 1);  // while the first is running
  EXPECT_EQ(a, b);
  ASSERT_TRUE(pump(h, a));
  auto c = pf::bundles().load(url(), 1);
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

TEST_F(Bundles, SettingsSumGuardsTheConfiguredAddress) {
  pf::test::Harness h(1, cfg());
  pf::settings().set("bundle.address", url());
  pf::settings().set("bundle.sha256", std::string(64, 'f'));
  auto bad = pf::bundles().load(url(), 1);
  ASSERT_TRUE(pump(h, bad));
  EXPECT_NE(bad->error().find("does not match its SHA-256"), std::string::npos) << bad->error();
  pf::settings().set("bundle.sha256", pf::sha256Hex(shippedBundle()));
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
  EXPECT_NE(pf::bundles().cacheFolder(url(), 1), pf::bundles().cacheFolder(url(), 2));
}

TEST_F(Bundles, SceneWithoutCodeIsWarnedAbout) {
  TempDir src;
  ASSERT_TRUE(pf::writeBundle(src.path + "/b.zip", {"NoCodeScene"}, {{"NoCodeScene/a.txt", "a"}}));
  server.put("/nocode.zip", *pf::fs::readFile(src.path + "/b.zip"));
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load(server.url("/nocode.zip"), 1);
  ASSERT_TRUE(pump(h, r));
  EXPECT_TRUE(r->succeeded());
  EXPECT_TRUE(h.logged("Bundle scene \"NoCodeScene\" has no code in this build"));
  EXPECT_FALSE(h.world().findScene("NoCodeScene"));
}

TEST_F(Bundles, NoAddressFailsClearly) {
  pf::test::Harness h(1, cfg());
  auto r = pf::bundles().load("", 1);
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "No content bundle address is set");
}
