/*
 * Plays three alphabet games with a simulated finger, stepping the engine and waiting for the game
 * state to change. Each step first waits until the game accepts input, then acts, then waits for
 * the visible result, so a true return means the game reacted. A missing manager, a wait that runs
 * out or a target that cannot be found ends the play with false. Larger plays are built from
 * smaller ones: a road level from its gaps, a matching set from four pairs, and a touch letter
 * from a window tap and two balloons.
 */
#include <algorithm>
// Scripted play of the letter road, letter matching and touch the alphabet.
#include "alphabet/AlphabetScript.h"
#include "alphabet/LetterMatching.h"
#include "alphabet/LetterRoad.h"
#include "alphabet/TouchAlphabet.h"
#include "platform/anim/tween.h"

#include <cmath>

namespace alphabet::script {

namespace {
pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

// One active letter with an enabled collider is enough; empty entries and letters without a
// collider are passed over.
bool candidatesOpen(const LevelSequence& level) {
  for (const auto& o : level.upperAlphaList)
    if (o && o->activeSelf())
      if (auto* u = o->get<UpperAlphabet>(); u && u->colliderBtn && u->colliderBtn->enabled()) return true;
  return false;
}
}  // namespace

bool fillGaps(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = AlphabetSquenceManager::instance.get();
  if (!game) return false;
  // Read once and kept for the whole loop, so the gaps still belong to this level even if the game
  // moves on. Level index n has n + 1 gaps: index 2 means three letters to place.
  const int index = game->levelIndex;
  for (int gap = 0; gap < index + 1; ++gap) {
    LevelSequence& level = game->allComponents[static_cast<size_t>(index)];
    if (!waitFor(e, [&] { return candidatesOpen(level); }, 12)) return false;
    BelowAlphabets* slot = nullptr;
    // The loop does not stop at the first hit, so with several open gaps the last one in the list
    // is filled first.
    auto findGap = [&] {
      for (const auto& s : level.spawnAlphaList)
        if (auto* b = s ? s->get<BelowAlphabets>() : nullptr; b && b->colliderBtn && b->colliderBtn->enabled()) slot = b;
      return slot != nullptr;
    };
    // A gap takes letters once its letter has left the road.
    if (!waitFor(e, findGap, 3)) return false;
    pf::Object* piece = nullptr;
    // Letter and gap are paired by the name of the sprite they show, and the letter must be
    // active, so one that was already placed and hidden is not picked again.
    for (const auto& o : level.upperAlphaList)
      if (auto* u = o ? o->get<UpperAlphabet>() : nullptr;
          u && o->activeSelf() && u->upperAlphabetText->sprite->name == slot->belowAlphabetText->sprite->name)
        piece = o.get();
    if (!piece) return false;
    // The Ref turns null if the game destroys the letter, so the wait below accepts both a
    // destroyed and a hidden piece.
    pf::Ref<pf::Object> held(piece);
    dragAlong(e, finger, at(*piece), slot->defaultPos, 12);
    if (!waitFor(e, [&] { return !held || !held->activeSelf(); }, 3)) return false;
  }
  return true;
}

bool playRoadLevel(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = AlphabetSquenceManager::instance.get();
  if (!game || !fillGaps(e, finger)) return false;
  // Taken after the gaps are filled and before the drive ends; the level change is measured
  // against it.
  const int before = game->levelIndex;
  // The car drives to both stops, then the camera moves on to the other copy.
  return waitFor(e, [&] { return game->levelIndex != before; }, 40) && waitFor(e, [&] {
           const auto& next = game->allComponents[static_cast<size_t>(game->levelIndex)];
           return std::abs(game->camerMain->transform().position().x - next.levels->position().x) < 0.01f;
         }, 5);
}

bool matchPair(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = SceneManagerLetterMaching::instence.get();
  auto open = [&](const pf::Ref<pf::Object>& o) {
    auto* item = o ? o->get<LetterMatchObj>() : nullptr;
    return item && item->colliDer && item->colliDer->enabled();
  };
  if (!game || !waitFor(e, [&] { return std::any_of(game->all_spwn_Obj.begin(), game->all_spwn_Obj.end(), open); }, 3))
    return false;
  // Takes the first open letter and looks for another object with the same id, which is the rule
  // the game itself uses for a match.
  for (const auto& o : game->all_spwn_Obj) {
    auto* item = o ? o->get<LetterMatchObj>() : nullptr;
    if (!item || !item->colliDer || !item->colliDer->enabled()) continue;
    for (const auto& p : game->all_spwn_Obj) {
      auto* partner = p ? p->get<LetterMatchObj>() : nullptr;
      if (!partner || partner == item || partner->id != item->id) continue;
      pf::Ref<pf::Object> a(&item->object()), b(&partner->object());
      dragAlong(e, finger, at(*a), at(*b), 30);
      // The match removes both letters from the list being looped over, so returning here also
      // keeps the loops from using stale iterators.
      return waitFor(e, [&] { return !a && !b; }, 6);
    }
  }
  return false;
}

bool playSet(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = SceneManagerLetterMaching::instence.get();
  if (!game) return false;
  for (int pair = 0; pair < 4; ++pair)
    if (!matchPair(e, finger)) return false;
  // Matched letters leave the list, so a size of 8 means the next round has spawned. That happens
  // about three seconds after the last match: one until the match is counted, two more until the
  // new letters.
  return waitFor(e, [&] { return game->all_spwn_Obj.size() == 8; }, 5);
}

bool tapWindowLetter(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = TouchAlphabetSceneManager::instance.get();
  if (!game) return false;
  pf::SpriteRenderer* board = nullptr;
  // Finds the window showing the same sprite as the board; both lists are read with one index and
  // must stay parallel.
  for (size_t i = 0; i < game->windowGameObj.size(); ++i)
    if (game->alphabetWindowSpriteRenderers[i]->sprite == game->instanceOnBode->sprite) board = game->windowGameObj[i].get();
  auto open = [&] {
    // A window counts as open when an active open-window object lies within 0.01 units of the
    // board, since the squared distance is compared with 1e-4.
    for (size_t i = 0; i < game->openWindow.size(); ++i)
      if (game->openWindow[i]->activeSelf() && (at(*game->openWindow[i]) - board->transform().position()).sqrLength() < 1e-4f)
        return true;
    return false;
  };
  if (!board || !waitFor(e, open, 12)) return false;
  const int before = game->onMouseDownGameObject;
  finger.clickWorld(board->transform().position());
  e.stepFrames(2);
  // The counter must rise by exactly one, so an ignored tap and a doubled one both fail.
  return game->onMouseDownGameObject == before + 1;
}

bool playTouchLetter(pf::Engine& e, pf::test::PointerDriver& finger) {
  auto* game = TouchAlphabetSceneManager::instance.get();
  if (!game) return false;
  const int letter = game->count;
  // Both conditions are needed: the monkey must take input and the balloons must have stopped
  // moving before anything is tapped.
  if (!waitFor(e, [&] { return game->monkeyCol->enabled() && !pf::tween::isTweening(game->ballonParent->transform()); }, 6))
    return false;
  if (!tapWindowLetter(e, finger)) return false;
  for (int i = 0; i < 2; ++i) {
    finger.clickWorld(game->allBaloonGameObj[static_cast<size_t>(i)]->transform().position());
    e.stepFrames(2);
  }
  // Waits for the next letter and for the monkey to take input again, so another call can follow
  // directly.
  return waitFor(e, [&] { return game->count != letter && game->monkeyCol->enabled(); }, 8);
}

}  // namespace alphabet::script
