/*
 * Plays the screen game through the pointer driver, stepping the engine between inputs so the game
 * can react. The helpers share the ScreenCleaningManager singleton and look it up afresh in each
 * polled condition. cleanScreen chains them in the order the game needs: sponge out, scrub until
 * it goes away, germs tapped, dirt back.
 */
#include "fun/ScreenCleaningScript.h"

#include <cmath>

#include "fun/FunScript.h"
#include "fun/ScreenCleaningGame.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"

namespace fun::script {

namespace {
ScreenCleaningManager* game() { return ScreenCleaningManager::instance.get(); }
}  // namespace

bool waitForSponge(pf::Engine& e, pf::test::PointerDriver& f, double seconds) {
  // A press made while the button is still down from an earlier finger would not take the sponge.
  if (pf::Input::getMouseButton(0)) {
    f.release(pf::Input::mousePosition());
    e.stepFrames(1);
  }
  return waitFor(e, [] {
    ScreenCleaningManager* g = game();
    auto* c = g && g->spong ? g->spong->get<pf::Collider2D>() : nullptr;
    return c && g->spong->activeInHierarchy() && c->enabled();
  }, seconds);
}

int scrub(pf::Engine& e, pf::test::PointerDriver& f, int frames, bool hold) {
  ScreenCleaningManager* g = game();
  if (!g || !g->spong || !g->spong->activeInHierarchy()) return 0;
  // The result is a difference, so bubbles made before this call do not count.
  const int before = g->bubblecount;
  pf::Vec3 at = g->spong->transform().position();
  f.pressWorld(at);
  e.stepFrames(1);
  // Zigzag over the computer's window.
  for (int i = 0; i < frames; ++i) {
    // The angle grows 0.05 a frame: after 30 frames t is 1.45 and x about 4.47, so a short scrub
    // covers only the right half. y swings faster, between -1.2 and 3.2.
    const float t = static_cast<float>(i) * 0.05f;
    f.moveToWorld({4.5f * std::sin(t), 1 + 2.2f * std::sin(t * 3.1f), 0});
    e.stepFrames(1);
  }
  if (!hold) {
    f.releaseWorld(pf::Vec3{f.position().x, f.position().y, 0});
    e.stepFrames(1);
  }
  g = game();
  return g ? g->bubblecount - before : 0;
}

bool tapGerms(pf::Engine& e, pf::test::PointerDriver& f, double seconds) {
  auto ready = [] {
    ScreenCleaningManager* g = game();
    auto list = g ? g->germs() : std::vector<pf::Object*>{};
    return !list.empty() && list.front()->get<pf::Collider2D>()->enabled();
  };
  if (!waitFor(e, ready, seconds)) return false;
  ScreenCleaningManager* g = game();
  for (pf::Object* germ : g->germs()) {
    f.clickWorld(germ->transform().position());
    e.stepFrames(3);
    // A germ that took its tap has its collider off within these three frames; one still on means
    // the tap missed.
    if (germ->get<pf::Collider2D>()->enabled()) return false;
  }
  return true;
}

bool waitForDirt(pf::Engine& e, double seconds) {
  return waitFor(e, [] {
    ScreenCleaningManager* g = game();
    return g && g->spong && g->spong->activeSelf() && g->screen &&
           g->screen->get<pf::SpriteRenderer>()->color.a >= 1 && g->germs().empty();
  }, seconds);
}

int cleanScreen(pf::Engine& e, pf::test::PointerDriver& f) {
  ScreenCleaningManager* g = game();
  if (!g || !waitForSponge(e, f)) return 0;
  scrub(e, f, 30);
  // The short first scrub must leave the sponge out; if it is gone already, the round counts as
  // wrong.
  if (!g->spong->activeSelf()) return 0;
  while (g->spong->activeSelf() && g->bubblecount < 400) scrub(e, f, 60);
  // Counted before the taps, since waitForDirt succeeds only once the germ list is empty.
  const int n = static_cast<int>(g->germs().size());
  if (!tapGerms(e, f) || !waitForDirt(e)) return 0;
  return n;
}

}  // namespace fun::script
