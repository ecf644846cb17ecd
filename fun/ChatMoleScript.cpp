/*
 * Drives both games through simulated clicks and engine time instead of calling their game code. A
 * tap turns the place of a key or worm into a click point, clicks there and steps one frame so
 * that the game can react. The timed loops build on these: chat repeats tapPicture, and whack
 * repeats peckWorm, which waits on wormUp. Deadlines are read from the engine's clock, so a loop
 * has to step the engine to reach its end.
 */
#include "fun/ChatMoleScript.h"

#include <string>

#include "fun/FunScript.h"
#include "fun/MessagingGame.h"
#include "fun/WhackMoleGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace fun::script {

namespace {
constexpr const char* kKeys[4][8] = {
    {"grin", "joy", "love", "wink", "starry", "party", "tongue", "sleepy"},
    {"heart", "star", "rainbow", "unicorn", "teddy", "balloon", "cake", "sun"},
    {"car", "racer", "bus", "fire_engine", "police", "taxi", "tractor", "ambulance"},
    {"alien", "monster", "ufo", "robot", "ghost", "rocket", "planet", "octopus"}};
}  // namespace

bool tapPicture(pf::Engine& e, pf::test::PointerDriver& finger, int kind, int id) {
  if (kind < 0 || kind > 3 || id < 0 || id > 7) return false;
  // The keys lie on the tray's overlay canvas: their corners are screen points once it is laid out.
  pf::Object* tray = e.world().find("Tray");
  pf::Object* key = e.world().find(std::string("Key_") + kKeys[kind][id]);
  auto* rt = key ? key->get<pf::RectTransform>() : nullptr;
  if (!tray || !rt) return false;
  if (auto* canvas = tray->get<pf::Canvas>()) canvas->layout();
  pf::Vec3 c[4];
  rt->worldCorners(c);
  pf::Vec3 mid = (c[0] + c[2]) * 0.5f;
  finger.click({mid.x, mid.y});
  e.stepFrames(1);
  return true;
}

int chat(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  int posts = 0;
  const double end = e.clock().time() + seconds;
  while (e.clock().time() < end) {
    // The kind changes with each post and the key moves on by five per round of four: posts 0, 4
    // and 8 tap smileys 0, 5 and 2, and 32 posts use each key once. A failed tap leaves the count
    // alone, so the same key is tried again 1.6 s later.
    if (tapPicture(e, finger, posts % 4, (posts / 4 + posts) % 8)) ++posts;
    e.stepSeconds(1.6);
  }
  return posts;
}

MoleMoving* wormUp() {
  WhackAMoleManager* g = WhackAMoleManager::instence.get();
  if (!g) return nullptr;
  // Worm i belongs to hole i, so the search ends with the shorter list.
  for (size_t i = 0; i < g->worms().size() && i < g->holeList.size(); ++i) {
    pf::Object* w = g->worms()[i];
    auto* m = w ? w->get<MoleMoving>() : nullptr;
    if (!m || m->isDown) continue;
    // Fully risen: at the top of its hole.
    if (w->transform().position().y < g->holeList[i]->position().y + WhackAMoleManager::kRiseTo - 0.05f) continue;
    return m;
  }
  return nullptr;
}

MoleMoving* peckWorm(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  MoleMoving* worm = nullptr;
  if (!waitFor(e, [&] { return (worm = wormUp()) != nullptr; }, seconds)) return nullptr;
  // Brings the colliders to where the transforms now are, so the click meets the worm at its risen
  // place.
  pf::Physics2D::syncTransforms();
  finger.clickWorld(worm->transform().position());
  e.stepFrames(1);
  return worm;
}

int whack(pf::Engine& e, pf::test::PointerDriver& finger, double seconds, double every) {
  int pecks = 0;
  const double end = e.clock().time() + seconds;
  while (e.clock().time() < end) {
    // The wait gets just the time left, so a worm that never comes cannot hold the loop past its
    // end.
    if (peckWorm(e, finger, end - e.clock().time())) ++pecks;
    e.stepSeconds(every);
  }
  return pecks;
}

}  // namespace fun::script
