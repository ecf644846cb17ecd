#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/files.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

TEST(Prefs, IntegersPersistInTheDataFolder) {
  std::string dir = (std::filesystem::temp_directory_path() / ("playroom-prefs-test-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  {
    EngineConfig cfg;
    cfg.persistentDataPath = dir;
    Engine e(cfg);
    EXPECT_EQ(e.prefs().getInt("firsttimeingame1"), 0);
    e.prefs().setInt("firsttimeingame1", 1);
  }
  {
    EngineConfig cfg;
    cfg.persistentDataPath = dir;
    Engine e(cfg);
    EXPECT_EQ(e.prefs().getInt("firsttimeingame1"), 1);
    EXPECT_TRUE(e.prefs().hasKey("firsttimeingame1"));
  }
  std::filesystem::remove_all(dir);
}

TEST(Files, InterruptedWriteLeavesTheOldFile) {
  std::string dir = (std::filesystem::temp_directory_path() / ("playroom-files-test-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  std::string path = dir + "/a/record.dat";
  ASSERT_TRUE(fs::writeFileAtomic(path, "old"));
  fs::simulateCrashBeforeRename(true);
  EXPECT_FALSE(fs::writeFileAtomic(path, "new and longer"));
  fs::simulateCrashBeforeRename(false);
  EXPECT_EQ(fs::readFile(path).value_or(""), "old");
  ASSERT_TRUE(fs::writeFileAtomic(path, "new"));
  EXPECT_EQ(fs::readFile(path).value_or(""), "new");
  std::filesystem::remove_all(dir);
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
  EXPECT_EQ(l->got, (std::vector<std::string>{"pause", "blur", "resume"}));
}

TEST(Systems, RunInTheirPhasesInOrder) {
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
  h.engine().ensure<Phases>(&seen);
  h.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"input", "update", "after", "render"}));
  EXPECT_EQ(&h.engine().ensure<Phases>(&seen), h.engine().system<Phases>());
}

}  // namespace
