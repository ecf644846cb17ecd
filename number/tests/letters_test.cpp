// Count the letters in its real scene: posting ten letters with the count said and shown, misses
// (over empty ground or over the UI), the hints, and the three collectors' count-downs.
#include <gtest/gtest.h>

#include "number/CountLetters.h"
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
  // Plays until the collector of `lvl` has come and its first letter peeks out.
  void untilCollector(int lvl) {
    for (int guard = 0; guard < 8 && !(game().lvl == lvl && game().counter == 10 && script::letterOut()); ++guard) {
      if (game().lvl == lvl && game().counter == 10) {
        waitForLetter();
        continue;
      }
      if (game().counter < 10 && game().letterInMailBoxList.size() < 10) postUpTo(10);
      else script::moveLetters(h->engine(), *finger, 10 - game().dragAndDropCount, 120);
      h->seconds(0.5);
    }
    ASSERT_EQ(game().lvl, lvl);
    ASSERT_NE(waitForLetter(), nullptr);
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
  untilCollector(1);
  EXPECT_EQ(drag(script::letterOut()).isInLetterBox, true);
  for (int k = 10; k >= 1; --k) {
    ASSERT_TRUE(script::moveLetter(h->engine(), *finger)) << k;
    h->seconds(1.05);  // the bird flies and counts
    EXPECT_TRUE(kit::test::sfxPlays(game().numberSndList[static_cast<size_t>(k - 1)])) << k;
    EXPECT_EQ(game().no->text, std::to_string(k - 1));
    h->seconds(2.6);  // lands: the next letter peeks out
  }
  // Every raised bird is lowered once; the next truck comes.
  h->seconds(0.5);
  for (pf::Object* rope : {game().rope1.get(), game().rope2.get()})
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(rope->transform().child(i)->object().get<Bird>()->isDepthIncrease);
  EXPECT_EQ(game().lvl, 2);
}

TEST_F(Letters, AFlownBirdStillTakesALetterAndEachTakeInRaisesItBy400Once) {
  untilCollector(1);
  Bird& bird = *game().rope1->transform().child(0)->object().get<Bird>();
  auto order = [&] { return bird.transform().child(0)->object().get<pf::SpriteRenderer>()->sortingOrder(); };
  int before = order();
  bird.DepthChange(400);
  bird.DepthChange(400);  // a second take-in: raised again
  EXPECT_EQ(order(), before + 800);
  bird.DepthChange(-400);
  bird.DepthChange(-400);  // lowered once only
  EXPECT_EQ(order(), before + 400);
}

TEST_F(Letters, ALetterDroppedBackOnTheMailboxInACountDownIsAMiss) {
  untilCollector(1);
  pf::Object* l = script::letterOut();
  finger->dragWorld(l->transform().position(), mailbox() - pf::Vec3{0, 0.75f, 0}, 12);
  h->step();
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongSnd));
  EXPECT_EQ(game().counter, 10);
}

TEST_F(Letters, TheUpperUfoShrinksTheLetterTheLowerDoesNot) {
  untilCollector(2);
  untilCollector(3);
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
  int moved = script::moveLetters(h->engine(), *finger, 60, 400);
  EXPECT_EQ(moved, 60);
  ASSERT_EQ(game().lvl, 1) << "a new cycle";
  EXPECT_EQ(script::moveLetters(h->engine(), *finger, 10, 120), 10);
  EXPECT_EQ(game().no->text, "10");
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
