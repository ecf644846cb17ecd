/*
 * Checks parseOptions on argument lists alone, without starting the app. One test reads the parsed
 * values back from a full command line, and the other runs a table of faulty ones and looks at the
 * error text.
 */
#include <gtest/gtest.h>

#include "app/options.h"

using playroom::parseOptions;

namespace {

TEST(Options, GoodCommandLines) {
  auto r = parseOptions({"--headless", "--seed", "7", "--scene", "MainMenu", "--seconds", "12", "--dt", "0.02",
                         "--set", "ads.test=true", "--data-dir", "/tmp/x"});
  // An empty error means success. ASSERT ends the test here on failure, before the optional
  // seconds value is dereferenced below.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.scene, "MainMenu");
  EXPECT_DOUBLE_EQ(*r.options.seconds, 12);
  EXPECT_DOUBLE_EQ(r.options.dt, 0.02);
  ASSERT_EQ(r.options.settings.size(), 1u);
  EXPECT_EQ(r.options.settings[0].first, "ads.test");
  EXPECT_EQ(r.options.settings[0].second, "true");
}

TEST(Options, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* needle;
  } cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"--seed"}, "--seed"},
      {{"--seed", "x1"}, "--seed"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "1e999"}, "--seconds"},
      {{"--tour-seconds", "nan"}, "--tour-seconds"},
      {{"--tour-seconds", "-inf"}, "--tour-seconds"},
      {{"--frames", "2.5"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "-0.01"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--set", "novalue"}, "KEY=VALUE"},
      {{"--set", "=v"}, "KEY=VALUE"},
      {{"--seconds", "1", "--frames", "2"}, "together"},
      {{"--screenshot-dir", "d"}, "--tour"},
      {{"--scene"}, "--scene"},
  };
  // Each needle is only a fragment, so messages may be reworded around it. A line wrongly accepted
  // fails too, since an empty error contains no needle.
  for (auto& c : cases) {
    auto r = parseOptions(c.args);
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << c.args[0] << " -> " << r.error;
  }
}

}  // namespace
