// Shadow match in its scene: the truck and its three different candidates, no drag while they
// slide in, refused drops (another candidate, a wrong vehicle, over a button), the match and the
// next truck, and two trucks by finger.
#include <gtest/gtest.h>

#include <set>

#include "platform/physics/physics2d.h"
#include "shell/Constant.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "vehicle/ShadowMatch.h"
#include "vehicle_harness.h"

using namespace vehicletest;
namespace script = vehicle::script;

namespace {

// Plays the matching game through a simulated pointer and checks sprites, colliders, sort orders
// and positions after each move. SetUp starts the scene and takes the controller `c` from its
// static instance, so a test that loads the scene afresh has to fetch `c` again. A drag that is
// meant to take hold needs standing() first, because a candidate cannot be picked up until its
// collider is on. Indexes such as checkindex point into carList, which a match empties, so objects
// needed afterwards are captured before the drop.
class ShadowTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::SHADOWMATCH);
    c = ShadowMatchControler::instence.get();
    ASSERT_NE(c, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  void TearDown() override { h.reset(); }

  pf::Object& candidate(int i) { return *c->carList[static_cast<size_t>(i)]; }
  std::string picture(pf::Object& o) { return o.get<pf::SpriteRenderer>()->sprite->name; }
  int order(pf::Object& o) { return o.get<pf::SpriteRenderer>()->sortingOrder(); }
  bool collider(pf::Object& o) { return o.get<pf::Collider2D>()->enabled(); }
  // The size is tested first, so candidate(2) is not read from a shorter list. A failed ASSERT
  // returns from this helper alone; the calling test goes on.
  void standing() { ASSERT_TRUE(script::waitFor(h->engine(), [&] { return c->carList.size() == 3 && collider(candidate(2)); }, 8)); }
  // Drags candidate `i` to `to` and lets go; then waits until it is home again.
  void refusedDrop(int i, pf::Vec3 to) {
    pf::Object& o = candidate(i);
    // Home and sort order are read before the drag, because both differ while the candidate is
    // away.
    const pf::Vec3 home = o.transform().position();
    const int sort = order(o);
    finger->dragWorld(home, to, 15);
    h->step(1);
    EXPECT_FALSE(o.get<DragShadowMatch>()->isDropped);
    EXPECT_TRUE(kit::test::sfxPlays(c->notmatchSound));
    // One frame after the release the candidate is still drawn 10 above its usual order; the check
    // after the wait shows that it drops back once home.
    EXPECT_EQ(order(o), sort + 10);
    wait(*h, 1.5);
    EXPECT_NEAR(o.transform().position().x, home.x, 1e-4f) << "glided home";
    EXPECT_NEAR(o.transform().position().y, home.y, 1e-4f);
    EXPECT_TRUE(collider(o)) << "to be taken again";
    EXPECT_EQ(order(o), sort);
  }

  std::unique_ptr<pf::test::Harness> h;
  ShadowMatchControler* c = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(ShadowTest, TheTruckBringsASilhouetteAndThreeDifferentCandidatesThatCannotBeDraggedWhileSliding) {
  restartScene(*h);
  // The reload made a new controller, so the pointer taken in SetUp no longer belongs to the
  // running scene.
  c = ShadowMatchControler::instence.get();
  ASSERT_TRUE(c->truckObj);
  wait(*h, 2.05);
  EXPECT_NEAR(c->truckObj->transform().position().x, 0, 1e-4f);
  ASSERT_EQ(c->carList.size(), 3u);
  std::set<std::string> pictures;
  for (int i = 0; i < 3; ++i) pictures.insert(picture(candidate(i)));
  EXPECT_EQ(pictures.size(), 3u);
  // checkindex is the place in carList of the candidate whose sprite has the same name as the
  // silhouette's.
  EXPECT_EQ(picture(candidate(c->checkindex)), picture(*c->silhouette()));
  EXPECT_NE(c->silhouette()->get<pf::SpriteRenderer>()->color.r, 1) << "dark";

  // Still sliding: a press does not take it.
  wait(*h, 1.2);
  pf::Object& first = candidate(0);
  EXPECT_FALSE(collider(first));
  const pf::Vec3 at = first.transform().position();
  finger->dragWorld(at, {at.x, at.y + 2, 0}, 10);
  h->step(1);
  EXPECT_FALSE(first.get<DragShadowMatch>()->isDragged);
  // Only the height is compared: the drag pulls 2 units up, while the slide may still be changing
  // x.
  EXPECT_NEAR(first.transform().position().y, at.y, 1e-4f);
  standing();
  h->step(2);
  // List order runs from right to left: index 0 stands at x 6, index 1 in the middle and index 2
  // at -6.
  const float xs[] = {6, 0, -6};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(candidate(i).transform().position().x, xs[i], 1e-4f);
  EXPECT_TRUE(c->handDrag->activeSelf());
  EXPECT_NEAR(c->handDrag->transform().position().x, candidate(c->checkindex).transform().position().x, 0.5f);
}

TEST_F(ShadowTest, DropsOnAnotherCandidateOnAWrongSilhouetteOrOverAButtonGlideHome) {
  standing();
  const int right = c->checkindex, wrong = c->checkindex1;
  // The matching candidate is refused here because of where it lands; the second drop has the
  // right place but the wrong vehicle.
  refusedDrop(right, candidate(wrong).transform().position());
  EXPECT_FALSE(c->handDrag->activeSelf()) << "the first release hides the hint";
  refusedDrop(wrong, c->silhouette()->transform().position());

  // Let go over a button: it goes home too, instead of staying put with its collider off.
  pf::Canvas* cover = kit::canvas(h->world(), "Cover", 200);
  kit::button(cover->object(), "Sign", "egg_slot", {0, 40}, {200, 200}, [] {});
  h->step(1);
  pf::Object& o = candidate(right);
  const pf::Vec3 home = o.transform().position();
  finger->pressWorld(home);
  h->step(1);
  finger->moveTo({640, 320});
  h->step(3);
  // Proves that the button is under the pointer before the release. Without it the test could pass
  // on an ordinary miss beside the silhouette.
  ASSERT_TRUE(IsPointerOverUI::IsPointerOverUIElement());
  finger->release();
  h->step(1);
  wait(*h, 1.5);
  EXPECT_NEAR(o.transform().position().x, home.x, 1e-4f);
  EXPECT_TRUE(collider(o));
  // The button goes, and a frame runs, before the final drag, so that it cannot be in the way of
  // the real match.
  h->world().destroy(&cover->object());
  h->step(1);
  ASSERT_TRUE(script::dragToSilhouette(h->engine(), *finger)) << "and it can still be matched";
}

TEST_F(ShadowTest, TheRightOneLightsTheSilhouetteAndTheOthersAndTheTruckLeaveForANewTruck) {
  standing();
  // A Ref turns false when its object is destroyed, which the wait further down relies on. It is
  // taken now because c->truckObj names the next truck later.
  const pf::Ref<pf::Object> truck = c->truckObj;
  pf::Object* shadow = c->silhouette();
  std::vector<pf::Ref<pf::Object>> others;
  for (int i = 0; i < 3; ++i)
    if (i != c->checkindex) others.emplace_back(&candidate(i));
  ASSERT_TRUE(script::dragToSilhouette(h->engine(), *finger));
  EXPECT_TRUE(kit::test::sfxPlays(c->matchSound));
  const pf::Color lit = shadow->get<pf::SpriteRenderer>()->color;
  EXPECT_EQ(lit.r, 1);
  EXPECT_EQ(lit.a, 1);
  EXPECT_TRUE(c->carList.empty());
  for (auto& o : others) EXPECT_FALSE(o->get<pf::Collider2D>()->enabled());
  // Timed from the match: at 1.9 s the truck has not left its 2 s stop, and at 1.9 + 1.2 = 3.1 s
  // the other two candidates are past their 3 s. The old truck then has 1.5 s more to disappear.
  wait(*h, 1.9);
  EXPECT_NEAR(truck->transform().position().x, 0, 1e-4f) << "the truck waits 2 s";
  wait(*h, 1.2);
  for (auto& o : others) EXPECT_FALSE(o) << "gone after 3 s";
  ASSERT_TRUE(script::waitFor(h->engine(), [&] { return !truck; }, 1.5));
  ASSERT_TRUE(c->truckObj);
  EXPECT_NEAR(c->truckObj->transform().position().x, -20, 0.5f) << "the next truck sets off";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

// Runs without the fixture in order to start from seed 8 instead of the default 1.
TEST(ShadowPlay, TwoTrucksByFinger) {
  auto h = start(Constant::SHADOWMATCH, 8);
  pf::test::PointerDriver finger(h->engine());
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(script::matchTruck(h->engine(), finger)) << round;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
