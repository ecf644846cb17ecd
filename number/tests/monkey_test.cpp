// Five minutes of random fingers on each number scene, with now and then a proper game played in
// between: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "number/CountLetters.h"
#include "number/DotToDot.h"
#include "number/LearnCounting.h"
#include "number/LearningGame.h"
#include "number/NumberCounting.h"
#include "number/OneTwoThreeMatchAndStack.h"
#include "number_harness.h"
#include "shell/Constant.h"

using namespace numbertest;

namespace {

// Runs one random-input test over a table of number scenes. Each entry gives a scene's name, a
// check that its controller singleton exists and a short stretch of proper play; the test starts
// the scene and hands the harness and the entry to monkeyPlays. Another game is covered by adding
// an entry.
const std::string kCountTheLetters = number::kCountTheLetters;
const std::string kNumberDotToDot = number::kNumberDotToDot;

using Case = kit::test::MonkeyScene;

// Entries hold the address of a scene name, not a copy, so each name must outlive the tests; the
// two strings above do.
const Case kCases[] = {
    {&Constant::MATCHANDSTACK123, [] { return bool(OneTwoThreeMatchAndStackController::instence); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { number::script::placeNumbers(e, f, 4); }},
    {&Constant::NUMBERCOUNTING, [] { return bool(NumberCountingController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { number::script::loadTruck(e, f, 3); }},
    {&Constant::LEARNCOUNTING, [] { return bool(LearnCountingController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { number::script::openCard(e, f, 4); }},
    {&Constant::LEARNINGGAME, [] { return bool(LearningGameController::instence); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       // The comma keeps tap and wait in one loop body: four taps, 0.6 s after each.
       for (int i = 0; i < 4; ++i) number::script::tapFruit(e, f), e.stepSeconds(0.6);
     }},
    {&kCountTheLetters, [] { return bool(SceneManagerCount::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { number::script::moveLetters(e, f, 3, 20); }},
    {&kNumberDotToDot, [] { return bool(ConnectTheDotNumberManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { number::script::playToy(e, f, 10); }},
};

class NumberMonkey : public testing::TestWithParam<Case> {};

TEST_P(NumberMonkey, FiveMinutesOfRandomInput) {
  const Case& c = GetParam();
  // The seed is fixed at 7. Frames are 1/30 s, so five minutes take 9000 steps instead of 18000.
  auto h = start(*c.scene, 7, 1.0 / 30.0);
  kit::test::monkeyPlays(*h, c);
}

// The scene name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, NumberMonkey, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return *i.param.scene; });

}  // namespace
