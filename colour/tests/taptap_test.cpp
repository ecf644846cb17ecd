// Tap-tap colouring: round sizes, taps while a round comes out, the background's colour from
// round to round, an unknown picture, and the box no object leaves.
#include <map>

#include "games_harness.h"

using namespace gamestest;

namespace {

// Needs the scene to be running: the instance is dereferenced without a check.
TapTapColoringManager& game() { return *TapTapColoringManager::instance; }

// Gathers the living objects afresh as raw pointers. A tap can destroy one, so call this again
// after a tap and do not keep an old list.
std::vector<TapTapColoringMoveObject*> objects(pf::test::Harness& h) { return all<TapTapColoringMoveObject>(h); }

TEST(TapTapRounds, OneTwoThreeFourFiveSixThenSixAgain) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  std::vector<int> sizes;
  // Round index r must show min(r + 1, 6) objects: index 5 gives six, and index 6 gives six again,
  // which is why seven rounds are played.
  for (int round = 0; round < 7; ++round) {
    // Objects come out one at a time, so counting before isallCreate is set would give too small a
    // size.
    ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10)) << "round " << round;
    sizes.push_back(static_cast<int>(objects(*h).size()));
    EXPECT_EQ(game().spawnObjectCount, sizes.back());
    ASSERT_TRUE(script::tapRound(h->engine(), f)) << "round " << round;
  }
  EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
  EXPECT_EQ(errorLines(*h), "");
}

TEST(TapTapRounds, EachRoundShowsTheFirstPicturesOfItsShuffleWithTheirOwnColoursAndNames) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  // Keyed by picture, so the order of the lists does not matter: two results are equal when each
  // picture still shares its index with the same colour and name. Moving one list without the
  // others would change the map.
  auto pairing = [] {
    std::map<const pf::Sprite*, std::pair<std::vector<float>, const pf::AudioClip*>> m;
    for (size_t i = 0; i < game().allObjectsList.size(); ++i) {
      const pf::Color c = game().colorList[i];
      m[game().allObjectsList[i].get()] = {{c.r, c.g, c.b}, game().allColorsAudio[i].get()};
    }
    return m;
  };
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  const auto before = pairing();
  // The largest round shows six objects, so the list needs at least six different pictures.
  ASSERT_GE(before.size(), 6u);
  // Three rounds are finished, so the one on screen is the fourth, with four objects.
  for (int round = 0; round < 3; ++round) ASSERT_TRUE(script::tapRound(h->engine(), f));
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  EXPECT_EQ(pairing(), before) << "a shuffle keeps each picture with its colour and its name";
  std::vector<std::shared_ptr<pf::Sprite>> shown;
  for (auto* o : objects(*h)) shown.push_back(o->getComponent<pf::SpriteRenderer>()->sprite);
  ASSERT_EQ(shown.size(), 4u);
  // The four shown must be entries 0 to 3 of the list as shuffled now; which object has which
  // picture is left open.
  for (size_t j = 0; j < 4; ++j)
    EXPECT_NE(std::find(shown.begin(), shown.end(), game().allObjectsList[j]), shown.end()) << j;
}

TEST(TapTapTaps, ATapBeforeTheWholeRoundIsOutDoesNothing) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  // With two rounds done, the third has three objects, which leaves a time when one is out and two
  // are still to come.
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(script::tapRound(h->engine(), f));
  // Round three: the first object is out, the others are coming.
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return objects(*h).size() == 1; }, 5));
  const pf::Color before = game().bg->color;
  // A Ref, because the same object is tapped twice and must outlive the first tap but not the
  // second.
  pf::Ref<pf::Object> first = &objects(*h).front()->object();
  script::tapAt(f, *first);
  EXPECT_TRUE(first);
  EXPECT_EQ(game().destroyObjectCount, 0);
  EXPECT_TRUE(sameColour(game().bg->color, before));
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 5));
  script::tapAt(f, *first);
  EXPECT_FALSE(first) << "once the round is out it bursts";
  EXPECT_EQ(game().destroyObjectCount, 1);
}

TEST(TapTapColours, TheBackgroundTakesTheTappedColourAndKeepsItIntoTheNextRound) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::tapRound(h->engine(), f));
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  ASSERT_EQ(objects(*h).size(), 2u);
  // Finds the list index of the object's picture. With no match it gives 0, the same fallback the
  // colour zero test expects of the game.
  auto lastColour = [&](TapTapColoringMoveObject& o) {
    const auto sprite = o.getComponent<pf::SpriteRenderer>()->sprite;
    for (size_t i = 0; i < game().allObjectsList.size(); ++i)
      if (game().allObjectsList[i] == sprite) return i;
    return size_t{0};
  };
  TapTapColoringMoveObject& a = *objects(*h)[0];
  const size_t ia = lastColour(a);
  const pf::Color ca = game().colorList[ia];
  const pf::AudioClipPtr name = game().allColorsAudio[ia];
  script::tapAt(f, a.object());
  EXPECT_TRUE(sameColour(game().bg->color, ca));
  EXPECT_TRUE(sfxPlays(name));
  EXPECT_TRUE(sfxPlays(game().destroyAudio));
  // The first object has burst, so a fresh list has the remaining one at index 0.
  TapTapColoringMoveObject& b = *objects(*h)[0];
  // Read before the tap: this is the round's last object, and its tap reorders the lists.
  const pf::Color cb = game().colorList[lastColour(b)];
  script::tapAt(f, b.object());
  EXPECT_TRUE(sameColour(game().bg->color, cb));
  // Cleared at once by the last tap, so the wait below cannot succeed on the old round's flag.
  EXPECT_FALSE(game().isallCreate);
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  EXPECT_TRUE(sameColour(game().bg->color, cb)) << "the next round starts on the last colour";
}

TEST(TapTapColours, AnObjectWhosePictureIsNotInTheListNamesColourZero) {
  auto h = start(shell::kTapTapColoring);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  TapTapColoringMoveObject& o = *objects(*h).front();
  // Swapping the picture on a living object is how the test gets one that the manager cannot look
  // up.
  o.getComponent<pf::SpriteRenderer>()->sprite = pf::sprites::load("hint_hand");
  // The round's last tap shuffles the lists again: the entries as they were.
  const pf::Color first = game().colorList[0];
  const pf::AudioClipPtr name = game().allColorsAudio[0];
  script::tapAt(f, o.object());
  EXPECT_TRUE(sameColour(game().bg->color, first));
  EXPECT_TRUE(sfxPlays(name));
}

// The parameter is the length of one step in seconds.
class TapTapBox : public testing::TestWithParam<double> {};

TEST_P(TapTapBox, NoObjectLeavesTheBoxAtAnyFrameRate) {
  auto h = start(shell::kTapTapColoring, 3, GetParam());
  pf::test::PointerDriver f(h->engine());
  // Six objects knocking into each other and the walls for a minute.
  for (int round = 0; round < 5; ++round) ASSERT_TRUE(script::tapRound(h->engine(), f));
  ASSERT_TRUE(script::waitFor(h->engine(), [] { return game().isallCreate; }, 10));
  // Half the visible width in world units, so the side walls are checked against the camera's own
  // aspect.
  const float halfWidth = pf::Camera::main()->orthographicSize * pf::Camera::main()->aspect();
  // A minute in steps: about 3600 at a sixtieth, about 1800 at a thirtieth. Longer steps move an
  // object further between checks, which is where it could pass a wall.
  const int frames = static_cast<int>(60 / GetParam());
  float fastest = 0;
  for (int frame = 0; frame < frames; ++frame) {
    h->step();
    for (auto* o : objects(*h)) {
      const pf::Vec3 p = at(o->object());
      // Limits are for the object's centre, half a unit inside the box: y must stay between -3.7
      // and 2.5, and x half a unit short of the screen's edge.
      ASSERT_LT(std::fabs(p.x), halfWidth - 0.5f) << "frame " << frame;
      ASSERT_LT(p.y, 3.0f - 0.5f) << "frame " << frame << ": under the navigation row";
      ASSERT_GT(p.y, -4.2f + 0.5f) << "frame " << frame << ": in the advert band";
      fastest = std::max(fastest, o->rb->velocity().length());
    }
  }
  EXPECT_EQ(objects(*h).size(), 6u);
  // Without this, objects standing still would pass the box checks.
  EXPECT_GT(fastest, 3.f) << "they do move";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TapTapBox, testing::Values(1.0 / 60.0, 1.0 / 30.0),
                         [](const testing::TestParamInfo<double>& i) {
                           // 0.02 lies between the two step lengths, 0.0167 and 0.0333. Another
                           // frame rate would need its own name, since test names must be unique.
                           return i.param < 0.02 ? std::string("Sixty") : std::string("Thirty");
                         });

}  // namespace
