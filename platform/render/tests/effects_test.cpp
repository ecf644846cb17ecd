/*
 * Exercises particle systems, gradients, curves and line renderers by stepping an engine a known
 * time and then reading their state. Most tests build an object in the fixture's world, set the
 * fields, step frames and compare counts, colours, sizes or bounds with values worked out by hand.
 * Fields are set before the first step, because that step starts the system playing unless it was
 * told not to. Tests about random draws build their own harness with an explicit seed, and one
 * test reads drawn pixels, so it needs a GL context.
 */
#include "fixture.h"
#include "platform/render/line.h"
#include "platform/render/particles.h"

namespace pf::rtest {
namespace {

class Effects : public RenderTest {
 protected:
  // The world owns the object and the component, so the pointer is good only until the object is
  // destroyed.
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
  // Past the 0.5 s of emission but short of the 1 s lifetime: emitting has ended while the twelve
  // particles keep the effect alive.
  h->seconds(0.6);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isAlive());
  EXPECT_NE(h->find("pop"), nullptr);
  // About 1.2 s in all, so the last particle has died and the stop action has run. ps dangles from
  // here, which is why the check looks the object up by name.
  h->seconds(0.6);
  EXPECT_EQ(h->find("pop"), nullptr);
}

TEST_F(Effects, RateGravityAndTwoColourStart) {
  auto* ps = particles("rain");
  ps->rateOverTime = 30;
  // Longer than the test, so nothing dies and the count equals what was emitted: 30 a second for 1
  // s, give or take a frame at the ends.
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
    // At least one colour well inside the range shows that it is blended, not picked from the two
    // ends.
    if (p.color.r > 0.1f && p.color.r < 0.9f) mixed = true;
  }
  EXPECT_TRUE(mixed);
  ps->stop();
  int n = ps->particleCount();
  h->seconds(0.5);
  EXPECT_EQ(ps->particleCount(), n);  // no new ones; old ones live on
  // With true the living particles are removed too, where the plain stop above left them to live
  // out their time.
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  h->seconds(0.5);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Effects, SameSeedSameParticles) {
  // Both runs start from seed 42 in a fresh harness, so the positions must match exactly, with no
  // tolerance.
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
  // Two empty runs would also compare equal.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, run());
}

TEST_F(Effects, LoopingBurstsRepeatAndReenablingRestarts) {
  auto* ps = particles("loop");
  ps->duration = 1;
  ps->rateOverTime = 0;
  // Bursts fire at 0 s and 0.5 s of each 1 s loop. At 0.25 s there are 2 particles, at 0.75 s 2 +
  // 3 = 5, and at 1.75 s the second loop has added 5 more, making 10; the 10 s lifetime keeps them
  // all.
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
  // Only the burst at time 0 has fired, so the loop began again from its start instead of
  // resuming.
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(Effects, CopiesOfAPlayingSystemStartFresh) {
  auto* ps = particles("fx");
  // Keeps the copy from starting by itself, so a playing copy could only have taken over the
  // original's running state.
  ps->playOnAwake = false;
  ps->play();
  ps->emit(5);
  auto* copy = h->world().instantiate(*ps);
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
}

// One still particle at the origin that lives `life` seconds, emitted by hand.
ParticleSystem* still(Object* o, float life) {
  auto* ps = o->add<ParticleSystem>();
  // The system never plays, yet particles from emit still age with each step, so a test controls
  // the moment of birth exactly.
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->startSpeed = FloatRange(0);
  ps->shapeAngle = 0;
  ps->startLifetime = FloatRange(life);
  return ps;
}

TEST_F(Effects, ColourAndSizeChangeOverEachParticlesLife) {
  // A life of 1 s is 60 frames, so frame 45 is 0.75 of it. There the gradient gives (0, 0.5, 0.5,
  // 0.5) and the curve 1.25; multiplied by the start alpha 0.5 and size 2 that is alpha 0.25 and
  // size 2.5.
  auto* ps = still(h->world().create("fx"), 1);
  ps->startColor = ColorRange(Color(1, 1, 1, 0.5f));
  ps->startSize = FloatRange(2);
  // Keys out of order on purpose: they are sorted.
  ps->colorOverLifetime = Gradient{{1, Color(0, 0, 1, 0)}, {0, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}};
  ps->sizeOverLifetime = Curve{{0, 0.5f}, {1, 1.5f}};
  h->step();
  ps->emit(1);
  struct At {
    int frames;  // since the emission, at 60 frames a second
    Color color;
    float size;
  };
  // Birth, a quarter (halfway between the first two keys), three quarters (between the last two).
  int done = 0;
  for (const At& at : {At{0, {1, 0, 0, 0.5f}, 1.0f}, At{15, {0.5f, 0.5f, 0, 0.5f}, 1.5f},
                       At{45, {0, 0.5f, 0.5f, 0.25f}, 2.5f}}) {
    SCOPED_TRACE(at.frames);
    // The first round steps 0 frames, so emit itself must already have applied the keys at time 0.
    h->step(at.frames - done);
    done = at.frames;
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.color.r, at.color.r, 1e-3f);
    EXPECT_NEAR(p.color.g, at.color.g, 1e-3f);
    EXPECT_NEAR(p.color.b, at.color.b, 1e-3f);
    EXPECT_NEAR(p.color.a, at.color.a, 1e-3f);
    EXPECT_NEAR(p.size, at.size, 1e-3f);
    EXPECT_EQ(p.startColor, Color(1, 1, 1, 0.5f));  // the start values stay
  }
}

TEST_F(Effects, ParticlesAreDrawnInTheirColourOfTheMoment) {
  auto* ps = still(h->world().create("fx"), 2);
  ps->startSize = FloatRange(4);
  ps->colorOverLifetime = Gradient{{0, Color::red()}, {1, Color::blue()}};
  h->step();
  ps->emit(1);
  ASSERT_TRUE(RenderSystem::hasGL()) << "no GL context";
  auto centre = [&] {
    auto px = RenderSystem::get().readFrame();
    // Row 54, column 96 of the fixture's 192 x 108 screen, where the world origin lands because
    // the camera looks straight at it.
    return px[(108 / 2) * 192 + 192 / 2];
  };
  h->step();
  Color32 early = centre();
  EXPECT_GT(early.r, 240);
  EXPECT_LT(early.b, 15);
  // One frame has passed already, so 60 in all make 1 s of the 2 s life.
  h->step(59);  // halfway through its life
  Color32 mid = centre();
  EXPECT_NEAR(mid.r, 128, 4);
  EXPECT_NEAR(mid.b, 128, 4);
}

TEST_F(Effects, GradientStartColourPicksAlongTheGradient) {
  const Gradient rainbow{{0, Color::red()}, {0.5f, Color::green()}, {1, Color::blue()}};
  auto colours = [&](uint64_t seed) {
    test::Harness hh(seed);
    auto* ps = still(hh.world().create("fx"), 10);
    ps->startColor = ColorRange(rainbow);
    hh.step();
    ps->emit(200);
    std::vector<Color> out;
    for (auto& p : ps->particles()) out.push_back(p.color);
    return out;
  };
  auto a = colours(5);
  ASSERT_EQ(a.size(), 200u);
  int reds = 0, blues = 0;
  for (const Color& c : a) {
    // On one of the gradient's two legs: red to green (no blue) or green to blue (no red).
    EXPECT_TRUE(c.b == 0 || c.r == 0) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(c.r + c.g + c.b, 1.f, 1e-4f);
    reds += c.r > 0.5f;
    blues += c.b > 0.5f;
  }
  // An even draw would put about 50 of the 200 in each outer quarter, so 20 leaves ample room for
  // chance.
  EXPECT_GT(reds, 20);  // both ends are reached
  EXPECT_GT(blues, 20);
  EXPECT_EQ(a, colours(5));  // drawn from the engine's one seeded source
  EXPECT_NE(a, colours(6));
}

TEST(Gradient, EvaluatesBetweenAndBeyondItsKeys) {
  const Gradient g{{0.25f, Color(0, 0, 0, 1)}, {0.75f, Color(1, 1, 1, 1)}};
  EXPECT_EQ(g.evaluate(0), Color(0, 0, 0, 1));  // held before the first key
  EXPECT_EQ(g.evaluate(1), Color(1, 1, 1, 1));  // and after the last
  EXPECT_NEAR(g.evaluate(0.5f).r, 0.5f, 1e-6f);
  // White and 1 are neutral when multiplied with a start colour or size.
  EXPECT_EQ(Gradient{}.evaluate(0.3f), Color::white());
  EXPECT_EQ(Curve{}.evaluate(0.3f), 1.f);
  EXPECT_EQ((Curve{{0.5f, 3}}).evaluate(0.9f), 3.f);  // a single key is a constant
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
  // The points run from (0, 0) to (2, 3) and half the width of 1 is added on each side: -0.5 and
  // 3.5. The object's own x of 1 does not count in world space.
  Bounds b = line->bounds();
  EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
  EXPECT_NEAR(b.max().y, 3.5f, 1e-5f);
  line->useWorldSpace = false;
  // Now the points are relative to the object at x 1, so the left edge moves from -0.5 to 0.5.
  EXPECT_NEAR(line->bounds().min().x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace pf::rtest
