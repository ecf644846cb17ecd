// Animal decorate by real input: what a part button shows and puts on, the wrap at the end of a
// list, an animal's buttons on its return, the walk through the animals and its guard, the hint
// hand and the tap reactions.
#include <gtest/gtest.h>

#include <set>

#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"

using namespace animaltest;

namespace {

// Reads the picture straight off the button widget, so a test can compare it by pointer with a
// sprite of the manager's lists.
std::shared_ptr<pf::Sprite> shownOn(int k) { return decorate().buttonList[static_cast<size_t>(k)]->sprite; }

struct PartCase {
  // Index into buttonList, and also the case chosen in part(), so the two must keep the same order
  // of parts.
  int button;
  const char* name;
};

// Runs one test body per part; part() turns the button's index into the lists and renderers that
// the body compares.
class PartButton : public testing::TestWithParam<PartCase> {
 protected:
  // What the button puts on, the pictures it shows, and the animal's renderers of that part.
  struct Part {
    // Both lists are pointers into the manager and the renderers belong to the animal, so a Part
    // must not outlive either of them.
    const SpriteList* on;
    const SpriteList* shown;
    std::vector<pf::SpriteRenderer*> renderers;
  };
  // The eyes are the one part whose button shows pictures from a different list than the one it
  // puts on; for the others both pointers name the same list. Ears have two renderers and legs
  // four, and all of them must take the same sprite. Button 5 is handled by the default case, so a
  // seventh button would be taken for the tail unless it gets its own case.
  static Part part(int k, AnimalDecorateAnimal& a) {
    AnimalDecorateManager& m = decorate();
    switch (k) {
      case 0: return {&m.earsList, &m.earsList, {a.ear1Img.get(), a.ear2Img.get()}};
      case 1: return {&m.eyesList, &m.eyesBtnList, {a.eyeImg.get()}};
      case 2: return {&m.hatsList, &m.hatsList, {a.hatImg.get()}};
      case 3: return {&m.legsList, &m.legsList, {a.leg1Img.get(), a.leg2Img.get(), a.leg3Img.get(), a.leg4Img.get()}};
      case 4: return {&m.mouthList, &m.mouthList, {a.mouthImg.get()}};
      default: return {&m.tailsList, &m.tailsList, {a.tailImg.get()}};
    }
  }
};

TEST_P(PartButton, ShowsWhatItPutsOnAndWrapsAtTheEnd) {
  const int k = GetParam().button;
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  AnimalDecorateAnimal& a = *decorate().current();
  Part p = part(k, a);
  const size_t n = p.shown->size();
  ASSERT_GT(n, 1u);
  // The same index is used in both lists below, so they must be equally long.
  ASSERT_EQ(p.on->size(), n);
  // Makes n + 1 taps, one more than the list holds. With three pictures, taps 0, 1 and 2 put on
  // pictures 0, 1 and 2, and tap 3 puts on picture 0 again. The button is checked before the tap
  // and the animal after it, because the button shows what the coming tap will put on.
  for (size_t tap = 0; tap <= n; ++tap) {
    const size_t i = tap % n;
    EXPECT_EQ(shownOn(k), (*p.shown)[i]) << "before tap " << tap;
    script::tapPart(h->engine(), f, k);
    for (auto* r : p.renderers) EXPECT_EQ(r->sprite, (*p.on)[i]) << "tap " << tap;
  }
  // The button has moved on past the wrap too: with three pictures, four taps leave it on (3 + 1)
  // % 3 = 1.
  EXPECT_EQ(shownOn(k), (*p.shown)[(n + 1) % n]);
}

INSTANTIATE_TEST_SUITE_P(Parts, PartButton,
                         testing::Values(PartCase{0, "Ears"}, PartCase{1, "Eyes"}, PartCase{2, "Hat"},
                                         PartCase{3, "Legs"}, PartCase{4, "Mouth"}, PartCase{5, "Tail"}),
                         [](const testing::TestParamInfo<PartCase>& i) { return std::string(i.param.name); });

TEST(Decorate, AnAnimalsButtonsComeBackOnItsReturn) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  AnimalDecorateAnimal* first = decorate().current();
  // Two taps put on ears 0 and then 1, leaving the button at 2; the single hat tap puts on hat 0
  // and leaves that button at 1.
  script::tapPart(h->engine(), f, 0);
  script::tapPart(h->engine(), f, 0);
  script::tapPart(h->engine(), f, 2);
  ASSERT_TRUE(script::next(h->engine(), f));
  EXPECT_EQ(shownOn(0), decorate().earsList[0]) << "a new animal starts from the first ears";
  ASSERT_TRUE(script::next(h->engine(), f, false));
  ASSERT_EQ(decorate().current(), first);
  // The buttons come back one picture ahead of what the animal wears. Index 2 needs a list of at
  // least three ears.
  EXPECT_EQ(shownOn(0), decorate().earsList[2]);
  EXPECT_EQ(shownOn(2), decorate().hatsList[1]);
  EXPECT_EQ(first->ear1Img->sprite, decorate().earsList[1]);
  // earCount is the index of the next picture, not of the one worn: it is 2 while the animal wears
  // ears 1.
  EXPECT_EQ(decorate().earCount, 2);
}

TEST(Decorate, NextWalksThroughEveryAnimalAndWraps) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  const size_t n = decorate().tempAnimalList.size();
  ASSERT_GE(n, 4u);
  // Starts with the animal already in the centre, so n - 1 steps are enough to meet n different
  // ones; a repeat would leave the set smaller than n.
  std::set<AnimalDecorateAnimal*> met{decorate().current()};
  for (size_t i = 1; i < n; ++i) {
    ASSERT_TRUE(script::next(h->engine(), f));
    met.insert(decorate().current());
    EXPECT_NEAR(at(decorate().current()->object()).x, 0, 1e-4);
  }
  EXPECT_EQ(met.size(), n);
  ASSERT_TRUE(script::next(h->engine(), f));
  EXPECT_EQ(decorate().animalIndex, 0);
  // The animal in the centre is told apart by its address and left out, since it stands at x 0 and
  // not at the waiting place.
  for (const auto& o : decorate().tempAnimalList)
    if (o.get() != &decorate().current()->object()) {
      EXPECT_EQ(at(*o), decorate().animalDefPos) << "all back on the right";
    }
  // Previous from the first wraps to the last, with every animal on the left.
  ASSERT_TRUE(script::next(h->engine(), f, false));
  EXPECT_EQ(decorate().animalIndex, static_cast<int>(n) - 1);
  for (const auto& o : decorate().tempAnimalList)
    if (o.get() != &decorate().current()->object()) {
      EXPECT_EQ(at(*o).x, -20);
    }
}

TEST(Decorate, NextAndPreviousWaitUntilTheButtonsHaveGrown) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  // Stops at the first step on which Next is active, which is the short time when it can be seen
  // but must not yet act.
  ASSERT_TRUE(h->stepUntil([] { return decorate().nextBtn->activeSelf(); }, 600));
  // If the buttons had already grown, the tap below would be a valid one and the test would prove
  // nothing.
  ASSERT_TRUE(decorate().changing()) << "Next shows while the buttons still grow";
  AnimalDecorateAnimal* first = decorate().current();
  script::tap(h->engine(), f, *decorate().nextBtn);
  EXPECT_EQ(decorate().current(), first);
  EXPECT_NEAR(at(first->object()).x, 0, 1e-4);
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  // The growing is done on the button's parent, so the scale is read there.
  for (const auto& b : decorate().buttonList) EXPECT_NEAR(b->transform().parent()->localScale().x, 1, 1e-4);
  // Tapped twice in a row: one animal on.
  script::tap(h->engine(), f, *decorate().nextBtn);
  EXPECT_FALSE(decorate().nextBtn->activeSelf());
  // The accepted tap has hidden Next, so a finger can't reach it again; calling the handler
  // directly tests the guard itself. Without the guard the index below would be 2.
  decorate().NextAnimalOnClick();
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  EXPECT_EQ(decorate().animalIndex, 1);
  // A part button acts on the animal in the centre.
  script::tapPart(h->engine(), f, 2);
  EXPECT_EQ(decorate().current()->hatImg->sprite, decorate().hatsList[0]);
  // The first animal's hat was never tapped, so a sprite here would mean that the tap went to the
  // animal that has left.
  EXPECT_EQ(first->hatImg->sprite, nullptr);
}

TEST(Decorate, TheHandShowsOnceAndGoesAtTheFirstTap) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  h->step();
  ASSERT_TRUE(decorate().tempHand);
  EXPECT_TRUE(decorate().tempHand->activeInHierarchy());
  // It points at the first button and keeps no finger off it.
  EXPECT_TRUE(pf::test::tappable(decorate().buttonList[0]->transform().parent()->object()));
  // Button 4 is not the one the hand points at, which shows that the hand also goes at a tap on
  // another part.
  script::tapPart(h->engine(), f, 4);
  h->step();
  EXPECT_FALSE(decorate().tempHand);
  EXPECT_FALSE(decorate().isFirstClick);
  ASSERT_TRUE(script::next(h->engine(), f));
  h->step();
  EXPECT_FALSE(decorate().tempHand) << "later animals show no hand";
}

TEST(Decorate, TapsOnTheAnimalWithinTwoSecondsOfAReactionAreIgnored) {
  auto h = start(animal::kAnimalDecorate);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitForButtons(h->engine()));
  h->seconds(1.5);  // the arrival's "bath" has played out
  AnimalDecorateAnimal& a = *decorate().current();
  script::tap(h->engine(), f, a.object());
  ASSERT_TRUE(a.ifClickAnime);
  std::string state;
  // The reaction may be any state in animeArray, so the test looks for whichever one is playing
  // and fails if none is.
  for (const auto& s : decorate().animeArray)
    if (a.animalAnimator->isInState(s)) state = s;
  EXPECT_FALSE(state.empty());
  h->seconds(1.5);
  script::tap(h->engine(), f, a.object());
  // It is now 2.1 s since the first tap but 0.6 s since the second. Had the second tap started the
  // two seconds again, the flag would still be set.
  h->seconds(0.6);
  EXPECT_FALSE(a.ifClickAnime) << "the second tap started nothing";
  script::tap(h->engine(), f, a.object());
  EXPECT_TRUE(a.ifClickAnime);
}

}  // namespace
