// The shadow houses: the street, a house's opening step by step, a second tap during it, the
// bar's buttons, the end of the street and animals that are speaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "animal/AnimalShadoMatching.h"
#include "animal/HouseScript.h"
#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

using namespace animaltest;

namespace {

AnimalShadoMatchingController& street() { return *AnimalShadoMatchingController::instence; }
// Takes the place in the street, from 0, which is also the house's number; the index is not
// checked.
pf::Object& animalAt(int i) { return *street().allAnimalOnScreen[static_cast<size_t>(i)]; }
AnimalShadoMatchingTapOnAnimal& speakerAt(int i) { return *animalAt(i).get<AnimalShadoMatchingTapOnAnimal>(); }
// Compares with full white, the colour of an opened house's icon; another colour counts as dark.
bool iconWhite(int i) { return street().iconOf(i)->color == pf::Color::white(); }
// Engine time, so the durations below depend on the steps made and not on how fast the test runs.
double now(pf::test::Harness& h) { return h.engine().clock().time(); }
// Euler angles run from 0 to 360, so a small swing to the other side reads as a large number: 350
// becomes min(350, 10) = 10. Without this a swing of one degree could pass for a wide one.
float apartFromZero(float degrees) { return std::min(degrees, 360 - degrees); }
// Cuts off as many characters as the prefix has, without checking that it is there; a name shorter
// than the prefix makes substr throw.
std::string kindOf(const pf::Object& animal) { return animal.name.substr(std::string("Animal_").size()); }

// The two steps come before a test looks at the street. The seed is passed on to the harness, so a
// test can ask for another run than the default.
std::unique_ptr<pf::test::Harness> startStreet(uint64_t seed = 1) {
  auto h = start(Constant::ANIMALSHADOMATCHING, seed);
  h->step(2);
  return h;
}

TEST(ShadoStreet, FourteenHousesTwentyApartEachAnimalOnceWithItsSilhouetteAndIcon) {
  auto h = startStreet();
  ASSERT_EQ(street().allAnimalOnScreen.size(), 14u);
  std::set<std::string> kinds;
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    AnimalShadoHouse* front = script::houseFront(h->engine(), i);
    ASSERT_TRUE(front);
    EXPECT_FLOAT_EQ(front->transform().position().x, 20.f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(animalAt(i).transform().position().x, 20.f * static_cast<float>(i));
    // Compares addresses: the list and the holder's children must have the same order, because
    // other checks find an animal by its index.
    EXPECT_EQ(&animalAt(i).transform(), street().animalholder->transform().child(i)) << "street order";
    const std::string kind = kindOf(animalAt(i));
    kinds.insert(kind);
    EXPECT_EQ(front->shado->sprite->name, "animal_" + kind);
    EXPECT_EQ(street().iconOf(i)->sprite->name, "animal_" + kind);
    EXPECT_FALSE(iconWhite(i));
  }
  // Fourteen different kinds in fourteen houses means that none is repeated.
  EXPECT_EQ(kinds.size(), 14u);
  EXPECT_TRUE(street().tapHandShow1->activeSelf());
  EXPECT_FLOAT_EQ(script::cameraX(), 0);
}

TEST(ShadoOpening, BellDoorVoicesCameraAndTheAnimalOutInFront) {
  auto h = startStreet();
  pf::test::PointerDriver f(h->engine());
  AnimalShadoHouse& front = *script::houseFront(h->engine(), 0);
  pf::Transform& hanger = *front.bell->transform().parent();
  pf::Object& animal = animalAt(0);
  // Copies taken before the tap, since the opening changes both the scale and the height.
  const pf::Vec3 scale0 = animal.transform().localScale(), at0 = animal.transform().position();
  // Read before the tap, so the times below include the steps that the tap itself takes; the 0.05
  // s tolerance leaves room for them.
  const double t0 = now(*h);
  script::tap(h->engine(), f, front.object());
  EXPECT_FALSE(street().tapHandShow1->activeSelf());
  // Despite its name, isCompelte is true while the street is busy: from the tap, through the
  // opening, until the camera has arrived.
  EXPECT_TRUE(street().isCompelte);
  EXPECT_TRUE(sfxPlays(street().bellSound));
  float swing = 0;
  // Keeps the widest angle over 30 steps, as a single reading could catch the bell passing through
  // the middle.
  for (int i = 0; i < 30; ++i, h->step(1))
    swing = std::max(swing, apartFromZero(front.bell->transform().localEulerAngles().z));
  EXPECT_GT(swing, 10) << "the bell swings";
  EXPECT_FLOAT_EQ(front.door->transform().localScale().y, 1);
  // The height before the hanger starts to rise, while the door is still fully down at scale 1.
  const float hangerY = hanger.position().y;
  h->seconds(0.55);
  EXPECT_GT(hanger.position().y, hangerY) << "the hanger goes up after 1 s";
  EXPECT_LT(front.door->transform().localScale().y, 1) << "the door rolls up after 1 s";
  EXPECT_TRUE(sfxPlays(street().sutterSound));
  // Waiting for the sound's first step gives the moment it begins, which the next line compares
  // with the timetable; the later waits work the same way.
  ASSERT_TRUE(h->stepUntil([&] { return sfxPlays(speakerAt(0).animalVoice); }, 60));
  EXPECT_NEAR(now(*h) - t0, 2, 0.05) << "the animal's call at 2 s";
  h->step(3);
  // The opening's end values: door rolled up to nothing, hanger at height 10, silhouette fully
  // transparent. The animal is locked while it speaks.
  EXPECT_FLOAT_EQ(front.door->transform().localScale().y, 0);
  EXPECT_FLOAT_EQ(hanger.position().y, 10);
  EXPECT_FLOAT_EQ(front.shado->color.a, 0);
  EXPECT_TRUE(speakerAt(0).isLock);
  ASSERT_TRUE(h->stepUntil([&] { return sfxPlays(speakerAt(0).voice); }, 150));
  EXPECT_NEAR(now(*h) - t0, 4, 0.05) << "its name at 4 s";
  // The camera starts at x 0, so the first value above it marks its departure.
  ASSERT_TRUE(h->stepUntil([] { return script::cameraX() > 0; }, 200));
  EXPECT_NEAR(now(*h) - t0, 6, 0.05) << "the camera leaves at 6 s";
  EXPECT_TRUE(sfxPlays(street().cameramoveSound));
  EXPECT_TRUE(street().isCompelte) << "the bar is locked on the way";
  ASSERT_TRUE(h->stepUntil([] { return !street().isCompelte; }, 200));
  EXPECT_NEAR(now(*h) - t0, 8, 0.05) << "and arrives at 8 s";
  EXPECT_FLOAT_EQ(script::cameraX(), 20);
  EXPECT_EQ(street().numberOfAnimalUnlock, 1);
  EXPECT_TRUE(iconWhite(0));
  EXPECT_FALSE(iconWhite(1));
  // The animal ends at twice its scale and one unit higher, measured from the copies taken before
  // the tap.
  EXPECT_EQ(animal.transform().localScale(), scale0 * 2.f);
  EXPECT_FLOAT_EQ(animal.transform().position().y, at0.y + 1);
  h->step(2);
  EXPECT_FALSE(front.object().activeSelf()) << "the front is gone";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ShadoOpening, ASecondTapDuringTheOpeningKeepsTheBarLockedUntilTheCameraArrives) {
  auto h = startStreet();
  pf::test::PointerDriver f(h->engine());
  AnimalShadoHouse& front = *script::houseFront(h->engine(), 0);
  script::tap(h->engine(), f, front.object());
  // At 3 s the door is already up but the camera has not left, so the house is still in the middle
  // of its opening.
  h->seconds(3);
  script::tap(h->engine(), f, front.object());
  EXPECT_TRUE(street().isCompelte);
  // About 6.5 s after the first tap, between the camera's departure at 6 s and its arrival at 8 s.
  h->seconds(3.5);
  // On the way to house 1: a bar button does not turn the camera.
  script::tap(h->engine(), f, street().animalBtns[0]->object());
  h->seconds(1);
  EXPECT_TRUE(street().isCompelte);
  ASSERT_TRUE(h->stepUntil([] { return !street().isCompelte; }, 120));
  EXPECT_FLOAT_EQ(script::cameraX(), 20);
  // Goes on past 11 s, when an opening started by the second tap at 3 s would have ended, so a
  // late second count would show here.
  h->seconds(6);
  EXPECT_EQ(street().numberOfAnimalUnlock, 1) << "the house opened once";
  EXPECT_FALSE(iconWhite(1));
  ASSERT_TRUE(script::tapBar(h->engine(), f, 0));
  EXPECT_FLOAT_EQ(script::cameraX(), 0) << "the bar answers again";
}

// Houses stand 20 apart, so the expected x is 20 times the house number. After two openings the
// next house is 2: dark button 9 leads to 40, not to its own 180, while white button 1 leads to
// 20.
struct BarCase {
  const char* name;
  int from;    // house the camera stands at first (opened or the next)
  int button;  // bar button tapped
  float to;    // camera x afterwards
};

class ShadoBar : public testing::TestWithParam<BarCase> {};

TEST_P(ShadoBar, ADarkButtonGoesToTheNextHouseAWhiteOneToItsOwn) {
  auto h = startStreet();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::openHouse(h->engine(), f));
  ASSERT_TRUE(script::openHouse(h->engine(), f));
  ASSERT_EQ(street().numberOfAnimalUnlock, 2);
  h->seconds(1);
  // Two openings already leave the camera at house 2, so that case needs no move first.
  if (GetParam().from != 2) {
    ASSERT_TRUE(script::tapBar(h->engine(), f, GetParam().from));
  }
  ASSERT_TRUE(script::tapBar(h->engine(), f, GetParam().button));
  EXPECT_FLOAT_EQ(script::cameraX(), GetParam().to);
  // Moving along the bar must not count as opening a house.
  EXPECT_EQ(street().numberOfAnimalUnlock, 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShadoBar,
                         testing::Values(BarCase{"DarkAtTheNextHouse", 2, 9, 40},
                                         BarCase{"DarkFromHouseZero", 0, 9, 40},
                                         BarCase{"WhiteFromTheNextHouse", 2, 0, 0},
                                         BarCase{"WhiteToAnother", 0, 1, 20}),
                         [](const testing::TestParamInfo<BarCase>& i) { return std::string(i.param.name); });

TEST(ShadoEnd, AfterTheFourteenthTheCameraStandsAtHouseTwelveWithTheSecondHand) {
  auto h = startStreet(3);
  pf::test::PointerDriver f(h->engine());
  // Measured before any opening and used for animals 12 and 13 alike, which relies on both
  // starting at the same scale.
  const pf::Vec3 lastScale = animalAt(13).transform().localScale();
  for (int i = 0; i < 14; ++i) ASSERT_TRUE(script::openHouse(h->engine(), f)) << i;
  // The counter is an index that stops at 13, so it can't tell whether the last house is open; the
  // scale and the icons below do.
  EXPECT_EQ(street().numberOfAnimalUnlock, 13) << "the counter stays at the last house";
  // House 12 stands at 12 * 20 = 240, one house before the last one opened.
  EXPECT_FLOAT_EQ(script::cameraX(), 240);
  EXPECT_EQ(animalAt(13).transform().localScale(), lastScale * 2.f) << "the fourteenth animal grows";
  EXPECT_EQ(animalAt(12).transform().localScale(), lastScale * 2.f) << "once, like the others";
  ASSERT_TRUE(street().tapHandShow2->activeSelf());
  EXPECT_EQ(street().tapHandShow2->transform().position(), animalAt(12).transform().position());
  // Gives the last icon time to turn white before all fourteen are checked.
  h->seconds(1.2);
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(iconWhite(i)) << i;

  // A speaking animal takes no tap, but the tap hides the hand.
  script::tap(h->engine(), f, animalAt(12));
  EXPECT_FALSE(street().tapHandShow2->activeSelf());
  EXPECT_TRUE(speakerAt(12).isLock);
  // The speaking animation runs on the animal's first child, not on the object that takes the tap.
  auto* look = animalAt(12).transform().child(0)->object().get<pf::Animator>();
  EXPECT_TRUE(h->stepUntil([&] { return look->isInState("play"); }, 30));
  const double t0 = now(*h);
  h->seconds(1);
  // The first tap has hidden the hand, so it is switched on again to show that a tap on a locked
  // animal still hides it.
  street().tapHandShow2->setActive(true);
  script::tap(h->engine(), f, animalAt(12));
  EXPECT_FALSE(street().tapHandShow2->activeSelf());
  // The time runs from the first speech. A restart by the tap one second later would move the
  // unlocking back and break the 3.5 s limit.
  ASSERT_TRUE(h->stepUntil([] { return !speakerAt(12).isLock; }, 300));
  EXPECT_LT(now(*h) - t0, 3.5) << "the second tap did not start it again";

  // Free play: every animal can be visited.
  ASSERT_TRUE(script::tapBar(h->engine(), f, 5));
  EXPECT_FLOAT_EQ(script::cameraX(), 100);
  // House 13 can be reached at 13 * 20 = 260, although the camera went back to 240 after its
  // opening.
  ASSERT_TRUE(script::tapBar(h->engine(), f, 13));
  EXPECT_FLOAT_EQ(script::cameraX(), 260);
  script::tap(h->engine(), f, animalAt(13));
  EXPECT_TRUE(speakerAt(13).isLock);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
