// Size sorting, star connect-the-dot and scene design played by real input: two rounds of
// feeding (from both sides, one wrong drop each), two pictures joined, two levels built (replay,
// then next); and five minutes of random fingers on each, with a proper move now and then.
#include <gtest/gtest.h>

#include "animal/AnimalSceneDesign.h"
#include "animal/AnimalSizeSorting.h"
#include "animal/ConnectTheDot.h"
#include "animal/FeedJoinBuildScript.h"
#include "animal_harness.h"
#include "platform/render/particles.h"

using namespace animaltest;
namespace script = animal::script;

namespace {

// Plays the feeding, star joining and scene building games by scripted drags and taps, then lets
// random input loose on the same three. The scripted tests compare the manager's counters before
// and after each round, to see that a round moves the game on by exactly one step and leaves
// nothing behind. The random runs mix in a proper move once a minute, since random touches alone
// may rarely finish anything, and end by counting the objects left in the scene.
TEST(SizeSortingPlay, TwoRoundsFromBothSidesWithAWrongDropEach) {
  auto h = start(animal::kAnimalSizeSorting);
  pf::test::PointerDriver finger(h->engine());
  AnimalSizeSortingManager& m = *AnimalSizeSortingManager::instance;
  // The first side depends on the seed, so it is noted rather than assumed; the side must then
  // swap with each round.
  const bool firstSide = m.moveLeftOrRight;
  for (int round = 0; round < 2; ++round) {
    // Noted before feeding, because the round's end picks the next animal, which must differ from
    // this one.
    const int animal = m.storePreviousAnimal;
    EXPECT_EQ(m.moveLeftOrRight, round == 0 ? firstSide : !firstSide);
    ASSERT_TRUE(script::feedRound(h->engine(), finger)) << "round " << round;
    EXPECT_NE(m.storePreviousAnimal, animal);
    EXPECT_EQ(m.destroyFoodCount, 0);
  }
  // Two rounds swap the side twice, which brings it back to where it began.
  EXPECT_EQ(m.moveLeftOrRight, firstSide);
  EXPECT_EQ(h->world().findObjectsOfType<AnimalSizeSortingAnimal>().size(), 3u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ConnectTheDotPlay, TwoPicturesJoinedStarByStar) {
  auto h = start(Constant::CONNECTTHEDOT);
  pf::test::PointerDriver finger(h->engine());
  ConnectTheDotManager& m = *ConnectTheDotManager::instence;
  for (int picture = 0; picture < 2; ++picture) {
    // Holds the picture itself, not the manager's current one, so it turns false when the finished
    // picture is destroyed.
    pf::Ref<pf::Object> shown = m.current();
    ASSERT_TRUE(script::finishPicture(h->engine(), finger)) << "picture " << picture;
    EXPECT_FALSE(shown);
    // Counts finished pictures from 0: 1 after the first, 2 after the second.
    EXPECT_EQ(m.animalcount, picture + 1);
  }
  EXPECT_EQ(h->world().findObjectsOfType<connectTheDotAnimal>().size(), 1u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SceneDesignPlay, ALevelBuiltReplayedThenTheNext) {
  auto h = start(animal::kAnimalSceneDesign);
  pf::test::PointerDriver finger(h->engine());
  AnimalSceneDesignSceneManager& m = *AnimalSceneDesignSceneManager::instance;
  const int first = m.level_count;
  ASSERT_TRUE(script::buildLevel(h->engine(), finger));
  // True presses replay, which must leave the level number alone; false, further down, presses
  // next and raises it by one.
  ASSERT_TRUE(script::pressDesignButton(h->engine(), finger, true));
  EXPECT_EQ(m.level_count, first);
  ASSERT_TRUE(script::buildLevel(h->engine(), finger));
  ASSERT_TRUE(script::pressDesignButton(h->engine(), finger, false));
  EXPECT_EQ(m.level_count, first + 1);
  EXPECT_EQ(m.level_controller->count, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

class RoundsMonkey : public testing::TestWithParam<const std::string*> {};

TEST_P(RoundsMonkey, FiveMinutesOfRandomInput) {
  const std::string& scene = *GetParam();
  // The seed is fixed so that a failing run can be repeated, and steps of 1/30 s halve the frames
  // of a 60 Hz run over the same five minutes.
  auto h = start(scene, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey monkey;
  monkey.eachRound = [&](double played) {
    // Holds when the whole seconds played leave 30 after division by 60, so around 30, 90, 150,
    // 210 and 270 s.
    const bool proper = static_cast<int>(played) % 60 == 30;
    if (scene == animal::kAnimalSizeSorting) {
      if (!AnimalSizeSortingManager::instance) return false;
      // The wait is bounded and its result checked, because random input may have left the round
      // at a point where nothing can be fed.
      if (proper && script::waitForFeeding(h->engine(), 8)) script::feed(h->engine(), finger, 1);
    } else if (scene == Constant::CONNECTTHEDOT) {
      if (!ConnectTheDotManager::instence) return false;
      if (proper) script::joinStar(h->engine(), finger);
    } else {
      if (!AnimalSceneDesignSceneManager::instance) return false;
      // The tray is fetched first and tested for being empty before its front piece is used;
      // between a finished level and the next one it may hold nothing.
      if (auto tray = script::trayPieces(); proper && !tray.empty()) script::placePiece(h->engine(), finger, *tray.front());
    }
    return true;
  };
  // The full five minutes in seconds; a smaller number would mean the run stopped early.
  EXPECT_EQ(kit::test::monkey(*h, monkey), 300);
  if (scene == animal::kAnimalSizeSorting) {
    // One round's animals and foods (and those still walking off).
    EXPECT_LE(h->world().findObjectsOfType<AnimalSizeSortingAnimal>().size(), 6u);
    EXPECT_LE(h->world().findObjectsOfType<AnimalSizeSortingDrag>().size(), 3u);
  } else if (scene == Constant::CONNECTTHEDOT) {
    EXPECT_EQ(h->world().findObjectsOfType<connectTheDotAnimal>().size(), 1u);
  } else {
    EXPECT_EQ(h->world().findObjectsOfType<AnimalSceneDesignLevelController>().size(), 1u);
    // The tray has four slots, so more pieces than that would mean old ones were left behind.
    EXPECT_LE(h->world().findObjectsOfType<AnimalSceneDesignDrag>().size(), 4u);
  }
  // The sparkles remove themselves.
  EXPECT_LT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 5u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoundsMonkey,
                         testing::Values(&animal::kAnimalSizeSorting, &Constant::CONNECTTHEDOT, &animal::kAnimalSceneDesign),
                         [](const testing::TestParamInfo<const std::string*>& i) { return *i.param; });

}  // namespace
