// Whole visits by a scripted finger, as a child plays them: one patient of each treatment from
// the doctor through its bath to the next patient; two animals dressed up, with next and previous;
// two rotation puzzles; two houses opened and one revisited from the bar.
#include <gtest/gtest.h>

#include "animal/AnimalPuzzel.h"
#include "animal/AnimalShadoMatching.h"
#include "animal/HouseScript.h"
#include "animal/PuzzelScript.h"
#include "animal_harness.h"

using namespace animaltest;

namespace {

// Plays the patient, dressing, puzzle and house scenes through to the end with a pointer that
// presses real screen points. The scripted moves report whether they got through, so where a test
// asserts them, a step that stalls stops it there. Between moves the tests read the scene's
// manager directly: its counters, its current animal and the sounds playing. The patient visit
// runs once for each treatment type, with the type choosing the patient and the name labelling the
// case.
struct Visit {
  Type type;
  const char* name;
};

class CarePlay : public testing::TestWithParam<Visit> {};

TEST_P(CarePlay, TreatmentScrubAndRinseToTheNextPatient) {
  auto h = start(Constant::ANIMALCARE);
  pf::test::PointerDriver finger(h->engine());
  AnimalCareAnimal& a = meet(*h, GetParam().type);
  // The patient object goes away during the visit, so this reference, which turns false once its
  // object is destroyed, is what later tells that it has left. The plain reference above must not
  // be used after that.
  pf::Ref<pf::Object> patient = &a.object();
  ASSERT_TRUE(script::treat(h->engine(), finger));
  ASSERT_TRUE(h->stepUntil([] { return bathStarted(); }, 600)) << "the treatment leads to the bath";
  ASSERT_TRUE(script::scrub(h->engine(), finger));
  ASSERT_TRUE(script::rinse(h->engine(), finger));
  // The clean patient cheers, thanks, says its name and walks off; the next one comes.
  EXPECT_TRUE(h->stepUntil([&] { return sfxPlays(care().animalNameSound[static_cast<size_t>(care().animalcount)]); }, 200));
  // Both halves are needed: the old patient must be gone and the manager must already hold a new
  // one.
  ASSERT_TRUE(h->stepUntil([&] { return !patient && care().animal; }, 900));
  EXPECT_TRUE(h->stepUntil([] { return at(*care().background).x == 0; }, 200));
  // The counters of the bath and the treatments must be back at 0, or the next patient would start
  // with part of its work already counted.
  EXPECT_EQ(care().spongbubblecount, 0);
  EXPECT_EQ(care().HammerRotatecount, 0);
  EXPECT_EQ(care().bandaidcount, 0);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Treatments, CarePlay,
                         testing::Values(Visit{Type::Dog, "IceBagDog"}, Visit{Type::hen, "IceBagAndJuiceHen"},
                                         Visit{Type::Lion, "Ointment"}, Visit{Type::sheep, "Spray"},
                                         Visit{Type::deer, "Scissor"}, Visit{Type::cat, "Hammer"},
                                         Visit{Type::raccoon, "Plasters"}, Visit{Type::Tiger, "Teeth"}),
                         [](const testing::TestParamInfo<Visit>& i) { return std::string(i.param.name); });

TEST(DecoratePlay, TwoAnimalsDressedWithNextAndPrevious) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  AnimalDecorateAnimal* first = decorate().current();
  // Each of the six parts is tapped once; part 2 is the hat, so one tap gives the first hat in the
  // list.
  for (int k = 0; k < 6; ++k) script::tapPart(h->engine(), finger, k);
  EXPECT_EQ(first->hatImg->sprite, decorate().hatsList[0]);
  ASSERT_TRUE(script::next(h->engine(), finger));
  AnimalDecorateAnimal* second = decorate().current();
  ASSERT_NE(second, first);
  for (int k = 0; k < 6; ++k) script::tapPart(h->engine(), finger, k);
  // A second tap on the hat moves this animal from hat 0 to hat 1, so the two animals now differ
  // and a mix-up between them would show.
  script::tapPart(h->engine(), finger, 2);
  EXPECT_EQ(second->hatImg->sprite, decorate().hatsList[1]);
  // The false argument asks for the previous animal instead of the next.
  ASSERT_TRUE(script::next(h->engine(), finger, false));
  EXPECT_EQ(decorate().current(), first);
  EXPECT_EQ(first->hatImg->sprite, decorate().hatsList[0]) << "the first animal kept its hat";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(PuzzelPlay, TwoPuzzlesTurnedUprightByTaps) {
  auto h = start(Constant::ANIMALPUZZEL);
  pf::test::PointerDriver finger(h->engine());
  AnimalPuzzelController& c = *AnimalPuzzelController::instence;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(script::solvePuzzle(h->engine(), finger));
    // The count starts at 1 with the first animal shown, so it reads 2 after one puzzle and 3
    // after two.
    EXPECT_EQ(c.animalCount, round + 1);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(HousesPlay, TwoHousesOpenedAndTheFirstAnimalVisitedAgainFromTheBar) {
  auto h = start(Constant::ANIMALSHADOMATCHING);
  pf::test::PointerDriver finger(h->engine());
  AnimalShadoMatchingController& c = *AnimalShadoMatchingController::instence;
  ASSERT_TRUE(script::openHouse(h->engine(), finger));
  ASSERT_TRUE(script::openHouse(h->engine(), finger));
  // After the second house the camera stands at x 40; tapping bar entry 0 must bring it back to 0,
  // where the first house is.
  EXPECT_FLOAT_EQ(script::cameraX(), 40);
  ASSERT_TRUE(script::tapBar(h->engine(), finger, 0));
  EXPECT_FLOAT_EQ(script::cameraX(), 0);
  auto& first = *c.allAnimalOnScreen[0]->get<AnimalShadoMatchingTapOnAnimal>();
  script::tap(h->engine(), finger, first.object());
  EXPECT_TRUE(first.isLock) << "it speaks again";
  EXPECT_TRUE(sfxPlays(first.animalVoice));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
