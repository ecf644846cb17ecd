// Learn counting in its real scene: the keys open their cards, a card counts its pictures one by
// one (the numeral by digits, none from 30 on), 2 s a picture, and with sound off it counts silently.
#include <gtest/gtest.h>

#include "number/LearnCounting.h"
#include "number_harness.h"
#include "platform/render/renderer.h"
#include "platform/testing/tap.h"
#include "platform/ui/rect_transform.h"
#include "shell/Constant.h"

using namespace numbertest;
using Game = LearnCountingController;

namespace {

struct LearnCounting : SceneTest<Constant::LEARNCOUNTING> {
  Game& game() { return *Game::instance; }
  ReadNumber& card() { return *game().objectHolder->get<ReadNumber>(); }
  // A card of `count` pictures like the scene's own (a copy of card 10 with more pictures), with
  // a voice for each of them; its key index.
  int cardOf(int count) {
    pf::Object& tenth = *game().numberPrefabs[9];
    pf::Object* big = h->world().instantiate(tenth);
    auto* read = big->get<ReadNumber>();
    for (int i = 10; i < count; ++i) {
      pf::Object* extra = h->world().instantiate(*read->items[0], &big->transform());
      read->items.emplace_back(extra);
    }
    big->setActive(false);
    while (static_cast<int>(game().numberAudio.size()) < count) game().numberAudio.push_back(game().numberAudio[0]);
    game().numberPrefabs.emplace_back(big);
    return static_cast<int>(game().numberPrefabs.size()) - 1;
  }
};

TEST_F(LearnCounting, NothingShowsUntilAKeyOpensItsCardAndAnotherKeyReplacesIt) {
  EXPECT_EQ(sound().asForBackground->clip(), sound().bgClips[0]);
  h->seconds(2);
  EXPECT_FALSE(game().objectHolder);
  EXPECT_TRUE(h->world().findObjectsOfType<ReadNumber>().empty());
  number::script::openCard(h->engine(), *finger, 3, false);
  ASSERT_TRUE(game().objectHolder);
  EXPECT_EQ(card().items.size(), 3u);
  pf::Object* three = game().objectHolder.get();
  number::script::openCard(h->engine(), *finger, 8, false);
  EXPECT_EQ(card().items.size(), 8u);
  EXPECT_EQ(h->world().findObjectsOfType<ReadNumber>().size(), 1u) << "the card of 3 is gone";
  EXPECT_NE(game().objectHolder.get(), three);
  // Its own key again starts it over.
  h->seconds(5);
  number::script::openCard(h->engine(), *finger, 8, false);
  EXPECT_TRUE(card().items[0]->activeSelf());
  EXPECT_FALSE(card().items[1]->activeSelf());
}

// The keys sit above the banner advert's band (the bottom 50 of 720 px) and nothing covers them.
TEST_F(LearnCounting, EveryKeyIsInReach) {
  for (int k = 1; k <= 10; ++k) {
    pf::Object* key = h->find("Keys/Key" + std::to_string(k));
    ASSERT_TRUE(key) << k;
    EXPECT_TRUE(pf::test::tappable(*key)) << k;
    pf::Vec3 corners[4];  // an overlay canvas: world space is screen pixels
    key->get<pf::RectTransform>()->worldCorners(corners);
    EXPECT_GT(corners[0].y, 50.f) << k;
  }
}

// Picture i shows at 2(i - 1) s with its numeral (1.2 for one digit, 1 for two, none from 30)
// and its voice half a second later.
TEST_F(LearnCounting, ACardCountsItsPicturesTwoSecondsEach) {
  struct Case {
    int pictures;
  };
  for (Case c : {Case{9}, Case{10}, Case{30}}) {
    SCOPED_TRACE(c.pictures);
    int key = c.pictures <= 10 ? c.pictures - 1 : cardOf(c.pictures);
    game().ClickOnKeys(key);
    game().objectHolder->setActive(true);  // the made-up card is kept switched off
    h->step(2);
    ReadNumber& r = card();
    ASSERT_EQ(static_cast<int>(r.items.size()), c.pictures);
    pf::Object& units = r.number->transform().child(0)->object();
    for (int i = 1; i <= c.pictures; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(r.items[static_cast<size_t>(i - 1)]->activeSelf());
      if (i < c.pictures) {
        EXPECT_FALSE(r.items[static_cast<size_t>(i)]->activeSelf()) << "not before its time";
      }
      h->seconds(0.6);
      float scale = r.number->transform().localScale().x;
      if (i <= 9) {
        EXPECT_NEAR(scale, 1.2f, 1e-4f);
        EXPECT_EQ(r.number->sprite, game().numberSpriteForScreen[static_cast<size_t>(i)]);
        EXPECT_FALSE(units.activeSelf());
      } else if (i <= 29) {
        EXPECT_NEAR(scale, 1.f, 1e-4f);
        EXPECT_EQ(r.number->sprite, game().numberSpriteForScreen[static_cast<size_t>(i / 10)]);
        EXPECT_TRUE(units.activeSelf());
        EXPECT_EQ(units.get<pf::SpriteRenderer>()->sprite, game().numberSpriteForScreen[static_cast<size_t>(i % 10)]);
      } else {
        EXPECT_EQ(scale, 0.f) << "no numeral from 30 on";
        EXPECT_TRUE(units.activeSelf()) << "the units digit stays shown";
      }
      EXPECT_TRUE(kit::test::sfxPlays(game().numberAudio[static_cast<size_t>(i - 1)])) << "the voice counts on";
      h->seconds(1.4);
    }
    h->seconds(3);
    for (auto& item : r.items) EXPECT_TRUE(item->activeSelf()) << "the card stays, all shown";
  }
}

TEST_F(LearnCounting, WithSoundOffTheCardCountsSilently) {
  sound()._soundToggle = false;
  game().ClickOnKeys(4);
  h->seconds(2 * 5);
  for (auto& item : card().items) EXPECT_TRUE(item->activeSelf());
  EXPECT_NEAR(card().number->transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_EQ(card().number->sprite, game().numberSpriteForScreen[5]);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(kit::test::sfxPlays(game().numberAudio[static_cast<size_t>(i)]));
}

TEST_F(LearnCounting, TwoCardsCountedToTheEndByRealInput) {
  for (int k : {4, 10}) {
    number::script::openCard(h->engine(), *finger, k);
    ASSERT_TRUE(game().objectHolder);
    for (auto& item : card().items) EXPECT_TRUE(item->activeSelf()) << k;
    EXPECT_GT(card().number->transform().localScale().x, 0.99f);
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
