// Colour sorting: crate colours, the full crate that refuses every chick, chicks let go on the
// wrong crate or where they were pressed, the eggs of the crate's colour and the hint hand.
#include <algorithm>

#include "games_harness.h"

using namespace gamestest;

namespace {

// Dereferences the static instance unchecked, so call it only once the scene is up, as
// startSorting leaves it.
ColorSortingManager& game() { return *ColorSortingManager::instance; }

// The scene with its first crate down and laying.
std::unique_ptr<pf::test::Harness> startSorting(uint64_t seed = 1) {
  auto h = start(shell::kColorSorting, seed);
  // The crate counts as down once its y is within 1e-4 of 1. Tests aim their drops at the crate's
  // position, so they must not begin while it still moves.
  script::waitFor(h->engine(), [] { return std::fabs(game().crate->transform().position().y - 1) < 1e-4f; }, 12);
  return h;
}

// A chick of `colour` hatched at `where` (as an egg would leave it), running.
ColorSortingDrag& hatch(pf::test::Harness& h, int colour, pf::Vec3 where) {
  // Takes the chick prefab from the game's own egg, so the tests drive the same object an egg
  // would leave. The returned reference dies with the chick: where a drop may destroy it, take a
  // pf::Ref first and check that afterwards.
  auto* egg = game().circleObject->get<ColorSortingEgg>();
  pf::Object* o = h.world().instantiate(*egg->runEgg, where, pf::Quat::identity());
  auto* chick = o->get<ColorSortingDrag>();
  // The sprite is what gives the chick its colour here. No index is set, yet a later test expects
  // tapEggIndex to equal this colour after a press.
  chick->eggSprite->sprite = game().crackEgg[static_cast<size_t>(colour)];
  chick->sortingOrder = 2;
  h.seconds(0.3);
  return *chick;
}

// Worked out at each call from where the crate is now, half a unit above its position, so it still
// points at the crate while that moves.
pf::Vec3 inCrate() { return game().crate->transform().position() + pf::Vec3{0, 0.5f, 0}; }
// The next colour, wrapping at the end: with five colours, crate colour 4 gives 0. It differs from
// the crate's as long as there are two or more, and the answer changes when the crate's colour
// does.
int otherColour() { return (game().randomColorNo + 1) % static_cast<int>(game().crateColor.size()); }

TEST(ColorSortingCrate, TwoCratesInARowNeverShareAColour) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    auto h = startSorting(seed);
    // Counts how often each colour is drawn. The counts add up to 200, so asking for at least 21
    // of each can hold for nine colours at most (9 x 21 = 189); a longer colour list needs more
    // draws.
    std::vector<int> seen(game().crateColor.size());
    for (int k = 0; k < 200; ++k) {
      const int before = game().randomColorNo;
      game().DuplicateColorCheck();
      ASSERT_NE(game().randomColorNo, before);
      EXPECT_EQ(game().storeRandomColor, game().randomColorNo);
      ++seen[static_cast<size_t>(game().randomColorNo)];
    }
    for (int n : seen) EXPECT_GT(n, 20) << "every colour comes";
  }
}

TEST(ColorSortingCrate, ComesDownInItsColourAndEveryThirdEggHasIt) {
  auto h = startSorting();
  EXPECT_TRUE(sameColour(game().crate->color, game().crateColor[static_cast<size_t>(game().randomColorNo)]));
  EXPECT_TRUE(sameColour(game().crateBack->color, game().crate->color));
  int eggs = 0, ofCrate = 0;
  std::vector<int> firsts;
  // Pairs each egg with the frame on which it was first seen; -1 marks one already counted. An egg
  // first seen on frame 100 is read on 102, once its start has set the colour. The Ref turns false
  // if the egg is destroyed before that.
  std::vector<std::pair<pf::Ref<ColorSortingEgg>, long long>> laid;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    h->step();
    for (auto* egg : all<ColorSortingEgg>(*h))
      if (std::none_of(laid.begin(), laid.end(), [&](const auto& e) { return e.first.get() == egg; }))
        laid.emplace_back(egg, h->frame());
    // An egg takes its colour when it starts.
    for (auto& [egg, seen] : laid)
      if (seen >= 0 && h->frame() > seen + 1 && egg) {
        // Eggs 0, 3, 6 and so on, in the order they are counted, are the ones that must have the
        // crate's colour. Reading two eggs out of order would shift this pattern.
        if (eggs % 3 == 0) firsts.push_back(egg->crackEggIndex);
        // The comparison adds 0 or 1. No chick is dropped in this test, so the crate is not filled
        // and its colour can be compared at the end as well.
        ofCrate += egg->crackEggIndex == game().randomColorNo;
        EXPECT_EQ(egg->getComponent<pf::SpriteRenderer>()->sprite,
                  game().normalEgg[static_cast<size_t>(egg->crackEggIndex)]);
        ++eggs;
        seen = -1;
      }
  }
  ASSERT_GE(eggs, 9);
  for (int c : firsts) EXPECT_EQ(c, game().randomColorNo);
  // Integer division: with 10 eggs the bound is 10 / 3 - 1 = 2, so at least three must match.
  EXPECT_GT(ofCrate, eggs / 3 - 1);
}

TEST(ColorSortingCrate, TheFullCrateRefusesEveryChickWhileItRises) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  // Two right chicks leave the crate one short of full, hatched at x -2.5 and -3.5.
  for (int k = 0; k < 2; ++k) {
    ColorSortingDrag& c = hatch(*h, game().randomColorNo, {-2.5f - static_cast<float>(k), -2, 0});
    script::dragTo(f, c.object(), inCrate());
  }
  ASSERT_EQ(game().matchEggCount, 2);
  // Hatched before the third drop because hatch itself lets 0.3 seconds pass, which would
  // otherwise be lost from the short time the full crate is still there.
  ColorSortingDrag& late = hatch(*h, game().randomColorNo, {-5, -2, 0});
  ColorSortingDrag& third = hatch(*h, game().randomColorNo, {-4, -1, 0});
  script::dragTo(f, third.object(), inCrate());
  ASSERT_EQ(game().matchEggCount, 3);
  EXPECT_TRUE(sfxPlays(game().rightAudio));
  // Kept from before the crate changes, to show that the refusal leaves the colour alone and that
  // the next crate has another one.
  const int colour = game().randomColorNo;
  h->seconds(0.3);
  // Turns false if the crate takes the chick, when the plain reference would no longer be usable.
  pf::Ref<pf::Object> refused = &late.object();
  script::dragTo(f, late.object(), inCrate(), 10);
  // The chick has the crate's colour and is let go inside it, so the full count is the one thing
  // left to refuse it.
  EXPECT_TRUE(refused) << "a right chick is not taken by the full crate";
  EXPECT_TRUE(sfxPlays(game().wrongAudio));
  EXPECT_EQ(game().matchEggCount, 3);
  EXPECT_EQ(game().randomColorNo, colour);
  // It rises, the places empty, and the next crate of another colour comes down.
  h->seconds(3.2);
  // The filled places must be hidden again before the next crate is used, or it would come down
  // with chicks already in it.
  for (const auto& p : game().crateEggPos) EXPECT_FALSE(p->object().activeSelf());
  EXPECT_NE(game().randomColorNo, colour);
  EXPECT_EQ(game().matchEggCount, 0);
}

TEST(ColorSortingCrate, EachRightChickFillsAPlaceWithASparkleOfTheCratesColour) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ColorSortingDrag& c = hatch(*h, game().randomColorNo, {-3, -2, 0});
  // Taken before the drag, since a right drop destroys the chick and leaves c dangling.
  pf::Ref<pf::Object> chick = &c.object();
  script::dragTo(f, c.object(), inCrate());
  EXPECT_FALSE(chick);
  EXPECT_EQ(game().matchEggCount, 1);
  EXPECT_TRUE(game().crateEggPos[0]->object().activeSelf());
  EXPECT_EQ(game().crateEggPos[0]->sprite, game().crackEgg[static_cast<size_t>(game().randomColorNo)]);
  EXPECT_FALSE(game().crateEggPos[1]->object().activeSelf());
  ASSERT_TRUE(game().particalEffect->object().activeSelf());
  // The sparkle must sit on the place just filled, here the first.
  EXPECT_EQ(at(game().particalEffect->object()), at(game().crateEggPos[0]->object()));
  EXPECT_TRUE(sameColour(game().particalEffect->startColor.a, game().crate->color));
  // The sparkle switches itself off within 1.1 seconds, ready to be shown again for the next
  // chick.
  h->seconds(1.1);
  EXPECT_FALSE(game().particalEffect->object().activeSelf());
}

struct ReturnCase {
  const char* name;
  bool wrongCrate;  // let go on the crate of another colour, else where it was pressed
};
class ColorSortingReturn : public testing::TestWithParam<ReturnCase> {};

TEST_P(ColorSortingReturn, TheChickGoesHomeAndRunsOn) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ColorSortingDrag& c = hatch(*h, otherColour(), {-3, -2, 0});
  h->seconds(0.5);
  if (GetParam().wrongCrate) {
    f.pressWorld(at(c.object()));
    h->step();
    // Read one step after the press and not at hatching, because the chick runs until it is held
    // and home is where the press caught it.
    const pf::Vec3 home = c.defPos;
    f.moveToWorld(inCrate());
    h->step(10);
    f.release();
    h->step();
    EXPECT_TRUE(sfxPlays(game().wrongAudio));
    h->seconds(1.05);
    EXPECT_LT((at(c.object()) - home).length(), 0.1f);
  } else {
    // Pressed and let go on the same spot, away from the crate: it must not sound as a wrong
    // answer.
    script::tapAt(f, c.object());
    EXPECT_FALSE(sfxPlays(game().wrongAudio));
    h->seconds(1.05);
  }
  EXPECT_EQ(game().matchEggCount, 0);
  // The state a press changes has to be put back: a collider left off would make the chick
  // impossible to pick up again, and the order must return to the 2 that hatch gave it.
  EXPECT_TRUE(colliderOn(c.object()));
  EXPECT_FALSE(c.isTapEgg);
  EXPECT_EQ(c.eggSprite->sortingLayerName(), "Default");
  EXPECT_EQ(c.eggSprite->sortingOrder(), 2);
  const pf::Vec3 p = at(c.object());
  h->seconds(0.5);
  EXPECT_NE(at(c.object()), p) << "it runs again";
}

INSTANTIATE_TEST_SUITE_P(Releases, ColorSortingReturn,
                         testing::Values(ReturnCase{"OnAnotherColour", true}, ReturnCase{"WherePressed", false}),
                         [](const testing::TestParamInfo<ReturnCase>& i) { return std::string(i.param.name); });

TEST(ColorSortingChick, HeldItGoesOverEverythingAndAChickOfAnEarlierColourWaits) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ColorSortingDrag& c = hatch(*h, otherColour(), {-3, -2, 0});
  f.pressWorld(at(c.object()));
  h->step();
  EXPECT_EQ(c.eggSprite->sortingLayerName(), "UI");
  // The body goes from 2 to 510 and the leg to 508, so the leg still draws behind the body while
  // both are above the scene.
  EXPECT_EQ(c.eggSprite->sortingOrder(), 2 + 508);
  EXPECT_EQ(c.leftLeg->sortingOrder(), 1 + 507);
  EXPECT_EQ(c.tapEggIndex, otherColour());
  f.release();
  h->step();
  // When the crate's colour becomes the chick's, it is taken.
  h->seconds(1.1);
  // -1 is no colour's index, so the stored colour matches none of the draws. The loop then draws
  // until the crate has the chick's colour.
  game().storeRandomColor = -1;
  while (game().randomColorNo != c.tapEggIndex) game().DuplicateColorCheck();
  h->seconds(1.2);
  pf::Ref<pf::Object> chick = &c.object();
  script::dragTo(f, c.object(), inCrate());
  EXPECT_FALSE(chick);
  EXPECT_EQ(game().matchEggCount, 1);
}

TEST(ColorSortingHint, StaysOnTheFirstChickUntilThatChickIsPressed) {
  auto h = startSorting();
  pf::test::PointerDriver f(h->engine());
  ColorSortingDrag* first = nullptr;
  ASSERT_TRUE(script::waitFor(h->engine(), [&] {
    // The predicate also keeps the chick it finds, so first is set once the wait succeeds.
    for (auto* c : all<ColorSortingDrag>(*h))
      if (c->createTutorial) first = c;
    return first != nullptr;
  }, 10));
  pf::Ref<pf::Object> hand = first->tutorial;
  ASSERT_TRUE(hand);
  h->seconds(1);
  EXPECT_TRUE(pf::tween::isTweening(hand->transform())) << "it shows the way to the crate";
  // A second chick, which is not the hint's owner, is tapped to show that the hand belongs to one
  // chick and not to any press.
  ColorSortingDrag& other = hatch(*h, otherColour(), {3, -2, 0});
  script::tapAt(f, other.object());
  h->seconds(3);
  EXPECT_TRUE(hand->activeSelf()) << "another chick's press leaves it";
  int hints = 0;
  // Adds 1 for each chick still flagged, the hatched one included.
  for (auto* c : all<ColorSortingDrag>(*h)) hints += c->createTutorial;
  EXPECT_EQ(hints, 1) << "only the first chick of the visit has one";
  f.pressWorld(at(first->object()));
  h->step();
  // One step after its own chick is pressed, while the finger is still down, the hand is gone and
  // the flag is cleared.
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(first->createTutorial);
  f.release();
  h->step();
}

}  // namespace
