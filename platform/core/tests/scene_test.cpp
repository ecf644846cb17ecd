#include <gtest/gtest.h>

#include "platform/testing/harness.h"

using namespace pf;

namespace {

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
  std::string a = run(42), b = run(42), c = run(43);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
