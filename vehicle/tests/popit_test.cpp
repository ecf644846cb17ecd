// Car pop-it in its scene: a slide pops each bubble it crosses once, the flip after the first
// pass, the next vehicle turning in, the list repeating unshuffled, the pop sound replayed, the
// hint, and two vehicles popped twice by finger.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/source.h"
#include "shell/InGameNavigation.h"
#include "vehicle/CarPopIt.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Pops the bubbles of a vehicle with a sliding finger and checks the manager's counters, the
// vehicle's turn and the order of the list. A vehicle is popped twice: after the first pass it
// turns edge-on, its bubbles rise and it turns back, and after the second the next vehicle turns
// in. Bubbles count only once the vehicle has come. The current vehicle is replaced as play goes
// on, so the helpers read it from the manager at each call.
class PopItTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kCarPopIt);
    m = CarPopItManager::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  void TearDown() override { h.reset(); }

  CarPopCount& count() { return *m->go->get<CarPopCount>(); }
  int popped() {
    int n = 0;
    // A bubble's object is active while it is popped, so the active ones are counted.
    for (auto& b : count().bubble) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  float turn() { return m->go->transform().localEulerAngles().y; }
  // Presses left of the vehicle's first row, slides right along it and back over `frames`
  // each way; returns how many bubbles the path crosses.
  int slideFirstRow(int frames) {
    const pf::Vec3 a = count().bubbleCollider.front()->transform().position();
    float right = a.x;
    // Bubbles at the same height within 0.01 make up the first row, and right becomes the x of its
    // last one.
    for (auto& c : count().bubbleCollider)
      if (std::fabs(c->transform().position().y - a.y) < 0.01f) right = std::max(right, c->transform().position().x);
    std::vector<pf::Vec3> path;
    // From 1 unit left of the row to 1 unit right of it: with a.x = -3 and right = 2 the points
    // run from -4 to -4 + 7 = 3.
    for (int f = 0; f <= frames; ++f)
      path.push_back({a.x - 1 + (right - a.x + 2) * static_cast<float>(f) / static_cast<float>(frames), a.y, 0});
    // The way back reads the points already stored. They keep their indexes 0 to frames while the
    // vector grows.
    for (int f = frames; f >= 0; --f) path.push_back(path[static_cast<size_t>(f)]);
    int crossed = 0;
    for (auto& c : count().bubbleCollider) {
      bool hit = false;
      // The expected count comes from the colliders and the path's own points, before the press,
      // so it does not lean on the pop code. A bubble lying between two points is not counted,
      // hence the many frames.
      for (const pf::Vec3& p : path) hit = hit || c->overlapPoint({p.x, p.y});
      crossed += hit ? 1 : 0;
    }
    finger->pressWorld(path.front());
    h->step(1);
    for (const pf::Vec3& p : path) {
      finger->moveToWorld(p);
      h->step(1);
    }
    finger->release();
    h->step(1);
    return crossed;
  }

  std::unique_ptr<pf::test::Harness> h;
  CarPopItManager* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(PopItTest, ASlidePopsEachBubbleItCrossesOnceAndNothingBeforeTheVehicleHasCome) {
  restartScene(*h);
  m = CarPopItManager::instance.get();
  ASSERT_TRUE(m->go);
  EXPECT_GE(count().bubbleCount, 12);
  EXPECT_LE(count().bubbleCount, 24);
  EXPECT_EQ(count().bubble.size(), static_cast<size_t>(count().bubbleCount));
  // This slide runs while the vehicle is still arriving, so the whole of it must go unnoticed.
  slideFirstRow(20);
  EXPECT_EQ(m->tapCount, 0) << "locked while it arrives";
  EXPECT_EQ(popped(), 0);
  wait(*h, 1);
  ASSERT_TRUE(m->isComing);
  ASSERT_TRUE(m->storeHand) << "the hint on the first vehicle";
  const int crossed = slideFirstRow(40);
  EXPECT_GE(crossed, 6);
  // The finger passes the row twice, so a bubble counting again on the way back would give up to
  // double the number.
  EXPECT_EQ(m->tapCount, crossed) << "there and back: each bubble it crosses once";
  EXPECT_EQ(popped(), crossed);
  EXPECT_FALSE(m->storeHand) << "the first pop takes the hint away";
  EXPECT_TRUE(m->isClick);
}

TEST_F(PopItTest, TheFirstPassFlipsTheVehicleAndRaisesEveryBubbleAtTheEdgeOnMoment) {
  EXPECT_NEAR(turn(), 0, 1e-3f) << "the first vehicle comes face-on";
  ASSERT_TRUE(script::popAllBubbles(h->engine(), *finger));
  EXPECT_EQ(m->tapCount, 0);
  EXPECT_EQ(m->roundCount, 1);
  wait(*h, 1.5);  // the 1 s wait, half the turn
  EXPECT_GT(std::fabs(turn()), 10);
  EXPECT_EQ(popped(), count().bubbleCount) << "still popped while it turns";
  for (auto& c : count().bubbleCollider) EXPECT_FALSE(c->enabled());
  // About 2.05 s after the last pop: the 1 s wait and a 1 s turn to edge-on are over. The last
  // second below turns the vehicle face-on again.
  wait(*h, 0.55);
  EXPECT_EQ(popped(), 0) << "raised again edge-on";
  for (auto& c : count().bubbleCollider) EXPECT_TRUE(c->enabled());
  wait(*h, 1);
  EXPECT_NEAR(turn(), 0, 1e-3f);
  EXPECT_TRUE(m->isComing);
}

TEST_F(PopItTest, TheSecondPassBringsTheNextVehicleTurningInAndTheListRepeatsUnshuffled) {
  std::vector<std::string> order;
  for (auto& t : m->car) order.push_back(t->name);
  std::vector<std::string> shown{m->go->name};
  for (size_t k = 0; k < order.size(); ++k) {
    // Keeps hold of the old vehicle, so that the change to the next one can be seen.
    const pf::Ref<pf::Object> before = m->go;
    ASSERT_TRUE(script::popAllBubbles(h->engine(), *finger));
    ASSERT_TRUE(script::popAllBubbles(h->engine(), *finger));
    EXPECT_FALSE(m->isComing);
    ASSERT_TRUE(script::waitFor(h->engine(), [&] { return m->go != before; }, 3));
    EXPECT_NEAR(std::fabs(turn()), 90, 1e-2f) << "a later vehicle starts edge-on";
    wait(*h, 0.5);
    EXPECT_GT(std::fabs(turn()), 1);
    EXPECT_LT(std::fabs(turn()), 89);
    shown.push_back(m->go->name);
  }
  // rfind at position 0 tests for a beginning: a shown vehicle's name has to start with its
  // template's name, whatever follows.
  for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(shown[k].rfind(order[k], 0), 0u) << k;
  EXPECT_EQ(shown.back(), shown.front()) << "after the last the first again";
  std::vector<std::string> now;
  for (auto& t : m->car) now.push_back(t->name);
  EXPECT_EQ(now, order) << "no new shuffle";
  EXPECT_FALSE(m->storeHand) << "no hint after the first pop";
}

TEST_F(PopItTest, QuickPopsReplayThePopSound) {
  wait(*h, 1);
  const auto playing = [&] { return kit::test::sfxPlaying(m->balloonhit); };
  // No press is needed: moving onto a bubble pops it.
  finger->moveToWorld(count().bubbleCollider[0]->transform().position());
  h->step(1);
  finger->moveToWorld(count().bubbleCollider[1]->transform().position());
  h->step(1);
  EXPECT_EQ(m->tapCount, 2);
  // The first sound is still playing one step later, so two at once prove that the second pop
  // started its own.
  EXPECT_EQ(playing(), 2) << "the second pop sounds too";
}

TEST(PopItPlay, TwoVehiclesPoppedTwiceByFinger) {
  auto h = start(shell::kCarPopIt, 6);
  pf::test::PointerDriver finger(h->engine());
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(script::popItRound(h->engine(), finger)) << round;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
