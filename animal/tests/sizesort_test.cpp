// Size sorting: the round's sizes, the entry from either side, foods out of reach while they
// slide in or while one is eaten or sent back, right and wrong drops, the end of a round, the
// real-time waits, and a finger whose press the buttons took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "animal/AnimalSizeSorting.h"
#include "animal/FeedJoinBuildScript.h"
#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

using namespace animaltest;

namespace {

// Looks the manager up again at each call, so no test keeps a reference of its own. The instance
// must be set, hence startSorting() comes first in every test.
AnimalSizeSortingManager& sorting() { return *AnimalSizeSortingManager::instance; }

std::unique_ptr<pf::test::Harness> startSorting(uint64_t seed = 1) {
  auto h = start(animal::kAnimalSizeSorting, seed);
  h->step(1);
  return h;
}

// The scene's first round began while the road's loading screen still showed: a round from its
// beginning, from the side asked for.
void freshRound(pf::test::Harness& h, bool fromRight) {
  // The old routines stop before their objects go, or they would go on moving animals and foods
  // that are being destroyed. The side is set before the two calls that set up the round, because
  // the entry, the stop order and the exit depend on it.
  AnimalSizeSortingManager& m = sorting();
  m.stopAllRoutines();
  for (auto* list : {&m.tempAnimalList, &m.tempFoodList})
    for (auto& o : *list) h.world().destroy(o.get());
  h.step(1);
  m.moveLeftOrRight = fromRight;
  m.CheckAnimalDuplicate();
  m.GenarateFood();
}

// An empty list counts as not on, since a loop over nothing would otherwise pass. This is no exact
// opposite of foodsOff(): with one collider on and two off both return false, and with no foods
// left only foodsOff() is true.
bool foodsOn() {
  for (const auto& f : sorting().tempFoodList)
    if (!colliderOn(f.get())) return false;
  return !sorting().tempFoodList.empty();
}
bool foodsOff() {
  for (const auto& f : sorting().tempFoodList)
    if (colliderOn(f.get())) return false;
  return true;
}
int orderOf(pf::Object& o) { return o.get<pf::SpriteRenderer>()->sortingOrder(); }

TEST(SizeSortingRound, ThreeSizesOfOneAnimalAndOfOneFood) {
  auto h = startSorting();
  ASSERT_EQ(sorting().tempAnimalList.size(), 3u);
  ASSERT_EQ(sorting().tempFoodList.size(), 3u);
  // Animal sizes multiply the height of the template that was drawn, so a template of height 2
  // gives 6, 7 and 8. Food sizes are absolute scales and need no template.
  const pf::Vec3 base = sorting().animalList[static_cast<size_t>(sorting().storePreviousAnimal)]->transform().localScale();
  const std::map<int, float> animalScale{{1, 3.f}, {2, 3.5f}, {3, 4.f}};
  const std::map<int, float> foodScale{{1, 0.8f}, {2, 1.05f}, {3, 1.3f}};
  for (int id = 1; id <= 3; ++id) {
    AnimalSizeSortingAnimal* a = animal::script::animalOfSize(id);
    AnimalSizeSortingDrag* f = animal::script::foodOfSize(id);
    ASSERT_TRUE(a && f) << id;
    EXPECT_FLOAT_EQ(a->transform().localScale().y, base.y * animalScale.at(id));
    EXPECT_FLOAT_EQ(f->transform().localScale().x, foodScale.at(id));
    EXPECT_FLOAT_EQ(f->transform().localScale().y, foodScale.at(id));
    // One animal, one food: the copies share their template's name.
    EXPECT_EQ(a->object().name, animal::script::animalOfSize(1)->object().name);
    EXPECT_EQ(f->object().name, animal::script::foodOfSize(1)->object().name);
  }
}

enum class Miss { OtherAnimal, Ground };
// Lets a failing parameterised test print the case in words. The test library finds it by argument
// type, so it has to stay in the namespace of Miss.
void PrintTo(Miss m, std::ostream* os) { *os << (m == Miss::Ground ? "ground" : "other animal"); }

// One side's expected entry. fromRight speaks of the animals; the foods come from the opposite
// side, so animals starting at x = 13 go with foods starting at x = -13. The stops are indices
// into animalStopPos and foodStopPos: {2, 1, 0} means the first to come goes to the last stop.
struct EntryCase {
  bool fromRight;
  pf::Vec2 animalStart, foodStart;
  std::vector<size_t> animalStops, foodStops;  // the stop points in the order they are taken
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << (c.fromRight ? "from the right" : "from the left"); }

class SizeSortingEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(SizeSortingEntry, AnimalsThenFoodsOneAfterAnotherFromTheirSide) {
  const EntryCase& c = GetParam();
  auto h = startSorting();
  freshRound(*h, c.fromRight);
  // Both groups are noted before any frame runs, so that an arrival can later be told to be animal
  // or food. Plain pointers will do because nothing is fed, and so nothing destroyed, during the
  // entry.
  std::vector<pf::Object*> animals, foods;
  for (const auto& a : sorting().tempAnimalList) animals.push_back(a.get());
  for (const auto& f : sorting().tempFoodList) foods.push_back(f.get());
  // Each object's first place on screen, in the order they come.
  std::vector<std::pair<pf::Object*, pf::Vec3>> came;
  auto seen = [&](pf::Object* o) {
    for (auto& [p, _] : came)
      if (p == o) return true;
    return false;
  };
  // Nine seconds at 60 frames a second, well past the 6.8 s the whole entry takes. An object
  // waiting its turn stands at |x| of 29 or more, so the first position inside that bound shows
  // that its move has begun.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    h->step(1);
    for (auto* group : {&animals, &foods})
      for (pf::Object* o : *group)
        if (!seen(o) && std::abs(o->transform().position().x) < 29) came.push_back({o, o->transform().position()});
  }
  ASSERT_EQ(came.size(), 6u);
  auto stopIndex = [](const std::vector<pf::Vec3>& stops, pf::Vec3 p) {
    for (size_t i = 0; i < stops.size(); ++i)
      if ((stops[i] - p).length() < 1e-3f) return i;
    // No list of stops is this long, so an object resting between stops fails the comparison
    // instead of passing as some real index.
    return size_t{99};
  };
  // Arrivals 0 to 2 are compared with the animal stops and 3 to 5 with the food stops. aFrom and
  // fFrom are the places of first sight, while the transforms are read after the run and give the
  // final stops. Checking the first three is enough: the six are distinct, so if those are animals
  // the rest are foods.
  for (size_t k = 0; k < 3; ++k) {
    const auto& [a, aFrom] = came[k];
    const auto& [f, fFrom] = came[3 + k];
    EXPECT_NE(std::find(animals.begin(), animals.end(), a), animals.end()) << "animals first";
    // Seen a frame into its move.
    EXPECT_NEAR(aFrom.x, c.animalStart.x, 1.5f);
    EXPECT_NEAR(aFrom.y, c.animalStart.y, 0.3f);
    EXPECT_NEAR(fFrom.x, c.foodStart.x, 1.5f);
    EXPECT_NEAR(fFrom.y, c.foodStart.y, 0.3f);
    EXPECT_EQ(stopIndex(sorting().animalStopPos, a->transform().position()), c.animalStops[k]);
    EXPECT_EQ(stopIndex(sorting().foodStopPos, f->transform().position()), c.foodStops[k]);
  }
  EXPECT_TRUE(foodsOn());
}

INSTANTIATE_TEST_SUITE_P(Sides, SizeSortingEntry,
                         testing::Values(EntryCase{true, {13, 0.44f}, {-13, -0.44f}, {0, 1, 2}, {2, 1, 0}},
                                         EntryCase{false, {-13, 0.81f}, {13, -0.81f}, {2, 1, 0}, {0, 1, 2}}),
                         [](const testing::TestParamInfo<EntryCase>& i) { return i.param.fromRight ? "FromTheRight" : "FromTheLeft"; });

TEST(SizeSortingEntry, FoodsTakeNoFingerUntilAllHaveSlidIn) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  freshRound(*h, true);
  // 1 + 3 x 0.8 + 1 + 3 x 0.8 s.
  h->seconds(6.6);
  EXPECT_TRUE(foodsOff());
  // From the right the first of the list comes last; the others are in place.
  auto* food = sorting().tempFoodList[0]->get<AnimalSizeSortingDrag>();
  auto* other = sorting().tempFoodList[2]->get<AnimalSizeSortingDrag>();
  EXPECT_TRUE(pf::tween::isTweening(food->transform()));
  for (auto* d : {food, other}) {
    animal::script::tap(h->engine(), f, d->object());
    EXPECT_FALSE(d->held());
  }
  h->seconds(0.3);
  EXPECT_TRUE(foodsOn());
}

TEST(SizeSortingFeeding, ARightDropIsEatenIntoTheMouth) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  AnimalSizeSortingAnimal* animal = animal::script::animalOfSize(2);
  // Held as a Ref, which turns false once the food is destroyed; a plain pointer would dangle at
  // the check after the meal.
  pf::Ref<pf::Object> food = &animal::script::foodOfSize(2)->object();
  ASSERT_TRUE(animal::script::dropFood(h->engine(), f, 2, 2));
  auto* anim = animal->transform().child(0)->object().get<pf::Animator>();
  EXPECT_TRUE(anim->isInState("eat"));
  // The count goes up at the drop, while the food still exists and is only starting to shrink. The
  // list gets shorter later, when the food is gone.
  EXPECT_EQ(sorting().destroyFoodCount, 1);
  EXPECT_TRUE(foodsOff());
  // Two looks at one meal: at 0.6 s the food is still there but smaller than its 1.05, and at 1.15
  // s it is gone and the other two take fingers again.
  h->seconds(0.6);
  ASSERT_TRUE(food);
  EXPECT_LT(food->transform().localScale().x, 1.05f);
  EXPECT_TRUE(sfxPlays(sorting().eatingSound));
  h->seconds(0.55);
  EXPECT_FALSE(food);
  EXPECT_EQ(sorting().tempFoodList.size(), 2u);
  EXPECT_TRUE(foodsOn());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SizeSortingFeeding, TheFoodFliesToTheMouth) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  AnimalSizeSortingAnimal* animal = animal::script::animalOfSize(3);
  pf::Object& food = animal::script::foodOfSize(3)->object();
  ASSERT_TRUE(animal::script::dropFood(h->engine(), f, 3, 3));
  // Just before the food is destroyed, when it is nearly at the mouth and nearly at scale zero.
  // Waiting much longer would leave the reference to food dangling.
  h->seconds(1.08);
  EXPECT_LT((food.transform().position() - animal->mouth->transform().position()).length(), 0.05f);
  EXPECT_LT(food.transform().localScale().x, 0.05f);
}

class SizeSortingMiss : public testing::TestWithParam<Miss> {};

TEST_P(SizeSortingMiss, ShakesSlidesBackAndKeepsTheOthersDeadMeanwhile) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  AnimalSizeSortingDrag* food = animal::script::foodOfSize(1);
  const pf::Vec3 home = food->transform().position();
  const int order = orderOf(food->object());
  // Both points must miss for food 1: bare ground, or the middle of animal 3, where the food does
  // meet an animal but one of the wrong size.
  const pf::Vec3 to = GetParam() == Miss::Ground ? pf::Vec3{-7, -0.5f, 0}
                                                 : animal::script::animalOfSize(3)->object().get<pf::Collider2D>()->bounds().center;
  animal::script::drag(h->engine(), f, food->object(), {to}, 2);
  EXPECT_EQ(orderOf(food->object()), order + 1000);
  EXPECT_TRUE(foodsOff());
  EXPECT_EQ(sorting().destroyFoodCount, 0);
  // Shaking on the spot for half a second, then back in a second.
  h->seconds(0.25);
  EXPECT_LT(std::abs(food->transform().position().y - to.y), 0.01f);
  EXPECT_LT(std::abs(food->transform().position().x - to.x), 0.6f);
  h->seconds(0.3);
  EXPECT_TRUE(sfxPlays(sorting().wrongSound));
  // Another food takes no finger while it slides back.
  AnimalSizeSortingDrag* other = animal::script::foodOfSize(2);
  animal::script::tap(h->engine(), f, other->object());
  EXPECT_FALSE(other->held());
  // 1.55 s after the drop, past the 0.5 s shake and the 1 s slide. The position must equal home
  // exactly, so that repeated misses cannot make a food drift, and the extra 1000 of sorting order
  // must be gone. Feeding it afterwards shows that a miss does not spoil it.
  h->seconds(1);
  EXPECT_EQ(food->transform().position(), home);
  EXPECT_EQ(orderOf(food->object()), order);
  EXPECT_TRUE(foodsOn());
  ASSERT_TRUE(animal::script::feed(h->engine(), f, 1));
}

INSTANTIATE_TEST_SUITE_P(Drops, SizeSortingMiss, testing::Values(Miss::OtherAnimal, Miss::Ground),
                         [](const testing::TestParamInfo<Miss>& i) { return i.param == Miss::Ground ? "Ground" : "OtherAnimal"; });

TEST(SizeSortingRoundEnd, FourSecondsThenOutInTurnThenANewAnimalFromTheOtherSide) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  const int before = sorting().storePreviousAnimal;
  const bool side = sorting().moveLeftOrRight;
  // A copy of the list, because the manager's own is filled with new animals for the next round.
  // The Refs in the copy still tell when the old ones are destroyed.
  std::vector<pf::Ref<pf::Object>> animals = sorting().tempAnimalList;
  for (int id : {1, 2}) ASSERT_TRUE(animal::script::feed(h->engine(), f, id));
  // Only dropped, not fed to the end, so that the four seconds can be timed from the drop: nothing
  // has moved at 3.9 s, and the first animal is on its way at 4.1 s.
  ASSERT_TRUE(animal::script::dropFood(h->engine(), f, 3, 3));
  EXPECT_EQ(sorting().destroyFoodCount, 3);
  std::vector<pf::Vec3> stops;
  for (auto& a : animals) stops.push_back(a->transform().position());
  h->seconds(3.9);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(animals[i]->transform().position(), stops[i]);
  h->seconds(0.2);
  EXPECT_EQ(sorting().destroyFoodCount, 0);
  EXPECT_TRUE(sfxPlays(sorting().AfterEatMoveSound));
  // From the right they leave to the left in list order, from the left to the right from the last.
  const size_t first = side ? 0 : 2, last = side ? 2 : 0;
  EXPECT_NE(animals[first]->transform().position(), stops[first]);
  EXPECT_EQ(animals[last]->transform().position(), stops[last]);
  // Now 5.1 s after the drop: the first has left and been destroyed. Two seconds later all three
  // are gone and the side has flipped; the new round is looked for at 9.2 s.
  h->seconds(1);
  EXPECT_FALSE(animals[first]);
  h->seconds(2);
  for (auto& a : animals) EXPECT_FALSE(a);
  EXPECT_EQ(sorting().moveLeftOrRight, !side);
  h->seconds(2.1);
  EXPECT_NE(sorting().storePreviousAnimal, before);
  EXPECT_EQ(sorting().tempAnimalList.size(), 3u);
  EXPECT_EQ(sorting().tempFoodList.size(), 3u);
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SizeSortingRoundEnd, TheSameAnimalNeverComesTwiceInARow) {
  auto h = startSorting(5);
  for (int round = 0; round < 40; ++round) {
    const int before = sorting().storePreviousAnimal;
    // The shown animals are removed by hand, as no round is played out here. Forty draws in a row
    // give a repeat many chances to show.
    for (auto& a : sorting().tempAnimalList) h->world().destroy(a.get());
    sorting().CheckAnimalDuplicate();
    ASSERT_NE(sorting().storePreviousAnimal, before) << "round " << round;
  }
  // A single animal is shown again rather than drawn for ever.
  sorting().animalList.resize(1);
  // The stored index must fit the shortened list, and 0 is the only one left. A draw that insisted
  // on a different animal would never end.
  sorting().storePreviousAnimal = 0;
  sorting().CheckAnimalDuplicate();
  EXPECT_EQ(sorting().storePreviousAnimal, 0);
}

TEST(SizeSortingTime, WaitsRunInRealTimeAndMovesInGameTime) {
  auto h = startSorting();
  freshRound(*h, true);
  const double from = h->engine().clock().unscaledTime();
  h->engine().clock().setTimeScale(0.5f);
  pf::Object* firstIn = nullptr;
  // The first animal comes after 1 s of real time: 0.5 s of game time.
  ASSERT_TRUE(h->stepUntil(
      [&] {
        for (auto& a : sorting().tempAnimalList)
          if (std::abs(a->transform().position().x) < 29) firstIn = a.get();
        return firstIn != nullptr;
      },
      120));
  // Had the wait run in game time, it would have taken 2 s of real time at half speed, far outside
  // the tolerance.
  EXPECT_NEAR(h->engine().clock().unscaledTime() - from, 1, 0.05);
  // Its move takes 0.8 s of game time: 1.6 s of real time; the next one starts 0.8 s later.
  const pf::Vec3 stop = sorting().animalStopPos[0];
  h->seconds(1.4);  // the harness steps real seconds: 0.7 s of game time
  EXPECT_GT((firstIn->transform().position() - stop).length(), 0.01f);
  // The second animal set off 0.8 s of real time after the first and the third is due at 1.6 s, so
  // at 1.4 s exactly two are inside. Another 0.3 s brings the first to 0.85 s of game time, past
  // its 0.8 s move.
  int moving = 0;
  for (auto& a : sorting().tempAnimalList) moving += std::abs(a->transform().position().x) < 29 ? 1 : 0;
  EXPECT_EQ(moving, 2);
  h->seconds(0.3);
  EXPECT_LT((firstIn->transform().position() - stop).length(), 1e-3f);
}

TEST(SizeSortingFeeding, OneFingerHoldsOneFoodAndASecondFingerTakesNoOther) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  EXPECT_FALSE(pf::Input::multiTouchEnabled());
  AnimalSizeSortingDrag* held = animal::script::foodOfSize(1);
  AnimalSizeSortingDrag* other = animal::script::foodOfSize(3);
  const pf::Vec3 otherHome = other->transform().position();
  f.touchBegin(1, animal::script::screenPoint(held->object()));
  h->step(1);
  ASSERT_TRUE(held->held());
  // The other foods keep their colliders on; the second finger is not heard.
  EXPECT_TRUE(colliderOn(&other->object()));
  f.touchBegin(2, animal::script::screenPoint(other->object()));
  h->step(1);
  f.touchMoveWorld(2, {0, 0, 0});
  h->step(3);
  EXPECT_FALSE(other->held());
  EXPECT_EQ(other->transform().position(), otherHome);
  // The second finger lifts while the first still holds its food. The first then drops on bare
  // ground, and 1.6 s covers the shake and the slide back.
  f.touchEnd(2, f.toScreen({0, 0, 0}));
  f.touchEndWorld(1, {-7, -0.5f, 0});
  h->seconds(1.6);
  EXPECT_TRUE(foodsOn());
}

// A press the buttons took drags nothing and drops nothing: the food stays put, takes no order
// and is not sent "back" to a place it never left.
TEST(SizeSortingMend, AFingerPressedOverTheButtonsMovesNoFood) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForFeeding(h->engine()));
  AnimalSizeSortingDrag* food = animal::script::foodOfSize(2);
  pf::Object* home = h->find("InGameNavigation/BtnPanel/HomeButton");
  ASSERT_TRUE(home);
  const pf::Vec2 button = animal::script::screenPoint(*home);
  // The food lies under the home button.
  const pf::Vec3 under = pf::Camera::main()->screenToWorldPoint({button.x, button.y, 10});
  food->transform().setPosition({under.x, under.y, 0});
  const int order = orderOf(food->object());
  h->step(1);
  f.press(button);
  h->step(1);
  EXPECT_FALSE(food->held());
  // Ten steps carry the finger 6 right and 5 down, so a food that had been picked up would plainly
  // have moved.
  for (int i = 1; i <= 10; ++i) {
    f.moveToWorld(pf::Vec3{under.x, under.y, 0} + pf::Vec3{0.6f, -0.5f, 0} * static_cast<float>(i));
    h->step(1);
  }
  f.release();
  // Longer than the 1.5 s of a miss, so a food wrongly sent back would have reached its stop by
  // now. It is compared with the place under the button, not with that stop.
  h->seconds(2);
  EXPECT_NEAR(food->transform().position().x, under.x, 1e-4f);
  EXPECT_NEAR(food->transform().position().y, under.y, 1e-4f);
  EXPECT_FLOAT_EQ(food->transform().localScale().x, 1.05f);
  EXPECT_EQ(orderOf(food->object()), order);
  EXPECT_TRUE(foodsOn());
  EXPECT_EQ(h->world().activeSceneName(), animal::kAnimalSizeSorting);
}

}  // namespace
