// Count the letters in its real scene: posting ten letters with the count said and shown, misses
// (over empty ground or over the UI), the hints, and the three collectors' count-downs.
#include <gtest/gtest.h>

#include "number/CountLetters.h"
#include "platform/anim/animator.h"
#include "number_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_mesh.h"

using namespace numbertest;
namespace script = number::script;

namespace {

inline const std::string kScene = number::kCountTheLetters;

struct Letters : SceneTest<kScene> {
  SceneManagerCount& game() { return *SceneManagerCount::instance; }
  // Waits (at most `seconds`) for a letter the child can take.
  pf::Object* waitForLetter(double seconds = 12) {
    h->stepUntil([] { return script::letterOut() != nullptr; }, static_cast<int>(seconds * 60));
    return script::letterOut();
  }
  ItemDrag& drag(pf::Object* l) { return *l->get<ItemDrag>(); }
  pf::Vec3 mailbox() { return game().mailbox->transform().position(); }
  // Posts letters until the count shows `n`.
  void postUpTo(int n) {
    while (game().counter < n) {
      ASSERT_NE(waitForLetter(), nullptr) << "at " << game().counter;
      ASSERT_TRUE(script::moveLetter(h->engine(), *finger));
      h->seconds(0.3);
    }
  }
  // Plays on until the collector of `lvl` is in place with its first letter out.
  bool untilCollector(int lvl) {
    for (int guard = 0; guard < 1500; ++guard) {
      pf::Object* l = script::letterOut();
      if (game().lvl == lvl && game().counter == 10 && l && drag(l).isInLetterBox) return true;
      script::moveLetter(h->engine(), *finger);
      h->seconds(0.3);
    }
    return false;
  }
};

TEST_F(Letters, EachPostedLetterSaysItsCountAndShowsItAndTheTenthSendsTheTruckAway) {
  for (int k = 1; k <= 10; ++k) {
    pf::Object* l = waitForLetter();
    ASSERT_NE(l, nullptr) << k;
    ASSERT_TRUE(script::moveLetter(h->engine(), *finger));
    h->seconds(0.26);
    EXPECT_TRUE(kit::test::sfxPlays(game().numberSndList[static_cast<size_t>(k - 1)])) << k;
    EXPECT_EQ(game().no->text, std::to_string(k));
    EXPECT_EQ(game().letterInMailBoxList.size(), static_cast<size_t>(k));
    if (k == 10) {
      EXPECT_FALSE(game().isGameOnProgress);
      EXPECT_EQ(script::letterOut(), nullptr) << "no eleventh letter";
    }
  }
  // Gone at 5 s, parked at its start; the birds come down.
  h->seconds(5.5);
  EXPECT_NEAR(game().truck->transform().position().x, game().trackInitPos.x, 1e-3f);
  EXPECT_TRUE(game().rope1->activeSelf());
}

TEST_F(Letters, TheMailboxReactsToTheFirstNinePostsButNotToTheTenth) {
  ASSERT_NE(game().mailboxAnim, nullptr);
  for (int k = 1; k <= 9; ++k) {
    game().mailboxAnim->play("letter_box_idle");
    postUpTo(k);
    EXPECT_TRUE(game().mailboxAnim->isInState("letter_box_happy") ||
                game().mailboxAnim->isInState("letter_box_reaction"))
        << k;
  }
  game().mailboxAnim->play("letter_box_idle");
  postUpTo(10);
  EXPECT_TRUE(game().mailboxAnim->isInState("letter_box_idle")) << game().mailboxAnim->currentState().name;
  EXPECT_FALSE(game().isGameOnProgress);
}

TEST_F(Letters, TheDropIsTestedAboveTheLetterNotAtTheFinger) {
  pf::Object* l = waitForLetter();
  ASSERT_NE(l, nullptr);
  // The letter's centre over the mailbox's top edge, the tested point above the box: a miss.
  pf::BoxCollider2D* box = game().mailbox->get<pf::BoxCollider2D>();
  float top = box->bounds().center.y + box->bounds().extents.y;
  finger->dragWorld(l->transform().position(), {mailbox().x, top - 0.3f, 0}, 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongSnd));
  EXPECT_FALSE(drag(l).isInLetterBox);
  // Well inside the box, 0.75 lower: posted.
  h->seconds(1.5);
  ASSERT_EQ(waitForLetter(), l);
  finger->dragWorld(l->transform().position(), mailbox() - pf::Vec3{0, 0.75f, 0}, 12);
  h->step();
  EXPECT_TRUE(drag(l).isInLetterBox);
}

TEST_F(Letters, AMissedLetterGoesHomeAndIsTakenAgain) {
  pf::Object* l = waitForLetter();
  ASSERT_NE(l, nullptr);
  pf::Vec3 home = l->transform().position();
  finger->dragWorld(home, {0, 3, 0}, 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongSnd));
  EXPECT_FALSE(l->get<pf::BoxCollider2D>()->enabled()) << "not while it glides home";
  h->seconds(1.2);
  EXPECT_NEAR((l->transform().position() - home).length(), 0.f, 0.05f);
  ASSERT_EQ(waitForLetter(), l);
  ASSERT_TRUE(script::moveLetter(h->engine(), *finger));
  h->seconds(0.3);
  EXPECT_EQ(game().counter, 1);
}

TEST_F(Letters, ALetterLetGoOverTheUiGoesHomeAndTheCountGoesOn) {
  pf::Object* l = waitForLetter();
  ASSERT_NE(l, nullptr);
  pf::Vec3 home = l->transform().position();
  pf::Vec3 button = h->find("InGameNavigation/BtnPanel/HomeButton")->transform().position();
  finger->drag(finger->toScreen(home), {button.x, button.y}, 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongSnd));
  h->seconds(1.5);
  EXPECT_NEAR((l->transform().position() - home).length(), 0.f, 0.05f);
  EXPECT_TRUE(l->get<pf::BoxCollider2D>()->enabled());
  postUpTo(2);
  EXPECT_EQ(game().counter, 2);
}

TEST_F(Letters, APostedLetterIsNotPostedAgainAndTheHintGoesAtTheFirstPost) {
  ASSERT_NE(waitForLetter(), nullptr);
  EXPECT_TRUE(game().myTutorial->activeSelf());
  postUpTo(1);
  h->seconds(1.1);
  EXPECT_FALSE(game().myTutorial->activeSelf());
  // The posted letter dropped on the mailbox once more: no second count.
  pf::Object* posted = game().letterInMailBoxList[0].get();
  posted->setActive(true);
  posted->get<pf::BoxCollider2D>()->setEnabled(true);
  finger->dragWorld(posted->transform().position(), mailbox() - pf::Vec3{0, 0.75f, 0}, 12);
  h->seconds(0.5);
  EXPECT_EQ(game().counter, 1);
  EXPECT_EQ(game().letterInMailBoxList.size(), 1u);
}

TEST_F(Letters, TheBirdsCountDownFromTenWithVoicesTenToOne) {
  ASSERT_TRUE(untilCollector(1));
  EXPECT_EQ(drag(script::letterOut()).isInLetterBox, true);
  for (int k = 10; k >= 1; --k) {
    ASSERT_TRUE(script::moveLetter(h->engine(), *finger)) << k;
    h->seconds(1.05);  // the bird flies and counts
    EXPECT_TRUE(kit::test::sfxPlays(game().numberSndList[static_cast<size_t>(k - 1)])) << k;
    EXPECT_EQ(game().no->text, std::to_string(k - 1));
    h->seconds(2.8);  // lands: the next letter peeks out
  }
  // Every raised bird is lowered once; the next truck comes 2 s after the last check.
  h->seconds(2.2);
  for (pf::Object* rope : {game().rope1.get(), game().rope2.get()})
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(rope->transform().child(i)->object().get<Bird>()->isDepthIncrease);
  EXPECT_EQ(game().lvl, 2);
}

TEST_F(Letters, AFlownBirdStillTakesALetterAndEachTakeInRaisesItBy400) {
  ASSERT_TRUE(untilCollector(1));
  pf::Object& birdObj = game().rope1->transform().child(0)->object();
  Bird& bird = *birdObj.get<Bird>();
  auto order = [&] { return birdObj.transform().child(0)->object().get<pf::SpriteRenderer>()->sortingOrder(); };
  int before = order();
  pf::Vec3 perch = birdObj.transform().position();
  for (int take = 1; take <= 2; ++take) {
    pf::Object* l = waitForLetter();
    ASSERT_NE(l, nullptr) << take;
    finger->dragWorld(l->transform().position(), birdObj.transform().position() - pf::Vec3{0, 0.75f, 0}, 12);
    h->step();
    EXPECT_EQ(order(), before + 400 * take);
    h->seconds(3.7);
    EXPECT_EQ(game().counter, 10 - take);
    EXPECT_GT(birdObj.transform().position().y, 5.f) << "flown off the screen";
    // Brought back into reach, it takes the next one.
    birdObj.transform().setPosition(perch);
  }
  EXPECT_TRUE(bird.isDepthIncrease);
  // The end of the count-down lowers it once.
  bird.DepthChange(-400);
  bird.DepthChange(-400);
  EXPECT_EQ(order(), before + 400);
}

TEST_F(Letters, ALetterDroppedBackOnTheMailboxInACountDownIsAMiss) {
  ASSERT_TRUE(untilCollector(1));
  pf::Object* l = script::letterOut();
  finger->dragWorld(l->transform().position(), mailbox() - pf::Vec3{0, 0.75f, 0}, 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongSnd));
  EXPECT_EQ(game().counter, 10);
}

// The pop after the tenth hand-over moves the mailbox's pointer on once more, so each count-down
// of a visit starts one entry later than the one before.
TEST_F(Letters, TheKthCountDownStartsAtEntryKMinusOne) {
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(untilCollector(k)) << k;
    EXPECT_EQ(script::letterOut(), game().letterInMailBoxList[static_cast<size_t>((k - 1) % 10)].get()) << k;
  }
}

TEST_F(Letters, TheUpperUfoShrinksTheLetterTheLowerDoesNot) {
  ASSERT_TRUE(untilCollector(2));
  ASSERT_TRUE(untilCollector(3));
  for (int door : {1, 2}) {
    pf::Object* l = waitForLetter();
    ASSERT_NE(l, nullptr);
    pf::Vec3 at = game().ufo->transform().child(door)->position();
    finger->dragWorld(l->transform().position(), at - pf::Vec3{0, 0.75f, 0}, 12);
    h->seconds(1.4);
    float s = l->transform().localScale().x;
    if (door == 1) EXPECT_LT(s, 0.8f);
    else EXPECT_NEAR(s, 1.f, 1e-3f);
    h->seconds(3);
  }
}

TEST_F(Letters, AWholeCycleByRealInputAndTheNextCyclesFirstTruck) {
  // Ten posts and ten hand-overs for each of birds, Santa and the UFO, then the next first truck.
  EXPECT_EQ(script::moveLetters(h->engine(), *finger, 60, 400), 60);
  EXPECT_EQ(game().lvl, 3);
  EXPECT_EQ(script::moveLetters(h->engine(), *finger, 10, 120), 10);
  h->seconds(0.3);
  EXPECT_EQ(game().lvl, 1) << "a new cycle";
  EXPECT_EQ(game().no->text, "10");
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
