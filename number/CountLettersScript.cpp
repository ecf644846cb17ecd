/*
 * Plays the letter-counting game from a script: it finds a letter that can be picked up, works out
 * where to drop it for the current step, and drags it there with a simulated finger. The letter's
 * own flag, the level and the counter choose the target, so no state is kept here between calls.
 * Each call looks the scene manager up afresh and reports nothing done while there is none.
 */
#include <cmath>

#include "number/CountLetters.h"
#include "number/NumberScript.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace number::script {

namespace {

// Returns the first letter that is at rest and free to drag, or null. The result always has an
// ItemDrag, which moveLetter relies on when it dereferences that component.
pf::Object* takeableLetter(const SceneManagerCount& game) {
  if (!game.isGameOnProgress) return nullptr;
  for (const auto& l : game.dragLetterList) {
    if (!l || !l->activeInHierarchy()) continue;
    pf::Vec3 p = l->transform().position();
    if (p.x < -8.5f || p.x > 8.5f || p.y < -4.5f || p.y > 4.5f) continue;  // parked off screen
    auto* box = l->get<pf::BoxCollider2D>();
    auto* drag = l->get<ItemDrag>();
    // Settled where it pops up to: above the truck, or peeking out of the slot.
    float rest = drag && drag->isInLetterBox ? 0.3f : 0.7f;
    bool settled = std::abs(l->transform().localPosition().y - rest) < 0.01f;
    if (box && box->enabled() && drag && settled && !drag->isMoving && !drag->isDropped &&
        l->transform().localScale().x > 0.5f)
      return l.get();
  }
  return nullptr;
}

// Where the letter's tested point (0.75 above it) should land for the target of this step.
pf::Vec3 targetFor(const SceneManagerCount& game, const ItemDrag& letter) {
  pf::Vec3 to{};
  if (!letter.isInLetterBox && game.mailbox) {
    to = game.mailbox->transform().position();
  } else if (game.lvl == 1 && game.rope1 && game.rope2) {
    // A perched bird still on screen.
    for (pf::Object* rope : {game.rope1.get(), game.rope2.get()})
      for (int i = 0; i < game.birdCount(); ++i) {
        pf::Vec3 p = rope->transform().child(i)->position();
        if (p.y < 3.5f && p.y > -3.5f) return p - pf::Vec3{0, letter.mousedownOffset, 0};
      }
  } else if (game.lvl == 2 && game.santa) {
    to = game.santa->transform().position();
  } else if (game.lvl == 3 && game.ufo) {
    // Even counts aim at child 1 and odd ones at child 2: counter 4 picks child 1, counter 5 picks
    // child 2.
    to = game.ufo->transform().child(game.counter % 2 == 0 ? 1 : 2)->position();
  }
  return to - pf::Vec3{0, letter.mousedownOffset, 0};
}

}  // namespace

pf::Object* letterOut() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  return game ? takeableLetter(*game) : nullptr;
}

bool moveLetter(pf::Engine& e, pf::test::PointerDriver& finger) {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  pf::Object* letter = game ? takeableLetter(*game) : nullptr;
  if (!letter) return false;
  finger.dragWorld(letter->transform().position(), targetFor(*game, *letter->get<ItemDrag>()), 12);
  e.stepFrames(1);
  return true;
}

int moveLetters(pf::Engine& e, pf::test::PointerDriver& finger, int count, double seconds) {
  int moved = 0;
  for (double waited = 0; moved < count && waited < seconds; waited += 0.3) {
    if (moveLetter(e, finger)) ++moved;
    e.stepSeconds(0.3);
  }
  return moved;
}

}  // namespace number::script
