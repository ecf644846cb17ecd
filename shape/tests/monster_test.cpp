// Monster shapes: right and wrong toys, toys while the monster eats, the monster's growth over
// five meals and its burst, toys let go elsewhere, and the conveyor's toys of the sign's shape.
#include <gtest/gtest.h>

#include "platform/physics/physics2d.h"
#include "shape/MonsterShape.h"
#include "shape_harness.h"
#include "shell/Constant.h"

using namespace shapetest;
namespace script = shape::script;

namespace {

// Feeds the monster with a scripted finger and checks the game after measured waits. The Monster
// fixture starts the scene and lets the monster arrive, toy() waits for a toy with or without the
// sign's shape, and script::feed drops it on the monster. The results are read from the controller
// singleton: a right toy locks the game and later raises the count and the body scale, a wrong one
// does neither. The waits add up along the game's own timings, so a changed duration there means
// changed waits here.
MonsterShapeController& game() { return *MonsterShapeController::instance; }

struct Monster {
  // Members are built in the order they are declared, and finger takes its engine from h, so h has
  // to stay first. It is then also destroyed last.
  std::unique_ptr<pf::test::Harness> h = start(Constant::MONSTERSHAPE);
  pf::test::PointerDriver finger{h->engine()};
  pf::Engine& e() { return h->engine(); }

  Monster() { h->seconds(3.6); }
  float bodyScale() { return game().body()->localScale().x; }
  std::string state() { return game().monstarAnim->currentState().name; }
  // Returns null if no such toy comes within the wait limit. ASSERT macros cannot be used in a
  // function that returns a value, so the failure is only recorded here and callers must check the
  // pointer themselves.
  MonsterShapeDrag* toy(bool matching) {
    MonsterShapeDrag* t = nullptr;
    EXPECT_TRUE(script::waitFor(e(), [&] { return (t = script::toyInReach(matching)) != nullptr; }, 30));
    return t;
  }
  // The toy falls away: downwards, spinning, and then gone.
  void expectFalls(MonsterShapeDrag& t) {
    // The Ref turns false once the object is destroyed. The toy itself may be read only while it
    // holds, which is why it is asserted before the second look at the position.
    pf::Ref<pf::Object> ref(&t.object());
    const float y = t.transform().position().y;
    h->seconds(0.5);
    ASSERT_TRUE(ref);
    EXPECT_LT(t.transform().position().y, y - 0.5f);
    h->seconds(1.7);
    EXPECT_FALSE(ref);
  }
};

TEST(MonsterMeal, ARightToyIsEatenAndTheMonsterGrows) {
  Monster m;
  EXPECT_FLOAT_EQ(game().signParent()->localScale().x, 1) << "the sign is up once the monster has arrived";
  MonsterShapeDrag* t = m.toy(true);
  ASSERT_TRUE(t);
  // Taken before feeding, because the toy is destroyed during the meal and t must not be used
  // after that.
  pf::Ref<pf::Object> ref(&t->object());
  script::feed(m.e(), m.finger, *t);
  EXPECT_TRUE(game().isLock);
  EXPECT_EQ(m.state(), "eating");
  EXPECT_FLOAT_EQ(game().signParent()->localScale().x, 0);
  m.h->seconds(0.4);
  EXPECT_FALSE(ref) << "swallowed";
  // With the 0.4 s above this makes 4.6 s, enough for three seconds of eating and one of growing.
  // One meal adds 0.15 to the starting scale: 0.5 + 0.15 = 0.65.
  m.h->seconds(4.2);
  EXPECT_FALSE(game().isLock);
  EXPECT_EQ(game().numberCount, 1);
  EXPECT_NEAR(m.bodyScale(), 0.65f, 1e-4f);
  EXPECT_NEAR(game().signParent()->localScale().x, 1, 1e-4f);
}

TEST(MonsterMeal, AWrongToyMakesItSickAndFalls) {
  Monster m;
  MonsterShapeDrag* t = m.toy(false);
  ASSERT_TRUE(t);
  script::feed(m.e(), m.finger, *t);
  EXPECT_EQ(m.state(), "sick");
  EXPECT_FALSE(game().isLock);
  EXPECT_EQ(game().numberCount, 0);
  EXPECT_TRUE(sfxPlays(SoundManager::instance->boing));
  m.expectFalls(*t);
}

TEST(MonsterMeal, ARightToyWhileItEatsFallsWithoutMakingItSick) {
  Monster m;
  ASSERT_TRUE(script::feedMeal(m.e(), m.finger));
  ASSERT_TRUE(game().isLock);
  // Another toy of the new sign's shape, dropped while the monster still chews.
  MonsterShapeDrag* t = m.toy(true);
  ASSERT_TRUE(t);
  // Waiting for the toy takes game time, so the lock is checked again. Had the monster finished by
  // now, this toy would be an ordinary second meal and the test would prove nothing.
  ASSERT_TRUE(game().isLock);
  script::feed(m.e(), m.finger, *t);
  EXPECT_NE(m.state(), "sick");
  EXPECT_FALSE(t->isDropped);
  m.expectFalls(*t);
  // The fall took 2.2 s, so 4.2 s have passed since the drop and the first meal is over. A count
  // of 1 shows that the second toy was not added.
  m.h->seconds(2);
  EXPECT_EQ(game().numberCount, 1);
}

TEST(MonsterMeal, AToyLetGoWhereNothingIsFallsWithABoing) {
  Monster m;
  MonsterShapeDrag* t = m.toy(true);
  ASSERT_TRUE(t);
  const pf::Vec3 from = t->transform().position();
  m.finger.dragWorld(from, {5.5f, 0.5f, 0}, 15);
  m.h->step();
  EXPECT_TRUE(sfxPlays(SoundManager::instance->boing));
  EXPECT_FALSE(t->object().get<pf::Collider2D>()->enabled()) << "it cannot be caught again";
  m.expectFalls(*t);
}

TEST(MonsterGrowth, FiveMealsGrowItToOneAndAQuarterThenItSwellsAndBursts) {
  Monster m;
  // Scale after each meal, in steps of 0.15 from 0.5. The loop uses the first four; the fifth meal
  // leads to the burst instead of an unlock and is timed by hand below.
  const float expected[] = {0.65f, 0.8f, 0.95f, 1.1f, 1.25f};
  EXPECT_NEAR(m.bodyScale(), 0.5f, 1e-4f);
  for (int meal = 0; meal < 4; ++meal) {
    ASSERT_TRUE(script::feedMeal(m.e(), m.finger)) << "meal " << meal;
    ASSERT_TRUE(script::waitFor(m.e(), [] { return !game().isLock; }, 6));
    EXPECT_NEAR(m.bodyScale(), expected[meal], 1e-4f) << "meal " << meal;
  }
  ASSERT_TRUE(script::feedMeal(m.e(), m.finger));
  // Three seconds of eating, a second of growing to 1.25, then two of swelling to 1.5.
  m.h->seconds(3.95);
  EXPECT_NEAR(m.bodyScale(), 1.25f, 0.01f);
  EXPECT_TRUE(game().isLock);
  // Now 6.15 s after the meal, past the end of the swelling but before the burst, so the full 1.5
  // can be seen.
  m.h->seconds(2.2);
  EXPECT_NEAR(m.bodyScale(), 1.5f, 1e-3f);
  m.h->seconds(0.4);
  EXPECT_FALSE(game().body()->object().activeSelf()) << "burst";
  EXPECT_GT(game().blood->color.a, 0.9f);
  EXPECT_TRUE(sfxPlays(SoundManager::instance->bubbleBlast));
  m.h->seconds(2.6);
  EXPECT_TRUE(game().body()->object().activeSelf());
  EXPECT_NEAR(m.bodyScale(), 0.5f, 1e-4f);
  EXPECT_TRUE(game().isLock) << "locked while the new monster drops in";
  m.h->seconds(2.6);
  EXPECT_FALSE(game().isLock);
  EXPECT_NEAR(game().body()->position().y, 1.8f, 1e-3f);
  EXPECT_EQ(game().numberCount, 0);
  // The next monster eats again.
  ASSERT_TRUE(script::feedMeal(m.e(), m.finger));
  m.h->seconds(4.1);
  EXPECT_NEAR(m.bodyScale(), 0.65f, 1e-4f);
  EXPECT_EQ(kit::test::errorLines(*m.h), "");
}

TEST(MonsterConveyor, EveryFifthToyShowsTheSignsShape) {
  Monster m;
  // Count toys from the scene's start: the fifth, tenth, ... carry the sign at their creation.
  std::vector<bool> matched;
  uint64_t newest = 0;
  while (matched.size() < 15) {
    for (MonsterShapeDrag* t : m.h->world().findObjectsOfType<MonsterShapeDrag>()) {
      // Creation orders grow, so a toy at or below the newest one seen has been counted already.
      // Each toy is thus compared with the sign once, in the frame it is first noticed.
      if (t->object().creationOrder() <= newest) continue;
      newest = t->object().creationOrder();
      matched.push_back(t->object().get<pf::SpriteRenderer>()->sprite == game().monsterMouth->sprite);
    }
    m.h->step();
  }
  // Fifteen toys are three full fives, so the controller's counter has just started over.
  EXPECT_EQ(game().counter, 0);
  // Indexes 4, 9 and 14 are toys 5, 10 and 15. The others are not checked, since they may match
  // the sign by chance.
  for (size_t i = 4; i < matched.size(); i += 5) EXPECT_TRUE(matched[i]) << "toy " << i + 1;
}

}  // namespace
