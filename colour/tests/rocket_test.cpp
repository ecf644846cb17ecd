// Rocket caps: a cap let go on the wrong rocket or where it was pressed, the hint hand, rounds of
// four out of six pairs, the steering and the flight, bursts and the next round.
#include <algorithm>
#include <set>

#include "games_harness.h"

using namespace gamestest;

namespace {

// Plays the rocket round from dropping caps to bursting rockets, mostly by pointer input, and
// reads the outcome from the game singleton and the live objects. A cap and a rocket belong
// together when their ids are equal; a right match raises matchCount, and a tap on a flying rocket
// raises rocketCount. Four bursts end a round and bring the next one after a delay. Caps and
// rockets are destroyed as play goes on, so tests look them up again or hold a Ref where one may
// be gone. Most tests first wait for the round to settle, since its pieces arrive one after
// another.
ColorfulFireWorkManager& game() { return *ColorfulFireWorkManager::instance; }

std::unique_ptr<pf::test::Harness> startRockets(uint64_t seed = 1) { return start(shell::kRocketCaps, seed); }

// Waits until the round's rockets and caps are all in place.
bool settle(pf::test::Harness& h) {
  // The counts are tested before the tweens: with two caps landed and two still to come nothing
  // may be moving, yet the round is not ready. The wait is limited to 10 seconds, and callers
  // assert the result.
  return script::waitFor(
      h.engine(),
      [&] {
        auto caps = all<ColorfulFireDrag>(h);
        if (caps.size() != 4 || all<ColorfulFireDrop>(h).size() != 4) return false;
        for (auto* c : caps)
          if (pf::tween::isTweening(c->transform())) return false;
        for (auto* r : all<ColorfulFireDrop>(h))
          if (pf::tween::isTweening(r->transform())) return false;
        return true;
      },
      10);
}

// Any rocket with another id will do as a wrong target; null means there was none, so the caller
// checks before dragging.
ColorfulFireDrop* otherRocket(pf::test::Harness& h, const ColorfulFireDrag& cap) {
  for (auto* r : all<ColorfulFireDrop>(h))
    if (r->id != cap.id) return r;
  return nullptr;
}

TEST(RocketCapsRelease, OnARocketOfAnotherColourItShakesSoundsAndSlidesHome) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(settle(*h));
  ColorfulFireDrag& cap = *all<ColorfulFireDrag>(*h).front();
  // Taken by value before the drag, so that the return can be compared with the exact starting
  // place.
  const pf::Vec3 home = at(cap.object());
  ColorfulFireDrop* wrong = otherRocket(*h, cap);
  ASSERT_TRUE(wrong);
  script::dragTo(f, cap.object(), at(wrong->object()));
  EXPECT_TRUE(sfxPlays(game().wrongMatch));
  EXPECT_FALSE(cap.isClick);
  EXPECT_FALSE(colliderOn(cap.object())) << "no press while it goes home";
  float sideways = 0;
  // Measured from the point of release. The largest offset over 25 steps is kept, because a shake
  // swings back and a single later reading could find it near the middle.
  const float x = at(cap.object()).x;
  for (int i = 0; i < 25; ++i) {
    h->step();
    sideways = std::max(sideways, std::fabs(at(cap.object()).x - x));
  }
  EXPECT_GT(sideways, 0.2f) << "it shakes";
  h->seconds(1.2);
  EXPECT_EQ(at(cap.object()), home);
  EXPECT_TRUE(colliderOn(cap.object()));
  EXPECT_EQ(game().matchCount, 0);
  // Child 0 is the cap shown on the rocket. It turns active on a right match, so it must still be
  // off here.
  EXPECT_FALSE(wrong->object().transform().child(0)->object().activeSelf());
}

TEST(RocketCapsRelease, WherePressedItStaysSilently) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(settle(*h));
  ColorfulFireDrag& cap = *all<ColorfulFireDrag>(*h).front();
  const pf::Vec3 home = at(cap.object());
  // Press and release at the same spot. This must not count as a wrong match, so there is no sound
  // and the collider stays on for the next press.
  script::tapAt(f, cap.object());
  EXPECT_FALSE(sfxPlays(game().wrongMatch));
  EXPECT_TRUE(colliderOn(cap.object()));
  h->seconds(1);
  EXPECT_EQ(at(cap.object()), home);
  EXPECT_EQ(all<ColorfulFireDrag>(*h).size(), 4u);
}

TEST(RocketCapsRelease, OnItsOwnRocketTheCapSitsOnIt) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(settle(*h));
  ColorfulFireDrag& cap = *all<ColorfulFireDrag>(*h).front();
  ColorfulFireDrop* rocket = script::rocketFor(h->engine(), cap);
  ASSERT_TRUE(rocket);
  // A right match destroys the cap, after which the plain reference must not be used. The Ref
  // turns false instead, and that is what the test checks.
  pf::Ref<pf::Object> capObject = &cap.object();
  script::dragTo(f, cap.object(), at(rocket->object()));
  EXPECT_FALSE(capObject);
  EXPECT_TRUE(sfxPlays(game().rightMatch));
  EXPECT_EQ(game().matchCount, 1);
  EXPECT_TRUE(rocket->object().transform().child(0)->object().activeSelf());
}

TEST(RocketCapsHint, OnlyInTheFirstRoundAndGoneHalfASecondAfterTheFirstPress) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(settle(*h));
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return static_cast<bool>(game().storeHand); }, 2));
  // A second handle on the same hand, so its end can be watched whatever the game does with
  // storeHand.
  pf::Ref<pf::Object> hand = game().storeHand;
  // It travels from a cap to that cap's rocket.
  h->seconds(0.5);
  EXPECT_TRUE(pf::tween::isTweening(hand->transform()));
  ColorfulFireDrag& cap = *all<ColorfulFireDrag>(*h).front();
  // The press is held without moving, so the hand's end is due to the press alone and not to a
  // match. The checks at about 0.3 and 0.6 s lie on either side of the 0.5 s delay.
  f.pressWorld(at(cap.object()));
  h->step();
  h->seconds(0.3);
  EXPECT_TRUE(hand);
  h->seconds(0.3);
  EXPECT_FALSE(hand) << "gone 0.5 s after the press";
  // The finger must be up before matchCaps starts drags of its own with the same driver.
  f.release();
  h->step();
  ASSERT_TRUE(script::matchCaps(h->engine(), f));
  ASSERT_TRUE(script::burstRockets(h->engine(), f));
  ASSERT_TRUE(settle(*h));
  h->seconds(1);
  EXPECT_FALSE(game().storeHand) << "no hint in the second round";
}

TEST(RocketCapsHint, NoneWhenACapWasPressedBeforeTheCapsHadDropped) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  // The first cap is out, the others still coming.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return all<ColorfulFireDrag>(*h).size() == 2; }, 10));
  h->seconds(0.6);
  script::tapAt(f, all<ColorfulFireDrag>(*h).front()->object());
  ASSERT_TRUE(settle(*h));
  // As long as the hint test allows for the hand to appear, so its absence here means the early
  // press cancelled it. isClick still being set is the sign of that press.
  h->seconds(2);
  EXPECT_TRUE(game().isClick);
  EXPECT_FALSE(game().storeHand);
}

TEST(RocketCapsRounds, EachRoundTakesFourOfTheSixPairsKeepingTheListsParallel) {
  auto h = startRockets();
  ASSERT_EQ(game().rocket.size(), 6u);
  auto idOfRocket = [](const pf::Ref<pf::Object>& o) { return o->get<ColorfulFireDrop>()->id; };
  auto idOfCap = [](const pf::Ref<pf::Object>& o) { return o->get<ColorfulFireDrag>()->id; };
  // The colour of each pair by id, taken before the first shuffle. The ids serve as indexes here,
  // so they must run from 0 to 5. Later each rocket's colour is looked up by id, wherever the
  // shuffle has put it.
  std::vector<pf::Color> byId(6);
  for (size_t i = 0; i < 6; ++i) byId[static_cast<size_t>(idOfRocket(game().rocket[i]))] = game().colorList[i];
  std::set<std::set<int>> rounds;
  for (int k = 0; k < 40; ++k) {
    game().Shuffle();
    ASSERT_EQ(game().emptyRocket.size(), 4u);
    ASSERT_EQ(game().emptyList.size(), 4u);
    std::set<int> rockets, caps;
    for (int i = 0; i < 4; ++i) {
      rockets.insert(idOfRocket(game().emptyRocket[static_cast<size_t>(i)]));
      caps.insert(idOfCap(game().emptyList[static_cast<size_t>(i)]));
    }
    // Sets are compared, so caps and rockets may stand in different orders as long as the same
    // pairs were chosen. The size of 4 then shows that no pair was taken twice.
    EXPECT_EQ(rockets, caps);
    EXPECT_EQ(rockets.size(), 4u);
    // The three full lists are read by one shared index elsewhere, so a shuffle must move their
    // entries together. All six are checked, not just the four in play.
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(idOfRocket(game().rocket[i]), idOfCap(game().rocketCap[i]));
      EXPECT_TRUE(sameColour(game().colorList[i], byId[static_cast<size_t>(idOfRocket(game().rocket[i]))]));
    }
    rounds.insert(rockets);
  }
  // Four of six pairs can be chosen in 15 ways, so 40 shuffles leave ample room for more than five
  // different rounds.
  EXPECT_GT(rounds.size(), 5u) << "the shuffle picks different pairs";
}

struct SteerCase {
  const char* name;
  pf::Vec3 target;  // from the rocket, which points up
  int turn;         // sign of the angular velocity
};
class RocketCapsSteering : public testing::TestWithParam<SteerCase> {};

TEST_P(RocketCapsSteering, TurnsTowardItsTargetNoseFirstAtItsSpeed) {
  auto h = startRockets();
  const pf::Vec3 from{0, -1, 0};
  // A separate rocket with a known place and heading, so the direction to the target depends on
  // the case alone. posId 2 ties it to target[2], which is moved before the rocket is made active.
  pf::Object* o = h->world().instantiate(*game().rocket[0], from, pf::Quat::identity());
  auto* rocket = o->get<ColorfulFireDrop>();
  rocket->posId = 2;
  game().target[2]->transform().setPosition(from + GetParam().target);
  h->step();
  rocket->isActive = true;
  h->step(2);
  ASSERT_TRUE(rocket->isOn);
  const float w = rocket->rb->angularVelocity();
  if (GetParam().turn == 0)
    EXPECT_NEAR(w, 0, 1e-3f);
  else
    EXPECT_GT(w * static_cast<float>(GetParam().turn), 0.5f * game().angleChangingSpeed);
  const pf::Vec2 v = rocket->rb->velocity();
  EXPECT_NEAR(v.length(), game().movementSpeed, 1e-3f);
  const pf::Vec3 up = o->transform().up();
  // Nose first: along the heading it had at the step's start, at most one step's turn ago.
  const float turn = game().angleChangingSpeed * pf::kDeg2Rad * 0.02f;
  // The cross product of velocity and heading is the speed times the sine of the angle between
  // them. It may reach the turn made in one 0.02 s step, since the body has rotated after its
  // velocity was set; the small extras allow for rounding.
  EXPECT_LE(std::fabs(v.x * up.y - v.y * up.x), game().movementSpeed * std::sin(turn) * 1.01f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, RocketCapsSteering,
                         testing::Values(SteerCase{"Left", {-3, 0, 0}, 1}, SteerCase{"Right", {3, 0, 0}, -1},
                                         SteerCase{"Ahead", {0, 3, 0}, 0}),
                         [](const testing::TestParamInfo<SteerCase>& i) { return std::string(i.param.name); });

class RocketCapsFlight : public testing::TestWithParam<uint64_t> {};

TEST_P(RocketCapsFlight, EveryRocketStaysInReachAndTapsOnlyOnceItSteers) {
  auto h = startRockets(GetParam());
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::matchCaps(h->engine(), f));
  // Capped but not yet flying: a tap does nothing.
  ColorfulFireDrop& first = *all<ColorfulFireDrop>(*h).front();
  // isOn is still false, so the tap must leave all four rockets and the count alone. The reference
  // stays usable for the wait below because of that.
  script::tapAt(f, first.object());
  EXPECT_EQ(all<ColorfulFireDrop>(*h).size(), 4u);
  EXPECT_EQ(game().rocketCount, 0);
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return first.isOn; }, 3));
  EXPECT_TRUE(sfxPlays(game().rocketMoveAudio));
  const float halfWidth = pf::Camera::main()->orthographicSize * pf::Camera::main()->aspect();
  // 3600 steps are watched, as a rocket may drift out only after many turns. ASSERT ends the run
  // at the first bad frame instead of reporting each later one too.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    h->step();
    for (auto* r : all<ColorfulFireDrop>(*h)) {
      const pf::Vec3 p = at(r->object());
      ASSERT_LT(std::fabs(p.x), halfWidth - 0.6f) << "frame " << frame;
      ASSERT_LT(p.y, 4.4f) << "frame " << frame;
      ASSERT_GT(p.y, -3.9f) << "frame " << frame << ": into the advert band";
      // The side limit is tighter near the top, where the navigation buttons take up the corners.
      if (p.y > 2.9f) ASSERT_LT(std::fabs(p.x), 6.8f) << "frame " << frame << ": under a navigation button";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RocketCapsFlight, testing::Values(1u, 2u, 3u));

TEST(RocketCapsBurst, ATapBurstsInTheRocketsColourAndTheFourthStartsTheNextRound) {
  auto h = startRockets();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::matchCaps(h->engine(), f));
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return all<ColorfulFireDrop>(*h).front()->isOn; }, 3));
  h->seconds(2);
  ColorfulFireDrop& rocket = *all<ColorfulFireDrop>(*h).front();
  // Copied before the tap, because the burst destroys the rocket.
  const int id = rocket.id;
  script::tapAt(f, rocket.object());
  EXPECT_EQ(game().rocketCount, 1);
  auto bursts = all<pf::ParticleSystem>(*h);
  ASSERT_EQ(bursts.size(), 1u);
  // The lists have been shuffled, so the pair's present position is found by id and then used in
  // the parallel colour list. The loop has no end test: it relies on the id being among the six.
  size_t index = 0;
  while (game().rocket[index]->get<ColorfulFireDrop>()->id != id) ++index;
  EXPECT_TRUE(sameColour(bursts[0]->startColor.a, game().colorList[index]));
  h->seconds(1.6);
  EXPECT_TRUE(all<pf::ParticleSystem>(*h).empty()) << "a burst goes after 1.5 s";

  // Bursts the three rockets left. The fourth burst also stops the flight sound, as no rocket
  // remains.
  ASSERT_TRUE(script::burstRockets(h->engine(), f));
  EXPECT_FALSE(sfxPlays(game().rocketMoveAudio));
  EXPECT_EQ(game().rocketCount, 4);
  // The times add up from the last burst: at 1.55 s the counter has been reset, at 2.4 s there is
  // still no rocket, and at 2.7 s the first has come. Just one is expected then, because the
  // others follow later.
  h->seconds(1.55);
  EXPECT_EQ(game().rocketCount, 0);
  h->seconds(0.85);
  EXPECT_TRUE(all<ColorfulFireDrop>(*h).empty()) << "the next round's rockets come 2.5 s after the last burst";
  h->seconds(0.3);
  EXPECT_EQ(all<ColorfulFireDrop>(*h).size(), 1u);
  EXPECT_EQ(errorLines(*h), "");
}

}  // namespace
