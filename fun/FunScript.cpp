#include "fun/FunScript.h"

#include "fun/BalloonGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace fun::script {

namespace {
// The item buttons cover the top of the screen; the finger stays below them.
constexpr float kTop = 3.0f, kBottom = -4.2f, kSide = 8.2f;
}  // namespace

bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds) {
  double end = e.clock().time() + seconds;
  while (!done()) {
    if (e.clock().time() >= end) return false;
    e.stepFrames(1);
  }
  return true;
}

BalloonTouch* balloonInReach(int id) {
  BalloonGame* game = BalloonGame::instance.get();
  if (!game) return nullptr;
  for (BalloonTouch* b : game->object().getAllInChildren<BalloonTouch>()) {
    if (b->blasted || b->object().isDestroying()) continue;
    if (id >= -1 && b->balloonId != id) continue;
    pf::Vec3 p = b->transform().position();
    if (p.y > kTop || p.y < kBottom || p.x < -kSide || p.x > kSide) continue;
    pf::Collider2D* top = pf::Physics2D::overlapPoint({p.x, p.y});
    if (!top || &top->object() != &b->object()) continue;
    return b;
  }
  return nullptr;
}

void pop(pf::Engine& e, pf::test::PointerDriver& finger, BalloonTouch& b) {
  finger.clickWorld(b.transform().position());
  e.stepFrames(2);
}

bool popCurrent(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  BalloonGame* game = BalloonGame::instance.get();
  if (!game) return false;
  BalloonTouch* found = nullptr;
  if (!waitFor(e, [&] { return (found = balloonInReach(game->currentId())) != nullptr; }, seconds)) return false;
  pop(e, finger, *found);
  return true;
}

int playRound(pf::Engine& e, pf::test::PointerDriver& finger, int items) {
  BalloonGame* game = BalloonGame::instance.get();
  int popped = 0;
  while (game && popped < items) {
    int before = game->counter;
    if (!popCurrent(e, finger)) break;
    if (game->counter != before) ++popped;
    if (game->counter == game->currentObjectNumber) break;
  }
  return popped;
}

}  // namespace fun::script
