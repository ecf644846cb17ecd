/*
 * Checks saved preferences, atomic writes, bounded reads, pause and focus callbacks, and the order
 * of system phases. The file tests use real folders under the system's temporary path, with the
 * process id in the name so that parallel runs stay apart. They plant links, FIFOs, folders or
 * damaged files first, then call the file functions or start an engine on the folder, and finally
 * look at what is left on disk. Preference tests save through one engine, let it go out of scope
 * and read through a second one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/core/files.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

TEST(Prefs, IntegersPersistInTheDataFolder) {
  std::string dir = (std::filesystem::temp_directory_path() / ("playroom-prefs-test-" + std::to_string(::getpid()))).string();
  // Clears what an earlier run with the same process id may have left, so the first read finds no
  // saved value.
  std::filesystem::remove_all(dir);
  {
    EngineConfig cfg;
    cfg.persistentDataPath = dir;
    Engine e(cfg);
    // A key that was never stored reads as 0.
    EXPECT_EQ(e.prefs().getInt("firsttimeingame1"), 0);
    e.prefs().setInt("firsttimeingame1", 1);
  }
  {
    EngineConfig cfg;
    cfg.persistentDataPath = dir;
    // The first engine has been destroyed by now, so the value can come only from the folder.
    Engine e(cfg);
    EXPECT_EQ(e.prefs().getInt("firsttimeingame1"), 1);
    EXPECT_TRUE(e.prefs().hasKey("firsttimeingame1"));
  }
  std::filesystem::remove_all(dir);
}

TEST(Files, InterruptedWriteLeavesTheOldFile) {
  std::string dir = (std::filesystem::temp_directory_path() / ("playroom-files-test-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  // Folder "a" does not exist yet, so the write has to create the missing parents.
  std::string path = dir + "/a/record.dat";
  ASSERT_TRUE(fs::writeFileAtomic(path, "old"));
  // The switch stays on until it is turned off, so it must be reset before the write that is
  // expected to succeed.
  fs::simulateCrashBeforeRename(true);
  EXPECT_FALSE(fs::writeFileAtomic(path, "new and longer"));
  fs::simulateCrashBeforeRename(false);
  // The new bytes reach the target only through the rename, so stopping short of it leaves the old
  // contents whole.
  EXPECT_EQ(fs::readFile(path).value_or(""), "old");
  ASSERT_TRUE(fs::writeFileAtomic(path, "new"));
  EXPECT_EQ(fs::readFile(path).value_or(""), "new");
  std::filesystem::remove_all(dir);
}

// A folder of the test's own, removed at the end.
struct Scratch {
  std::string dir;
  // The folder depends only on the name and the process id. Two live objects with the same name
  // would share it, and the second would wipe the first's files.
  explicit Scratch(const std::string& name)
      : dir((std::filesystem::temp_directory_path() / ("playroom-" + name + "-" + std::to_string(::getpid()))).string()) {
    // Removal comes first so that the folder starts empty; tests that count its entries depend on
    // that.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string operator/(const std::string& name) const { return dir + "/" + name; }
};

TEST(Files, ReadsTakeOnlyRegularFilesOfBoundedSize) {
  Scratch s("reads");
  ASSERT_TRUE(fs::writeFileAtomic(s / "plain", "hello"));
  ASSERT_TRUE(fs::writeFileAtomic(s / "big", std::string(2000, 'b')));
  ASSERT_EQ(::mkfifo((s / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(s / "plain", s / "link");
  std::filesystem::create_symlink("/dev/zero", s / "zero");
  struct Case {
    const char* what;
    std::string path;
    // The first value is the size limit in bytes and the second says whether a link may be
    // followed; empty braces take the defaults.
    fs::ReadLimits limits;
    bool reads;
    const char* reason;
  } cases[] = {
      {"a regular file", s / "plain", {}, true, ""},
      {"a link followed", s / "link", {}, true, ""},
      {"a link not followed", s / "link", {1000, false}, false, "is a link"},
      {"larger than the limit", s / "big", {1000, true}, false, "larger than 1000 bytes"},
      {"a FIFO", s / "fifo", {}, false, "not a regular file"},
      {"a link to /dev/zero", s / "zero", {}, false, "not a regular file"},
      {"a folder", s.dir, {}, false, "not a regular file"},
      {"missing", s / "none", {}, false, "cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto start = std::chrono::steady_clock::now();
    auto bytes = fs::readFile(c.path, c.limits, &why);
    // Opening a FIFO with no writer can block and /dev/zero has no end, so the refusal must come
    // from the kind of file, not from trying to read it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(bytes.has_value(), c.reads) << why;
    // A reason is compared only for refused reads; a successful one has nothing to explain.
    if (!c.reads) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
  }
}

// Whatever is planted where the temporary file used to go, a save writes only its own file.
TEST(Files, TemporaryFilesAreFreshNeverFollowLinksAndStaleOnesGo) {
  struct Case {
    const char* what;
    // Sets up one obstacle in a new folder before the save; both link cases point at the file
    // "outside".
    std::function<void(const Scratch&)> plant;
    std::vector<std::string> gone;  // planted names a save removes
    std::vector<std::string> kept;
  } cases[] = {
      {"a link to a file outside", [](const Scratch& s) { std::filesystem::create_symlink(s / "outside", s / "record.tmp"); },
       {"record.tmp"}, {}},
      {"a folder", [](const Scratch& s) { std::filesystem::create_directory(s / "record.tmp"); }, {}, {"record.tmp"}},
      {"a stale file", [](const Scratch& s) { ASSERT_TRUE(fs::writeFileAtomic(s / "x", "half")); std::filesystem::rename(s / "x", s / "record.tmp-Ab12Cd"); },
       {"record.tmp-Ab12Cd"}, {}},
      {"a link with a temporary's name", [](const Scratch& s) { std::filesystem::create_symlink(s / "outside", s / "record.tmp-XXXXXX"); },
       {"record.tmp-XXXXXX"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew in each pass, so one case's leftovers cannot affect the next case's entry count.
    Scratch s("temporaries");
    ASSERT_TRUE(fs::writeFileAtomic(s / "outside", "not to be touched"));
    c.plant(s);
    std::string why;
    ASSERT_TRUE(fs::writeFileAtomic(s / "record", "new", &why)) << why;
    EXPECT_EQ(fs::readFile(s / "record").value_or(""), "new");
    // Had the save written through a planted link, this text would have been replaced.
    EXPECT_EQ(fs::readFile(s / "outside").value_or(""), "not to be touched");
    for (const auto& name : c.gone) EXPECT_FALSE(fs::entryExists(s / name)) << name;
    for (const auto& name : c.kept) EXPECT_TRUE(fs::entryExists(s / name)) << name;
    size_t entries = 0;
    // The rfind call with position 0 is a prefix test, so this counts "record" and whatever
    // temporaries are named after it.
    for (auto& e : std::filesystem::directory_iterator(s.dir)) entries += e.path().filename().string().rfind("record", 0) == 0;
    // The saved file plus what was meant to stay: 2 for the planted folder, 1 for the other cases.
    EXPECT_EQ(entries, 1u + c.kept.size()) << "no temporary file left behind";
  }
}

TEST(Files, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  Scratch s("write-fails");
  // A folder with something in it cannot be replaced by renaming a file onto it, so the write
  // fails at its last step, after the temporary file was made.
  std::filesystem::create_directories(s / "record/inside");
  std::string why;
  EXPECT_FALSE(fs::writeFileAtomic(s / "record", "new", &why));
  EXPECT_NE(why.find("cannot rename"), std::string::npos) << why;
  EXPECT_TRUE(std::filesystem::is_directory(s / "record"));
  // One entry, the folder itself, shows that the temporary file was removed after the failure.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir), std::filesystem::directory_iterator()), 1);
}

TEST(Files, MovingAsideNeverReplacesAnything) {
  Scratch s("aside");
  ASSERT_TRUE(fs::writeFileAtomic(s / "r", "first"));
  EXPECT_EQ(fs::moveAside(s / "r", ".bad"), s / "r.bad");
  ASSERT_TRUE(fs::writeFileAtomic(s / "r", "second"));
  // "r.bad" is already taken by the first file, so a number is added rather than overwriting it.
  EXPECT_EQ(fs::moveAside(s / "r", ".bad"), s / "r.bad.2");
  EXPECT_EQ(fs::readFile(s / "r.bad").value_or(""), "first");
  EXPECT_EQ(fs::readFile(s / "r.bad.2").value_or(""), "second");
  // The previous call moved "r" away, so there is no source and the result is empty.
  EXPECT_FALSE(fs::moveAside(s / "r", ".bad")) << "nothing left to move";
}

// Whatever is found at prefs.json, the engine starts with empty prefs, keeps the thing aside and
// saves a fresh file of its own.
TEST(Prefs, UnusableFilesAreKeptAsideAndLinksNeverWrittenThrough) {
  struct Case {
    const char* what;
    std::function<void(const Scratch&)> plant;
  } cases[] = {
      {"not JSON", [](const Scratch& s) { ASSERT_TRUE(fs::writeFileAtomic(s / "prefs.json", "{\"a\": 1")); }},
      {"nested too deep", [](const Scratch& s) { ASSERT_TRUE(fs::writeFileAtomic(s / "prefs.json", std::string(60000, '[') + std::string(60000, ']'))); }},
      {"a FIFO", [](const Scratch& s) { ASSERT_EQ(::mkfifo((s / "prefs.json").c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const Scratch& s) { std::filesystem::create_symlink("/dev/zero", s / "prefs.json"); }},
      {"a link to a file outside", [](const Scratch& s) { std::filesystem::create_symlink(s / "outside", s / "prefs.json"); }},
      {"a link at the temporary name", [](const Scratch& s) { std::filesystem::create_symlink(s / "outside", s / "prefs.json.tmp"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch s("prefs-unusable");
    // Valid JSON with a key of its own: if a planted link were followed when loading, that key
    // would turn up in the prefs.
    ASSERT_TRUE(fs::writeFileAtomic(s / "outside", "{\"elsewhere\": 5}"));
    c.plant(s);
    // False for the last case, which plants only at the temporary name. Nothing is then set aside,
    // and no error is expected.
    bool planted = fs::entryExists(s / "prefs.json");
    {
      EngineConfig cfg;
      cfg.persistentDataPath = s.dir;
      Engine e(cfg);
      EXPECT_FALSE(e.prefs().hasKey("elsewhere"));
      if (planted) {
        EXPECT_TRUE(e.log().contains("kept it as", LogLevel::Error));
        EXPECT_TRUE(fs::entryExists(s / "prefs.json.unreadable"));
      }
      // Saving must work even after a bad start, and must produce a new file instead of writing
      // through the link.
      e.prefs().setInt("firsttimeingame1", 1);
    }
    EXPECT_EQ(fs::readFile(s / "outside").value_or(""), "{\"elsewhere\": 5}");
    EngineConfig cfg;
    cfg.persistentDataPath = s.dir;
    // The first engine's scope has ended, so this one reads the file that was saved in place of
    // the planted one.
    Engine e(cfg);
    EXPECT_EQ(e.prefs().getInt("firsttimeingame1"), 1);
  }
}

TEST(PauseAndFocus, ReachEveryActiveComponent) {
  struct Listener : Behaviour<Listener> {
    std::vector<std::string> got;
    void onApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
  };
  test::Harness h;
  Listener* l = nullptr;
  h.boot("S", [&](World& w) { l = w.create("l")->add<Listener>(); });
  h.step();
  h.engine().setPaused(true);
  h.engine().setFocused(false);
  h.engine().setPaused(false);
  // The callbacks arrive from the setters themselves, with no step in between. Focus is not given
  // back, so resuming adds "resume" and no "focus".
  EXPECT_EQ(l->got, (std::vector<std::string>{"pause", "blur", "resume"}));
}

TEST(Systems, RunInTheirPhasesInOrder) {
  // Writes to the same vector as the component below, so one list shows how system phases and
  // component updates interleave.
  struct Phases : System {
    std::vector<std::string>* out;
    explicit Phases(std::vector<std::string>* o) : out(o) {}
    void input() override { out->push_back("input"); }
    void afterUpdate() override { out->push_back("after"); }
    void render() override { out->push_back("render"); }
  };
  struct Upd : Behaviour<Upd> {
    std::vector<std::string>* out = nullptr;
    void update() override { out->push_back("update"); }
  };
  std::vector<std::string> seen;
  test::Harness h;
  h.boot("S", [&](World& w) { w.create("u")->add<Upd>()->out = &seen; });
  // Added after boot and still takes part in the very next step.
  h.engine().ensure<Phases>(&seen);
  h.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"input", "update", "after", "render"}));
  // Asking again returns the system that already exists instead of building a second one.
  EXPECT_EQ(&h.engine().ensure<Phases>(&seen), h.engine().system<Phases>());
}

}  // namespace
