/*
 * Drives the alphabet games through pointer input and reads their controllers only to find targets
 * and to know when to go on. The helpers build on each other: a drag or tap moves the finger,
 * waits step the engine until the game's state allows the next action, and playRound() chains the
 * steps of a whole find-the-letter round. Since the games run on timed routines, nearly every
 * action is paired with a wait that has a time limit, so a stuck game ends the wait instead of
 * hanging the script.
 */
#include "alphabet/AlphabetScript.h"

#include "alphabet/AForApple.h"
#include "alphabet/AbcMatchAndStack.h"
#include "alphabet/FindAbc.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas.h"

namespace alphabet::script {

namespace {
pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

}  // namespace

// Takes steps + 2 frames: one for the press, one per move and one for the release. The last move
// has factor 1, so the finger is exactly on the target before it lets go.
void dragAlong(pf::Engine& e, pf::test::PointerDriver& finger, pf::Vec3 from, pf::Vec3 to, int steps) {
  finger.pressWorld(from);
  e.stepFrames(1);
  for (int i = 1; i <= steps; ++i) {
    finger.moveToWorld(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    e.stepFrames(1);
  }
  finger.release();
  e.stepFrames(1);
}

namespace {
// The nearest canvas up the parent chain decides; an element without one counts as an overlay
// element.
bool worldCanvasElement(const pf::Object& o) {
  for (const pf::Transform* t = &o.transform(); t; t = t->parent())
    if (auto* c = t->object().get<pf::Canvas>()) return c->renderMode == pf::RenderMode::WorldSpace;
  return false;
}
}  // namespace

void tapUi(pf::Engine& e, pf::test::PointerDriver& finger, const pf::Object& element) {
  pf::Vec3 p = at(element);
  // World-space elements need the point sent as world coordinates, while an overlay element's
  // position is used directly as the screen point.
  if (worldCanvasElement(element))
    finger.clickWorld(p);
  else
    finger.click({p.x, p.y});
  (void)e;
}

bool placePiece(pf::Engine& e, pf::test::PointerDriver& finger, const std::vector<pf::Ref<pf::Object>>& pieces,
                const std::vector<pf::Ref<pf::Object>>& slots, int i) {
  if (i < 0 || i >= static_cast<int>(pieces.size()) || i >= static_cast<int>(slots.size())) return false;
  const pf::Ref<pf::Object>& piece = pieces[static_cast<size_t>(i)];
  // The reference can still be set for a piece already marked for removal, so both are tested.
  if (!piece || piece->isDestroying() || !slots[static_cast<size_t>(i)]) return false;
  pf::Vec3 from = at(*piece);
  // The finger must meet this piece first, not one lying over it.
  pf::Collider2D* top = pf::Physics2D::overlapPoint({from.x, from.y});
  if (!top || &top->object() != piece.get()) return false;
  dragAlong(e, finger, from, at(*slots[static_cast<size_t>(i)]), 8);
  // A piece that fits is removed by the game, which empties the reference; a piece still there was
  // refused.
  return !piece;
}

bool placeLetter(pf::Engine& e, pf::test::PointerDriver& finger, int letter) {
  auto* game = AbcMatchAndStackController::instence.get();
  return game && placePiece(e, finger, game->allDragObject, game->allDropObject, letter);
}

// Goes over the letters again and again, since taking one piece may uncover another. A pass that
// places nothing waits 0.3 s, so 400 fruitless passes give up after about 120 s of game time.
// Returns the number placed.
int placeLetters(pf::Engine& e, pf::test::PointerDriver& finger, int count) {
  int placed = 0;
  for (int tries = 0; tries < 400 && (count < 0 || placed < count); ++tries) {
    auto* game = AbcMatchAndStackController::instence.get();
    if (!game || game->counter == AbcMatchAndStackController::kLetters) break;
    bool any = false;
    for (int i = 0; i < AbcMatchAndStackController::kLetters && (count < 0 || placed < count); ++i)
      if (placeLetter(e, finger, i)) ++placed, any = true;
    if (!any) e.stepSeconds(0.3);  // pieces still falling, or covered: let the pile move
  }
  return placed;
}

void openPage(pf::Engine& e, pf::test::PointerDriver& finger, int letter, int spelt) {
  auto* board = AForAppleController::instance.get();
  if (!board) return;
  tapUi(e, finger, *board->allKeys[static_cast<size_t>(letter)]);
  auto* page = board->objectHolder ? board->objectHolder->get<ReadSpelling>() : nullptr;
  if (!page) return;
  int want = spelt < 0 ? static_cast<int>(page->audioWord.size()) : spelt;
  // The holder is tested first, so the page is not read once it has closed; a closed page also
  // ends the wait.
  waitFor(
      e, [&] { return !board->objectHolder || page->characterCount >= want; }, 30);
}

void clearPile(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = FindAbcController::instance.get();
  if (!game) return;
  // The limit of 20 taps keeps a pile that does not shrink from looping forever.
  for (int taps = 0; taps < 20 && game->leaf; ++taps) {
    auto* pile = game->leaf->get<FindAbcTapOnLeaf>();
    if (!pile || pile->allLeafs.empty()) break;
    auto* box = game->leaf->get<pf::BoxCollider2D>();
    // A tap counts only once the pile has landed, which enables its collider, and while no earlier
    // tap is being worked off.
    waitFor(
        e, [&] { return box && box->enabled() && !pile->isLock; }, 6);
    finger.clickWorld(at(*game->leaf));
    waitFor(
        e, [&] { return !pile->isLock; }, 2);
  }
}

void feedGarbage(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = FindAbcController::instance.get();
  if (!game || !game->garbage || !game->dustbin) return;
  dragAlong(e, finger, at(*game->garbage), at(*game->dustbin), 10);
  e.stepFrames(1);
}

bool waitForQuestion(pf::Engine& e) {
  // The lion walks in from the left towards x = 0, so a position above -0.01 means it has arrived.
  auto* game = FindAbcController::instance.get();
  // The lion asks once it stands in the middle.
  return game &&
         waitFor(
             e, [&] { return !game->isLock && game->lion && game->lion->transform().position().x > -0.01f; }, 20);
}

bool answer(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = FindAbcController::instance.get();
  if (!game) return false;
  // Kept only for comparison: the old pile may still lie there, and a different address shows that
  // the new one has come.
  pf::Object* before = game->leaf.get();
  tapUi(e, finger, *game->allKeys[static_cast<size_t>(game->keysId)]);
  // The pile comes 1 s after the key has hopped away.
  return waitFor(
      e, [&] { return game->leaf && game->leaf.get() != before; }, 10);
}

void finishPile(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = FindAbcController::instance.get();
  if (!game) return;
  clearPile(e, finger);
  // The garbage can be dragged once clearing the pile has enabled its collider. Feeding it brings
  // a second pile, this time over the letter, which needs clearing too.
  if (game->itemType == 1) {
    waitFor(
        e, [&] { return game->garbage && game->garbage->get<pf::BoxCollider2D>()->enabled(); }, 5);
    feedGarbage(e, finger);
    clearPile(e, finger);
  }
  // The letter flies home and the next round begins.
  waitFor(
      e, [&] { return !game->keys; }, 10);
}

void playRound(pf::Engine& e, pf::test::PointerDriver& finger, int wrongFirst) {
  auto* game = FindAbcController::instance.get();
  if (!game || !waitForQuestion(e)) return;
  // Wrong keys follow the asked one and wrap round: with Y (24) asked and three wrong taps, the
  // keys are 25, 0 and 1. Up to 25 wrong taps miss the asked key.
  for (int i = 0; i < wrongFirst; ++i)
    tapUi(e, finger, *game->allKeys[static_cast<size_t>((game->keysId + 1 + i) % 26)]);
  if (answer(e, finger)) finishPile(e, finger);
}

}  // namespace alphabet::script
