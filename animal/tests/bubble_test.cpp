// Bubble pop: the silhouette, the fill steps, quick pops, heads of finished animals, the hint and
// the running animals, and the head routine's end once all eight are done.
#include <gtest/gtest.h>

#include <algorithm>

#include "animal/AnimalBubblePop.h"
#include "animal/BubblePopScript.h"
#include "animal_harness.h"

using namespace animaltest;

namespace {

// Dereferences the instance unchecked, so the bubble scene must have been started first.
AnimalBubblePopManager& pop() { return *AnimalBubblePopManager::instance; }

// The two frames run before step is set, so nothing the scene does in them can overwrite the
// value. step is the number of growths that follow the silhouette.
std::unique_ptr<pf::test::Harness> startPop(int step = 3) {
  auto h = start(animal::kAnimalBubblePop);
  h->step(2);
  pop().step = step;
  return h;
}

// The mask's height scale for animal `id`, or -1 when no outline has that id. An outline not yet
// filled gives 0, so the two cases stay apart.
float maskY(int id) {
  AnimalBubblePopShape* s = nullptr;
  for (auto* o : pf::Engine::current().world().findObjectsOfType<AnimalBubblePopShape>())
    if (o->id == id) s = o;
  return s ? s->mask->transform().localScale().y : -1;
}

int idAt(int k) { return pop().emptyShadow[static_cast<size_t>(k)]->get<AnimalBubblePopShape>()->id; }

// Finishes the animal `id` by raising its pops directly (the setup of tests about what follows).
void fill(pf::test::Harness& h, int id) {
  // One pop for the silhouette and one for each growth, so step 3 takes four. No frame is needed
  // between them, because a new pop completes the growth still running.
  for (int i = 0; i < 1 + pop().step; ++i) pop().FireEvent(id);
  // Outlasts the last growth, which takes one second.
  h.seconds(1.2);
}
void fillAll(pf::test::Harness& h) {
  for (int k = 0; k < 8; ++k) fill(h, idAt(k));
}

TEST(BubblePopStart, EightOutlinesAndHiddenAnimalsAtEightPlaces) {
  auto h = startPop();
  ASSERT_EQ(h->world().findObjectsOfType<AnimalBubblePopShape>().size(), 8u);
  ASSERT_EQ(pop().animalAnimationList.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_FALSE(pop().animalAnimationList[k]->activeSelf());
    EXPECT_EQ(pop().animalAnimationList[k]->transform().position(), pop().shapePosition[k]);
  }
  for (auto* s : h->world().findObjectsOfType<AnimalBubblePopShape>()) EXPECT_FALSE(s->shadow->activeSelf());
}

TEST(BubblePopFill, FirstPopOnlyShowsTheSilhouette) {
  auto h = startPop();
  pf::test::PointerDriver f(h->engine());
  const int id = idAt(0);
  ASSERT_TRUE(animal::script::popHead(h->engine(), f, id));
  // Longer than a whole growth, so a mask still at 0 means that none was started.
  h->seconds(1.5);
  AnimalBubblePopShape* s = animal::script::outlineOf(h->engine(), id);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->shadow->activeSelf());
  EXPECT_EQ(maskY(id), 0);
  EXPECT_EQ(s->fillCount, 0);
}

// The silhouette costs one pop on top of the growths, so `pops` is step + 1.
struct StepCase {
  int step, pops;
};
class BubblePopSteps : public testing::TestWithParam<StepCase> {};

// Pops until the outline is gone and measures the mask after each pop that grows it. The full
// height is 1.6, so with step 4 a growth adds 0.4.
TEST_P(BubblePopSteps, EachGrowthIsItsShareInOneSecond) {
  auto h = startPop(GetParam().step);
  const int id = idAt(1);
  const float share = 1.6f / static_cast<float>(GetParam().step);
  int pops = 0;
  // The limit of 10 stops the loop if the outline stays for good, and the count below then fails.
  for (; animal::script::outlineOf(h->engine(), id) && pops < 10; ++pops) {
    const float before = maskY(id);
    pop().FireEvent(id);
    // The first pop grows nothing, so there is nothing to measure, but the loop header still
    // counts it.
    if (pops == 0) continue;
    h->seconds(0.5);
    // Half-way, the bounds only ask that the growth is under way: for a share of 0.4, more than
    // 0.02 and less than 0.4 has been added.
    EXPECT_GT(maskY(id), before + 0.05f * share);
    EXPECT_LT(maskY(id), before + share);
    h->seconds(0.6);
    // After the last growth the outline is gone and maskY would return -1, so the final height is
    // not compared.
    if (animal::script::outlineOf(h->engine(), id)) {
      EXPECT_NEAR(maskY(id), before + share, 1e-3f);
    }
  }
  EXPECT_EQ(pops, GetParam().pops);
  EXPECT_EQ(pop().countAnimal, 1);
  EXPECT_TRUE(std::find_if(pop().animalAnimationList.begin(), pop().animalAnimationList.end(), [&](auto& a) {
                return a->activeSelf() && a->template get<AnimalBubblePopAnimation>()->animationId == id;
              }) != pop().animalAnimationList.end());
}

INSTANTIATE_TEST_SUITE_P(Steps, BubblePopSteps, testing::Values(StepCase{1, 2}, StepCase{3, 4}, StepCase{4, 5}));

TEST(BubblePopFill, TwoQuickPopsLoseNoStep) {
  auto h = startPop(4);
  const int id = idAt(2);
  pop().FireEvent(id);  // silhouette
  pop().FireEvent(id);
  h->step(3);
  pop().FireEvent(id);  // the first growth finishes at once
  EXPECT_EQ(animal::script::outlineOf(h->engine(), id)->fillCount, 1);
  // Time for the second growth to end: two shares of 1.6 / 4 make the 0.8 expected next.
  h->seconds(1.1);
  EXPECT_NEAR(maskY(id), 0.8f, 1e-3f);
}

TEST(BubblePopFill, AFinishedAnimalsHeadFillsNothingAndRisesNoMore) {
  auto h = startPop();
  const int id = idAt(3);
  fill(*h, id);
  ASSERT_EQ(pop().countAnimal, 1);
  // Heads stored from this index on were made after the animal was finished.
  const size_t made = pop().storeHead.size();
  std::vector<float> masks;
  for (int k = 0; k < 8; ++k) masks.push_back(maskY(idAt(k)));
  pop().FireEvent(id);
  h->seconds(12);
  for (int k = 0; k < 8; ++k)
    if (idAt(k) != id) {
      EXPECT_EQ(maskY(idAt(k)), masks[static_cast<size_t>(k)]);
    }
  EXPECT_EQ(pop().countAnimal, 1);
  ASSERT_GT(pop().storeHead.size(), made + 10);
  // Entries whose head has already gone are empty and are passed over.
  for (size_t i = made; i < pop().storeHead.size(); ++i)
    if (pop().storeHead[i]) {
      EXPECT_NE(pop().storeHead[i]->get<AnimalBubblePopTap>()->id, id);
    }
}

TEST(BubblePopAnimals, DeafUntilAllEightThenTheHintUntilTheFirstTap) {
  auto h = startPop();
  pf::test::PointerDriver f(h->engine());
  fill(*h, idAt(0));
  pf::Object& first = *pop().animalAnimationList[0];
  const pf::Vec3 home = first.transform().position();
  animal::script::tap(h->engine(), f, first);
  h->seconds(0.5);
  EXPECT_EQ(first.transform().position(), home);
  EXPECT_FALSE(pop().isClick);
  EXPECT_FALSE(pop().storeHand);

  for (int k = 1; k < 8; ++k) fill(*h, idAt(k));
  EXPECT_TRUE(pop().isActive);
  ASSERT_TRUE(pop().storeHand);
  EXPECT_TRUE(animal::script::sendRunning(h->engine(), f, 0));
  EXPECT_FALSE(pop().storeHand);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

class BubblePopRun : public testing::TestWithParam<bool> {};

// Follows one run by the clock: after 1 s the animal is on the side its tag names, after 2.1 s it
// is beyond 10 units on the opposite side, and after 4.1 s it stands at home again.
TEST_P(BubblePopRun, RunsOffItsSideAndBackDeafMeanwhile) {
  auto h = startPop();
  pf::test::PointerDriver f(h->engine());
  fillAll(*h);
  auto it = std::find_if(pop().animalAnimationList.begin(), pop().animalAnimationList.end(),
                         [](auto& a) { return a->compareTag("right") == GetParam(); });
  ASSERT_NE(it, pop().animalAnimationList.end());
  pf::Object& a = **it;
  auto* anim = a.get<AnimalBubblePopAnimation>();
  const pf::Vec3 home = a.transform().position();
  // A head still in flight could take the tap meant for the animal, so the test waits until there
  // are none.
  ASSERT_TRUE(h->stepUntil([&] { return h->world().findObjectsOfType<AnimalBubblePopTap>().empty(); }, 600));
  animal::script::tap(h->engine(), f, a);
  EXPECT_TRUE(kit::test::sfxPlays(anim->animalSound));
  EXPECT_FALSE(anim->coll->enabled());
  h->seconds(1);
  const float dx = a.transform().position().x - home.x;
  EXPECT_TRUE(GetParam() ? dx > 0 : dx < 0) << dx;
  h->seconds(1.1);
  const float x = a.transform().position().x;
  EXPECT_TRUE(GetParam() ? x < -10 : x > 10) << x << ": it comes in from the other side";
  h->seconds(2);
  EXPECT_EQ(a.transform().position(), home);
  EXPECT_TRUE(anim->coll->enabled());
}

INSTANTIATE_TEST_SUITE_P(Tags, BubblePopRun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Right" : "Left"; });

TEST(BubblePopHeads, TheRoutineEndsWhenTheLastAnimalIsFinishedMidPass) {
  auto h = startPop();
  fillAll(*h);
  h->seconds(6);  // heads in flight are gone
  const size_t made = pop().storeHead.size();
  // An earlier test sees more than ten new heads in 12 s, so 20 s without one shows that the
  // routine has ended.
  h->seconds(20);
  EXPECT_EQ(pop().storeHead.size(), made);
  EXPECT_TRUE(pop().emptyHead.empty());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// Here the pops come from the pointer instead of FireEvent, so the heads must really be hit.
TEST(BubblePopPlay, EightAnimalsFinishedAndTwoSentRunningByRealInput) {
  auto h = startPop();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::finishAll(h->engine(), f));
  EXPECT_TRUE(h->world().findObjectsOfType<AnimalBubblePopShape>().empty());
  EXPECT_TRUE(animal::script::sendRunning(h->engine(), f, 2));
  EXPECT_TRUE(animal::script::sendRunning(h->engine(), f, 5));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
