// The caterpillar game in its real scene: fruits tapped in quick succession, the three voice
// sources, the full caterpillar (no eleventh segment, fruits that only pop, the stream paused and
// the items not yet on screen gone), the hint with the second item, the flight and the next log.
#include <gtest/gtest.h>

#include "number/LearningGame.h"
#include "number_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Constant.h"
#include "shell/Movers.h"

using namespace numbertest;
using Game = LearningGameController;
namespace script = number::script;

namespace {

struct Caterpillar : SceneTest<Constant::LEARNINGGAME> {
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(script::waitForCaterpillar(h->engine()));
  }
  Game& game() { return *Game::instence; }
  LearningGameWorm& worm() { return *game().learningGameWorm; }
  // An item standing still at `at` (the stream's items travel), started.
  pf::Object& item(const pf::Ref<pf::Object>& kind, pf::Vec3 at) {
    pf::Object* o = h->world().instantiate(*kind, at, pf::Quat::identity());
    h->step();
    return *o;
  }
  pf::Object& fruit(pf::Vec3 at) { return item(game().fruitsPrefab[0], at); }
  void tap(pf::Object& o) {
    finger->clickWorld(o.transform().position());
    h->step();
  }
  // Sends `count` fruits to the mouth at once; they arrive 0.5 s later.
  void eat(int count) {
    for (int i = 0; i < count; ++i) game().EatFruits(fruit({0, 3, 0}));
  }
  int shownSegments() {
    int n = 0;
    for (auto& s : worm().allBodyPart) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<pf::AudioSource*> voices() { return game().object().getAll<pf::AudioSource>(); }
  int logs() {
    int n = 0;
    for (pf::Object* o : h->world().objectsInOrder()) n += o->name == "WoodLog" && !o->isDestroying() ? 1 : 0;
    return n;
  }
};

TEST_F(Caterpillar, TwoQuickFruitsBothCountEachWithItsOwnVoice) {
  pf::Object& a = fruit({2, -1, 0});
  pf::Object& b = fruit({4, 0.5f, 0});
  tap(a);
  tap(b);
  EXPECT_FALSE(a.get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(sound().asForButtons->clip(), sound().buttonSound2) << "the special button sound";
  ASSERT_TRUE(h->stepUntil([&] { return worm().counter == 2; }, 60 * 4));
  EXPECT_EQ(worm().partCount, 2);
  EXPECT_EQ(shownSegments(), 2);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(voices()[static_cast<size_t>(s)]->clip(), game().numberAudio[static_cast<size_t>(s)]) << s;
    EXPECT_TRUE(voices()[static_cast<size_t>(s)]->isPlaying()) << s;
    EXPECT_TRUE(worm().allBodyPart[static_cast<size_t>(s)]->transform().child(2)->object().activeSelf()) << s;
  }
}

TEST_F(Caterpillar, UpToThreeVoicesSoundTogetherAndAFourthTakesTheThirdSource) {
  for (int id = 0; id < 4; ++id) game().PlayNumberAudio(id);
  auto v = voices();
  ASSERT_EQ(v.size(), 3u);
  const int expected[3] = {0, 1, 3};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(v[static_cast<size_t>(s)]->clip(), game().numberAudio[static_cast<size_t>(expected[s])]) << s;
    EXPECT_TRUE(v[static_cast<size_t>(s)]->isPlaying()) << s;
  }
}

TEST_F(Caterpillar, AFruitArrivingWhenTheCaterpillarIsFullAddsNoSegment) {
  eat(9);
  h->seconds(2);
  ASSERT_EQ(worm().partCount, 9);
  // The tenth and one more are on their way together.
  eat(2);
  h->seconds(0.6);
  EXPECT_EQ(worm().partCount, 10);
  EXPECT_TRUE(game().isLock);
  h->seconds(1);
  EXPECT_EQ(shownSegments(), 10);
  EXPECT_EQ(worm().allBodyPart.size(), 10u);
}

TEST_F(Caterpillar, FruitsTappedWhileFullPopAndAreGoneInTwoSeconds) {
  eat(10);
  h->seconds(0.6);
  ASSERT_TRUE(game().isLock);
  pf::Object& f = fruit({3, 0, 0});
  game().allItem.emplace_back(&f);
  tap(f);
  EXPECT_TRUE(f.transform().child(0)->object().activeSelf()) << "the pop shows";
  EXPECT_FALSE(f.get<pf::SpriteRenderer>()->enabled());
  EXPECT_FALSE(f.get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(std::count(game().allItem.begin(), game().allItem.end(), pf::Ref<pf::Object>(&f)), 0);
  pf::Ref<pf::Object> popped(&f);
  h->seconds(1.9);
  EXPECT_TRUE(popped);
  h->seconds(0.2);
  EXPECT_FALSE(popped);
  EXPECT_EQ(worm().partCount, 10);
  // It does not count for the next caterpillar.
  ASSERT_TRUE(script::waitForCaterpillar(h->engine()));
  h->seconds(1);
  EXPECT_EQ(worm().partCount, 0);
}

TEST_F(Caterpillar, ATappedObstacleReactsWithItsSoundAndStaysWhereItWas) {
  pf::Object& bird = item(game().obstracalPrefab[0], {2, 1.5f, 0});
  pf::Vec3 at = bird.transform().position();
  tap(bird);
  h->step();
  EXPECT_TRUE(bird.transform().child(0)->object().get<pf::Animator>()->isInState("tap"));
  EXPECT_TRUE(bird.get<pf::AudioSource>()->isPlaying());
  EXPECT_FALSE(bird.get<pf::BoxCollider2D>()->enabled());
  h->seconds(2.1);
  EXPECT_FALSE(bird.get<pf::AudioSource>()->isPlaying()) << "its sound for 2 s";
  eat(10);  // full, flown and the next caterpillar: the obstacle is left alone throughout
  h->seconds(12);
  EXPECT_NEAR((bird.transform().position() - at).length(), 0.f, 1e-4f);
  EXPECT_EQ(worm().partCount, 0);
}

TEST_F(Caterpillar, PausedItemsGoOnFromWhereTheyStoppedAndThoseNotYetOnScreenAreGone) {
  h->seconds(8);  // the stream fills the screen
  eat(10);
  h->seconds(0.55);
  ASSERT_TRUE(game().isLock);
  EXPECT_TRUE(game().bg->isStop);
  // One more item that has not come on screen yet, travelling as the stream's do, paused too.
  pf::Object& late = item(game().obstracalPrefab[1], {13.5f, -2, 0});
  pf::tween::moveX(late.transform(), -15, 15).setEase(pf::Ease::Linear);
  pf::tween::pause(late);
  game().allItem.emplace_back(&late);
  pf::Ref<pf::Object> lateRef(&late);

  std::vector<std::pair<pf::Ref<pf::Object>, float>> paused;
  for (auto& i : game().allItem)
    if (i && i.get() != &late && i->transform().position().x < Game::kOffScreenX)
      paused.emplace_back(i, i->transform().position().x);
  ASSERT_FALSE(paused.empty());
  h->seconds(1.5);  // the tenth number at 1.5 s after the fruit arrived
  EXPECT_FALSE(lateRef) << "not yet on screen at the tenth number";
  h->seconds(7.8);
  for (auto& [i, x] : paused) {
    ASSERT_TRUE(i);
    EXPECT_NEAR(i->transform().position().x, x, 1e-4f) << "paused until the next log lands";
  }
  h->seconds(1.2);  // landed at 9.5 s
  EXPECT_FALSE(game().isLock);
  EXPECT_FALSE(game().bg->isStop);
  for (auto& [i, x] : paused) {
    if (!i) continue;
    float now = i->transform().position().x;
    EXPECT_LT(now, x - 0.5f) << "moving again";
    EXPECT_GT(now, x - 2.f) << "from where it stopped";
  }
}

TEST_F(Caterpillar, TheHintComesWithTheSecondItemAndGoesForGoodWithTheNextFruit) {
  // A fresh visit: the first log, the first item, then the second.
  h->world().loadScene(Constant::LEARNINGGAME);
  h->step(2);
  ASSERT_TRUE(script::waitForCaterpillar(h->engine()));
  EXPECT_FALSE(game().handDrag->activeSelf());
  ASSERT_TRUE(h->stepUntil([&] { return game().hasDragShown; }, 60 * 4));
  EXPECT_TRUE(game().handDrag->activeSelf());
  EXPECT_GE(game().allItem.size(), 2u) << "shown with the second item";
  ASSERT_TRUE(h->stepUntil([&] { return script::tapFruit(h->engine(), *finger); }, 60 * 20));
  h->seconds(0.1);
  EXPECT_FALSE(game().handDrag->activeSelf());
  h->seconds(20);
  EXPECT_FALSE(game().handDrag->activeSelf());
}

// From the tenth fruit at the mouth: the segment at 0.5 s, the tenth number, the flight and the
// next log at 1.5 s, the landing and the new caterpillar at 9.5 s, the old one gone at 11.5 s.
TEST_F(Caterpillar, TheTimelineAfterTheTenthFruit) {
  eat(9);
  h->seconds(2);
  eat(1);
  ASSERT_TRUE(h->stepUntil([&] { return worm().partCount == 10; }, 60));
  pf::Ref<LearningGameWorm> full = game().learningGameWorm;
  pf::Object& tenth = *full->allBodyPart[9];
  const double t0 = h->clock().time();
  auto until = [&](double t) { h->seconds(t0 + t - h->clock().time()); };

  until(0.45);
  EXPECT_FALSE(tenth.activeSelf());
  until(0.55);
  EXPECT_TRUE(tenth.activeSelf());
  EXPECT_FALSE(tenth.transform().child(2)->object().activeSelf());
  int logsBefore = logs();
  until(1.45);
  EXPECT_EQ(full->counter, 9);
  until(1.55);
  EXPECT_EQ(full->counter, 0) << "reset for the flight";
  EXPECT_TRUE(tenth.transform().child(2)->object().activeSelf());
  EXPECT_TRUE(full->anim->isInState("fly"));
  EXPECT_EQ(logs(), logsBefore + 1) << "the next log";
  EXPECT_TRUE(kit::test::sfxPlays(sound().colorFill));
  bool said = false;
  for (auto* v : voices()) said = said || (v->clip() == game().numberAudio[9] && v->isPlaying());
  EXPECT_TRUE(said) << "ten";
  for (auto* r : full->object().getAllInChildren<pf::SpriteRenderer>(true)) EXPECT_EQ(r->sortingLayerName(), "fruit");

  until(9.45);
  EXPECT_EQ(game().learningGameWorm.get(), full.get());
  EXPECT_TRUE(game().isLock);
  until(9.55);
  EXPECT_TRUE(kit::test::sfxPlays(sound().woodlogfall));
  EXPECT_NE(game().learningGameWorm.get(), full.get()) << "a new caterpillar";
  EXPECT_FALSE(game().isLock);
  EXPECT_EQ(worm().partCount, 0);
  until(11.45);
  EXPECT_TRUE(full);
  until(11.55);
  EXPECT_FALSE(full);
}

TEST_F(Caterpillar, TwoCaterpillarsFedAndFlownAwayByRealInput) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(script::waitForCaterpillar(h->engine()));
    pf::Ref<LearningGameWorm> w = game().learningGameWorm;
    EXPECT_EQ(script::feedCaterpillar(h->engine(), *finger), 10);
    ASSERT_TRUE(h->stepUntil([&] { return w && w->anim->isInState("fly"); }, 60 * 4));
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
