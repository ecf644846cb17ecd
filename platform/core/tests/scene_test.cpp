/*
 * Runs a World through the test harness one frame at a time to check scene loading and the order
 * of the life cycle. A load is asked for, h.step() carries it to the end of a frame, and the
 * checks then look at the active scene's name, the objects left and the log. The last two tests
 * record which components were started and compare the logs of seeded runs.
 */
#include <gtest/gtest.h>

#include "platform/testing/harness.h"

using namespace pf;

namespace {

// MainMenu and Piano are added before boot, so MainMenu holds build index 0, and with Start the
// count is 3. Each scene makes one object with its own name, so finding that name tells which
// scene is live.
struct SceneFixture : ::testing::Test {
  test::Harness h;
  SceneFixture() {
    h.addScene("MainMenu", [](World& w) { w.create("menu"); });
    h.addScene("Piano", [](World& w) { w.create("keys"); });
    h.boot("Start", [](World& w) { w.create("boot"); });
  }
};

TEST_F(SceneFixture, NameLookupIgnoresCaseAndUnknownNamesFailClearly) {
  EXPECT_NE(h.world().findScene("mainmenu"), nullptr);
  EXPECT_TRUE(h.world().loadScene("MAINMENU"));
  h.step();
  EXPECT_EQ(h.world().activeSceneName(), "MainMenu");
  EXPECT_FALSE(h.world().loadScene("Nowhere"));
  EXPECT_EQ(h.world().loadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(h.log().contains("Scene 'Nowhere' couldn't be loaded", LogLevel::Error));
  h.step();
  EXPECT_EQ(h.world().activeSceneName(), "MainMenu") << "the current scene keeps running";
  EXPECT_EQ(h.world().scenePathByBuildIndex(0), "tests/MainMenu.scene");
  EXPECT_EQ(h.world().sceneCountInBuild(), 3);
}

TEST_F(SceneFixture, ImmediateLoadAppliesAtTheEndOfTheFrame) {
  h.world().loadScene("Piano");
  EXPECT_EQ(h.world().activeSceneName(), "Start");
  EXPECT_NE(h.find("boot"), nullptr);
  h.step();
  EXPECT_EQ(h.find("boot"), nullptr);
  EXPECT_NE(h.find("keys"), nullptr);
}

TEST_F(SceneFixture, BackgroundLoadReportsRisingProgressThenDone) {
  // With 4 frames the steps read 0.225, 0.45, 0.675 and 1: the fourth reaches 0.9 and switches the
  // scene before progress can be read.
  h.world().setBackgroundLoadFrames(4);
  auto op = h.world().loadSceneAsync("Piano");
  ASSERT_NE(op, nullptr);
  std::vector<float> seen;
  while (!op->isDone()) {
    h.step();
    seen.push_back(op->progress());
  }
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(seen.back(), 1.f);
  EXPECT_EQ(h.world().activeSceneName(), "Piano");
}

// Only the newest request is kept, so the four calls end in one switch to Piano. The older handles
// finish with that switch, although their own loads never ran.
TEST_F(SceneFixture, OverlappingLoadsLastRequestWins) {
  auto first = h.world().loadSceneAsync("MainMenu");
  h.step();
  auto second = h.world().loadSceneAsync("Piano");
  h.world().loadScene("MainMenu");
  auto third = h.world().loadSceneAsync("Piano");
  EXPECT_TRUE(first->superseded());
  EXPECT_FALSE(third->superseded());
  ASSERT_TRUE(h.stepUntil([&] { return third->isDone(); }, 20));
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(h.world().activeSceneName(), "Piano");
  EXPECT_EQ(h.world().findObjectsOfType<Transform>().size(), 1u) << "only one scene was built";
}

TEST_F(SceneFixture, ExtraScenesLoadByNameOnlyOnceAdded) {
  EXPECT_FALSE(h.world().loadScene("BundleGame"));
  h.world().addExtraScene({"BundleGame", "bundle/BundleGame.scene", [](World& w) { w.create("extra"); }});
  EXPECT_TRUE(h.world().loadScene("bundlegame"));
  h.step();
  EXPECT_NE(h.find("extra"), nullptr);
  EXPECT_EQ(h.world().sceneCountInBuild(), 3) << "extra scenes are not in the build list";
}

// Objects made in the frame their scene is left, or destroyed in the frame they were made, are
// freed before their first start: nothing of them may be touched afterwards.
struct Starter : Behaviour<Starter> {
  // Points at a vector local to the running test; null turns recording off. Template children are
  // named "bit" and left out, so a copy is recorded by its root alone.
  static inline std::vector<std::string>* starts = nullptr;
  void start() override {
    if (starts && object().name != "bit") starts->push_back(object().name);
  }
};

enum class Leave { Stay, Immediate, Background };

// Makes one object a frame ("old0", "old1", ...); leaves the scene in the frame it makes the third.
struct Spawner : Behaviour<Spawner> {
  Leave how = Leave::Stay;
  bool destroyEach = false;
  Ref<Object> tmpl;
  int made = 0;
  void update() override {
    World& w = Engine::current().world();
    Object* o = tmpl ? w.instantiate(*tmpl) : w.create("");
    // Naming the object here is early enough, as its start waits for a later frame. The third
    // object is old2, and made is then 3.
    o->name = "old" + std::to_string(made++);
    o->add<Starter>();
    if (destroyEach) w.destroy(o);
    if (made == 3 && how == Leave::Immediate) w.loadScene("Next");
    if (made == 3 && how == Leave::Background) w.loadSceneAsync("Next");
  }
};

// The immediate load switches at the end of the frame that made old2, so old2 never starts. The
// background load takes 2 frames: old2 starts in the second, and old3, made in that same frame, is
// freed by the switch.
TEST(SceneSwitch, ThingsMadeInTheLeavingFrameAreFreedUnstarted) {
  struct Case {
    const char* what;
    Leave how;
    bool fromTemplate;
    bool destroyEach;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {"immediate load", Leave::Immediate, false, false, {"old0", "old1", "fresh"}},
      {"background load", Leave::Background, false, false, {"old0", "old1", "old2", "fresh"}},
      {"immediate load, template copies", Leave::Immediate, true, false, {"old0", "old1", "fresh"}},
      {"background load, template copies", Leave::Background, true, false, {"old0", "old1", "old2", "fresh"}},
      {"immediate load, each destroyed when made", Leave::Immediate, false, true, {"fresh"}},
      {"no load, each destroyed when made", Leave::Stay, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> starts;
    Starter::starts = &starts;
    {
      test::Harness h;
      h.world().setBackgroundLoadFrames(2);
      h.addScene("Next", [](World& w) { w.create("fresh")->add<Starter>(); });
      h.boot("Old", [&](World& w) {
        auto* s = w.create("spawner")->add<Spawner>();
        s->how = c.how;
        s->destroyEach = c.destroyEach;
        if (c.fromTemplate) {
          s->tmpl = w.createTemplate("Piece");
          w.create("bit", &s->tmpl->transform())->add<Starter>();
        }
      });
      h.step(8);
      EXPECT_EQ(h.world().activeSceneName(), c.how == Leave::Stay ? "Old" : "Next");
      EXPECT_EQ(h.errorCount(), 0u) << h.logText();
    }
    // Cleared once the harness is gone and before the vector it points to leaves scope.
    Starter::starts = nullptr;
    EXPECT_EQ(starts, c.started);
  }
}

// A scene whose components log from every life-cycle step and use the random source.
void buildNoisyScene(World& w) {
  struct Noisy : Behaviour<Noisy> {
    int n = 0;
    void start() override { log::debug("start " + object().name); }
    void update() override {
      if (++n % 7 == 0) log::debug(object().name + " rolled " + std::to_string(rnd::range(0, 1000)));
    }
  };
  for (int i = 0; i < 5; ++i) w.create("noisy" + std::to_string(i))->add<Noisy>();
}

TEST(Determinism, TwoRunsWithTheSameSeedGiveIdenticalLogs) {
  auto run = [](uint64_t seed) {
    test::Harness h(seed);
    h.boot("Noise", buildNoisyScene);
    h.step(300);
    return h.logText();
  };
  // Each run has a harness of its own and differs only in the seed passed in; the run with 43
  // shows that the seed really reaches the rolls.
  std::string a = run(42), b = run(42), c = run(43);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
