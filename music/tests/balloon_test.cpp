// The hot-air balloon in its scene: the tune player under ground, sky and hill taps, the hint,
// the soap-bubble block, the hill pools, the ground and sky cycles and two tunes by real input.
#include <gtest/gtest.h>

#include "music/HotAirBallon.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics2d.h"
#include "music/MusicScript.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/Movers.h"

using namespace musictest;

namespace {

// Each test gets a fresh fixture, and with it a newly started balloon scene, its manager and a
// pointer to tap with. Tests can therefore set the manager's fields by hand without putting them
// back.
class BalloonTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::HOTAIRBALLON);
    m = HotAirBallonManager::instance.get();
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests use m without
    // checking it.
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }

  pf::Object& obj(const std::string& name) {
    pf::Object* o = pf::test::findIncludingInactive(h->world(), name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // A point on an element, inside its picture and clear of the others.
  pf::Vec3 on(pf::Object& o, pf::Vec3 offset = {}) { return o.transform().position() + offset; }
  // The ground element nearest the screen's centre, and a point on it clear of the hills' band.
  pf::Object& centreGround() {
    // Compares distance from x = 0. The answer is worked out at each call, so it follows the
    // elements if they move.
    pf::Object* best = nullptr;
    for (auto* g : h->world().findObjectsOfType<HotAirBallonLand>()) {
      float x = g->transform().position().x;
      if (!best || std::abs(x) < std::abs(best->transform().position().x)) best = &g->object();
    }
    return *best;
  }
  // Keeps hills from catching taps meant for the ground or sky. It acts once, on the hills found
  // now, and doesn't stop the scene from sending others later.
  void clearHills() {
    for (auto* hill : h->world().findObjectsOfType<HotAirBallonMountainPull>()) hill->object().setActive(false);
  }
  int childrenOf(pf::Object& o) { return o.transform().childCount(); }
  // Counts creatures by name: a live animator belongs to the list if its object is called the same
  // as one of the templates. A name listed twice would count its creatures twice.
  int creaturesIn(const std::vector<pf::Ref<pf::Object>>& list) {
    int n = 0;
    for (const auto& t : list)
      for (auto* a : h->world().findObjectsOfType<pf::Animator>())
        if (a->object().name == t->name) ++n;
    return n;
  }

  // Declared before finger, which is built on its engine: members are destroyed in reverse order,
  // so finger goes first.
  std::unique_ptr<pf::test::Harness> h;
  HotAirBallonManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

// Which creature a ground tap makes follows the picture the element shows; the note plays in
// every case.
TEST_F(BalloonTest, AGroundTapAdvancesTheTuneAndMakesTheCreatureItsGroundShows) {
  struct Case {
    const char* picture;
    int land, sea;
  } cases[] = {{"balloon_land", 1, 0}, {"balloon_water", 0, 1}, {"balloon_shore_rise", 0, 0}};
  clearHills();
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    pf::Object& ground = centreGround();
    ground.get<pf::SpriteRenderer>()->sprite = pf::sprites::load(c.picture);
    // Creatures of earlier cases are still alive, so each case compares against its own starting
    // counts.
    const int landBefore = creaturesIn(m->landObjList), seaBefore = creaturesIn(m->seaObjList);
    const int childrenBefore = childrenOf(ground);
    finger->clickWorld(on(ground, {0, -0.3f, 0}));
    // Rises for the shore as well, where no creature is made.
    EXPECT_EQ(m->tapSoundCount, ++count);
    EXPECT_EQ(creaturesIn(m->landObjList) - landBefore, c.land);
    EXPECT_EQ(creaturesIn(m->seaObjList) - seaBefore, c.sea);
    EXPECT_EQ(childrenOf(ground) - childrenBefore, c.land + c.sea) << "the creature rides on its ground";
  }
  // All three taps are counted on one element, the shore tap included. This also needs the same
  // ground to have stayed nearest the centre throughout.
  EXPECT_EQ(centreGround().get<HotAirBallonLand>()->carFishCount, 3);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(BalloonTest, ASkyTapAdvancesTheTuneOnlyWhenItMakesACreature) {
  pf::Object& day = obj("day3");
  auto* sky = day.get<HotAirBallonSky>();
  const pf::Vec3 at = on(day, {0, 1.5f, 0});
  finger->clickWorld(at);
  EXPECT_EQ(m->tapSoundCount, 1);
  EXPECT_EQ(creaturesIn(m->skyObjList), 1);
  // The day sky's creatures fly under the strip, not the element.
  EXPECT_EQ(childrenOf(day), 1);
  // Nothing named for day or night under the finger: counted, but no creature and no note.
  day.name = "cloud";
  finger->clickWorld(at);
  EXPECT_EQ(m->tapSoundCount, 1);
  EXPECT_EQ(creaturesIn(m->skyObjList), 1);
  // Two taps counted against one creature: this counter rises even when nothing is made, unlike
  // tapSoundCount.
  EXPECT_EQ(sky->skyObjCount, 2);
  // By night the overlay takes the tap and keeps the creature.
  day.name = "day3";
  // The overlay is the element's first child, the one child counted above. It is switched on and
  // made opaque by hand to spare the wait for nightfall.
  pf::Object& night = day.transform().child(0)->object();
  night.setActive(true);
  night.get<pf::SpriteRenderer>()->color = {1, 1, 1, 1};
  h->step();
  finger->clickWorld(on(day, {0, 1.5f, 0}));
  EXPECT_EQ(m->tapSoundCount, 2);
  EXPECT_EQ(childrenOf(night), 1);
  // Sky creatures drift away and go once out of sight.
  h->engine().stepSeconds(25);
  EXPECT_EQ(creaturesIn(m->skyObjList), 0);
}

TEST_F(BalloonTest, AHill2TapPlaysTwoNotesAndAHill1TapOne) {
  struct Case {
    const char* name;
    int notes;
    const char* layer;
  } cases[] = {{"hill1", 1, "hill1"}, {"hill2", 2, "hill2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearHills();
    HotAirBallonMountainPull* hill = nullptr;
    // The flag brings in inactive hills, which is needed because clearHills() has just switched
    // them off.
    for (auto* p : h->world().findObjectsOfType<HotAirBallonMountainPull>(true))
      if (p->object().name.find(c.name) != std::string::npos) hill = p;
    ASSERT_NE(hill, nullptr);
    hill->object().setActive(true);
    // Puts the hill at a known spot in the middle and keeps its own z, so its depth against the
    // rest doesn't change.
    hill->transform().setPosition({0, -3, hill->transform().position().z});
    h->step();
    const int before = m->tapSoundCount;
    ASSERT_TRUE(pf::test::tap(*h, hill->object()));
    EXPECT_EQ(m->tapSoundCount - before, c.notes);
    // The count follows the notes, not the creatures: hill2 gives 2 here, yet has a single child
    // below.
    EXPECT_EQ(hill->animalCount, c.notes);
    ASSERT_EQ(childrenOf(hill->object()), 1) << "one creature on the hill";
    auto* r = hill->transform().child(0)->object().getAllInChildren<pf::SpriteRenderer>(true).front();
    EXPECT_EQ(r->sortingLayerName(), c.layer);
    // Gives 25 for hill1 (5 + 1 * 20) and 45 for hill2 (5 + 2 * 20).
    EXPECT_EQ(r->sortingOrder(), 5 + c.notes * 20);
  }
}

TEST_F(BalloonTest, ATunesEndDrawsTheNextAtRandom) {
  clearHills();
  bool sawEach[2] = {false, false};
  // If both tunes are equally likely, twelve draws miss one of them with a chance of 2 in 4096, so
  // a failure by bad luck is rare.
  for (int round = 0; round < 12; ++round) {
    size_t length = 0;
    m->tune(length);
    // One short of the end, so the single tap below plays the last note and the count goes back to
    // 0. The length is read anew each round because the tune may have changed.
    m->tapSoundCount = static_cast<int>(length) - 1;
    finger->clickWorld(on(centreGround(), {0, -0.3f, 0}));
    ASSERT_EQ(m->tapSoundCount, 0);
    // Must be an ASSERT: the index is used on a two-element array in the next line.
    ASSERT_TRUE(m->musicIndex == 0 || m->musicIndex == 1);
    sawEach[m->musicIndex] = true;
  }
  EXPECT_TRUE(sawEach[0] && sawEach[1]) << "either tune may follow";
}

TEST_F(BalloonTest, OnlyGroundAndSkyTapsHideTheHintEvenWithTapsOff) {
  clearHills();
  m->isClick = false;
  ASSERT_TRUE(m->tapHandTutorial->activeSelf());
  HotAirBallonMountainPull* hill = h->world().findObjectsOfType<HotAirBallonMountainPull>(true).front();
  hill->object().setActive(true);
  hill->transform().setPosition({0, -3, hill->transform().position().z});
  h->step();
  ASSERT_TRUE(pf::test::tap(*h, hill->object()));
  EXPECT_TRUE(m->tapHandTutorial->activeSelf()) << "a hill tap leaves the hint";
  // Out of the way again, so that it can't take the ground or sky tap.
  hill->object().setActive(false);
  struct Case {
    const char* where;
    pf::Vec3 at;
  } cases[] = {{"ground", {-5, -3.6f, 0}}, {"sky", {-5, 3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The ground case hides the hint, so it has to be shown again for the sky case to prove
    // anything.
    m->tapHandTutorial->setActive(true);
    finger->clickWorld(c.at);
    EXPECT_FALSE(m->tapHandTutorial->activeSelf());
    // The count is not reset between cases, so 0 here also covers the hill tap before the loop.
    EXPECT_EQ(m->tapSoundCount, 0) << "taps off: no note";
  }
}

TEST_F(BalloonTest, ASoapBubbleNearTheTapBlocksNoteAndCreature) {
  clearHills();
  const pf::Vec3 at{-5, -3.6f, 0};
  pf::Object* bubble = h->world().create("Bubble");
  bubble->tag = "soapbubble";
  // The bubble's near edge is 0.09 from the tap (0.16 - 0.07), so it doesn't cover the tapped
  // point itself; only a test over an area can find it. Further down, at 0.4, the edge is 0.33
  // away and must be missed. The reach of the test has to lie between the two.
  bubble->transform().setPosition({at.x + 0.16f, at.y, 0});
  bubble->add<pf::CircleCollider2D>()->setRadius(0.07f);
  h->step();
  finger->clickWorld(at);
  EXPECT_EQ(m->tapSoundCount, 0);
  EXPECT_EQ(creaturesIn(m->landObjList), 0);
  EXPECT_FALSE(m->tapHandTutorial->activeSelf()) << "the hint goes before the bubble test";
  // Out of the tap's box the bubble no longer blocks.
  bubble->transform().setPosition({at.x + 0.4f, at.y, 0});
  h->step();
  finger->clickWorld(at);
  EXPECT_EQ(m->tapSoundCount, 1);
}

TEST_F(BalloonTest, HillsEndOnTheirTargetAndComeBackToThePoolWithoutTheirCreatures) {
  auto* hill = h->world().findObjectsOfType<HotAirBallonMountainPull>().front();
  ASSERT_NE(hill, nullptr);
  // Each kind of hill has its own target, resting place and pool, so the checks below choose by
  // kind.
  const bool first = hill->mounType == HotAirBallonMountainPull::Types::moun1;
  const pf::Vec3 target = first ? hill->targetPos : hill->targetPos1;
  EXPECT_EQ(hill->getComponent<MoveObject>()->newPosition, target);
  pf::Object* creature = h->world().create("OnHill", &hill->transform());
  // A Ref turns null when its object is destroyed, which is how the test sees that the creature
  // has gone.
  pf::Ref<pf::Object> gone = creature;
  pf::Ref<HotAirBallonMountainPull> watched = hill;
  // Allows up to 3600 steps for the crossing.
  ASSERT_TRUE(h->stepUntil([&] { return !watched->object().activeSelf(); }, 60 * 60));
  EXPECT_EQ(watched->transform().position(), first ? watched->defaultPos : watched->defaultPos1);
  h->step();
  EXPECT_FALSE(gone);
  const auto& pool = first ? m->mountain1 : m->mountain2;
  // Compares addresses: the very hill that crossed must be back in the pool, not another of its
  // kind.
  EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const pf::Ref<pf::Object>& o) { return o.get() == &watched->object(); }));
}

TEST_F(BalloonTest, ADryPoolGrowsANewHill) {
  // Three of each kind at the start; hills take 40 s and more to cross, passes come every 3 to 10 s.
  EXPECT_EQ(h->world().findObjectsOfType<HotAirBallonMountainPull>(true).size(), 6u);
  // The flag counts resting hills as well as moving ones, so a larger total means a hill was
  // created, not just woken.
  h->engine().stepSeconds(40);
  EXPECT_GT(h->world().findObjectsOfType<HotAirBallonMountainPull>(true).size(), 6u);
}

TEST_F(BalloonTest, NightFallsAfterTenSecondsAndStaysUntilDay) {
  pf::Object& overlay = obj("day1").transform().child(0)->object();
  EXPECT_FALSE(overlay.activeSelf());
  // 660 steps, a second more than the ten seconds of day.
  ASSERT_TRUE(h->stepUntil([&] { return !m->isday; }, 11 * 60));
  EXPECT_TRUE(overlay.activeSelf());
  h->engine().stepSeconds(2.1);
  EXPECT_NEAR(overlay.get<pf::SpriteRenderer>()->color.a, 1, 1e-3);
  // With the 2.1 s above this makes 9.6 s of night. The wait below allows 60 more steps, so day
  // must return shortly after that.
  h->engine().stepSeconds(7.5);
  EXPECT_FALSE(m->isday);
  EXPECT_TRUE(overlay.activeSelf()) << "the night stays until day";
  ASSERT_TRUE(h->stepUntil([&] { return m->isday; }, 60));
  // isday changes at once while the overlay is still fading, so the overlay has to be active here
  // and gone 2.1 s later.
  EXPECT_TRUE(overlay.activeSelf()) << "it fades out first";
  h->engine().stepSeconds(2.1);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(BalloonTest, AWrappedGroundElementShowsTheNewGroundAndTheFirstCarriesTheShore) {
  // Sets up a change from land to water by hand, ready for the next wrap.
  m->isLand = false;
  m->canTransit = true;
  auto grounds = h->world().findObjectsOfType<ParallexObject>();
  std::erase_if(grounds, [](ParallexObject* p) { return p->types != ParallexObject::Type::land; });
  ASSERT_GE(grounds.size(), 2u);
  pf::Object* rider = h->world().create("Rider", &grounds[0]->transform());
  pf::Ref<pf::Object> riderRef = rider;
  // The order counts: the first element to wrap takes the shore piece and the second, placed 6
  // units after it, shows plain water.
  grounds[0]->Wrap();
  grounds[1]->Wrap();
  h->step();
  EXPECT_FALSE(riderRef) << "creatures go with the wrap";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(grounds[i]->getComponent<pf::SpriteRenderer>()->sprite->name, "balloon_water");
    EXPECT_EQ(grounds[i]->transform().child(0)->object().activeSelf(), i == 0) << i;
  }
  EXPECT_EQ(grounds[0]->transform().child(0)->object().get<pf::SpriteRenderer>()->sprite->name, "balloon_shore_fall");
  EXPECT_FLOAT_EQ(grounds[1]->transform().localPosition().x - grounds[0]->transform().localPosition().x, 6);
  // The element wrapped last becomes the end of the strip.
  EXPECT_EQ(grounds[1]->parallexParent->lastElement.get(), &grounds[1]->transform());
}

TEST_F(BalloonTest, TwoTunesPlayToTheirEndByRealTaps) {
  // The second round starts from whatever state the first tune's end left, so it also shows that
  // play goes on after a tune.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int taps = music::script::balloonTune(h->engine(), *finger);
    EXPECT_GE(taps, 15);
  }
  EXPECT_GT(h->world().findObjectsOfType<pf::Animator>().size(), 10u) << "creatures all over";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
