// Cake and insects in its real scene: bites and the end of a cake, insects crawling, squashed and chased,
// spiders on their threads, the advert overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "fun/CakeAndInsects.h"
#include "fun_harness.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/io/web.h"
#include "platform/ui/canvas.h"
#include "shell/Constant.h"
#include "shell/SceneKit.h"

using namespace funtest;

namespace {

// Dereferences the static pointer without a check, so call it only once a scene holding the
// controller has been started.
CakeInsectController& cakeGame() { return *CakeInsectController::instense; }

// Ready means more than a cake existing. It must not be on its way out, its CakeTap must already
// have its `ani`, and it must have dropped to within 1e-4 of the rest height. A cake still falling
// from y 6 therefore does not count.
bool cakeReady() {
  auto& g = cakeGame();
  if (!g.cakeObj || g.cakeObj->isDestroying()) return false;
  auto* tap = g.cakeObj->get<CakeTap>();
  return tap && tap->ani && std::abs(g.cakeObj->transform().position().y - CakeInsectController::kCakeRestY) < 1e-4f;
}

// The picture sits two levels below the cake's root. Nothing here checks for a missing cake, so
// callers need a live cakeObj.
pf::SpriteRenderer& cakePicture() {
  return *cakeGame().cakeObj->transform().child(0)->child(0)->object().get<pf::SpriteRenderer>();
}

// The scene with a cake resting, the insect stream held back.
std::unique_ptr<pf::test::Harness> startCake(uint64_t seed = 1) {
  auto h = start(Constant::CAKEANDINSECTS, seed);
  EXPECT_TRUE(h->stepUntil(cakeReady, 60 * 4));
  auto& g = cakeGame();
  // The routine is stopped before the list is emptied, so no fresh insect can slip in. From here
  // on the only insects are those a test makes, which lets tests expect exact bite counts.
  g.stopRoutine(g.coroutineInsect);
  for (auto& i : g.insectObj)
    if (i) h->world().destroy(i.get());
  g.insectObj.clear();
  // A step after the destroy calls, so that tests begin with the old insects gone.
  h->step();
  return h;
}

// A copy of insect template `kind` at `at`, started and listed as the spawner lists its insects.
Insect& insectAt(pf::test::Harness& h, pf::Vec3 at, size_t kind = 0) {
  auto& g = cakeGame();
  // Unlike the spawner's left-hand insects, a copy made here is not mirrored: its x scale stays 1
  // even at negative x. A test that needs a mirrored insect sets the scale itself.
  pf::Object* o = h.world().instantiate(*g.insectList.at(kind), at, pf::Quat::identity());
  g.insectObj.push_back(o);
  // The step lets the insect start before it is used. The returned reference is good only while
  // the insect lives, so tests that expect it to vanish also keep a pf::Ref and ask that instead.
  h.step();
  return *o->get<Insect>();
}

// Puts insects on the cake in one frame, so they enter its trigger in one physics step.
void onCake(pf::test::Harness& h, std::initializer_list<Insect*> insects) {
  // All are moved before any step is taken. Stepping between the moves would let the first insect
  // enter alone, and the test of two entries in one step would prove nothing.
  for (Insect* i : insects) i->transform().setPosition(cakeGame().cake->transform().position());
  // isAntFlee is set on entering a trigger, be it the cake or another one, so this wait proves the
  // entry but not a bite. Tests check insectCount for that.
  EXPECT_TRUE(h.stepUntil(
      [&] { return std::all_of(insects.begin(), insects.end(), [](Insect* i) { return i->isAntFlee; }); }, 5));
}

Insect& bite(pf::test::Harness& h) {
  // Comes from the left at the cake's rest height. The reference stays usable after the bite,
  // because a biter flees with its piece rather than vanishing at once.
  Insect& i = insectAt(h, {-6, 1.07f, 0});
  onCake(h, {&i});
  return i;
}

// ---- Bites and the end of a cake ----

class CakeBites : public testing::TestWithParam<int> {};

TEST_P(CakeBites, BitesShowTheLooksAndTheLastClearsTheSceneForTheNextCake) {
  const int n = GetParam();
  auto h = startCake();
  auto& g = cakeGame();
  // The number of looks decides how many bites a cake takes. With 4 looks, bites 1 to 3 show
  // cakeShape[1] to cakeShape[3] and the fourth ends the cake; with 2, the second bite is already
  // the last.
  g.cakeShape.resize(static_cast<size_t>(n));
  // Long enough for both spiders to be listed, since the end of the cake has to deal with them
  // too.
  h->seconds(2.1);
  ASSERT_EQ(g.spiderObj.size(), 2u);
  for (int k = 1; k < n; ++k) {
    bite(*h);
    EXPECT_EQ(g.insectCount, k);
    EXPECT_EQ(cakePicture().sprite, g.cakeShape[static_cast<size_t>(k)]) << "bite " << k;
  }
  // Stands away from the cake and never bites. It shows what happens to insects that are merely
  // present when the cake ends.
  Insect& waiting = insectAt(*h, {-7, -3, 0});
  pf::Ref<pf::Object> waitingRef = &waiting.object();
  // The handles are copied because the controller empties its own list at the end while the
  // spiders live on for their fall.
  std::vector<pf::Ref<pf::Object>> spiders(g.spiderObj.begin(), g.spiderObj.end());
  pf::Ref<pf::Object> oldCake = g.cakeObj;
  Insect& last = bite(*h);
  pf::Ref<pf::Object> lastRef = &last.object();
  // Every later wait is worked out from this moment instead of being added to the one before, so
  // rounding to whole steps cannot pile up. The checks fall at about 0.15, 0.25, 1.05, 1.95, 2.05,
  // 3.1 and 4.1 s.
  const double end = now(*h);
  EXPECT_FALSE(oldCake) << "the eaten cake is gone";
  EXPECT_EQ(g.insectCount, 0);
  EXPECT_TRUE(g.insectObj.empty());
  EXPECT_TRUE(g.spiderObj.empty());
  EXPECT_FALSE(g.coroutineInsect.running());
  // The spiders are still there but can no longer be hit by a tap while they fall.
  for (auto& s : spiders) EXPECT_FALSE(s->get<pf::Collider2D>()->enabled());

  double endSoundAt = -1;
  // Looks after each step, so a sound that started early and had already ended by 0.15 s would
  // still be caught. The value stays at -1 when nothing was heard.
  while (now(*h) - end < 0.15) {
    h->step();
    if (endSoundAt < 0 && kit::test::sfxPlays(g.cakeEndSound)) endSoundAt = now(*h) - end;
  }
  EXPECT_LT(endSoundAt, 0) << "the end sound waits 0.2 s";
  h->seconds(0.1);
  EXPECT_TRUE(kit::test::sfxPlays(g.cakeEndSound));
  h->seconds(1.0 - (now(*h) - end) + 0.05);
  EXPECT_FALSE(waitingRef) << "cleared insects go after 1 s";
  ASSERT_TRUE(lastRef) << "the last biter flees on";
  EXPECT_TRUE(last.cakePiece->activeSelf()) << "with its piece";
  for (auto& s : spiders) EXPECT_TRUE(s) << "spiders fall for 3 s";
  // Lands at 1.95 s, just before the next cake is due; the 0.1 s that follows crosses the 2 s
  // mark.
  h->seconds(2.0 - (now(*h) - end) - 0.05);
  EXPECT_FALSE(g.cakeObj) << "no cake for 2 s";
  h->seconds(0.1);
  ASSERT_TRUE(g.cakeObj);
  EXPECT_GT(g.cakeObj->transform().position().y, 5) << "the next drops from y 6";
  // Reaches about 3.1 s, which covers both the one-second drop to the rest height and the end of
  // the spiders' 3 s fall.
  h->seconds(1.05);
  EXPECT_FLOAT_EQ(g.cakeObj->transform().position().y, 1.07f);
  EXPECT_TRUE(g.coroutineInsect.running());
  for (auto& s : spiders) EXPECT_FALSE(s) << "gone at 3 s";
  h->seconds(4.0 - (now(*h) - end) + 0.1);
  EXPECT_FALSE(lastRef) << "home with its piece: gone";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// Two looks give the shortest cake that still shows a bitten picture; four give several pictures
// in a row before the end.
INSTANTIATE_TEST_SUITE_P(Shapes, CakeBites, testing::Values(2, 4));

// With two looks and one bite taken, `a` ends the cake and the count goes back to 0. If `b`,
// entering in the same step, still counted, the next cake would start at 1 and its very first bite
// would finish it.
TEST(CakeBites, AnInsectEnteringWithTheLastBiteTakesNoBiteAndLeavesWithTheOthers) {
  auto h = startCake();
  auto& g = cakeGame();
  g.cakeShape.resize(2);
  bite(*h);
  ASSERT_EQ(g.insectCount, 1);
  Insect& a = insectAt(*h, {-6, 1.07f, 0});
  Insect& b = insectAt(*h, {6, 1.07f, 0});
  pf::Ref<pf::Object> bRef = &b.object();
  onCake(*h, {&a, &b});
  EXPECT_EQ(g.insectCount, 0) << "the second entry bit no doomed cake";
  ASSERT_TRUE(bRef);
  // No piece was handed to it, although isAntFlee is set on it as on a real biter.
  EXPECT_FALSE(b.cakePiece->activeSelf());
  h->seconds(1.05);
  EXPECT_FALSE(bRef) << "it went with the cleared insects";
  ASSERT_TRUE(h->stepUntil(cakeReady, 60 * 3));
  // Bites the following cake to show that no count was carried over: 1 and the second look, not 0
  // and another cleared scene.
  bite(*h);
  EXPECT_EQ(g.insectCount, 1) << "the next cake's first bite is not its last";
  EXPECT_EQ(cakePicture().sprite, g.cakeShape[1]);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// ---- Insects ----

TEST(CakeInsects, LeftOnesAreMirroredAndEachCakeSortsThemFromZero) {
  // Uses the scene's own spawner, not startCake, because side, mirroring and sorting are given by
  // the spawner. The loop ends early once both sides have three insects and a second cake has
  // come, or gives up at 90 s.
  auto h = start(Constant::CAKEANDINSECTS, 5);
  auto& g = cakeGame();
  // Handles, so a new insect in a freed one's memory is not taken for it.
  std::vector<pf::Ref<pf::Object>> seen;
  int left = 0, right = 0, cakes = 0, orderInCake = 0;
  pf::Object* cake = nullptr;
  while (now(*h) < 90 && (left < 3 || right < 3 || cakes < 2)) {
    h->step();
    // A different object in cakeObj marks a new cake, and the expected order restarts with it.
    if (g.cakeObj && g.cakeObj.get() != cake) {
      cake = g.cakeObj.get();
      ++cakes;
      orderInCake = 0;
    }
    for (auto& r : g.insectObj) {
      // A handle whose insect is gone yields null and so cannot equal a live one. Only insects not
      // met before pass on, each checked once in the order of the list.
      if (!r || std::any_of(seen.begin(), seen.end(), [&](const pf::Ref<pf::Object>& x) { return x.get() == r.get(); }))
        continue;
      seen.push_back(r);
      Insect* i = r->get<Insect>();
      pf::Vec3 s = i->transform().localScale();
      if (i->transform().position().x < 0) {
        ++left;
        EXPECT_LT(s.x, 0);
        // Width and height shrink together, so a left insect may have a scale of -0.93 by 0.93,
        // while right ones keep exactly 1.
        EXPECT_FLOAT_EQ(-s.x, s.y);
        EXPECT_GE(s.y, 0.9f);
        EXPECT_LE(s.y, 1.0f);
      } else {
        ++right;
        EXPECT_EQ(s, pf::Vec3::one());
      }
      // The layers are 100 apart: the first insect of a cake is at 50, the second at 150, the
      // third at 250.
      EXPECT_EQ(i->body->sortingOrder(), 50 + 100 * orderInCake) << "insect " << orderInCake << " of cake " << cakes;
      ++orderInCake;
    }
  }
  EXPECT_GE(left, 3);
  EXPECT_GE(right, 3);
  EXPECT_GE(cakes, 2);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(CakeInsects, HeadlessInsectsNeverTakeTheLastColour) {
  auto h = startCake();
  auto& g = cakeGame();
  const size_t headless = 2;
  // The rest of the test relies on this template having no head, so it stops here if the order of
  // the templates changes.
  ASSERT_FALSE(g.insectList[headless]->get<Insect>()->head);
  const int n = static_cast<int>(g.allColor.size());
  std::set<int> headlessDraws, headedDraws;
  for (int k = 0; k < 120; ++k) {
    Insect& a = insectAt(*h, {-20, -6, 0}, headless);
    Insect& b = insectAt(*h, {20, -6, 0}, 0);
    headlessDraws.insert(a.colorIndex);
    headedDraws.insert(b.colorIndex);
    // colorIndex picks from allColor for the body and from headColor for the head, so one index
    // serves both lists.
    EXPECT_EQ(a.body->color, pf::Color(g.allColor[static_cast<size_t>(a.colorIndex)]));
    EXPECT_EQ(b.head->color, pf::Color(g.headColor[static_cast<size_t>(b.colorIndex)]));
    h->world().destroy(&a.object());
    h->world().destroy(&b.object());
  }
  EXPECT_EQ(*headlessDraws.rbegin(), n - 2);
  // The largest index drawn is n - 2 and there are n - 1 different ones, so every colour but the
  // last came up. The headed insects show that the last one can be drawn at all.
  EXPECT_EQ(static_cast<int>(headlessDraws.size()), n - 1);
  EXPECT_EQ(*headedDraws.rbegin(), n - 1);
}

TEST(CakeInsects, AnUntriggeredInsectIsSquashedOrChasedHome) {
  int squashed = 0, chased = 0;
  // Whether a tap squashes or chases is left to chance, so eight seeds are tried and both outcomes
  // must turn up at least once.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    auto h = startCake(seed);
    pf::test::PointerDriver finger(h->engine());
    Insect& i = insectAt(*h, {-6, -2, 0});
    pf::Ref<pf::Object> ref = &i.object();
    // Gives the insect a known path: at 1 s it is halfway, near x -4.5, when the tap comes.
    pf::tween::move(i.transform(), {-3, -2, 0}, 2).setEase(pf::Ease::Linear);
    h->seconds(1);
    const float scaleX = i.transform().localScale().x;
    finger.clickWorld(i.transform().position());
    EXPECT_TRUE(kit::test::sfxPlays(cakeGame().cakeSmileSound[0]) ||
                kit::test::sfxPlays(cakeGame().cakeSmileSound[1]) || kit::test::sfxPlays(cakeGame().cakeSmileSound[2]));
    // Once the handle is empty, `i` refers to a destroyed insect, so this branch must leave the
    // loop without touching it.
    if (!ref) {
      ++squashed;
      EXPECT_EQ(h->world().findObjectsOfType<SmashInsect>().size(), 1u);
      continue;
    }
    ++chased;
    EXPECT_FLOAT_EQ(i.transform().localScale().x, -scaleX) << "turned round";
    EXPECT_TRUE(std::find(cakeGame().insectObj.begin(), cakeGame().insectObj.end(), ref) != cakeGame().insectObj.end());
    // The walk back takes about 4 s: at 3.9 s it is nearly at its starting x of -6, and by 4.1 s
    // it is destroyed and off the list.
    h->seconds(3.9);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(i.transform().position().x, -6, 0.1f) << "home";
    h->seconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(cakeGame().insectObj.empty());
    EXPECT_EQ(kit::test::errorLines(*h), "");
  }
  EXPECT_GT(squashed, 0);
  EXPECT_GT(chased, 0);
}

TEST(CakeInsects, ATriggeredInsectSquashesAllWithinOneAndRemainsKeepColourAndMirror) {
  auto h = startCake();
  pf::test::PointerDriver finger(h->engine());
  // A trigger that is not the cake: no bite, but the insect has entered a trigger.
  pf::Object* puddle = h->world().create("Puddle");
  puddle->transform().setPosition({-5, -2, 0});
  auto* box = puddle->add<pf::BoxCollider2D>();
  box->setSize({0.5f, 0.5f});
  box->setTrigger(true);
  Insect& tapped = insectAt(*h, {-15, -6, 0});
  tapped.transform().setPosition({-5, -2, 0});
  h->step(3);
  ASSERT_TRUE(tapped.isAntFlee);
  EXPECT_EQ(cakeGame().insectCount, 0);
  // Distances from the tap at (-5, -1.6) are 0.6 for near1, about 0.58 for near2 and 3 for far, so
  // only far lies outside the radius of one.
  tapped.transform().setPosition({-5, -1.6f, 0});
  Insect& near1 = insectAt(*h, {-15, -6, 0});
  near1.transform().setPosition({-4.4f, -1.6f, 0});
  near1.transform().setLocalScale({-0.93f, 0.93f, 1});
  Insect& near2 = insectAt(*h, {15, -6, 0});
  near2.transform().setPosition({-5.3f, -1.1f, 0});
  Insect& far = insectAt(*h, {15, -6, 0});
  far.transform().setPosition({-2, -1.6f, 0});
  // Copied before the tap, because the insect is gone when its remains are compared with it.
  const pf::Color nearColour = near1.body->color;
  pf::Ref<pf::Object> r0 = &tapped.object(), r1 = &near1.object(), r2 = &near2.object(), r3 = &far.object();
  h->step();
  finger.clickWorld({-5, -1.6f, 0});
  EXPECT_FALSE(r0);
  EXPECT_FALSE(r1);
  EXPECT_FALSE(r2);
  EXPECT_TRUE(r3) << "beyond the finger's reach";
  auto remains = h->world().findObjectsOfType<SmashInsect>();
  ASSERT_EQ(remains.size(), 3u);
  const SmashInsect* mirrored = nullptr;
  for (auto* s : remains)
    if (s->smashScale->transform().localScale().x < 0) mirrored = s;
  ASSERT_NE(mirrored, nullptr) << "the mirrored insect's remains stay mirrored";
  EXPECT_EQ(mirrored->smashScale->transform().localScale(), (pf::Vec3{-0.93f, 0.93f, 1}));
  EXPECT_EQ(mirrored->smashBody->color, nearColour);
  h->seconds(1);
  EXPECT_GT(mirrored->smashBody->color.a, 0.05f) << "fading";
  EXPECT_LT(mirrored->smashBody->color.a, 0.95f) << "fading";
  h->seconds(1.05);
  EXPECT_TRUE(h->world().findObjectsOfType<SmashInsect>().empty());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(CakeInsects, NoCakeOrAPointerOverUIDoesNothing) {
  auto h = startCake();
  auto& g = cakeGame();
  pf::test::PointerDriver finger(h->engine());
  // Over UI.
  pf::Canvas* canvas = kit::canvas(h->world(), "Cover", 100);
  kit::image(canvas->object(), "Cover", "dot_white", {0, 0}, {300, 300});
  Insect& under = insectAt(*h, {0, -0.5f, 0});
  pf::Ref<pf::Object> underRef = &under.object();
  h->step();
  finger.clickWorld({0, -0.5f, 0});
  EXPECT_TRUE(underRef);
  EXPECT_TRUE(h->world().findObjectsOfType<SmashInsect>().empty());
  // The cover is removed so that it cannot be what blocks the taps in the cases below.
  h->world().destroy(&canvas->object());
  h->step();

  // Between cakes.
  g.cakeShape.resize(1);
  // With a single look left, the first bite is also the last and leaves the scene without a cake.
  bite(*h);
  ASSERT_FALSE(g.cakeObj);
  Insect& between = insectAt(*h, {-4, -2, 0});
  pf::Ref<pf::Object> betweenRef = &between.object();
  finger.clickWorld({-4, -2, 0});
  EXPECT_TRUE(betweenRef);
  EXPECT_FLOAT_EQ(between.transform().localScale().x, 1) << "not chased";
  EXPECT_TRUE(h->world().findObjectsOfType<SmashInsect>().empty());

  // A new cake whose CakeTap has not started yet.
  g.cakeObj = h->world().instantiate(*g.cake, {0, 6, 0}, pf::Quat::identity());
  // Called directly because no step may come between making the cake and the tap; a step would let
  // CakeTap start and the case would be lost.
  g.InsectTapped(between);
  EXPECT_TRUE(h->world().findObjectsOfType<SmashInsect>().empty());
  EXPECT_FLOAT_EQ(between.transform().localScale().x, 1);
  h->step();
  EXPECT_EQ(kit::test::errorLines(*h), "") << "no error reaches the log";
}

// ---- Spiders ----

TEST(CakeSpiders, TwoPerCakeInTheirRangesHangingStill) {
  auto h = startCake();
  auto& g = cakeGame();
  ASSERT_TRUE(h->stepUntil([&] { return g.spiderObj.size() == 2; }, 60 * 3));
  h->seconds(2.8);
  ASSERT_EQ(g.spiderObj.size(), 2u);
  // The first spider of a cake hangs on the right, the second on the left, so the two ranges
  // cannot overlap.
  pf::Vec3 a = g.spiderObj[0]->transform().position(), b = g.spiderObj[1]->transform().position();
  EXPECT_GE(a.x, 1);
  EXPECT_LE(a.x, 4.5f);
  EXPECT_GE(b.x, -4.5f);
  EXPECT_LE(b.x, -1);
  EXPECT_FLOAT_EQ(a.y, 3);
  EXPECT_FLOAT_EQ(b.y, 3);
  for (auto& s : g.spiderObj) EXPECT_TRUE(s->get<pf::Collider2D>()->enabled());
  h->seconds(5);
  EXPECT_EQ(h->world().findObjectsOfType<Spider>().size(), 2u) << "exactly two per cake";
}

TEST(CakeSpiders, ATapLiftsOrDropsItAndItComesBackWhileMovingOnesIgnoreTaps) {
  int lifted = 0, dropped = 0;
  // Lifting or dropping is random, as with the insects, so several seeds are needed to see both.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    auto h = startCake(seed);
    auto& g = cakeGame();
    pf::test::PointerDriver finger(h->engine());
    ASSERT_TRUE(h->stepUntil([&] { return !g.spiderObj.empty(); }, 60 * 3));
    Spider& s = *g.spiderObj[0]->get<Spider>();
    auto* collider = s.object().get<pf::Collider2D>();
    // On its way down: off, and a tap changes nothing.
    ASSERT_TRUE(h->stepUntil([&] { return s.transform().position().y < 5; }, 60 * 3));
    ASSERT_FALSE(collider->enabled());
    const float y = s.transform().position().y;
    finger.clickWorld(s.transform().position());
    EXPECT_LT(s.transform().position().y, y) << "still coming down";
    EXPECT_FALSE(SoundManager::instance->asForAnySFX7->isPlaying());
    // The collider going on is the sign that the spider has arrived, and the height is then
    // exactly 3.
    ASSERT_TRUE(h->stepUntil([&] { return collider->enabled(); }, 60));
    EXPECT_FLOAT_EQ(s.transform().position().y, 3);

    finger.clickWorld(s.transform().position());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(SoundManager::instance->asForAnySFX7->isPlaying()) << "the monster sound";
    h->seconds(1.2);
    const float after = s.transform().position().y;
    // After 1.2 s the two outcomes are far apart: a dropped spider is below 0, a lifted one above
    // 3.5.
    if (after < 0) {
      ++dropped;
      EXPECT_FALSE(s.net1->get<pf::SpriteRenderer>()->enabled()) << "it falls without its thread";
    } else {
      ++lifted;
      EXPECT_GT(after, 3.5f);
    }
    ASSERT_TRUE(h->stepUntil([&] { return collider->enabled(); }, 60 * 10)) << "it comes back";
    EXPECT_FLOAT_EQ(s.transform().position().y, 3);
    // The thread was hidden for the fall, so the return has to show it again.
    EXPECT_TRUE(s.net1->get<pf::SpriteRenderer>()->enabled());
    EXPECT_TRUE(s.object().activeSelf());
    EXPECT_EQ(kit::test::errorLines(*h), "");
  }
  EXPECT_GT(lifted, 0);
  EXPECT_GT(dropped, 0);
}

// ---- The advert overlay ----

class CakeAdOverlay : public testing::TestWithParam<bool> {};

TEST_P(CakeAdOverlay, HiddenWithoutInternet) {
  // Set before the scene starts, since the overlay is checked straight after the start.
  pf::web::setInternetReachable(GetParam());
  auto h = start(Constant::CAKEANDINSECTS);
  EXPECT_EQ(cakeGame().adOverlay->activeSelf(), GetParam());
  // Takes the forced value away again so that it does not leak into later tests.
  pf::web::setInternetReachable(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Internet, CakeAdOverlay, testing::Bool());

}  // namespace
