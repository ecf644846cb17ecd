#include "fun/ChatMoleScript.h"

#include <string>

#include "fun/FunScript.h"
#include "fun/MessagingGame.h"
#include "fun/WhackMoleGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/testing/tap.h"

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
  pf::Object* key = pf::test::findIncludingInactive(e.world(), std::string("Key_") + kKeys[kind][id]);
  if (!key) return false;
  auto centre = pf::test::screenCentre(*key);
  if (!centre) return false;
  finger.click(*centre);
  e.stepFrames(1);
  return true;
}

int chat(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  int posts = 0;
  const double end = e.clock().time() + seconds;
  while (e.clock().time() < end) {
    if (tapPicture(e, finger, posts % 4, (posts / 4 + posts) % 8)) ++posts;
    e.stepSeconds(1.6);
  }
  return posts;
}

MoleMoving* wormUp() {
  WhackAMoleManager* g = WhackAMoleManager::instence.get();
  if (!g) return nullptr;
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
  pf::Physics2D::syncTransforms();
  finger.clickWorld(worm->transform().position());
  e.stepFrames(1);
  return worm;
}

int whack(pf::Engine& e, pf::test::PointerDriver& finger, double seconds, double every) {
  int pecks = 0;
  const double end = e.clock().time() + seconds;
  while (e.clock().time() < end) {
    if (peckWorm(e, finger, end - e.clock().time())) ++pecks;
    e.stepSeconds(every);
  }
  return pecks;
}

}  // namespace fun::script
