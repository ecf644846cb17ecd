// Five minutes of random fingers on rocket caps, colour sorting, learn colours and tap-tap
// colouring, with now and then a proper round: no crash, no error line, the scene and its
// controller stay, and what the games make goes again.
#include "games_harness.h"

using namespace gamestest;

namespace {

// Lets random fingers loose on each of four scenes, one test per scene name, at 30 steps a second
// from seed 7. Between rounds a callback hides the navigation, returns false if the scene's
// controller is gone and, at set times, plays a round by script. Afterwards the controller, the
// active scene, the particle systems, the game's pieces and the error log are checked.
class ColourGamesMonkey : public testing::TestWithParam<const std::string*> {};

// Names that match none of the first three fall through to the tap-tap manager, so another scene
// in the list needs its own branch here.
bool controllerThere(const std::string& scene) {
  if (scene == shell::kRocketCaps) return static_cast<bool>(ColorfulFireWorkManager::instance);
  if (scene == shell::kColorSorting) return static_cast<bool>(ColorSortingManager::instance);
  if (scene == Constant::LEARNCOLOR) return static_cast<bool>(LearnColorController::instance);
  return static_cast<bool>(TapTapColoringManager::instance);
}

// The scripts' results are not asserted, because the random fingers may have left the game halfway
// through a round. Bursting and feeding wait on the step before them.
void playProperly(const std::string& scene, pf::Engine& e, pf::test::PointerDriver& f) {
  if (scene == shell::kRocketCaps) {
    if (script::matchCaps(e, f)) script::burstRockets(e, f);
  } else if (scene == shell::kColorSorting) {
    script::fillCrate(e, f, 30);
  } else if (scene == Constant::LEARNCOLOR) {
    if (script::getBall(e, f)) script::feedLion(e, f);
  } else {
    script::tapRound(e, f);
  }
}

TEST_P(ColourGamesMonkey, FiveMinutesOfRandomInput) {
  const std::string& scene = *GetParam();
  auto h = start(scene, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    if (pf::Object* nav = h->find("InGameNavigation")) nav->setActive(false);
    if (!controllerThere(scene)) return false;
    // The cast drops the fraction, so this holds for the whole second 30, 90, 150 and so on: 90.9
    // gives 90, and 90 % 60 is 30.
    if (static_cast<int>(played) % 60 == 30) playProperly(scene, h->engine(), finger);
    return true;
  };
  EXPECT_GE(kit::test::monkey(*h, m), 300);
  EXPECT_TRUE(controllerThere(scene));
  EXPECT_EQ(h->world().activeSceneName(), scene);
  EXPECT_LT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 8u) << "bursts go";
  size_t pieces = 0, most = 0;
  if (scene == shell::kRocketCaps) {
    pieces = all<ColorfulFireDrop>(*h).size(), most = 4;
  } else if (scene == shell::kTapTapColoring) {
    pieces = all<TapTapColoringMoveObject>(*h).size(), most = 6;
  } else if (scene == shell::kColorSorting) {
    pieces = all<ColorSortingDrag>(*h).size(), most = 30;  // chicks run off and go
  } else {
    pieces = all<LearnColorTapOnObject>(*h).size(), most = 3;
  }
  EXPECT_LE(pieces, most);
  EXPECT_EQ(errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, ColourGamesMonkey,
                         testing::Values(&shell::kRocketCaps, &shell::kColorSorting, &Constant::LEARNCOLOR,
                                         &shell::kTapTapColoring),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
