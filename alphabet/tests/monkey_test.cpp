// Five minutes of random fingers on each alphabet scene, with now and then a proper round played
// in between: no crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "alphabet/AForApple.h"
#include "alphabet/AbcMatchAndStack.h"
#include "alphabet/FindAbc.h"
#include "alphabet/LetterMatching.h"
#include "alphabet/LetterRoad.h"
#include "alphabet/TouchAlphabet.h"
#include "alphabet_harness.h"
#include "shell/Constant.h"

using namespace alphabettest;
namespace script = alphabet::script;

namespace {

using Case = kit::test::MonkeyScene;

// Each row holds a pointer to a scene name, a probe that tells whether that scene's controller is
// alive, and one proper round to play between the random presses. The lambdas capture nothing and
// look up the controller when they are called, so a scene that is loaded again is judged by its
// new controller. The name strings have to outlive the table.
const Case kCases[] = {
    {&Constant::ABCMATCHANDSTACK, [] { return bool(AbcMatchAndStackController::instence); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::placeLetters(e, f, 9); }},
    {&Constant::AFORAPPLE, [] { return bool(AForAppleController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) {
       // The clock picks the page, so repeated rounds open different ones: whole seconds wrapped
       // to 0-25, for instance 30.5 s becomes 30 and 30 % 26 gives page 4.
       script::openPage(e, f, static_cast<int>(e.clock().time()) % 26);
     }},
    {&Constant::FINDABC, [] { return bool(FindAbcController::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::playRound(e, f, 1); }},
    {&alphabet::kLetterSequenceRoad, [] { return bool(AlphabetSquenceManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::fillGaps(e, f); }},
    {&alphabet::kLetterMatching, [] { return bool(SceneManagerLetterMaching::instence); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::matchPair(e, f); }},
    {&alphabet::kTouchAlphabet, [] { return bool(TouchAlphabetSceneManager::instance); },
     [](pf::Engine& e, pf::test::PointerDriver& f) { script::playTouchLetter(e, f); }},
};

class AlphabetMonkey : public testing::TestWithParam<Case> {};

TEST_P(AlphabetMonkey, FiveMinutesOfRandomInput) {
  const Case& c = GetParam();
  auto h = start(*c.scene, 7, 1.0 / 30.0);
  data().isLongPress = false;  // the capital/small switch answers every random press
  kit::test::monkeyPlays(*h, c);
}

// The scene name becomes the test's suffix, so each one must be unique and made of characters
// gtest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Scenes, AlphabetMonkey, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return *i.param.scene; });

}  // namespace
