// The letter sequence road in its real scene: sequences, gaps and candidates, right and wrong
// drops, the car at its stops, the camera, the pickups and the endless road.
#include <gtest/gtest.h>

#include <set>

#include "alphabet/LetterRoad.h"
#include "alphabet_harness.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/anim/tween.h"
#include "platform/testing/tap.h"

using namespace alphabettest;
using Game = AlphabetSquenceManager;
namespace script = alphabet::script;

namespace {

// Starts the road scene afresh for each test. The helpers go through the live instance and its
// current level index on each call, so the same call means another copy of the road once a level
// is finished. The finger is declared after the harness and so destroyed before it, as it was
// built on the harness's engine.
struct Road : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(alphabet::kLetterSequenceRoad);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  Game& game() { return *Game::instance; }
  LevelSequence& level() { return game().allComponents[static_cast<size_t>(game().levelIndex)]; }
  UpperAlphabet& candidate(size_t i) { return *level().upperAlphaList[i]->get<UpperAlphabet>(); }
  bool open(size_t i) { return candidate(i).colliderBtn->enabled(); }
  BelowAlphabets& slot(int i) { return *level().spawnAlphaList[static_cast<size_t>(i)]->get<BelowAlphabets>(); }
  // A candidate whose letter is (or is not) the gap slot's.
  UpperAlphabet* candidateFor(int gap, bool fits) {
    // Letters are compared by sprite name. Inactive candidates are passed over, so a letter
    // already placed is not offered again. On a level with two gaps, a candidate that does not fit
    // this gap may well be the other gap's letter.
    const std::string& want = slot(gap).belowAlphabetText->sprite->name;
    for (auto& o : level().upperAlphaList)
      if (auto* u = o->get<UpperAlphabet>(); o->activeSelf() && (u->upperAlphabetText->sprite->name == want) == fits)
        return u;
    // Null means that no active candidate qualifies.
    return nullptr;
  }
  bool waitOpen() {
    // The emptiness test has to come first, because open(0) indexes the list. The first candidate
    // can speak for the rest since they open together.
    return script::waitFor(h->engine(), [&] { return !level().upperAlphaList.empty() && open(0); }, 12);
  }
  pf::Vec3 carAt() { return game().car->transform().position(); }
};

TEST_F(Road, NoSequenceHoldsZ) {
  std::set<int> firsts;
  // If the twenty first letters are equally likely, 200 draws miss a given one with a chance of
  // 0.95 to the power 200, about 0.00004, so both ends of the range can be expected to turn up.
  for (int i = 0; i < 200; ++i) {
    game().CreateAlphabet(0);
    firsts.insert(game().alphabetIndex);
    // Each sequence is taken down before the next is made, so the draws do not pile up in the
    // scene.
    game().AlphabetsDestroy();
    if (i % 20 == 0) h->step();
  }
  // The set is sorted, so its two ends are the lowest and the highest first letter drawn. Index 19
  // with five letters after it ends at 24, which is Y, and 25 is never reached.
  EXPECT_EQ(*firsts.begin(), 0);
  EXPECT_EQ(*firsts.rbegin(), 19) << "T is the last first letter: the sequence ends at Y";
}

TEST_F(Road, CandidatesOpenOnlyWhenTheLastHasLanded) {
  h->seconds(2.1);  // the letter has jumped and the candidates start falling
  ASSERT_EQ(level().upperAlphaList.size(), 3u);
  // This is 4.4 s after the start, with the last candidate still in the air. The few frames of the
  // press and another 0.3 s lead to just over 4.7 s, when all three must be open.
  h->seconds(2.3);
  EXPECT_FALSE(open(0)) << "the third candidate is still falling";
  // A press on a closed candidate does nothing.
  pf::Vec3 p = candidate(0).transform().position();
  finger->pressWorld(p);
  h->step(3);
  finger->release();
  h->step();
  EXPECT_NEAR(candidate(0).transform().position().y, p.y, 1e-3f);
  h->seconds(0.3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(open(i));
    EXPECT_NEAR(candidate(i).transform().position().y, 5, 1e-3f);
  }
  // The three letters: the missing one and two others, none of them twice.
  std::set<std::string> letters;
  // A set drops duplicates, so a size of three proves that the letters differ.
  for (size_t i = 0; i < 3; ++i) letters.insert(candidate(i).upperAlphabetText->sprite->name);
  EXPECT_EQ(letters.size(), 3u);
  EXPECT_TRUE(letters.count(slot(game().dropIndex).belowAlphabetText->sprite->name));
}

TEST_F(Road, AMissPunchesGoesHomeInHalfASecondAndReopensAll) {
  ASSERT_TRUE(waitOpen());
  UpperAlphabet* wrong = candidateFor(game().dropIndex, false);
  ASSERT_NE(wrong, nullptr);
  // Home is read before the drag, because the drag moves the piece.
  pf::Vec3 home = wrong->transform().position();
  script::dragAlong(h->engine(), *finger, home, slot(game().dropIndex).defaultPos, 12);
  EXPECT_TRUE(sfxPlays(game().wrong));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(open(i)) << "closed while it goes home";
  // Two samples pin the return down: 1.0 s after the drop the piece is still more than 0.5 units
  // away, and at 1.55 s it is back to within 0.001.
  h->seconds(1.0);
  EXPECT_GT((wrong->transform().position() - home).length(), 0.5f) << "gliding home";
  h->seconds(0.55);
  EXPECT_LT((wrong->transform().position() - home).length(), 1e-3f);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(open(i));
  EXPECT_TRUE(game().dottedBtnObj) << "the gap is still open";
}

TEST_F(Road, ACandidateLetGoOverAButtonGoesHomeAndAllOpenAgain) {
  ASSERT_TRUE(waitOpen());
  UpperAlphabet* right = candidateFor(game().dropIndex, true);
  pf::Vec3 home = right->transform().position();
  pf::Object* button = h->find("HomeButton");
  ASSERT_NE(button, nullptr);
  pf::Vec2 over = *pf::test::screenCentre(*button);
  finger->pressWorld(home);
  h->step();
  // The press is given in world coordinates, but the button's centre is a screen position, so this
  // move uses the screen call.
  finger->moveTo(over);
  h->step();
  finger->release();
  h->step();
  // The same time as after a miss is allowed for the glide home.
  h->seconds(1.6);
  EXPECT_LT((right->transform().position() - home).length(), 1e-3f);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(open(i)) << "the level can still be finished";
  EXPECT_EQ(game().matchCount, 0);
}

TEST_F(Road, OnTwoGapsEachLetterFitsOnlyItsOwnAndTheSecondStartsTheCar) {
  // The first level has one gap, so it is played through to reach the second, which has two gaps
  // and four candidates.
  ASSERT_TRUE(script::playRoadLevel(h->engine(), *finger));
  ASSERT_EQ(game().levelIndex, 1);
  ASSERT_TRUE(waitOpen());
  ASSERT_EQ(level().upperAlphaList.size(), 4u);
  const int first = game().dropIndex, second = game().dropSecIndex;
  ASSERT_NE(first, second);
  // The second gap's letter dropped on the first gap is a miss.
  UpperAlphabet* other = candidateFor(second, true);
  ASSERT_NE(other, nullptr);
  pf::Vec3 home = other->transform().position();
  script::dragAlong(h->engine(), *finger, home, slot(first).defaultPos, 12);
  EXPECT_TRUE(sfxPlays(game().wrong));
  h->seconds(1.6);
  ASSERT_TRUE(open(0));
  // Now into its own gap: its own placeholder goes, the other stays, the car waits.
  pf::Ref<pf::Object> firstDots = game().dottedBtnObj, secondDots = game().dottedSecBtnObj;
  // The two handles were copied before this drop, so each placeholder can be followed by itself. A
  // handle tests false once its object is gone. The drag can start from the old home because the
  // miss has brought the piece back there.
  script::dragAlong(h->engine(), *finger, home, slot(second).defaultPos, 12);
  h->step();
  EXPECT_FALSE(secondDots);
  EXPECT_TRUE(firstDots);
  h->seconds(1.1);
  EXPECT_EQ(game().matchCount, 1);
  EXPECT_FALSE(other->object().activeSelf());
  EXPECT_TRUE(slot(second).belowAlphabetText->enabled());
  const float x = carAt().x;
  h->seconds(1);
  EXPECT_NEAR(carAt().x, x, 0.05f) << "the car waits for the last gap";
  UpperAlphabet* last = candidateFor(first, true);
  script::dragAlong(h->engine(), *finger, last->transform().position(), slot(first).defaultPos, 12);
  h->seconds(1.1);
  EXPECT_FALSE(firstDots);
  // The count goes back to 0 when the last gap is filled, so here 0 means a finished level and not
  // an untouched one. The vanished placeholder above tells the two apart.
  EXPECT_EQ(game().matchCount, 0);
  h->seconds(1);
  EXPECT_GT(carAt().x, x + 1) << "the car drives";
}

TEST_F(Road, TheCarStopsAtTheFirstStopWhileTheCameraCatchesUp) {
  ASSERT_TRUE(script::fillGaps(h->engine(), *finger));
  pf::Collider2D* stop1 = level().carStopList[1]->get<pf::Collider2D>();
  CameraCarFollow* cam = game().camerMain->get<CameraCarFollow>();
  // The start of the camera's tween marks the moment the car reached the stop, and the times below
  // are measured from it.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return pf::tween::isTweening(game().camerMain->transform()); }, 15));
  const double reached = h->engine().clock().time();
  const float carX = game().car->transform().localPosition().x;
  EXPECT_EQ(cam->camerState, CamerStateType::none);
  EXPECT_TRUE(stop1->enabled());
  // The samples at 0.45 s and 0.55 s bracket the half second at which the motor starts again and
  // the camera state changes.
  h->seconds(0.45);
  EXPECT_EQ(game().car->get<AlphabetCarControl>()->backWheel->motor().motorSpeed, 0.f);
  h->seconds(0.1);
  EXPECT_EQ(cam->camerState, CamerStateType::full) << "the camera follows from 0.5 s";
  EXPECT_EQ(game().car->get<AlphabetCarControl>()->backWheel->motor().motorSpeed, -750.f);
  EXPECT_TRUE(stop1->enabled()) << "the stop holds the car until the camera has arrived";
  // The stop is polled until it lets go, and the elapsed time is then checked to be 1 s, give or
  // take 0.05 s.
  script::waitFor(h->engine(), [&] { return !stop1->enabled(); }, 2);
  EXPECT_NEAR(h->engine().clock().time() - reached, 1.0, 0.05);
  EXPECT_NEAR(game().camerMain->transform().position().x, carX, 0.1f) << "the camera arrives at the car";
  EXPECT_NEAR(game().camerMain->transform().position().y, 1, 0.05f);
}

TEST_F(Road, AStopIsKnownByNameAndANameWithTwoActsAsTheEarlier) {
  auto* car = game().car->get<AlphabetCarControl>();
  // The later stop's name is put in front, so taking whichever name comes first in the text would
  // log 2nd_stop and fail the test.
  pf::Object* bar = h->world().create(level().carStopList[2]->name + level().carStopList[1]->name);
  auto* box = bar->add<pf::BoxCollider2D>();
  pf::Collision2D hit;
  hit.collider = box;
  car->CarMoveStart();
  // The collision is handed straight to the handler, so the car does not have to drive to the bar.
  car->onCollisionEnter2D(hit);
  h->step();
  EXPECT_NE(h->logText().find("first_stop"), std::string::npos);
  EXPECT_EQ(h->logText().find("2nd_stop"), std::string::npos);
  EXPECT_EQ(game().levelIndex, 0);
}

TEST_F(Road, ABalloonRepaintsEveryBodyPartAlphaIncluded) {
  auto* car = game().car->get<AlphabetCarControl>();
  pf::Object* b = h->world().instantiate(*game().ballonObj, {0, 0, 0}, pf::Quat::identity());
  auto* balloon = b->get<CollectableItems>();
  // The four channels all differ and alpha is not 1, so a swapped channel or an alpha left at full
  // would show.
  balloon->itemColor = {0.1f, 0.2f, 0.3f, 0.4f};
  balloon->collect(*car);
  for (const auto& part : car->carBodyParts) {
    EXPECT_FLOAT_EQ(part->color.r, 0.1f);
    EXPECT_FLOAT_EQ(part->color.a, 0.4f);
  }
  EXPECT_FALSE(balloon->itemBody->enabled());
  EXPECT_TRUE(balloon->particle->activeSelf());
}

TEST_F(Road, ACoinTakenOnCopyZeroShowsAgainAtItsNextSequence) {
  // The pointer is kept across two whole levels, which works because a taken coin is only hidden
  // and its object stays.
  auto* coin = game().coinList[0]->transform().child(0)->object().get<CollectableItems>();
  ASSERT_TRUE(script::playRoadLevel(h->engine(), *finger));
  EXPECT_FALSE(coin->itemBody->enabled()) << "the car drove through it";
  EXPECT_NE(h->logText().find("coin"), std::string::npos);
  ASSERT_TRUE(script::playRoadLevel(h->engine(), *finger));
  // The level index has gone 0, 1, 0, so the first copy of the road is in use again and its coin
  // must be back.
  ASSERT_EQ(game().levelIndex, 0);
  EXPECT_TRUE(coin->itemBody->enabled());
  EXPECT_FALSE(coin->particle->activeSelf());
}

TEST_F(Road, TwoLevelsByRealInputTheCarReachesTheNextCopy) {
  ASSERT_TRUE(script::playRoadLevel(h->engine(), *finger)) << "one gap";
  ASSERT_TRUE(script::playRoadLevel(h->engine(), *finger)) << "two gaps";
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !level().upperAlphaList.empty(); }, 12));
  // The level helper now points to the copy the car has just reached, so this is that copy's own
  // start. The car must stand behind it by less than 3 units.
  const float start = level().carStopList[0]->transform().position().x;
  EXPECT_LT(carAt().x, start);
  EXPECT_GT(carAt().x, start - 3) << "the car stands at the start of the copy";
  for (const char* line : {"startPos", "first_stop", "2nd_stop", "drop", "coin"})
    EXPECT_NE(h->logText().find(line), std::string::npos) << line;
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

}  // namespace
