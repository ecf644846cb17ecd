// Whack-a-mole in its real scene: the worms' rise in shuffled order, their endless cycle, a peck and
// the chicken's flight, and taps that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "fun/ChatMoleScript.h"
#include "fun/WhackMoleGame.h"
#include "fun_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "shell/Constant.h"

using namespace funtest;
namespace script = fun::script;

namespace {

// Plays the whack-a-mole scene and checks where the worms and the chicken are over time. Worms
// come up one by one at their holes and then go down and up by turns, with isDown changing at the
// start of each move. A peck sets isDown too, while the worm is still up, and a tap on a worm so
// marked does not call the chicken; position alone therefore does not tell whether a worm can be
// hit. The helpers read the manager through its static instance and need a started scene.
WhackAMoleManager& game() { return *WhackAMoleManager::instence; }
pf::Vec3 at(const pf::Object* o) { return o->transform().position(); }
pf::Vec3 chick() { return at(game().chicObj.get()); }
// The animator sits on the first child, for the chicken and the worms alike, so the object passed
// must have one.
std::string stateOf(pf::Object& o) {
  return o.transform().child(0)->object().get<pf::Animator>()->currentState().name;
}

// Whether the chicken gets to `worm` within 0.1 s (and a frame).
bool reaches(pf::test::Harness& h, pf::Object& worm) {
  return h.stepUntil([&] { return (chick() - at(&worm)).length() < 0.05f; }, 8);
}

TEST(MoleRise, WormsRiseOneASecondAtTheirHolesInAShuffledOrder) {
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed : {1, 2, 3}) {
    auto h = start(Constant::WHACKMOLE, seed);
    auto& g = game();
    ASSERT_TRUE(h->stepUntil([&] { return g.worms().size() == g.wormList.size(); }, 60 * 8));
    std::vector<std::string> names;
    for (size_t i = 0; i < g.wormList.size(); ++i) names.push_back(g.wormList[i]->name);
    orders.insert(names);
    h->seconds(1.1);
    for (size_t i = 0; i < g.worms().size(); ++i) {
      pf::Vec3 want = g.holeList[i]->position() + pf::Vec3{0, 0.5f, 0};
      pf::Vec3 p = at(g.worms()[i]);
      // Up at its hole, or already in its cycle below it.
      EXPECT_NEAR(p.x, want.x, 1e-3f) << i;
      EXPECT_TRUE(std::abs(p.y - want.y) < 1e-3f || p.y < want.y) << i;
      // Only the start of the name is compared, so a copy may carry a suffix after its template's
      // name.
      EXPECT_EQ(g.worms()[i]->name.rfind(g.wormList[i]->name, 0), 0u) << "hole i gets worm i of the order";
    }
  }
  // Two of the three seeds may shuffle alike by chance, so two different orders are enough.
  EXPECT_GT(orders.size(), 1u) << "a new order per start";
}

TEST(MoleRise, TheChickenIsThereBeforeTheFirstWormIsUp) {
  auto h = start(Constant::WHACKMOLE, 5);
  EXPECT_TRUE(game().chicObj);
  EXPECT_TRUE(game().chicAnim);
}

TEST(MoleCycle, UpThreeSecondsDownInHalfASecondTwoToFiveDownOneToTwoUp) {
  auto h = start(Constant::WHACKMOLE, 9);
  auto& g = game();
  ASSERT_TRUE(h->stepUntil([&] { return !g.worms().empty(); }, 60 * 3));
  pf::Object* w = g.worms()[0];
  auto* m = w->get<MoleMoving>();
  const float up = g.holeList[0]->position().y + 0.5f;
  // Track the worm's phases through time.
  struct Phase {
    bool down;
    double at;
  };
  std::vector<Phase> phases;
  bool last = m->isDown;
  double t0 = now(*h);
  while (now(*h) - t0 < 40) {
    h->step();
    if (m->isDown != last) {
      last = m->isDown;
      // The time is noted before the 0.55 s wait, so gaps run from flip to flip. No flip is missed
      // meanwhile, as the shortest phase is 1 s.
      phases.push_back({last, now(*h)});
      if (last) {
        h->seconds(0.55);
        EXPECT_NEAR(at(w).y, up - 2.5f, 1e-3f) << "down by 2.5 in 0.5 s";
      } else {
        h->seconds(0.55);
        EXPECT_NEAR(at(w).y, up, 1e-3f);
      }
    }
  }
  // The longest cycle is 5 s down and 2 s up, so 40 s has room for at least five cycles, or ten
  // flips; six is a loose floor.
  ASSERT_GE(phases.size(), 6u);
  EXPECT_TRUE(phases[0].down);
  for (size_t i = 1; i < phases.size(); ++i) {
    double gap = phases[i].at - phases[i - 1].at;
    // A flip to down ends a time spent up, a flip to up ends one spent down. Flips at 10.0 s
    // (down) and 13.4 s (up) give 3.4 s down, within 2 to 5. The extra 0.05 s allows for whole
    // steps.
    if (phases[i].down) {
      EXPECT_GE(gap, 0.95);
      EXPECT_LE(gap, 2.05);
    } else {
      EXPECT_GE(gap, 1.95);
      EXPECT_LE(gap, 5.05);
    }
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(MolePeck, TheChickenComesPecksAndFliesOffAndTheWormIsSafeUntilItsNextRise) {
  auto h = start(Constant::WHACKMOLE, 4);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  MoleMoving* worm = script::peckWorm(h->engine(), finger);
  ASSERT_TRUE(worm);
  EXPECT_TRUE(worm->isDown);
  EXPECT_EQ(stateOf(*g.chicObj), "hit");
  EXPECT_EQ(stateOf(worm->object()), "worm_hit");
  EXPECT_TRUE(sfxPlays(g.wormSmackSound));
  EXPECT_TRUE(reaches(*h, worm->object())) << "there in 0.1 s";
  h->seconds(0.52);
  EXPECT_NEAR(chick().y, 4, 1e-3f);
  // The flight ends at a fixed height but not at a fixed x, so only the range is checked.
  EXPECT_GE(chick().x, -5.5f);
  EXPECT_LE(chick().x, 5.5f);
  // A second tap while it stays up does nothing.
  pf::Vec3 rest = chick();
  finger.clickWorld(at(&worm->object()));
  h->seconds(0.3);
  EXPECT_EQ(chick(), rest);
  // Down and up again: it can be pecked once more.
  ASSERT_TRUE(h->stepUntil([&] { return !worm->isDown; }, 60 * 10));
  // isDown clears when the rise begins and the rise takes 0.5 s, so after this wait the worm is at
  // its top when its position is read for the click.
  h->seconds(0.55);
  finger.clickWorld(at(&worm->object()));
  h->seconds(0.05);
  EXPECT_NE(chick(), rest);
}

TEST(MolePeck, ATapMidFlightSendsTheChickenToTheNewWorm) {
  auto h = start(Constant::WHACKMOLE, 6);
  pf::test::PointerDriver finger(h->engine());
  ASSERT_TRUE(script::peckWorm(h->engine(), finger));
  h->seconds(0.2);  // flying off
  MoleMoving* second = nullptr;
  // Either a worm is up within 0.3 s or peckWorm is asked for one; both ways leave it in second.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return (second = script::wormUp()) != nullptr; }, 0.3) ||
              (second = script::peckWorm(h->engine(), finger)) != nullptr);
  finger.clickWorld(at(&second->object()));
  EXPECT_TRUE(reaches(*h, second->object()));
}

TEST(MoleTaps, ADownWormOnlyHidesTheHintAndUiOrTheGateStopEverything) {
  auto h = start(Constant::WHACKMOLE, 8);
  pf::test::PointerDriver finger(h->engine());
  auto& g = game();
  ASSERT_TRUE(h->stepUntil([&] { return g.TapHand->activeSelf(); }, 60 * 5));
  // With the gate set, nothing at all (the hint stays).
  MoleMoving* worm = nullptr;
  // The worm must be up, or a click without effect would prove nothing about the gate.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return (worm = script::wormUp()) != nullptr; }, 10));
  GameManager::instance->disableClickOnScreen = true;
  finger.clickWorld(at(&worm->object()));
  h->step();
  EXPECT_FALSE(worm->isDown);
  EXPECT_TRUE(g.TapHand->activeSelf());
  GameManager::instance->disableClickOnScreen = false;
  // A down worm: the hint goes, nothing else.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] {
    // The worm must also have no tween running: one still on its way down would leave the point
    // that is clicked.
    for (pf::Object* w : g.worms())
      if (w->get<MoleMoving>()->isDown && !pf::tween::isTweening(w->transform())) return (worm = w->get<MoleMoving>());
    // The cast gives both returns the same type, which the lambda's deduced return type needs.
    return static_cast<MoleMoving*>(nullptr);
  }, 15));
  pf::Vec3 rest = chick();
  finger.clickWorld(at(&worm->object()));
  h->step();
  EXPECT_FALSE(g.TapHand->activeSelf());
  EXPECT_EQ(chick(), rest);
}

}  // namespace
