// The shared game-test kit: its log check keeps every real error, and its monkey notices a scene
// left behind but cannot leave through the in-game navigation.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "shell/SceneKit.h"
#include "shell/testing/GameTest.h"

using namespace pf;

namespace {

TEST(GameTestKit, ErrorLinesDropOnlyTheAdvertStandInsOwn) {
  test::Harness h;
  h.step();
  h.log().error("loading ads ");
  h.log().error("1500/USD");
  h.log().error("LogEventAdImpression-0.0015  USD");
  h.log().warning("a warning is not an error");
  h.log().error("No clip list \"bgClips\" in index.json");
  h.log().error("price in USD could not be read");
  EXPECT_EQ(kit::test::errorLines(h),
            "0 No clip list \"bgClips\" in index.json\n"
            "0 price in USD could not be read\n");
}

// A scene whose only button, as big as the screen, loads another scene.
void buildLeaving(World& w, const std::string& holder) {
  kit::mainCamera(w, {1, 1, 1, 1});
  kit::eventSystem(w);
  Canvas* c = kit::canvas(w, holder, 10);
  kit::button(c->object(), "Leave", "", {0, 0}, {1280, 720}, [&w] { w.loadScene("Elsewhere"); });
}

TEST(GameTestKit, TheMonkeyKeepsOutOfTheNavigationAndReportsALeftScene) {
  for (const char* holder : {"InGameNavigation", "SomeOtherCanvas"}) {
    SCOPED_TRACE(holder);
    test::Harness h;
    host::connect(h.engine());
    h.addScene("Elsewhere", [](World& w) { kit::mainCamera(w, {0, 0, 0, 1}); });
    h.boot("Game", [holder](World& w) { buildLeaving(w, holder); });
    h.step();
    kit::test::Monkey m;
    m.seconds = 20;
    if (std::string(holder) == "InGameNavigation") {
      EXPECT_EQ(kit::test::monkey(h, m), 20);
      EXPECT_EQ(h.world().activeSceneName(), "Game");
    } else {
      EXPECT_NONFATAL_FAILURE(kit::test::monkey(h, m), "the monkey left \"Game\" for \"Elsewhere\"");
    }
  }
}

}  // namespace
