/*
 * Tests which links may be opened, how opening them behaves with and without a desktop opener
 * program, and the basic application queries. The opener is replaced by small shell scripts named
 * in the "app.linkOpener" setting, which lets a test see the exact arguments and choose the exit
 * status. The list of opened links outlives a single engine, so the tests that compare it clear it
 * first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/io/application.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "test_support.h"

using iotest::TempDir;

TEST(Links, OnlyAllowedSchemes) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://store.example.invalid/x", true}, {"http://a.invalid", true},   {"market://details?id=a.b", true},
      {"mailto:help@example.invalid", true},     {"HTTPS://A.INVALID", true},  {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},            {"intent://x", false},        {"ftp://x", false},
      {"https:", false},                         {"no scheme", false},         {"", false},
      {"https://a.invalid/\nsecond", false},     {"-https://a.invalid", false},
  };
  // The refused cases include a bare scheme, a line break inside the link and a leading '-', which
  // a command-line opener could take for an option.
  for (const auto& c : cases) EXPECT_EQ(pf::app::isAllowedLink(c.url), c.ok) << c.url;
}

TEST(Links, HeadlessOpenIsRecordedAndRefusalsReachTheCaller) {
  pf::test::Harness h{1, iotest::configFor()};
  pf::app::clearOpenedLinks();
  auto ok = pf::app::openUrl("market://details?id=org.example.playroom");
  EXPECT_TRUE(ok.ok);
  auto refused = pf::app::openUrl("javascript:alert(1)");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("link refused"), std::string::npos);
  // Only the accepted link is in the list; the refused one shows up in the result and the log
  // alone.
  EXPECT_EQ(pf::app::openedLinks(), std::vector<std::string>{"market://details?id=org.example.playroom"});
  EXPECT_TRUE(h.logged("Cannot open link"));
}

namespace {
std::string script(const std::string& dir, const std::string& name, const std::string& body) {
  std::string path = dir + "/" + name;
  pf::io::writeFile(path, "#!/bin/sh\n" + body + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}
}  // namespace

TEST(Links, DesktopRunsTheOpenerWithTheLinkAsOneArgument) {
  TempDir dir;
  pf::EngineConfig cfg = iotest::configFor();
  cfg.headless = false;
  pf::test::Harness h(1, cfg);
  pf::app::clearOpenedLinks();
  std::string out = dir.path + "/args";
  // The script writes its argument count and first argument, giving "1|" and the link when the
  // link arrives whole.
  pf::settings().set("app.linkOpener", script(dir.path, "opener", "printf '%s|%s' \"$#\" \"$1\" > " + out));
  // A shell would split this link at ';' and '&' and run the touch command. The missing "pwned"
  // file below shows that no shell read it.
  std::string tricky = "https://a.invalid/?q=1;touch " + dir.path + "/pwned&x=$(id)";
  auto r = pf::app::openUrl(tricky);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(pf::io::readFile(out), "1|" + tricky);
  EXPECT_FALSE(pf::io::exists(dir.path + "/pwned"));

  pf::settings().set("app.linkOpener", script(dir.path, "failing", "exit 3"));
  auto failed = pf::app::openUrl("https://a.invalid/");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("status 3"), std::string::npos) << failed.error;

  pf::settings().set("app.linkOpener", dir.path + "/no-such-program");
  auto missing = pf::app::openUrl("https://a.invalid/");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("cannot run"), std::string::npos) << missing.error;
  // The list still holds just the first link, so neither an opener that exits with 3 nor one that
  // cannot be started counts as opened.
  EXPECT_EQ(pf::app::openedLinks(), std::vector<std::string>{tricky});
}

TEST(Application, VersionQuitAndPlatformKind) {
  pf::test::Harness h{1, iotest::configFor()};
  EXPECT_STREQ(pf::app::version(), TEST_VERSION);
  EXPECT_EQ(pf::app::platformKind(), "phone");
  // The change shows on the next call, so the setting must not be read once and kept.
  pf::settings().set("app.platformKind", "tablet");
  EXPECT_EQ(pf::app::platformKind(), "tablet");
  EXPECT_FALSE(h.engine().quitRequested());
  pf::app::quit();
  EXPECT_TRUE(h.engine().quitRequested());
}
