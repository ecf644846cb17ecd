// Star connect-the-dot: the first star while the picture slides in, one star at a time and none
// while the pencil travels, what a join shows and hides, the finished animal's steps, and the new
// order after the last picture.
#include <gtest/gtest.h>

#include <set>

#include "animal/ConnectTheDot.h"
#include "animal/FeedJoinBuildScript.h"
#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/render/renderer.h"

using namespace animaltest;

namespace {

ConnectTheDotManager& dots() { return *ConnectTheDotManager::instence; }
connectTheDotAnimal& picture() { return *dots().current()->get<connectTheDotAnimal>(); }

std::unique_ptr<pf::test::Harness> startDots(uint64_t seed = 1) {
  auto h = start(Constant::CONNECTTHEDOT, seed);
  h->step(1);
  return h;
}

bool active(const pf::Ref<pf::Object>& o) { return o && o->activeSelf(); }
StarConnectTheDot& star(size_t k) { return *picture().stars[k]->get<StarConnectTheDot>(); }

// The picture's template name ("Picture_fish") and the name clip's kind ("dot_name_fish").
std::string kindOfPicture(const pf::Object& o) { return o.name.substr(o.name.find('_') + 1); }

TEST(ConnectTheDotStart, TheFirstStarIsDeadWhileThePictureSlidesIn) {
  auto h = startDots();
  pf::test::PointerDriver f(h->engine());
  // The first picture slid in while the road's loading screen showed: a fresh one.
  h->world().destroy(dots().current());
  dots().AnimalInstantiate();
  h->step(1);
  EXPECT_TRUE(sfxPlays(dots().animalMoveSound));
  h->seconds(1);
  EXPECT_GT(dots().current()->transform().position().x, 1);
  EXPECT_FALSE(colliderOn(picture().star1.get()));
  EXPECT_FALSE(active(picture().pencil));
  // The star is where a finger can reach it, but takes no tap.
  animal::script::tap(h->engine(), f, *picture().star1);
  EXPECT_FALSE(star(0).tap);
  h->seconds(1.05);
  EXPECT_EQ(dots().current()->transform().position().x, 0);
  EXPECT_TRUE(colliderOn(picture().star1.get()));
  EXPECT_TRUE(active(picture().pencil));
  EXPECT_TRUE(sfxPlays(dots().startVoiceSound));
  for (size_t k = 1; k < picture().stars.size(); ++k) EXPECT_FALSE(active(picture().stars[k])) << k;
}

TEST(ConnectTheDotJoin, OnlyTheNextStarTakesATapAndNoneWhileThePencilTravels) {
  auto h = startDots();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::joinStar(h->engine(), f));  // the pencil to the first star
  connectTheDotAnimal& pic = picture();
  // Star 2's place: its black dot, not a star yet.
  const pf::Vec3 later = pic.blackdot[2]->transform().position();
  f.clickWorld(later);
  h->step(2);
  EXPECT_FALSE(active(pic.stars[2]));
  EXPECT_TRUE(active(pic.blackdot[2]));

  pf::Object& pencil = *pic.pencil;
  animal::script::tap(h->engine(), f, *pic.stars[1]);
  ASSERT_TRUE(star(1).tap);
  h->seconds(0.3);
  const pf::Vec3 midway = pencil.transform().position();
  // Tapped again on the way, it neither restarts the pencil nor lets the next star come early.
  animal::script::tap(h->engine(), f, *pic.stars[1]);
  EXPECT_FALSE(active(pic.stars[2]));
  h->seconds(0.38);
  EXPECT_EQ(pencil.transform().position(), pic.stars[1]->transform().position());
  EXPECT_NE(midway, pencil.transform().position());
  EXPECT_TRUE(active(pic.stars[2]));
}

TEST(ConnectTheDotJoin, AJoinShowsTheNextStarHidesItsDotAndTurnsTheLineSolid) {
  auto h = startDots();
  pf::test::PointerDriver f(h->engine());
  connectTheDotAnimal* pic = nullptr;
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(animal::script::joinStar(h->engine(), f)) << k;
    pic = &picture();
    h->step(1);
    EXPECT_FALSE(active(pic->stars[k])) << k;
    EXPECT_TRUE(active(pic->stars[k + 1])) << k;
    EXPECT_FALSE(active(pic->blackdot[k + 1])) << k;
    EXPECT_TRUE(active(pic->dotline[k + 1])) << k;
    if (k > 0) {
      EXPECT_FALSE(active(pic->dotline[k])) << k;
      EXPECT_TRUE(active(pic->whiteline[k])) << k;
    }
    EXPECT_FALSE(active(pic->whiteline[k + 1])) << k;
    EXPECT_TRUE(active(pic->blackdot[k + 2])) << k;
  }
  EXPECT_TRUE(sfxPlays(dots().pencilendSound));
}

TEST(ConnectTheDotFinish, ColourThenNameThenVoiceThenOffAndTheNextPictureIn) {
  auto h = startDots();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(animal::script::waitForStar(h->engine()));
  pf::Ref<pf::Object> pic = dots().current();
  connectTheDotAnimal& p = picture();
  const std::string kind = kindOfPicture(*pic);
  for (size_t k = 0; k + 1 < p.stars.size(); ++k) ASSERT_TRUE(animal::script::joinStar(h->engine(), f)) << k;
  pf::Object& animal = *p.animal;
  StarConnectTheDot& last = star(p.stars.size() - 1);
  animal::script::tap(h->engine(), f, last.object());
  h->seconds(0.72);  // the pencil arrives
  EXPECT_FALSE(last.object().get<pf::SpriteRenderer>()->enabled());
  EXPECT_TRUE(active(p.whiteline.back()));
  EXPECT_FALSE(animal.activeSelf());
  h->seconds(1.1);
  EXPECT_TRUE(animal.activeSelf());
  for (auto* r : animal.getAllInChildren<pf::SpriteRenderer>(true)) EXPECT_TRUE(r->enabled());
  EXPECT_FALSE(active(p.whitelineparent));
  EXPECT_FALSE(active(p.pencil));
  EXPECT_FALSE(animal.get<pf::Animator>()->enabled());
  EXPECT_EQ(dots().animalnamesound[static_cast<size_t>(dots().animalcount)]->name(), "dot_name_" + kind);
  h->seconds(1);
  EXPECT_TRUE(sfxPlays(dots().animalnamesound[static_cast<size_t>(dots().animalcount)]));
  EXPECT_FALSE(animal.get<pf::Animator>()->enabled());
  h->seconds(1);
  EXPECT_TRUE(sfxPlays(dots().animalvoice[static_cast<size_t>(dots().animalcount)]));
  EXPECT_TRUE(animal.get<pf::Animator>()->enabled());
  const float x = animal.transform().position().x;
  h->seconds(1.9);
  EXPECT_NEAR(animal.transform().position().x, x, 1e-3f);
  h->seconds(3.2);
  EXPECT_FALSE(pic);
  ASSERT_TRUE(dots().current());
  EXPECT_EQ(dots().animalcount, 1);
  EXPECT_GT(dots().current()->transform().position().x, 5);
  EXPECT_TRUE(animal::script::waitForStar(h->engine(), 2.2));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(ConnectTheDotOrder, AfterTheListANewOrderWhoseFirstMayRepeat) {
  auto h = startDots(3);
  pf::test::PointerDriver f(h->engine());
  // Names and voices keep to their pictures through every shuffle; now and then the new first
  // is the picture that came last.
  int repeats = 0;
  for (int i = 0; i < 60; ++i) {
    const std::string lastName = dots().animalprefab.back()->name;
    dots().ShuffelList();
    repeats += dots().animalprefab.front()->name == lastName ? 1 : 0;
    for (size_t k = 0; k < dots().animalprefab.size(); ++k)
      ASSERT_EQ(dots().animalnamesound[k]->name(), "dot_name_" + kindOfPicture(*dots().animalprefab[k]));
  }
  EXPECT_GT(repeats, 0);
  std::set<std::string> kinds;
  for (auto& t : dots().animalprefab) kinds.insert(t->name);
  EXPECT_EQ(kinds.size(), dots().animalprefab.size());

  // The last picture of the list finished: a new order, from its start.
  dots().animalcount = dots().animalListlength - 1;
  ASSERT_TRUE(animal::script::finishPicture(h->engine(), f));
  EXPECT_EQ(dots().animalcount, 0);
  EXPECT_EQ(dots().current()->name, dots().animalprefab.front()->name);
}

}  // namespace
