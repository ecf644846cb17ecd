/*
 * Turns the command-line words into an Options value or an error message, and holds the help text.
 * parseOptions walks the words once from left to right, takes the following word where an option
 * needs a value, and stops at the first error. It prints nothing and does not exit, so the caller
 * tests error before it uses the options. Rules that join two options are checked after the walk,
 * which makes their order on the line irrelevant.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace playroom {

namespace {

// The whole string must be the number: "12x" and "" fail. strtod also accepts "inf" and "nan", so
// callers check the range themselves. from_chars reports overflow and refuses a minus sign for an
// unsigned type, so a seed of "-1" fails.
template <class T>
bool parseNumber(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = static_cast<T>(std::strtod(s.c_str(), &end));
    return !s.empty() && end && *end == '\0';
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

}  // namespace

// The defaults named in this text repeat those in Options and must be changed along with them.
const char* usage() {
  return "Usage: playroom [options]\n"
         "  --headless            run without a window (offscreen rendering, silent audio)\n"
         "  --data-dir DIR        persistent data folder (default: the user's data folder)\n"
         "  --assets-dir DIR      read-only data folder (default: the installed assets)\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --scene NAME          start in this scene instead of the start scene\n"
         "  --seconds S           run S seconds of game time, then exit 0\n"
         "  --frames N            run N frames, then exit 0\n"
         "  --dt S                headless frame length in seconds (default 1/60)\n"
         "  --screenshot FILE     write a PNG of the screen at exit\n"
         "  --set KEY=VALUE       override a setting (repeatable)\n"
         "  --tour                visit every scene in the build for a few seconds each (with --scene:\n"
         "                        that scene and its views only)\n"
         "  --tour-seconds S      seconds per scene in the tour (default 3)\n"
         "  --screenshot-dir DIR  with --tour: write a PNG of each scene there\n"
         "  --verbose             echo the debug log to standard error\n"
         "  --help                show this help\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](const std::string& msg) {
    r.error = msg;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on, so the loop does not read the value as an option. The reference a stays on the
    // option itself, and messages built after this still name it.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // The walk goes on, so "--help --bogus" still ends in an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--tour") {
      o.tour = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data-dir" || a == "--assets-dir" || a == "--scene" || a == "--screenshot" ||
               a == "--screenshot-dir") {
      // Empty text is refused because an empty field means that the option was not given.
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--assets-dir") o.assetsDir = v;
      if (a == "--scene") o.scene = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--screenshot-dir") o.screenshotDir = v;
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, o.seed)) return fail("--seed needs a whole number");
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s <= 0)
        return fail("--seconds needs a finite number of seconds > 0");
      o.seconds = s;
    } else if (a == "--tour-seconds") {
      double s = 0;
      if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s < 0)
        return fail("--tour-seconds needs a finite number of seconds >= 0");
      o.tourSeconds = s;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
      o.frames = n;
    } else if (a == "--dt") {
      double s = 0;
      // Written so that NaN fails too.
      if (!value(v) || !parseNumber(v, s) || !(s > 0 && s <= 1)) return fail("--dt needs seconds in (0, 1]");
      o.dt = s;
    } else if (a == "--set") {
      if (!value(v)) return fail("--set needs KEY=VALUE");
      // Splits at the first '=': "a=b=c" gives key "a" and value "b=c". "a=" sets an empty value,
      // while "=b" has no key and fails.
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return fail("--set needs KEY=VALUE, got '" + v + "'");
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // Tests whether each was given, not its value, so --frames 0 conflicts with --seconds too.
  if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
  if (!o.screenshotDir.empty() && !o.tour) return fail("--screenshot-dir needs --tour");
  return r;
}

}  // namespace playroom
