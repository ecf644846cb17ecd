// Five minutes of random fingers on each tracing scene: no crash, no error line.
#include <gtest/gtest.h>

#include <sstream>

#include "tracing_harness.h"

using namespace tracingtest;

namespace {

// The shell's advert stand-ins log impressions as errors; everything else counts.
std::string errorLines(pf::test::Harness& h) {
  std::string out, line;
  std::istringstream in(h.logText());
  while (std::getline(in, line))
    if (line.find(" error ") != std::string::npos && line.find("loading ads") == std::string::npos &&
        line.find("USD") == std::string::npos)
      out += line + "\n";
  return out;
}

class TracingMonkey : public testing::TestWithParam<const char*> {};

TEST_P(TracingMonkey, FiveMinutesOfRandomInput) {
  auto h = start(GetParam(), 7, 1.0 / 30.0);
  // Stay in the scene: the home button and the sub-menu would leave it.
  if (pf::Object* nav = h->find("InGameNavigation")) nav->setActive(false);
  pf::test::PointerDriver finger(h->engine());
  double played = 0;
  while (played < 300) {
    // Stay in the scene: the back panel's yes would leave it.
    if (Game::instence && Game::instence->exitPanel && Game::instence->exitPanel->activeSelf()) Game::instence->CloseBackButton();
    auto stats = finger.monkey(10, static_cast<uint64_t>(played) + 1);
    // Now and then a whole item played properly, so the random fingers also meet finished toys.
    if (static_cast<int>(played) % 30 == 0 && Game::instence && Game::instence->latterInstantiated &&
        !Game::instence->overlay->activeSelf()) {
      h->seconds(1.5);
      if (Game::instence->latterInstantiated) {
        if (Game::instence->isNumberGame) traceAll(*h, finger);
        popRound(*h, finger);
        if (!Game::instence->isNumberGame) popRound(*h, finger);
      }
    }
    EXPECT_GT(stats.presses, 0);
    played += 10;
    ASSERT_EQ(h->world().activeSceneName(), GetParam());
    ASSERT_TRUE(Game::instence);
  }
  EXPECT_LE(h->world().findObjectsOfType<PaintManagerAlphabetAndNumber>().size(), 1u);
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, TracingMonkey, testing::Values(tracing::kNumberScene, tracing::kLetterScene));

}  // namespace
