// Letter matching in its real scene: drawing lines, dead lines, hops and their timing, the tune,
// the sets and the releases that pull a line back.
#include <gtest/gtest.h>

#include "alphabet/LetterMatching.h"
#include "alphabet_harness.h"
#include "platform/testing/tap.h"

#include <set>
#include <stdexcept>

using namespace alphabettest;
using Game = SceneManagerLetterMaching;
namespace script = alphabet::script;

namespace {

// Draws lines between letter items with a driven pointer and checks how the scene answers. SetUp
// starts the scene and steps it twice before a test looks at the items. A press on an item starts
// a line, moving extends it, and a release either sends the item hopping to its partner or pulls
// the line back. While that runs the items' colliders are off, so allOpen() tells whether a new
// line can begin. Matched items are destroyed, so references to them last only until the hops end.
struct Matching : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(alphabet::kLetterMatching);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    h->step(2);
  }
  Game& game() { return *Game::instence; }
  LetterMatchObj& item(size_t i) { return *game().all_spwn_Obj[i]->get<LetterMatchObj>(); }
  // With same set this finds the other item sharing x's id, otherwise the first item with a
  // different id. It throws when there is none, as a reference cannot be empty.
  LetterMatchObj& partnerOf(LetterMatchObj& x, bool same) {
    for (auto& o : game().all_spwn_Obj)
      if (auto* y = o->get<LetterMatchObj>(); y != &x && (y->id == x.id) == same) return *y;
    throw std::runtime_error("no item");
  }
  pf::Vec3 at(LetterMatchObj& x) { return x.transform().position(); }
  int lineCount() { return game().line->positionCount(); }
  // Lets go and checks that the line is pulled back and every item opens again, none lost.
  void releaseAndExpectPulledBack() {
    finger->release();
    h->step();
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return lineCount() == 0; }, 3));
    // The items may open only on the step after the line has emptied.
    h->step();
    EXPECT_TRUE(allOpen());
    // Eight is a full first set, so this helper fits only before a pair has been matched.
    EXPECT_EQ(game().all_spwn_Obj.size(), 8u);
  }
  bool allOpen() {
    for (auto& o : game().all_spwn_Obj)
      if (!o->get<LetterMatchObj>()->colliDer->enabled()) return false;
    return true;
  }
};

TEST(MatchingHops, TargetsAndTimeFollowTheLinesLength) {
  struct Case {
    int points, targets;
    float time;
  };
  // total 2 s: under 150 points each hop takes total / L, from 150 points twice that.
  const Case cases[] = {{1, 2, 1.f},     {9, 2, 1.f},       {10, 2, 1.f},      {19, 2, 1.f},  {20, 3, 2.f / 3},
                        {149, 15, 2.f / 15}, {150, 16, 4.f / 16}, {300, 31, 4.f / 31}};
  for (const Case& c : cases) {
    // There is one target for every ten points plus one, and never fewer than two: 9 points give
    // 2, 20 give 3 and 149 give 15.
    int l = LetterMatchObj::hopTargets(c.points);
    EXPECT_EQ(l, c.targets) << c.points;
    // The time depends only on the target count, so the doubling begins between 15 and 16 targets:
    // 2/15 s a hop at 149 points, 4/16 s at 150.
    EXPECT_FLOAT_EQ(LetterMatchObj::hopTime(2, l), c.time) << c.points;
  }
}

TEST_F(Matching, ALineToThePartnerHopsOverWithOneNoteAHop) {
  LetterMatchObj& x = item(0);
  LetterMatchObj& y = partnerOf(x, true);
  // These turn empty when the pair is destroyed, which marks the end of the hops. x and y must not
  // be used from then on.
  pf::Ref<pf::Object> a(&x.object()), b(&y.object());
  const int note = game().piano_sound_count;
  script::dragAlong(h->engine(), *finger, at(x), at(y), 30);
  EXPECT_TRUE(x.draw);
  // The array also holds the starting point, so there is one hop fewer than entries. With 85
  // points that is 9 entries and 8 hops.
  const int hops = static_cast<int>(x.jumpArr.size()) - 1;
  EXPECT_GE(hops, 8) << "a line across is 85 points or more";
  EXPECT_EQ(x.jumpArr.back(), at(y)) << "the line ends on the partner's centre";
  EXPECT_FALSE(allOpen()) << "no second line while it hops";
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !a && !b; }, 6));
  // The note counter moves on by one a hop and wraps at the end of the tune, so the expected value
  // needs the remainder.
  EXPECT_EQ(game().piano_sound_count, (note + hops) % static_cast<int>(game().piano_Sound.size()));
  EXPECT_EQ(game().all_spwn_Obj.size(), 6u);
  EXPECT_EQ(lineCount(), 0);
  EXPECT_TRUE(allOpen());
}

TEST_F(Matching, ALineThatTouchedAWrongItemStaysDeadAndIsPulledBack) {
  LetterMatchObj& x = item(0);
  LetterMatchObj& wrong = partnerOf(x, false);
  LetterMatchObj& y = partnerOf(x, true);
  finger->pressWorld(at(x));
  h->step();
  // The finger goes through the centre of the wrong item before the partner, with a step at each
  // point so that the scene sees it there.
  for (pf::Vec3 p : {at(x) + (at(wrong) - at(x)) * 0.5f, at(wrong), at(wrong) + (at(y) - at(wrong)) * 0.5f, at(y)}) {
    finger->moveToWorld(p);
    h->step();
  }
  EXPECT_TRUE(x.finish);
  EXPECT_FALSE(x.draw) << "reaching the partner later does not count";
  EXPECT_TRUE(sfxPlays(game().wrong_sound));
  releaseAndExpectPulledBack();
}

TEST_F(Matching, APressAndReleaseWithoutMovingOpensEverythingAtOnce) {
  finger->clickWorld(at(item(0)));
  // Three steps are enough because a line that never moved has no pull-back to wait for.
  h->step(3);
  EXPECT_EQ(lineCount(), 0);
  EXPECT_TRUE(allOpen());
}

TEST_F(Matching, AFastFingerReachingThePartnerInOneStepStillHops) {
  LetterMatchObj& x = item(0);
  LetterMatchObj& y = partnerOf(x, true);
  pf::Ref<pf::Object> a(&x.object()), b(&y.object());
  finger->pressWorld(at(x));
  h->step();
  finger->moveToWorld(at(y));
  h->step();
  ASSERT_TRUE(x.draw);
  // Under ten points the target count falls to its minimum of two, which is why a single hop
  // follows.
  EXPECT_LT(lineCount(), 10);
  finger->release();
  h->step();
  EXPECT_EQ(x.jumpArr.size(), 2u) << "one hop, start to partner";
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !a && !b; }, 6));
  EXPECT_EQ(errorLines(*h), "");
}

TEST_F(Matching, AReleaseOverAButtonPullsTheLineBackSoThePairCanStillMatch) {
  LetterMatchObj& u = item(0);
  LetterMatchObj& v = partnerOf(u, true);
  finger->pressWorld(at(u));
  h->step();
  for (int i = 1; i <= 20; ++i) {
    finger->moveToWorld(at(u) + (at(v) - at(u)) * (static_cast<float>(i) / 20));
    h->step();
  }
  ASSERT_TRUE(u.draw);
  // The finger is still down when it moves onto the button, so the release happens there and not
  // over the partner, although the line had already reached it.
  finger->moveTo(*pf::test::screenCentre(*h->find("HomeButton")));
  h->step();
  releaseAndExpectPulledBack();
  EXPECT_TRUE(script::matchPair(h->engine(), *finger)) << "the pair is not lost";
}

TEST_F(Matching, SetsGrowHarderAndAfterTheThirdAreMixedTheTuneRunsOn) {
  auto kinds = [&] {
    std::set<std::string> names;
    // Dropping the last character leaves the kind, so eight items named Capital plus one character
    // each collapse into a single entry.
    for (auto& o : game().all_spwn_Obj) names.insert(o->name.substr(0, o->name.size() - 1));
    return names;
  };
  EXPECT_EQ(kinds(), (std::set<std::string>{"Capital"}));
  ASSERT_TRUE(script::playSet(h->engine(), *finger));
  EXPECT_EQ(kinds(), (std::set<std::string>{"Capital", "Small"}));
  ASSERT_TRUE(script::playSet(h->engine(), *finger));
  EXPECT_EQ(kinds(), (std::set<std::string>{"Capital", "Picture"}));
  const int note = game().piano_sound_count;
  EXPECT_NE(note, 0) << "the tune goes on across sets";
  ASSERT_TRUE(script::playSet(h->engine(), *finger));
  EXPECT_EQ(game().round_Count, 3);
  std::set<std::string> seen;
  for (int set = 0; set < 4; ++set) {
    // One mixed set need not show all kinds, so they are gathered over four sets, while the round
    // count has to stay at 3.
    for (auto& k : kinds()) seen.insert(k);
    ASSERT_TRUE(script::playSet(h->engine(), *finger));
    EXPECT_EQ(game().round_Count, 3);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Capital", "Small", "Picture"}));
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

}  // namespace
