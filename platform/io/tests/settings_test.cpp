/*
 * Checks how settings are read, refused and overridden, first on a bare pf::Settings and then
 * through the engine's own start. JSON objects become flat dotted keys, and a refused document
 * leaves earlier values in place. Building a Harness already loads the settings file, so files and
 * overrides have to be ready before it. The last test reads the shipped settings file itself and
 * fails when its keys or links stray from what is listed here.
 */
#include <gtest/gtest.h>

#include "platform/core/json_limits.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "test_support.h"

using iotest::TempDir;

TEST(Settings, NestedValuesFlattenToDottedKeys) {
  pf::Settings s;
  ASSERT_TRUE(s.loadText(R"({"ads":{"testMode":true,"bannerUnit":{"test":"b1"}},
                            "net":{"timeoutSeconds":2.5,"retries":3},"links":{"other":["x","y"]},"empty":null})"));
  EXPECT_TRUE(s.getBool("ads.testMode"));
  EXPECT_EQ(s.get("ads.bannerUnit.test"), "b1");
  EXPECT_DOUBLE_EQ(s.getDouble("net.timeoutSeconds"), 2.5);
  EXPECT_EQ(s.getInt("net.retries"), 3);
  EXPECT_EQ(s.getList("links.other"), (std::vector<std::string>{"x", "y"}));
  // A null still makes the key known, which has() reports.
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(s.get("missing", "fallback"), "fallback");
  EXPECT_EQ(s.getInt("ads.bannerUnit.test", 7), 7);  // not a number
}

TEST(Settings, BadFileKeepsTheValues) {
  pf::Settings s;
  s.set("a", "1");
  std::string why;
  EXPECT_FALSE(s.loadText("[1,2]", &why));
  EXPECT_FALSE(s.loadText("{broken", &why));
  EXPECT_FALSE(s.loadFile("/nonexistent/settings.json", &why));
  // The reason comes from the latest failure, here the file that could not be opened rather than
  // the two bad texts.
  EXPECT_NE(why.find("cannot read"), std::string::npos);
  EXPECT_EQ(s.get("a"), "1");
}

// Wraps the number 1 in depth pairs: nested(2) gives {"a":{"a":1}}, and nested(2, "[", "]") gives
// [[1]].
std::string nested(int depth, const std::string& open = "{\"a\":", const std::string& close = "}") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += "1";
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Too deep a document is refused as any corrupt file is, before anything walks it.
TEST(Settings, DocumentsNestedTooDeepAreRefused) {
  // Covers both sides of the limit, arrays as well as objects, and brackets that are only text. In
  // the last case an escaped quote stands before the braces; a scan that took it for the end of
  // the string would count them as nesting.
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  } cases[] = {
      {"objects at the limit", nested(pf::kMaxJsonDepth), true},
      {"objects one past the limit", nested(pf::kMaxJsonDepth + 1), false},
      {"60,000 objects deep", nested(60000), false},
      {"60,000 arrays deep in an object", "{\"a\":" + nested(60000, "[", "]") + "}", false},
      {"brackets inside strings", "{\"a\":\"" + std::string(1000, '[') + "\\\"{{{\"}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pf::Settings s;
    s.set("kept", "1");
    std::string why;
    EXPECT_EQ(s.loadText(c.text, &why), c.loads) << why;
    if (!c.loads) {
      // The reason must be the depth, so a plain parse error does not pass for the limit working.
      EXPECT_NE(why.find("nest deeper than"), std::string::npos) << why;
      EXPECT_EQ(s.get("kept"), "1");
    }
  }
  TempDir dir;
  // The same refusal through the engine's start: a warning is logged and callers get their
  // defaults.
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/assets/settings.json", nested(60000)));
  pf::test::Harness h(1, iotest::configFor(dir.path + "/data", dir.path + "/assets"));
  EXPECT_EQ(pf::settings().get("net.timeoutSeconds", "default"), "default");
  EXPECT_TRUE(h.log().contains("Settings not loaded", pf::LogLevel::Warning));
}

TEST(Settings, EngineLoadsTheFileThenTheOverrides) {
  TempDir dir;
  ASSERT_TRUE(pf::io::writeFile(dir.path + "/assets/settings.json",
                                R"({"ads":{"testMode":true},"bundle":{"address":""}})"));
  pf::EngineConfig cfg = iotest::configFor(dir.path + "/data", dir.path + "/assets");
  // Overrides change keys the file already has. The first two are in it and take effect; the third
  // is not, so it is logged and not added.
  cfg.settingOverrides = {{"ads.testMode", "false"}, {"bundle.address", "http://127.0.0.1:1/b.zip"},
                          {"no.such.key", "1"}};
  pf::test::Harness h(1, cfg);
  // Loading once more must again end with the overrides on top of the file's values.
  pf::loadSettings();
  EXPECT_FALSE(pf::settings().getBool("ads.testMode", true));
  EXPECT_EQ(pf::settings().get("bundle.address"), "http://127.0.0.1:1/b.zip");
  EXPECT_FALSE(pf::settings().has("no.such.key"));
  EXPECT_TRUE(h.logged("Unknown setting \"no.such.key\"; ignored"));
  // An override needs the key=value form.
  EXPECT_FALSE(pf::settings().applyOverride("novalue"));
  EXPECT_TRUE(pf::settings().applyOverride("ads.testMode=true"));
  EXPECT_TRUE(pf::settings().getBool("ads.testMode"));
}

TEST(Settings, MissingFileIsWarnedAndDefaultsServe) {
  TempDir dir;
  pf::test::Harness h(1, iotest::configFor(dir.path + "/data", dir.path + "/none"));
  EXPECT_EQ(pf::settings().get("links.social", "none"), "none");
  EXPECT_TRUE(h.logged("Settings not loaded"));
}

TEST(Settings, ShippedFileHoldsTheAppsValuesAndPointsNowhereHarmful) {
  pf::Settings s;
  std::string why;
  ASSERT_TRUE(s.loadFile(PLAYROOM_SOURCE_SETTINGS, &why)) << why;
  for (const char* key : {"links.rateUsAndroid", "links.moreApps", "links.social", "links.helpVideo", "links.helpChannel",
                          "ads.bannerUnit.test", "ads.interstitialUnit.test", "ads.testMode", "inHouseAds.folder",
                          "bundle.address", "bundle.sha256", "app.platformKind"})
    EXPECT_TRUE(s.has(key)) << key;
  // Adding or removing a link in the shipped file means changing this number too.
  EXPECT_EQ(s.getList("links.otherApps").size(), 17u);
  EXPECT_EQ(s.get("app.platformKind"), "phone");
  EXPECT_EQ(s.get("bundle.address"), "");
  EXPECT_EQ(s.get("inHouseAds.folder"), "");
  // A value that starts with http, which covers https, must use the reserved .invalid ending,
  // which never resolves, so the shipped file cannot lead to a real site. Each offending key is
  // named in the failure.
  for (const auto& [key, value] : s.values())
    if (value.rfind("http", 0) == 0) {
      EXPECT_NE(value.find(".invalid/"), std::string::npos) << key << " = " << value;
    }
}
