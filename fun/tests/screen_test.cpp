// Screen cleaning in its real scene: scrubbing and its bubbles, the release that rinses or not, the rinse,
// a germ's flight, the round's end, reach from the menus, a played round and random fingers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fun/ScreenCleaningGame.h"
#include "fun/ScreenCleaningScript.h"
#include "fun_harness.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace funtest;
namespace script = fun::script;

namespace {

// Plays the screen cleaning scene through a pointer and checks its round against the engine clock.
// Holding the sponge over the dirt makes bubbles, a release with enough of them starts the rinse,
// the rinse makes the germs tappable, and the last germ to land brings the dirt and the sponge
// back. The small helpers read the manager singleton, so they work only once the scene is up, and
// the later ones build on each other: rinse uses releaseAt, which uses holdStill. Timed checks
// measure from the moment a phase began and look just before and just after each change.
ScreenCleaningManager& game() { return *ScreenCleaningManager::instance; }
pf::Object& sponge() { return *game().spong; }
bool colliderOn(const pf::Object& o) { return o.get<pf::Collider2D>()->enabled(); }
float dirtAlpha() { return game().screen->get<pf::SpriteRenderer>()->color.a; }
// Bubbles already marked for destruction can still turn up in the search, so they are left out to
// keep the counts exact.
std::vector<ScreenCleaningBubble*> bubbles(pf::test::Harness& h) {
  std::vector<ScreenCleaningBubble*> out;
  for (auto* b : h.world().findObjectsOfType<ScreenCleaningBubble>())
    if (!b->object().isDestroying()) out.push_back(b);
  return out;
}

// The scene with the road's input gate open.
std::unique_ptr<pf::test::Harness> ready(uint64_t seed = 1) {
  auto h = start(Constant::SCREENCLEANING, seed);
  // The instance is tested first because the scene may not have made it during the first frames.
  // EXPECT is used since ASSERT cannot stand in a function that returns a value.
  EXPECT_TRUE(h->stepUntil([] { return ScreenCleaningManager::instance && !GameManager::instance->disableClickOnScreen; },
                           600));
  h->step(2);
  return h;
}

// Presses the sponge and holds it still over the dirt until `count` bubbles are made.
void holdStill(pf::test::Harness& h, pf::test::PointerDriver& f, int count) {
  f.pressWorld(sponge().transform().position());
  h.step();
  // The count is the running total, not the number to add: with 65 made, asking for 75 makes ten
  // more. One bubble comes a frame, so count + 5 steps leave a little slack. A failed ASSERT
  // leaves only this helper, and the caller goes on.
  ASSERT_TRUE(h.stepUntil([&] { return game().bubblecount >= count; }, count + 5));
}

// Holds the sponge still to `count` bubbles and lets go where it is.
void releaseAt(pf::test::Harness& h, pf::test::PointerDriver& f, int count) {
  holdStill(h, f, count);
  f.releaseWorld(sponge().transform().position());
  h.step();
}

// A rinse started by a release at 66 bubbles; returns the time of the release.
double rinse(pf::test::Harness& h, pf::test::PointerDriver& f) {
  // The release is already handled when this returns, so the returned time can serve as the zero
  // of the rinse.
  releaseAt(h, f, ScreenCleaningManager::kRinseAt);
  return now(h);
}

// ---- Scrubbing ----

struct ReleaseCase {
  // The total at the release, and whether that release must start the rinse.
  int bubbles;
  bool rinses;
};
class ScreenRelease : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ScreenRelease, AtSixtyFiveScrubbingGoesOnAtSixtySixTheRinseStarts) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  const ReleaseCase c = GetParam();
  releaseAt(*h, f, c.bubbles);
  // The count must be exact: neither the stopping rule nor the frame of the release may add a
  // bubble, or the 65 case would slip over the limit.
  ASSERT_EQ(game().bubblecount, c.bubbles);
  EXPECT_EQ(game().showereffects->activeSelf(), c.rinses);
  EXPECT_EQ(sponge().activeSelf(), !c.rinses);
  // Letting go switches the collider back on in both cases, even when the rinse then hides the
  // sponge.
  EXPECT_TRUE(colliderOn(sponge()));
  EXPECT_EQ(sfxPlays(game().showerSound), c.rinses);
  EXPECT_EQ(game().germparent->transform().childCount(), c.rinses ? 6 : 0);
  if (!c.rinses) {
    // The sponge is taken again and scrubs on from where it was let go.
    holdStill(*h, f, c.bubbles + 10);
    EXPECT_FALSE(colliderOn(sponge()));
  }
}

// 65 and 66 stand on either side of the limit, while 1 and 120 show that the rule holds far from
// it.
INSTANTIATE_TEST_SUITE_P(Counts, ScreenRelease, testing::Values(ReleaseCase{1, false}, ReleaseCase{65, false},
                                                                 ReleaseCase{66, true}, ReleaseCase{120, true}));

TEST(ScreenScrub, HeldStillOneBubbleAFrameAtTheSpongeTurnedByWholeDegreesOneOrderAboveTheTemplate) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  EXPECT_TRUE(game().dragHand->activeSelf());
  f.pressWorld(sponge().transform().position());
  h->step();
  EXPECT_FALSE(game().dragHand->activeSelf());
  EXPECT_FALSE(colliderOn(sponge())) << "the ray must not find the sponge";
  // Read after the press has been handled, so the difference covers just the 300 held frames.
  const int before = game().bubblecount;
  h->step(300);
  EXPECT_EQ(game().bubblecount - before, 300);
  auto list = bubbles(*h);
  // Equal sizes mean that no bubble goes away during scrubbing and that none is made without being
  // counted.
  ASSERT_EQ(list.size(), static_cast<size_t>(game().bubblecount));
  const int templateOrder =
      game().spong->get<ScreenCleaningCleanSponge>()->bubbleprfab->get<pf::SpriteRenderer>()->sortingOrder();
  std::set<int> turns;
  const pf::Vec3 at = sponge().transform().position();
  for (auto* b : list) {
    pf::Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, at.x, 1e-3);
    EXPECT_NEAR(p.y, at.y, 1e-3);
    EXPECT_EQ(p.z, 0);
    float z = b->transform().eulerAngles().z;
    // Brings the angle into 0 to 359 before it is collected: -90 becomes 270, and 359.999 rounds
    // to 360 and then wraps to 0.
    if (z < 0) z += 360;
    const int deg = static_cast<int>(std::lround(z)) % 360;
    EXPECT_NEAR(z, std::round(z), 1e-2);
    turns.insert(deg);
    EXPECT_EQ(b->object().get<pf::SpriteRenderer>()->sortingOrder(), templateOrder + 1);
  }
  // Some 300 even draws from 360 degrees give about 204 different values, so 150 leaves wide room
  // for chance.
  EXPECT_GT(turns.size(), 150u) << "turns drawn over the whole circle";
  EXPECT_LE(*turns.rbegin(), 359);
  EXPECT_TRUE(sfxPlays(game().spongeSound));
}

TEST(ScreenScrub, OffTheScreenTheSpongeFollowsButMakesNoBubbles) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  f.pressWorld(sponge().transform().position());
  h->step();
  // Right of the computer, then far off the window: clamped to 5% inside it.
  f.moveToWorld({7.6f, -3, 0});
  h->step(20);
  EXPECT_NEAR(sponge().transform().position().x, 7.6f, 0.05f);
  EXPECT_NEAR(sponge().transform().position().z, -0.01f, 1e-4);
  f.moveTo({-500, 5000});
  h->step(20);
  // Viewport coordinates run from 0 to 1 from the bottom left, so a pointer far left and far above
  // ends at 0.05 and 0.95.
  const pf::Vec3 c = pf::Camera::main()->worldToViewportPoint(sponge().transform().position());
  EXPECT_NEAR(c.x, 0.05f, 1e-3);
  EXPECT_NEAR(c.y, 0.95f, 1e-3);
  // The press frame is covered too: the sponge still lay over the dirt then, so bubbles may start
  // only on a later frame.
  EXPECT_EQ(game().bubblecount, 0);
  EXPECT_TRUE(bubbles(*h).empty());
  f.releaseWorld(sponge().transform().position());
  h->step();
  EXPECT_TRUE(sponge().activeSelf());
}

// ---- The rinse ----

TEST(ScreenRinse, ShowerDirtGoneInFiveSecondsBubblesSinkGermsTappableAtThreeShowerOffSpongeHidden) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  const double t0 = rinse(*h, f);
  auto sinking = bubbles(*h);
  std::vector<pf::Ref<pf::Object>> watched;
  // The bubbles are destroyed before the test ends, so they are held by references that can tell
  // when their object is gone.
  for (auto* b : sinking) watched.push_back(&b->object());
  ASSERT_EQ(watched.size(), 66u);
  EXPECT_FALSE(sponge().activeSelf());
  EXPECT_TRUE(game().showereffects->activeSelf());
  auto germs = game().germs();
  ASSERT_EQ(germs.size(), 6u);
  for (auto* g : germs) EXPECT_FALSE(colliderOn(*g));

  // No bubble moves before 1.2 s.
  h->stepUntil([&] { return now(*h) >= t0 + 1.15; }, 200);
  // The sponge was never moved, so each bubble was made at its home height and must still be
  // there.
  for (auto& b : watched) EXPECT_NEAR(b->transform().position().y, ScreenCleaningManager::kSpongeHome.y, 1e-3);
  h->stepUntil([&] { return now(*h) >= t0 + 2.95; }, 200);
  EXPECT_TRUE(sfxPlays(game().showerSound));
  for (auto* g : germs) EXPECT_FALSE(colliderOn(*g));
  h->stepUntil([&] { return now(*h) >= t0 + 3.05; }, 20);
  // Looking at 2.95 s and again at 3.05 s pins the switch to 3 s. Germs and shower change
  // together, while the hint waits for the dirt to go.
  for (auto* g : germs) EXPECT_TRUE(colliderOn(*g));
  EXPECT_FALSE(game().showereffects->activeSelf());
  EXPECT_FALSE(sfxPlays(game().showerSound));
  EXPECT_FALSE(game().tapHand->activeSelf());

  // The dirt is gone at 5 s and the germ hint shows at the first germ.
  h->stepUntil([&] { return now(*h) >= t0 + 4.9; }, 200);
  EXPECT_GT(dirtAlpha(), 0);
  EXPECT_FALSE(game().tapHand->activeSelf());
  h->stepUntil([&] { return now(*h) >= t0 + 5.05; }, 20);
  EXPECT_EQ(dirtAlpha(), 0);
  EXPECT_TRUE(game().tapHand->activeSelf());
  EXPECT_TRUE(game().tapHandAppear);

  // Every bubble waited 1.2 to 2.5 s, faded in 3 s, sank to -14 in 4 s and is gone by 6.5 s.
  h->stepUntil([&] { return now(*h) >= t0 + 6.55; }, 200);
  // The longest wait of 2.5 s plus 4 s of sinking ends at 6.5 s. A bubble may be gone already or
  // only marked for destruction.
  for (auto& b : watched) EXPECT_TRUE(!b || b->isDestroying());
  EXPECT_TRUE(bubbles(*h).empty());
}

TEST(ScreenRinse, GermsTakeShuffledPlacesAndTemplatesEachRound) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed : {1, 2, 3}) {
    auto h = ready(seed);
    pf::test::PointerDriver f(h->engine());
    rinse(*h, f);
    std::vector<int> at;
    // Tenths of a unit in x serve as the name of a place, so 1.23 becomes 12 and tiny float
    // differences do not count.
    for (pf::Object* g : game().germs()) at.push_back(static_cast<int>(std::lround(g->transform().position().x * 10)));
    std::set<int> distinct(at.begin(), at.end());
    EXPECT_EQ(distinct.size(), 6u) << "six germs in six places";
    orders.insert(at);
  }
  // Two seeds may draw the same order by chance; the check fails only if all three agree.
  EXPECT_GT(orders.size(), 1u);
}

TEST(ScreenRinse, TheGermHintShowsAfterTheFirstRinseOnly) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  rinse(*h, f);
  ASSERT_TRUE(h->stepUntil([] { return game().tapHand->activeSelf(); }, 60 * 6));
  ASSERT_TRUE(script::tapGerms(h->engine(), f));
  EXPECT_FALSE(game().tapHand->activeSelf());
  ASSERT_TRUE(script::waitForDirt(h->engine()));
  // holdStill looks at the running total, so a leftover of 66 or more would end the second scrub
  // at once.
  game().bubblecount = 0;
  rinse(*h, f);
  // Six seconds go past the 5 s mark at which the first rinse showed its hint.
  h->step(60 * 6);
  EXPECT_FALSE(game().tapHand->activeSelf());
}

// ---- Germs and the round's end ----

TEST(ScreenGerm, ATapBurstsLiftsBy500SpinsAndFliesOffToPlusOrMinus20InTwoSeconds) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  rinse(*h, f);
  ASSERT_TRUE(h->stepUntil([] { return colliderOn(*game().germs().front()); }, 60 * 4));
  pf::Object& germ = *game().germs().front();
  // Order and burst count are taken before the click because both are judged by their change.
  const int order = germ.get<pf::SpriteRenderer>()->sortingOrder();
  const size_t burstsBefore = h->world().findObjectsOfType<pf::ParticleSystem>().size();
  f.clickWorld(germ.transform().position());
  h->step();
  const double t0 = now(*h);
  EXPECT_FALSE(colliderOn(germ));
  EXPECT_EQ(germ.get<pf::SpriteRenderer>()->sortingOrder(), order + ScreenCleaningGermsRemove::kLift);
  EXPECT_GT(h->world().findObjectsOfType<pf::ParticleSystem>().size(), burstsBefore);
  // The spin goes on past a full turn: 40 degrees each 0.1 s.
  float last = germ.transform().eulerAngles().z;
  float turned = 0;
  while (now(*h) < t0 + 1.9) {
    h->step();
    float z = germ.transform().eulerAngles().z;
    // The remainder gives the short way round: from 350 to 30 the plain difference is -320, and
    // this makes it 40. Summing these follows the spin past 360, as long as one frame turns less
    // than half a circle.
    float d = std::remainder(z - last, 360.f);
    turned += d;
    last = z;
    // A germ counts when it lands, not when it is tapped, so the total stays at zero during the
    // flight.
    EXPECT_EQ(game().germscount, 0);
  }
  // In 1.9 s there are 19 turns of 40 degrees, 760 in all, or a little over two circles. The slack
  // of 25 covers where the frames fall.
  EXPECT_NEAR(turned, 40 * 19, 25);
  h->stepUntil([&] { return now(*h) >= t0 + 2.05; }, 20);
  EXPECT_EQ(game().germscount, 1);
  const pf::Vec3 p = germ.transform().position();
  EXPECT_EQ(std::abs(p.y), 20);
  EXPECT_GE(p.x, -20);
  EXPECT_LT(p.x, 20);
  // Together with the bounds above, this makes x a whole number from -20 to 19.
  EXPECT_EQ(p.x, std::round(p.x));
}

TEST(ScreenGerm, TheRoundEndsOnTheLastFlightUfoDirtBackSpongeHomeCountsZero) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  rinse(*h, f);
  ASSERT_TRUE(h->stepUntil([] { return colliderOn(*game().germs().front()); }, 60 * 4));
  for (pf::Object* g : game().germs()) {
    f.clickWorld(g->transform().position());
    h->step(2);
  }
  // All six tapped: nothing ends before the last flight lands.
  EXPECT_FALSE(game().ufo->activeSelf());
  ASSERT_TRUE(h->stepUntil([] { return game().ufo->activeSelf(); }, 60 * 3));
  const double t0 = now(*h);
  // The germ count is already back at zero when the ufo appears, well before the bubble count is
  // checked.
  EXPECT_EQ(game().germscount, 0);
  EXPECT_TRUE(sfxPlays(game().ufoSound));
  EXPECT_EQ(game().germs().size(), 6u);
  h->stepUntil([&] { return now(*h) >= t0 + 3.45; }, 400);
  EXPECT_EQ(dirtAlpha(), 0);
  EXPECT_EQ(game().germs().size(), 6u);
  h->stepUntil([&] { return now(*h) >= t0 + 3.55; }, 20);
  EXPECT_GT(dirtAlpha(), 0);
  // The old germs go when the dirt starts to return at 3.5 s, not when they land, so pointers to
  // them must not be kept beyond this.
  EXPECT_TRUE(game().germs().empty());
  EXPECT_EQ(game().bubblecount, 0);
  EXPECT_FALSE(sponge().activeSelf());
  h->stepUntil([&] { return now(*h) >= t0 + 6.45; }, 400);
  EXPECT_TRUE(game().ufo->activeSelf());
  h->stepUntil([&] { return now(*h) >= t0 + 6.55; }, 20);
  // The dirt fades in from 3.5 to 6.5 s, and only at its end does the sponge come back, so no
  // scrubbing can start on a half-returned screen.
  EXPECT_EQ(dirtAlpha(), 1);
  EXPECT_FALSE(game().ufo->activeSelf());
  EXPECT_TRUE(sponge().activeSelf());
  EXPECT_TRUE(colliderOn(sponge()));
  const pf::Vec3 home = sponge().transform().position();
  EXPECT_NEAR(home.x, 3.5f, 1e-4);
  EXPECT_NEAR(home.y, -1.4f, 1e-4);
  EXPECT_NEAR(home.z, -0.01f, 1e-5);
  // The next round scrubs from zero.
  releaseAt(*h, f, 10);
  EXPECT_EQ(game().bubblecount, 10);
}

// ---- Over UI ----

TEST(ScreenMend, ASpongeLetGoOverAButtonCanBeTakenAgainAndDoesNotRinse) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  // 80 is past the rinse limit, so if no rinse follows, the place of the release is the reason and
  // not the count.
  holdStill(*h, f, 80);
  pf::Object* menu = pf::test::findIncludingInactive(h->world(), "MenuButton");
  ASSERT_NE(menu, nullptr);
  auto over = pf::test::screenCentre(*menu);
  ASSERT_TRUE(over);
  f.moveTo(*over);
  h->step();
  f.release(*over);
  h->step();
  EXPECT_TRUE(colliderOn(sponge()));
  EXPECT_TRUE(sponge().activeSelf());
  EXPECT_FALSE(game().showereffects->activeSelf());
  // Taken again where it was left, and the next release rinses.
  releaseAt(*h, f, 100);
  // The bubbles made before the button still count, so about twenty more bring the total to 100.
  EXPECT_FALSE(sponge().activeSelf());
  EXPECT_TRUE(game().showereffects->activeSelf());
}

TEST(ScreenMend, ATapOnAGermOverAButtonDoesNothing) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  rinse(*h, f);
  ASSERT_TRUE(h->stepUntil([] { return colliderOn(*game().germs().front()); }, 60 * 4));
  pf::Object& germ = *game().germs().front();
  pf::Object* menu = pf::test::findIncludingInactive(h->world(), "MenuButton");
  auto over = pf::test::screenCentre(*menu);
  ASSERT_TRUE(over);
  // The germ under the button: a press there is the button's.
  pf::Vec3 under = pf::Camera::main()->screenToWorldPoint({over->x, over->y, 0});
  // Only x and y of the converted point are used; z is set to 0 so that the germ does not end up
  // at the camera's depth.
  germ.transform().setPosition({under.x, under.y, 0});
  h->step();
  f.click(*over);
  h->step(3);
  EXPECT_TRUE(colliderOn(germ));
  EXPECT_NEAR(germ.transform().position().x, under.x, 1e-4);
  // A tap would add kLift to the order, so a value below it shows that the germ was not taken.
  EXPECT_EQ(germ.get<pf::SpriteRenderer>()->sortingOrder() < ScreenCleaningGermsRemove::kLift, true);
}

// ---- Reach, play, random fingers ----

TEST(ScreenReach, ByTheFunMenuButtonAndBySubMenu) {
  auto h = start(shell::kFungameMenu);
  h->step(2);
  // The menu's button is named after the scene it opens, with Button added.
  ASSERT_TRUE(pf::test::tap(*h, Constant::SCREENCLEANING + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == Constant::SCREENCLEANING; }, 600));
  GameManager::instance->LoadScene(Constant::HIPPOGAME);
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == Constant::HIPPOGAME; }, 600));
  // The scene becomes active before its input gate opens, and a tap made in between would be lost.
  ASSERT_TRUE(h->stepUntil([] { return !GameManager::instance->disableClickOnScreen; }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapInSubMenu(*h, Constant::SCREENCLEANING));
  ASSERT_TRUE(h->stepUntil([&] { return h->world().activeSceneName() == Constant::SCREENCLEANING; }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ScreenPlay, TwoScreensCleanedOneShortReleaseFirst) {
  auto h = ready();
  pf::test::PointerDriver f(h->engine());
  // The second pass continues in the scene the first one left, so it also needs the dirt and the
  // sponge to have come back. Six is the number of germs in a round.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(script::cleanScreen(h->engine(), f), 6) << "round " << round;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ScreenMonkey, FiveMinutesOfRandomInput) {
  auto h = start(Constant::SCREENCLEANING, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey m;
  m.eachRound = [&](double played) {
    // Now and then a proper scrub to a rinse and a germ tapped.
    if (static_cast<int>(played) % 30 == 0) script::scrub(h->engine(), finger, 80);
    // Runs at 10, 40, 70 and so on, ten seconds after each scrub, when the germs of that rinse
    // have long been tappable.
    if (static_cast<int>(played) % 30 == 10) script::tapGerms(h->engine(), finger, 4);
    return bool(ScreenCleaningManager::instance);
  };
  EXPECT_EQ(kit::test::monkey(*h, m), 300);
  // Bubbles sink away within 6.5 s of a rinse; a round has six germs.
  EXPECT_LE(game().germparent->transform().childCount(), 6);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
