#include "fixture.h"
#include "platform/render/line.h"
#include "platform/render/particles.h"

namespace pf::rtest {
namespace {

class Effects : public RenderTest {
 protected:
  ParticleSystem* particles(const std::string& name) {
    Object* o = h->world().create(name);
    return o->add<ParticleSystem>();
  }
};

TEST_F(Effects, BurstThenStopDestroysTheEffect) {
  auto* ps = particles("pop");
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 12}};
  ps->startLifetime = FloatRange(1.0f);
  ps->stopAction = ParticleStopAction::Destroy;
  h->step();  // start: plays
  EXPECT_TRUE(ps->isPlaying());
  h->step();
  EXPECT_EQ(ps->particleCount(), 12);
  h->seconds(0.6);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  EXPECT_NE(h->find("pop"), nullptr);
  h->seconds(0.6);
  EXPECT_EQ(h->find("pop"), nullptr);
}

TEST_F(Effects, RateGravityAndTwoColourStart) {
  auto* ps = particles("rain");
  ps->rateOverTime = 30;
  ps->startLifetime = FloatRange(10);
  ps->startSpeed = FloatRange(0);
  ps->gravityModifier = 1;
  ps->startColor = ColorRange(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  h->step();
  h->seconds(1.0);
  EXPECT_NEAR(ps->particleCount(), 30, 2);
  bool mixed = false;
  for (auto& p : ps->particles()) {
    EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-4f);  // on the line between the two colours
    EXPECT_EQ(p.color.g, 0.f);
    EXPECT_LT(p.pos.y, 0.f);  // fell
    if (p.color.r > 0.1f && p.color.r < 0.9f) mixed = true;
  }
  EXPECT_TRUE(mixed);
  ps->stop();
  int n = ps->particleCount();
  h->seconds(0.5);
  EXPECT_EQ(ps->particleCount(), n);  // no new ones; old ones live on
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  h->seconds(0.5);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Effects, SameSeedSameParticles) {
  auto run = [] {
    test::Harness hh(42);
    Object* o = hh.world().create("fx");
    auto* ps = o->add<ParticleSystem>();
    ps->startSpeed = FloatRange(1, 4);
    ps->shapeRadius = 0.5f;
    hh.seconds(1);
    std::vector<float> xs;
    for (auto& p : ps->particles()) xs.push_back(p.pos.x);
    return xs;
  };
  auto a = run();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, run());
}

TEST_F(Effects, LoopingBurstsRepeatAndReenablingRestarts) {
  auto* ps = particles("loop");
  ps->duration = 1;
  ps->rateOverTime = 0;
  ps->bursts = {{0.5f, 3}, {0, 2}};  // any order
  ps->startLifetime = FloatRange(10);
  h->seconds(0.25);
  EXPECT_EQ(ps->particleCount(), 2);
  h->seconds(0.5);
  EXPECT_EQ(ps->particleCount(), 5);
  h->seconds(1.0);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->object().setActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->object().setActive(true);
  EXPECT_TRUE(ps->isPlaying());
  h->seconds(0.1);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(Effects, CopiesOfAPlayingSystemStartFresh) {
  auto* ps = particles("fx");
  ps->playOnAwake = false;
  ps->play();
  ps->emit(5);
  auto* copy = h->world().instantiate(*ps);
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(Effects, LinePointsAndBounds) {
  Object* o = h->world().create("line");
  o->transform().setPosition({1, 0, 0});
  auto* line = o->add<LineRenderer>();
  EXPECT_FALSE(line->drawsSomething());
  line->setPositionCount(2);
  line->setPosition(1, {2, 3, 0});
  line->setPositionCount(3);
  EXPECT_EQ(line->getPosition(2), (Vec3{2, 3, 0}));  // grown with the last point
  line->setPosition(7, {9, 9, 9});                   // out of range: ignored
  EXPECT_EQ(line->positionCount(), 3);
  line->startWidth = line->endWidth = 1;
  Bounds b = line->bounds();
  EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
  EXPECT_NEAR(b.max().y, 3.5f, 1e-5f);
  line->useWorldSpace = false;
  EXPECT_NEAR(line->bounds().min().x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace pf::rtest
