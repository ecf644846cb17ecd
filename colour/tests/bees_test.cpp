// Colour bee catching in its scene: which taps count, right and wrong bees, the full jar's times,
// a bee that flies out during its catch, the spawner and the hint.
#include <gtest/gtest.h>

#include "trio_harness.h"
#include "platform/anim/tween.h"

using namespace colourgames;

namespace {

// Waits past the lion's walk and the splash's arrival.
std::unique_ptr<pf::test::Harness> startBees(uint64_t seed = 1) {
  auto h = start(Constant::COLORBEECATCHING, seed);
  EXPECT_TRUE(bees().isLock) << "locked until the splash is in";
  // The tests tap right after this, and a tap during the lock would be ignored, so the helper
  // returns only once the lock is open.
  EXPECT_TRUE(script::waitFor(h->engine(), [] { return !bees().isLock; }, 8));
  return h;
}

// A flying bee held still at viewport x `vx` on its flight line, with colour `colour`.
ColorBeeCatchingBee* beeAt(pf::test::Harness& h, float vx, int colour) {
  EXPECT_TRUE(script::waitFor(h.engine(), [&] { return !h.world().findObjectsOfType<ColorBeeCatchingBee>().empty(); }, 5));
  ColorBeeCatchingBee* b = h.world().findObjectsOfType<ColorBeeCatchingBee>().front();
  // Ends the flight tween first; otherwise it would go on moving the bee away from the place set
  // below.
  pf::tween::kill(b->transform());
  pf::Camera* cam = pf::Camera::main();
  const float halfW = cam->orthographicSize * cam->aspect();
  pf::Vec3 p = b->transform().position();
  // Turns viewport x into world x for a camera centred on 0: 0.5 gives 0, and 0.05 gives -0.9 of
  // the half width. The height stays that of the bee's flight line.
  b->transform().setPosition({(vx * 2 - 1) * halfW, p.y, 0});
  b->SetBeeColor(colour);
  h.step(1);
  return b;
}

// Adding 3 modulo 10 can't give the wanted id back: 2 becomes 5, and 8 wraps round to 1.
int otherColour() { return (bees().beeForCaughtColorId + 3) % 10; }

// A place is the parent of its bee picture, and showing or hiding is done on that parent.
bool placeShown(size_t i) { return bees().beeInJar[i]->transform().parent()->object().activeSelf(); }
int placesShown() {
  int n = 0;
  for (size_t i = 0; i < bees().beeInJar.size(); ++i) n += placeShown(i);
  return n;
}

TEST(BeeTaps, TapsInTheOuterTenthsOrDuringACatchDoNothing) {
  auto h = startBees();
  pf::test::PointerDriver f(h->engine());
  // 0.095 and 0.905 sit just outside the limits of 0.1 and 0.9, so a slightly wider tap zone would
  // fail here.
  for (float vx : {0.05f, 0.095f, 0.905f, 0.95f}) {
    ColorBeeCatchingBee* b = beeAt(*h, vx, bees().beeForCaughtColorId);
    f.clickWorld(b->transform().position());
    EXPECT_FALSE(bees().isLock) << vx;
    EXPECT_EQ(sfxPlaying(sound().colorSound[static_cast<size_t>(b->colorId)]), 0) << "not even the name, at " << vx;
    // Removed, with a frame to settle, so that the next beeAt takes another bee.
    h->world().destroy(&b->object());
    h->step(1);
  }
  // An accepted tap, then another bee during its catch.
  ColorBeeCatchingBee* first = beeAt(*h, 0.5f, otherColour());
  f.clickWorld(first->transform().position());
  ASSERT_TRUE(bees().isLock);
  h->seconds(0.5);
  const int wanted = bees().beeForCaughtColorId;
  // The first bee has a wrong colour and this one the wanted colour, so a caught count above 0
  // could only come from the second tap.
  ColorBeeCatchingBee* second = beeAt(*h, 0.3f, wanted);
  // Silences what the first tap started, so a colour name heard afterwards must belong to the
  // second.
  sound().StopAllSfx();
  f.clickWorld(second->transform().position());
  EXPECT_EQ(sfxPlaying(sound().colorSound[static_cast<size_t>(wanted)]), 0);
  h->seconds(4);
  EXPECT_FALSE(bees().isLock);
  EXPECT_EQ(bees().numberOfBeeCaught, 0) << "the second tap caught nothing";
  EXPECT_TRUE(second->object().activeSelf());
}

TEST(BeeCatch, ARandomBeeOfTheWantedColourIsRight) {
  auto h = startBees();
  pf::test::PointerDriver f(h->engine());
  const int wanted = bees().beeForCaughtColorId;
  ColorBeeCatchingBee* b = beeAt(*h, 0.4f, wanted);
  f.clickWorld(b->transform().position());
  ASSERT_TRUE(bees().isLock);
  EXPECT_TRUE(sfxPlays(sound().colorSound[static_cast<size_t>(wanted)]));
  EXPECT_FALSE(bees().handDrag->activeSelf()) << "the hint went at the first accepted tap";
  // The bee is in the jar about 2.2 s after the tap, so 2.5 s is just past its arrival.
  h->seconds(2.5);
  EXPECT_FALSE(b->object().activeSelf()) << "caught";
  EXPECT_EQ(bees().numberOfBeeCaught, 1);
  EXPECT_TRUE(placeShown(0));
  EXPECT_EQ(pf::Color32(bees().beeInJar[0]->color), pf::Color32(ColorBeeCatchingController::gameColour(wanted)));
  // 2.5 + 1.8 = 4.3 s, just past the 4.2 s at which the lock opens.
  h->seconds(1.8);
  EXPECT_FALSE(bees().isLock) << "about 4.2 s for a right bee";
  EXPECT_FALSE(bees().handDrag->activeSelf()) << "shown once a visit";
}

TEST(BeeCatch, AWrongTapKeepsTheColourAndTheSplashStays) {
  auto h = startBees();
  pf::test::PointerDriver f(h->engine());
  const int wanted = bees().beeForCaughtColorId;
  const float splashX = bees().colorSplash->transform().position().x;
  ColorBeeCatchingBee* b = beeAt(*h, 0.6f, otherColour());
  f.clickWorld(b->transform().position());
  ASSERT_TRUE(bees().isLock);
  // Twelve steps of 0.25 s make 3.0 s, still inside the 3.2 s catch. Checking at each step would
  // also show a splash that left and came back, which one check at the end would miss.
  for (int i = 0; i < 12; ++i) {
    h->seconds(0.25);
    EXPECT_FLOAT_EQ(bees().colorSplash->transform().position().x, splashX);
  }
  EXPECT_TRUE(bees().isLock);
  // Brings the total to 3.3 s, just past the end of the catch.
  h->seconds(0.3);
  EXPECT_FALSE(bees().isLock) << "about 3.2 s for a wrong bee";
  EXPECT_EQ(bees().beeForCaughtColorId, wanted);
  EXPECT_EQ(bees().numberOfBeeCaught, 0);
  EXPECT_TRUE(b->object().activeSelf()) << "the wrong bee flies on";
}

TEST(BeeCatch, ARightBeeWhoseFlightEndsDuringItsCatchStillFillsAPlace) {
  auto h = startBees();
  pf::test::PointerDriver f(h->engine());
  ColorBeeCatchingBee* b = beeAt(*h, 0.5f, bees().beeForCaughtColorId);
  f.clickWorld(b->transform().position());
  ASSERT_TRUE(bees().isLock);
  // The catch has to finish without its bee: the count, the place in the jar and the lock are all
  // checked after 4.5 s, and the error log must be empty.
  h->world().destroy(&b->object());  // its 16 s are up
  h->seconds(4.5);
  EXPECT_EQ(bees().numberOfBeeCaught, 1);
  EXPECT_TRUE(placeShown(0));
  EXPECT_FALSE(bees().isLock);
  EXPECT_EQ(errorLines(*h), "");
}

TEST(BeeJar, TheFullJarEmptiesSevenSecondsAfterTheEscapeAndTheNextColourComesTwoLater) {
  auto h = startBees();
  pf::test::PointerDriver f(h->engine());
  // A copy of the jar's order, compared at the end to show that emptying the jar doesn't rearrange
  // its places.
  const auto order = bees().beeInJar;
  // Four catches are set up by hand, the counter and the shown places together, so that the single
  // tap below is the fifth.
  bees().numberOfBeeCaught = 4;
  for (size_t i = 0; i < 4; ++i) bees().beeInJar[i]->transform().parent()->object().setActive(true);
  ColorBeeCatchingBee* b = beeAt(*h, 0.5f, bees().beeForCaughtColorId);
  f.clickWorld(b->transform().position());
  ASSERT_TRUE(bees().isLock);
  // Tap at 0; the fifth bee in at 2.2; the escape at 4.2; places hidden at 11.2; free at 13.2.
  h->seconds(3.0);
  EXPECT_EQ(placesShown(), 5);
  // Now at 11.0 s, just before the places are hidden; the counter has already gone back to 0 while
  // all five still show.
  h->seconds(8.0);
  EXPECT_EQ(placesShown(), 5);
  EXPECT_EQ(bees().numberOfBeeCaught, 0);
  // 11.4 s: the places are hidden, but the lock holds until 13.2 s, so it is checked at 13.0 and
  // again at 13.4.
  h->seconds(0.4);
  EXPECT_EQ(placesShown(), 0);
  EXPECT_TRUE(bees().isLock);
  h->seconds(1.6);
  EXPECT_TRUE(bees().isLock);
  h->seconds(0.4);
  EXPECT_FALSE(bees().isLock);
  // The next catch takes the first place of the same order.
  ColorBeeCatchingBee* next = beeAt(*h, 0.5f, bees().beeForCaughtColorId);
  f.clickWorld(next->transform().position());
  h->seconds(2.5);
  EXPECT_TRUE(placeShown(0));
  EXPECT_EQ(placesShown(), 1);
  EXPECT_TRUE(bees().beeInJar == order);
}

TEST(BeeSpawner, EveryFifthBeeCarriesTheWantedColourAndBeesFlyOutIn16Seconds) {
  auto h = start(Constant::COLORBEECATCHING, 9);
  // Refs rather than plain pointers, because a bee may be destroyed while the list is still
  // filling; a Ref then reads as empty, which the last check relies on.
  std::vector<pf::Ref<ColorBeeCatchingBee>> seen;
  std::vector<int> wantedThen;
  // At 60 frames a second this allows 40 s for ten bees; the assert below stops the test if fewer
  // came, before index 9 is read.
  for (int frame = 0; frame < 60 * 40 && seen.size() < 10; ++frame) {
    for (ColorBeeCatchingBee* b : h->world().findObjectsOfType<ColorBeeCatchingBee>()) {
      bool known = false;
      for (auto& s : seen) known = known || s.get() == b;
      if (!known) {
        seen.emplace_back(b);
        wantedThen.push_back(bees().beeForCaughtColorId);
      }
    }
    h->step(1);
  }
  ASSERT_EQ(seen.size(), 10u);
  // Bees are found the frame after they are made; by then the colour wanted may not have moved.
  EXPECT_EQ(seen[4]->colorId, wantedThen[4]);
  EXPECT_EQ(seen[9]->colorId, wantedThen[9]);
  pf::Ref<ColorBeeCatchingBee> last = seen.back();
  // 15.5 s and then 0.6 s more bracket the 16 s flight: the bee must be there at the first check
  // and gone at 16.1 s.
  h->seconds(15.5);
  EXPECT_TRUE(last);
  h->seconds(0.6);
  EXPECT_FALSE(last) << "gone 16 s after it was made";
}

}  // namespace
