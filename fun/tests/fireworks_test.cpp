// The fireworks: rockets drawn over earlier ones, their trail colours, the special rocket, taps
// and lifetimes.
#include <gtest/gtest.h>

#include <cmath>

#include "fun/FireworksGame.h"
#include "fun_harness.h"
#include "platform/render/particles.h"
#include "shell/InGameNavigation.h"

using namespace funtest;

namespace {

FireworksGame& fireworks() { return *FireworksGame::instance; }

struct Rocket {
  pf::Object* root;
  pf::Object* body;
  RocketController* controller;
  pf::ParticleSystem* trail;
};

Rocket launch(pf::test::Harness& h) {
  fireworks().GenerateRockets();
  // `rocket` holds the body of the latest rocket, and its parent is the root that is placed and
  // turned. It is read right after the launch, before another one can replace it.
  pf::Object* body = fireworks().rocket.get();
  h.step();
  return {&body->transform().parent()->object(), body, body->get<RocketController>(),
          body->transform().child(1)->object().get<pf::ParticleSystem>()};
}

Rocket launchUntil(pf::test::Harness& h, bool special) {
  // Rockets of the wrong kind stay in the scene, so callers must not count rockets afterwards.
  // After 200 misses it throws rather than hand back a wrong one.
  for (int i = 0; i < 200; ++i) {
    Rocket r = launch(h);
    if (r.controller->isSpecial == special) return r;
  }
  throw std::runtime_error("no such rocket");
}

size_t bursts() { return fireworks().fireworksHolder->transform().childCount(); }

std::unique_ptr<pf::test::Harness> startQuiet() {
  auto h = start(shell::kFireworks);
  // Without the timed launches, the rockets in the scene are those a test launches itself.
  fireworks().cancelInvoke();
  return h;
}

TEST(Fireworks, LaterRocketsDrawOverEarlierOnes) {
  auto h = startQuiet();
  // The counter is static and would carry over from earlier launches, so it is set to a known
  // start.
  FireworksGame::layerOrder = 1;
  for (int n = 1; n <= 5; ++n) {
    Rocket r = launch(*h);
    EXPECT_EQ(r.body->get<pf::SpriteRenderer>()->sortingOrder(), n);
    // Each rocket's parts take neighbouring layers: for the third, this child is at 1, the trail
    // at 2 and the body at 3, so a later body lies above an earlier one.
    EXPECT_EQ(r.body->transform().child(0)->object().get<pf::SpriteRenderer>()->sortingOrder(), n - 2);
    EXPECT_EQ(r.trail->sortingOrder(), n - 1);
  }
}

TEST(Fireworks, RocketsPointWhereTheyFly) {
  auto h = startQuiet();
  for (int i = 0; i < 10; ++i) {
    Rocket r = launch(*h);
    pf::Vec3 p = r.root->transform().position();
    pf::Vec3 to = r.body->get<MoveObject>()->newPosition;
    pf::Vec3 up = r.root->transform().up();
    // The direction is scaled to length 1 to compare it with the root's up vector. A target 3 to
    // the right and 4 up, for example, gives (0.6, 0.8).
    float dx = to.x - p.x, dy = to.y - p.y, len = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(up.x, dx / len, 1e-3);
    EXPECT_NEAR(up.y, dy / len, 1e-3);
    EXPECT_TRUE(r.body->get<MoveObject>()->isMoving);
  }
}

TEST(Fireworks, TrailColourTextsInBothNotationsAndOneThatDoesNotParse) {
  auto h = startQuiet();
  auto& colours = fireworks().trailColors;
  ASSERT_GE(colours.size(), fireworks().rocketSprites.size());
  // Colours and rocket pictures share an index, so these three texts apply to the first three
  // pictures.
  colours[0] = "#00ff00";
  colours[1] = "cyan";
  colours[2] = "not a colour";
  // Taken from the prefab because a text that does not parse leaves the trail at this colour.
  const pf::Color templ = fireworks().rocketPrefab->transform().child(0)->child(1)->object().get<pf::ParticleSystem>()->startColor.a;
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 80; ++i) {
    Rocket r = launch(*h);
    auto sprite = r.body->get<pf::SpriteRenderer>()->sprite;
    for (int k = 0; k < 3; ++k) {
      if (sprite != fireworks().rocketSprites[static_cast<size_t>(k)]) continue;
      ++seen[k];
      pf::Color want = k == 0 ? pf::Color{0, 1, 0, 1} : k == 1 ? pf::Color{0, 1, 1, 1} : templ;
      EXPECT_EQ(r.trail->startColor.a, want) << k;
      // The burst falls back differently from the trail: for the unreadable text it is white, not
      // the prefab's colour.
      EXPECT_EQ(r.controller->blastColor, k == 2 ? pf::Color::white() : want) << k;
    }
  }
  // Pictures are drawn at random, so this makes sure each of the three cases was met.
  for (int k : seen) EXPECT_GT(k, 0);
}

TEST(Fireworks, TwoTapsBurstOnce) {
  auto h = startQuiet();
  pf::test::PointerDriver finger(h->engine());
  Rocket r = launchUntil(*h, false);
  // The root is moved, and the body goes with it; the taps then aim at wherever the body is.
  r.root->transform().setPosition({0, -1, 0});
  h->step();
  finger.clickWorld(r.body->transform().position());
  h->step(3);
  // The first tap only hid the picture and the rocket still flies, so this tap aims at the same
  // rocket and must not add a burst.
  finger.clickWorld(r.body->transform().position());
  h->step(3);
  EXPECT_EQ(bursts(), 1u);
  EXPECT_FALSE(r.body->get<pf::SpriteRenderer>()->enabled());
  EXPECT_TRUE(r.body->get<MoveObject>()->isMoving) << "the hidden rocket flies on";
  auto* blast = fireworks().fireworksHolder->transform().child(0)->object().get<pf::ParticleSystem>();
  EXPECT_EQ(blast->startColor.a, r.controller->blastColor);
}

TEST(Fireworks, SpecialRocketIsBigRainbowAndBurstsWhite) {
  auto h = startQuiet();
  Rocket r = launchUntil(*h, true);
  EXPECT_EQ(r.body->get<pf::SpriteRenderer>()->sprite, fireworks().rocketSprites[FireworksGame::kSpecialRocket]);
  EXPECT_TRUE(r.trail->startColor.fromGradient);
  EXPECT_NEAR(r.body->transform().localScale().x, 1.7f, 1e-5);
  // Red is set first so that a white burst can only come from the special case, not from a
  // blastColor that was white anyway.
  r.controller->blastColor = {1, 0, 0, 1};
  r.controller->FireWorkBlast();
  auto* blast = fireworks().fireworksHolder->transform().child(0)->object().get<pf::ParticleSystem>();
  EXPECT_EQ(blast->startColor.a, pf::Color::white());
  EXPECT_FALSE(blast->startColor.fromGradient);
}

TEST(Fireworks, BurstsLiveEightSecondsRocketsTen) {
  auto h = startQuiet();
  auto now = [&] { return h->engine().clock().time(); };
  // Turns a moment on the clock into a wait from now, so the moments must be asked for in rising
  // order.
  auto until = [&](double t) { h->seconds(t - now()); };
  const double made = now();
  Rocket r = launch(*h);
  pf::Ref<pf::Object> root(r.root);
  // Bursting at 2.5 s separates the two lifetimes: the rocket ends at 10 s after launch and the
  // burst at about 10.5 s, so neither end can pass for the other.
  until(made + 2.5);
  r.controller->FireWorkBlast();
  const double tapped = now();
  pf::Ref<pf::Object> blast(&fireworks().fireworksHolder->transform().child(0)->object());
  until(made + 9.9);
  EXPECT_TRUE(root);
  until(made + 10.1);
  EXPECT_FALSE(root) << "the rocket is gone 10 s after it was made";
  until(tapped + 7.9);
  EXPECT_TRUE(blast);
  until(tapped + 8.1);
  EXPECT_FALSE(blast) << "the burst is gone 8 s after the tap";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
