/*
 * Runs a road game in which letters hop out of a row, the child drags the right candidates into
 * the gaps, and a car then drives on to the next row. The controller spawns a level, drops one
 * letter (level 0) or two (level 1) and builds the candidates. A correct drop starts the car, and
 * the stops the car touches clear the old letters and swap the levels. The parts meet through the
 * controller's static instance and its levelIndex, dropIndex and dropSecIndex, which have to be
 * set before the candidates are made. Much of the work runs in routines and tweens, so references
 * are checked again after a wait.
 */
#include "alphabet/LetterRoad.h"

#include <algorithm>
#include <cmath>

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/particles.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

std::vector<pf::SpriteRenderer*> renderersOf(pf::Object& o) {
  return PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform());
}

// Accepts an empty reference, so callers need not check whether the object has a collider.
void switchOn(const pf::Ref<pf::Collider2D>& c, bool on) {
  if (c) c->setEnabled(on);
}

// Counts positions less than 0.00001 apart as equal, which absorbs float rounding.
bool samePlace(pf::Vec3 a, pf::Vec3 b) { return (a - b).sqrLength() < 1e-10f; }

// Gives null when no controller is alive. Callbacks that run after a wait call it again instead of
// keeping the old pointer.
AlphabetSquenceManager* game() { return AlphabetSquenceManager::instance.get(); }

}  // namespace

// ---- controller ----

void AlphabetSquenceManager::awake() {
  // The first controller keeps the role, and a later one removes itself without touching the
  // instance.
  if (instance && instance.get() != this) {
    object().world().destroy(this);
    return;
  }
  instance = this;
}

void AlphabetSquenceManager::onDestroy() {
  // A rejected duplicate must not clear the reference to the controller that is still running.
  if (instance.get() == this) instance = nullptr;
}

void AlphabetSquenceManager::start() {
  // A duplicate waiting to be destroyed must not spawn a second row of letters.
  if (instance.get() != this) return;
  // This call also spawns the letters, so it has to come before DropDelay, which picks among them.
  SuffleColorBtn();
  startRoutine(DropDelay(levelIndex));
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void AlphabetSquenceManager::sfx(const pf::AudioClipPtr& clip, bool loop) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, loop);
}

// Shuffles the button sprites and then builds the current level, so levelIndex must already name
// the level wanted. NextLevelReset flips it before calling here.
void AlphabetSquenceManager::SuffleColorBtn() {
  const int n = static_cast<int>(colorBtnList.size());
  for (int i = 0; i < n; ++i) std::swap(colorBtnList[static_cast<size_t>(i)], colorBtnList[static_cast<size_t>(pf::rnd::range(0, n))]);
  CreateAlphabet(levelIndex);
}

void AlphabetSquenceManager::CreateAlphabet(int index) {
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  // Picks the start of a run of neighbouring letters, leaving room for six slots. With 26 letters
  // the start is 0 to 19, so the sixth slot uses index 24 at most. The list must be longer than
  // six.
  alphabetIndex = pf::rnd::range(0, static_cast<int>(alphabetList.size()) - 6);
  for (size_t i = 0; i < level.belowPosList.size(); ++i) {
    if (!alphabet || !level.belowPosList[i]) continue;
    pf::Object* slot = object().world().instantiate(*alphabet, level.belowPosList[i]->position(), pf::Quat::identity());
    // The place in this list is added to alphabetIndex later to find the dropped letter, so the
    // entries must stay in slot order.
    level.spawnAlphaList.emplace_back(slot);
    auto* below = slot->get<BelowAlphabets>();
    if (!below) continue;
    if (below->belowButton && i < colorBtnList.size()) below->belowButton->sprite = colorBtnList[i];
    if (below->belowAlphabetText) below->belowAlphabetText->sprite = alphabetList[static_cast<size_t>(alphabetIndex) + i];
  }
  CollectableItemGenarate();
}

// Gives the child two seconds to see the full row, then opens the gaps and brings in the
// candidates.
pf::Routine AlphabetSquenceManager::DropDelay(int index) {
  co_await pf::WaitForSeconds(2.f);
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  // The start stop is switched off here so that it no longer blocks the car when the level is
  // solved.
  if (!level.carStopList.empty() && level.carStopList[0])
    if (auto* c = level.carStopList[0]->get<pf::Collider2D>()) c->setEnabled(false);
  if (levelIndex == 0) {
    DropAlphabet(index);
    CreateUpperAlphabet(index);
  } else {
    // DropTwoAlphabet chooses both indices before its own wait, so they are set when the
    // candidates are built one second later.
    startRoutine(DropTwoAlphabet(index));
    co_await pf::WaitForSeconds(1.f);
    CreateUpperAlphabet(index);
  }
}

// Throws a letter out of the row along a curve, 3 units to the left or right and then down to y
// -10. From x 4 with s = 1.5 it passes x 5.5 at the top, comes down at x 7 and falls from there.
// The slot object is then reused as the empty gap.
void AlphabetSquenceManager::hop(pf::Object& slot) {
  float s = pf::rnd::range(0, 2) == 0 ? 1.5f : -1.5f;
  pf::Vec3 p = slot.transform().position();
  pf::Ref<pf::Object> self(&slot);
  pf::Ref<AlphabetSquenceManager> me(this);
  pf::tween::path(slot.transform(),
                  {p, {p.x + s, p.y + heightOfDropAlphbet, p.z}, {p.x + 2 * s, p.y, p.z}, {p.x + 2 * s, -10, p.z}}, 3.f,
                  pf::PathType::CatmullRom)
      .setTarget(&slot.transform())
      .onStart([self, me, s] {
        if (!self || !me) return;
        // Turns 45 degrees every 0.1 seconds, without end. The sign is opposite to s, so a letter
        // that goes right spins clockwise, as if rolling.
        pf::tween::rotate(self->transform(), {0, 0, s * -30.f}, 0.1f, pf::RotateMode::Full)
            .setRelative()
            .setEase(pf::Ease::Linear)
            .setLoops(-1, pf::LoopType::Incremental)
            .setTarget(&self->transform());
        me->LayerUpDown(*self, "fruit");
        me->sfx(me->dropSound);
      })
      .onComplete([self, me] {
        if (!self) return;
        auto* below = self->get<BelowAlphabets>();
        if (!below) return;
        // The gap needs its collider, because onMouseUp finds the slot by a physics query.
        switchOn(below->colliderBtn, true);
        if (below->belowButton) below->belowButton->setEnabled(false);
        if (below->belowAlphabetText) below->belowAlphabetText->setEnabled(false);
        // The endless spin has to be killed before the rotation is reset, or it would go on
        // turning the gap.
        pf::tween::kill(self->transform());
        if (me) me->LayerUpDown(*self, "Default");
        // Back in the row with its sprites hidden, the slot still holds the letter's sprite, which
        // the drop is compared with.
        self->transform().setPosition(below->defaultPos);
        self->transform().setRotation(pf::Quat::identity());
      });
}

void AlphabetSquenceManager::DropAlphabet(int index) {
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  if (level.spawnAlphaList.empty()) return;
  dropIndex = pf::rnd::range(0, static_cast<int>(level.spawnAlphaList.size()));
  pf::Object* slot = level.spawnAlphaList[static_cast<size_t>(dropIndex)].get();
  if (!slot) return;
  // The marker is placed before the hop moves the slot, so it stands exactly where the gap will
  // be.
  if (dottedBtn) dottedBtnObj = object().world().instantiate(*dottedBtn, slot->transform().position(), pf::Quat::identity());
  hop(*slot);
}

pf::Routine AlphabetSquenceManager::DropTwoAlphabet(int index) {
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  const int n = static_cast<int>(level.spawnAlphaList.size());
  // With fewer than two letters the loop below could never find a second index.
  if (n < 2) co_return;
  dropIndex = pf::rnd::range(0, n);
  do dropSecIndex = pf::rnd::range(0, n);
  while (dropSecIndex == dropIndex);
  // References are held across the one second wait, as the letters may be destroyed in the
  // meantime.
  pf::Ref<pf::Object> first = level.spawnAlphaList[static_cast<size_t>(dropIndex)];
  pf::Ref<pf::Object> second = level.spawnAlphaList[static_cast<size_t>(dropSecIndex)];
  if (dottedBtn && first)
    dottedBtnObj = object().world().instantiate(*dottedBtn, first->transform().position(), pf::Quat::identity());
  if (dottedBtn && second)
    dottedSecBtnObj = object().world().instantiate(*dottedBtn, second->transform().position(), pf::Quat::identity());
  if (first) hop(*first);
  co_await pf::WaitForSeconds(1.f);
  if (second) hop(*second);
}

// Fills sortIndexList and sortSoundList with the dropped letters first and two wrong ones after
// them: three entries in level 0, four in level 1. Letters are removed from the pool as they are
// taken, so a wrong one is never a second copy of an answer's entry.
void AlphabetSquenceManager::UniqueSpriteGenarator() {
  randomAlphabetList = alphabetList;
  randomAlphabetSoundList = alphabetSoundList;
  sortIndexList.clear();
  sortSoundList.clear();
  // Makes the sound list as long as the sprite list, so one index is valid in both. A letter
  // without a sound gets an empty clip.
  randomAlphabetSoundList.resize(randomAlphabetList.size());
  auto take = [this](size_t i) {
    if (i >= randomAlphabetList.size()) return;
    sortIndexList.push_back(randomAlphabetList[i]);
    sortSoundList.push_back(randomAlphabetSoundList[i]);
    randomAlphabetList.erase(randomAlphabetList.begin() + static_cast<long>(i));
    randomAlphabetSoundList.erase(randomAlphabetSoundList.begin() + static_cast<long>(i));
  };
  take(static_cast<size_t>(alphabetIndex + dropIndex));
  // Taking the first letter moved the later ones down by one. With alphabetIndex 4, dropIndex 1
  // and dropSecIndex 3, entry 5 is removed, so the letter that was at 7 is now at 4 + 3 - 1 = 6.
  if (levelIndex == 1) take(static_cast<size_t>(alphabetIndex + dropSecIndex - (dropSecIndex > dropIndex ? 1 : 0)));
  const int n = static_cast<int>(randomAlphabetList.size());
  for (int i = 0; i < n; ++i) {
    size_t j = static_cast<size_t>(pf::rnd::range(0, n));
    // Sprites and sounds are swapped with the same j, so a letter keeps its own sound.
    std::swap(randomAlphabetList[static_cast<size_t>(i)], randomAlphabetList[j]);
    std::swap(randomAlphabetSoundList[static_cast<size_t>(i)], randomAlphabetSoundList[j]);
  }
  // Erasing the front entry brings the next one to index 0, so two equal calls take two different
  // letters.
  take(0);
  take(0);
}

// Makes one candidate per upper position. The upper list must be empty on entry, as
// AlphabetsDestroy leaves it, because the positions below are looked up by the same index.
void AlphabetSquenceManager::CreateUpperAlphabet(int index) {
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  UniqueSpriteGenarator();
  if (!alphabetUpper) return;
  for (size_t i = 0; i < level.abovePosList.size(); ++i)
    level.upperAlphaList.emplace_back(object().world().instantiate(*alphabetUpper));
  // Finds the button sprite of the letter that dropped out, so that the right candidate has the
  // colour of its gap. An index outside the row gives no sprite.
  auto gapButton = [&](int slot) -> std::shared_ptr<pf::Sprite> {
    if (slot < 0 || slot >= static_cast<int>(level.spawnAlphaList.size())) return nullptr;
    const auto& s = level.spawnAlphaList[static_cast<size_t>(slot)];
    auto* below = s ? s->get<BelowAlphabets>() : nullptr;
    return below && below->belowButton ? below->belowButton->sprite : nullptr;
  };
  for (size_t i = 0; i < level.upperAlphaList.size(); ++i) {
    auto* upper = level.upperAlphaList[i]->get<UpperAlphabet>();
    if (!upper) continue;
    std::shared_ptr<pf::Sprite> button;
    // Until the shuffle, the index tells the role: 0 is the answer for the first gap, 1 the answer
    // for the second in level 1, and the rest are wrong letters.
    if (i == 0)
      button = gapButton(dropIndex);
    else if (i == 1 && levelIndex == 1)
      button = gapButton(dropSecIndex);
    else if (i < colorBtnList.size())
      button = colorBtnList[i];
    if (upper->upperButton) upper->upperButton->sprite = button;
    if (upper->upperAlphabetText && i < sortIndexList.size()) upper->upperAlphabetText->sprite = sortIndexList[i];
    if (i < sortSoundList.size()) upper->alphabetSound = sortSoundList[i];
  }
  // Shuffling has to wait until sprites and sounds are assigned by index. The positions are handed
  // out afterwards, so the answer has no fixed place.
  kit::shuffleByKeys(level.upperAlphaList);
  for (size_t i = 0; i < level.upperAlphaList.size(); ++i)
    if (level.abovePosList[i]) level.upperAlphaList[i]->transform().setPosition(level.abovePosList[i]->position());
  startRoutine(UpperAlphabetMoveDown(index));
}

// Lowers the candidates to y 5 one after another, half a second apart, and opens them for dragging
// when the last one has landed.
pf::Routine AlphabetSquenceManager::UpperAlphabetMoveDown(int index) {
  LevelSequence& level = allComponents[static_cast<size_t>(index)];
  for (size_t i = 0; i < level.upperAlphaList.size(); ++i) {
    if (pf::Object* o = level.upperAlphaList[i].get())
      pf::tween::moveY(o->transform(), 5, 1.f).setDelay(0.5f).setTarget(&o->transform());
    co_await pf::WaitForSeconds(0.5f);
  }
  // A move ends 1.5 seconds after it was set up: 0.5 delay and 1 second of travel. The loop has
  // already waited 0.5 after the last one, so one more second completes it. With three candidates
  // that is 2.5 seconds in all.
  co_await pf::WaitForSeconds(1.f);
  AllUpperAlphabetCollider(index, true);
}

// Locks or frees the whole set of candidates at once, so that a second one cannot be picked up
// while one is held, returning or being matched.
void AlphabetSquenceManager::AllUpperAlphabetCollider(int index, bool collider_state) {
  if (index < 0 || index >= static_cast<int>(allComponents.size())) return;
  for (const auto& o : allComponents[static_cast<size_t>(index)].upperAlphaList)
    if (o)
      if (auto* u = o->get<UpperAlphabet>()) switchOn(u->colliderBtn, collider_state);
}

void AlphabetSquenceManager::AlphabetsDestroy() {
  LevelSequence& level = allComponents[static_cast<size_t>(levelIndex)];
  for (auto& o : level.spawnAlphaList)
    if (o) object().world().destroy(o.get());
  for (auto& o : level.upperAlphaList)
    if (o) object().world().destroy(o.get());
  // CreateAlphabet and CreateUpperAlphabet append, so the lists must be empty when this level
  // comes round again.
  level.spawnAlphaList.clear();
  level.upperAlphaList.clear();
}

// Swaps the two levels: builds the next one, sends the camera and car there, then moves the
// finished one ahead so the road goes on without end.
pf::Routine AlphabetSquenceManager::NextLevelReset() {
  isFirstBaloon = false;
  // Flipped first, because SuffleColorBtn and the code it calls build whichever level levelIndex
  // names.
  levelIndex = levelIndex == 0 ? 1 : 0;
  auto* follow = camerMain ? camerMain->get<CameraCarFollow>() : nullptr;
  // Stops the camera's own following, which would pull against the tween below.
  if (follow) follow->camerState = CamerStateType::none;
  SuffleColorBtn();
  LevelSequence& next = allComponents[static_cast<size_t>(levelIndex)];
  LevelSequence& done = allComponents[static_cast<size_t>(1 - levelIndex)];
  if (camerMain && next.levels)
    pf::tween::move(camerMain->transform(), {next.levels->position().x, 1, -10}, 2.f).setTarget(&camerMain->transform());
  auto* carControl = car ? car->get<AlphabetCarControl>() : nullptr;
  if (carControl) carControl->constantSpeed = -1000;
  co_await pf::WaitForSeconds(2.f);
  // The car is looked up again, since it may have gone during the two seconds.
  if (car && (carControl = car->get<AlphabetCarControl>())) carControl->CarMoveStart();
  sfx(carRunningSound, true);
  // The stops were switched off one by one when this level was last played, and without this the
  // car would drive past them.
  for (const auto& stop : next.carStopList)
    if (stop)
      if (auto* c = stop->get<pf::Collider2D>()) c->setEnabled(true);
  co_await pf::WaitForSeconds(5.f);
  if (done.levels && next.levels) {
    pf::Vec3 p = done.levels->position();
    // The finished level jumps past the new one. With the new level at x 40 and levelOffset 40 it
    // lands at x 80, keeping its own y and z.
    done.levels->setPosition({next.levels->position().x + levelOffset, p.y, p.z});
  }
  startRoutine(DropDelay(levelIndex));
}

void AlphabetSquenceManager::LevelCountUpdate() { levelIndex = levelIndex == 0 ? 1 : 0; }

void AlphabetSquenceManager::LayerUpDown(pf::Object& itemObj, const std::string& layerName) {
  for (pf::SpriteRenderer* r : renderersOf(itemObj)) r->setSortingLayerName(layerName);
}

// Refills the current level with pickups. Coins are shown again, as collecting merely hides them,
// while balloons and gifts are created anew because collecting destroys them.
void AlphabetSquenceManager::CollectableItemGenarate() {
  if (levelIndex < static_cast<int>(coinList.size()) && coinList[static_cast<size_t>(levelIndex)]) {
    pf::Transform& coins = coinList[static_cast<size_t>(levelIndex)]->transform();
    for (int i = 0; i < 5 && i < coins.childCount(); ++i) {
      auto* coin = coins.child(i)->object().get<CollectableItems>();
      if (!coin) continue;
      if (coin->itemBody) coin->itemBody->setEnabled(true);
      if (coin->particle) coin->particle->setActive(false);
    }
  }
  LevelSequence& level = allComponents[static_cast<size_t>(levelIndex)];
  pf::World& w = object().world();
  auto balloon = [&](pf::Vec3 at) {
    if (!ballonObj) return;
    pf::Object* b = w.instantiate(*ballonObj, at, pf::Quat::identity());
    if (auto* item = b->get<CollectableItems>()) item->BaloonCreate();
  };
  // Starts at 1, so the first stop gets no balloon. The others get one a unit to the left of the
  // stop.
  for (size_t k = 1; k < level.carStopList.size(); ++k) {
    if (!level.carStopList[k]) continue;
    pf::Vec3 p = level.carStopList[k]->transform().position();
    balloon({p.x - 1, p.y, p.z});
    // Set after the first balloon is made, so that one keeps its own text sprite and later ones
    // get a random letter in BaloonCreate.
    isFirstBaloon = true;
  }
  for (const auto& anchor : level.collectablePos) {
    if (!anchor) continue;
    // Kind 0 of three gives a balloon and the other two a gift. The lower bound of 1 below keeps
    // the random range valid when giftList is empty, and then no gift is placed.
    int kind = pf::rnd::range(0, 3);
    int g = pf::rnd::range(0, std::max(1, static_cast<int>(giftList.size())));
    pf::Vec3 p = anchor->position();
    if (kind == 0)
      balloon({p.x, p.y + 1, p.z});
    else if (g < static_cast<int>(giftList.size()) && giftList[static_cast<size_t>(g)])
      w.instantiate(*giftList[static_cast<size_t>(g)], {p.x, p.y + 2, p.z}, pf::Quat::identity());
  }
}

// ---- road letter ----

void BelowAlphabets::start() {
  // This is the home position that hop returns the slot to and that a matching candidate snaps to.
  defaultPos = transform().position();
  if (!colliderBtn) colliderBtn = getComponent<pf::Collider2D>();
}

// ---- candidate ----

void UpperAlphabet::start() {
  defaultPos = transform().position();
  colliderBtn = getComponent<pf::Collider2D>();
  // Closed until UpperAlphabetMoveDown has brought the whole set down.
  switchOn(colliderBtn, false);
}

void UpperAlphabet::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // Marks a press that was accepted, so drag and release calls without one are ignored.
  held_ = true;
  // Home is taken anew at the press, because start() ran before the candidate came down to its
  // resting place.
  defaultPos = transform().position();
  Drag::onMouseDown();
  if (SoundManager::instance && alphabetSound) SoundManager::instance->PlaySfxSound(alphabetSound);
  if (AlphabetSquenceManager* g = game()) {
    g->LayerUpDown(object(), "fruit");
    // This switches off the held candidate's collider too, so the query in onMouseUp finds the
    // slot beneath and not the candidate itself.
    g->AllUpperAlphabetCollider(g->levelIndex, false);
  }
}

void UpperAlphabet::onMouseDrag() {
  if (!held_ || IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void UpperAlphabet::onMouseUp() {
  if (!held_) return;
  held_ = false;
  isDragged = false;
  // Let go over a button: home again and every candidate open, as after a miss, so the level
  // can still be finished.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    miss();
    return;
  }
  AlphabetSquenceManager* g = game();
  pf::Vec3 p = transform().position();
  // A ray of length zero tests the single point at the candidate's centre, so the centre has to be
  // over the gap.
  pf::RaycastHit2D hit = pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0);
  BelowAlphabets* slot = hit.collider ? hit.collider->object().get<BelowAlphabets>() : nullptr;
  // A match is decided by sprite name, so the two sprites need not be the same object.
  const bool fits = slot && slot->belowAlphabetText && upperAlphabetText && slot->belowAlphabetText->sprite &&
                    upperAlphabetText->sprite && slot->belowAlphabetText->sprite->name == upperAlphabetText->sprite->name;
  if (!fits || !g) {
    miss();
    return;
  }
  pf::log::debug(slot->belowAlphabetText->sprite->name);
  pf::log::debug(upperAlphabetText->sprite->name);
  // Snapping comes first, because the choice of marker below compares this position with the
  // markers.
  transform().setPosition(slot->defaultPos);
  pf::World& w = object().world();
  auto at = [&](const pf::Ref<pf::Object>& o) { return o && samePlace(transform().position(), o->transform().position()); };
  if (g->levelIndex == 0) {
    if (g->dottedBtnObj) w.destroy(g->dottedBtnObj.get());
  } else {
    // With two gaps open, the marker at the candidate's place is removed. If the first marker is
    // not there, the second is taken.
    pf::Ref<pf::Object>& gone = at(g->dottedBtnObj) ? g->dottedBtnObj : g->dottedSecBtnObj;
    if (gone) w.destroy(gone.get());
  }
  pf::Ref<UpperAlphabet> self(this);
  pf::Ref<BelowAlphabets> target(slot);
  pf::tween::shakeScale(transform(), 1.f, 0.5f, 10, 90, true).setTarget(&transform()).onComplete([self, target] {
    AlphabetSquenceManager* g = game();
    if (!self || !g) return;
    if (target) self->AlphabetMatched(*target);
    // Level 1 needs two matches. After the first, the remaining candidates are opened again and
    // the car stays where it is.
    if (g->levelIndex == 1 && g->matchCount == 0) {
      g->AllUpperAlphabetCollider(g->levelIndex, true);
      g->matchCount += 1;
      return;
    }
    g->AllUpperAlphabetCollider(g->levelIndex, false);
    if (auto* car = g->car ? g->car->get<AlphabetCarControl>() : nullptr) {
      // The speed must be set before CarMoveStart, which copies it into the motor settings.
      car->constantSpeed = -750;
      car->CarMoveStart();
    }
    if (SoundManager::instance) {
      SoundManager::instance->PlaySfxSound(g->carStartSound);
      SoundManager::instance->PlaySfxSound(g->carRunningSound, true);
    }
    // Reset so that the next visit to level 1 again asks for two matches.
    if (g->levelIndex == 1) g->matchCount = 0;
  });
  if (SoundManager::instance) SoundManager::instance->PlaySfxSound(g->correct);
}

// Shakes the candidate for one second, slides it home in half a second and then reopens the set.
// It stays locked until then, because a press on the way back would record a point in mid-flight
// as its home.
void UpperAlphabet::miss() {
  pf::log::debug("notdrop");
  AlphabetSquenceManager* g = game();
  if (SoundManager::instance && g) SoundManager::instance->PlaySfxSound(g->wrong);
  pf::Ref<UpperAlphabet> self(this);
  pf::tween::punchPosition(transform(), {0.5f, 0, 0}, 1.f, 10, 1).setTarget(&transform()).onComplete([self] {
    if (!self) return;
    pf::tween::move(self->transform(), self->defaultPos, 0.5f)
        .setEase(pf::Ease::Linear)
        .setTarget(&self->transform())
        .onComplete([self] {
          AlphabetSquenceManager* g = game();
          if (!self || !g) return;
          g->LayerUpDown(self->object(), "Default");
          g->AllUpperAlphabetCollider(g->levelIndex, true);
        });
  });
}

// Shows the road letter again and hides the candidate, which stays in the list until
// AlphabetsDestroy removes it.
void UpperAlphabet::AlphabetMatched(BelowAlphabets& tmpScript) {
  pf::log::debug("drop");
  if (tmpScript.belowAlphabetText) tmpScript.belowAlphabetText->setEnabled(true);
  if (tmpScript.belowButton) tmpScript.belowButton->setEnabled(true);
  object().setActive(false);
  transform().setPosition(defaultPos);
  // The gap is filled, so its collider goes off and no other candidate can land on it.
  switchOn(tmpScript.colliderBtn, false);
  if (AlphabetSquenceManager* g = game()) g->LayerUpDown(object(), "Default");
}

// ---- car ----

void AlphabetCarControl::applyMotor() {
  if (backWheel) backWheel->setMotor(jointMotor2D);
  if (frontWheel) frontWheel->setMotor(jointMotor2D);
}

// Changing constantSpeed alone does nothing until this call passes it to both wheels.
void AlphabetCarControl::CarMoveStart() {
  jointMotor2D.motorSpeed = constantSpeed;
  jointMotor2D.maxMotorTorque = 10000;
  applyMotor();
}

void AlphabetCarControl::CarMoveStop() {
  jointMotor2D.motorSpeed = 0;
  // The torque is kept while the speed is 0, so the motor brakes the wheels instead of letting
  // them roll freely.
  jointMotor2D.maxMotorTorque = 10000;
  applyMotor();
  if (AlphabetSquenceManager* g = game(); g && SoundManager::instance)
    SoundManager::instance->PlaySfxSound(g->carStopSound);
}

// Handles the halfway stop: a short pause, on again with the camera following, then the old
// letters are cleared. MoveToTargetPos opens the stop when its one second tween ends, about half a
// second after the motor restarts.
pf::Routine AlphabetCarControl::CarRestart() {
  CarMoveStop();
  AlphabetSquenceManager* g = game();
  CameraCarFollow* follow = g && g->camerMain ? g->camerMain->get<CameraCarFollow>() : nullptr;
  if (follow) follow->MoveToTargetPos();
  co_await pf::WaitForSeconds(0.5f);
  g = game();
  follow = g && g->camerMain ? g->camerMain->get<CameraCarFollow>() : nullptr;
  if (follow) follow->camerState = CamerStateType::full;
  CarMoveStart();
  if (g && SoundManager::instance) SoundManager::instance->PlaySfxSound(g->carRunningSound, true);
  co_await pf::WaitForSeconds(3.2f);
  // AlphabetsDestroy works on the current levelIndex, so it has to run before the last stop starts
  // NextLevelReset, which flips that index.
  if ((g = game())) g->AlphabetsDestroy();
}

// Tells the stops apart by name. Stop 0 halts the car for the puzzle, stop 1 is a pause on the
// way, and stop 2 ends the level and starts the swap.
void AlphabetCarControl::onCollisionEnter2D(const pf::Collision2D& c) {
  AlphabetSquenceManager* g = game();
  if (!g || !c.collider || c.collider->isTrigger()) return;
  const LevelSequence& level = g->allComponents[static_cast<size_t>(g->levelIndex)];
  const std::string& touched = c.collider->object().name;
  auto stopNamed = [&](size_t k) {
    // The stop's name may be any part of the touched object's name, so no stop's name should
    // contain that of an earlier one.
    return k < level.carStopList.size() && level.carStopList[k] &&
           touched.find(level.carStopList[k]->name) != std::string::npos;
  };
  auto arrive = [&] {
    if (SoundManager::instance) {
      SoundManager::instance->StopSfx(g->carRunningSound);
      SoundManager::instance->PlaySfxSound(g->carStopSound);
    }
  };
  if (stopNamed(0)) {
    pf::log::debug("startPos");
    arrive();
    CarMoveStop();
  } else if (stopNamed(1)) {
    pf::log::debug("first_stop");
    arrive();
    startRoutine(CarRestart());
  } else if (stopNamed(2)) {
    pf::log::debug("2nd_stop");
    arrive();
    CarMoveStop();
    // Switched off at once, so the stop does not hold the car when NextLevelReset starts it again
    // two seconds later.
    if (auto* stop = level.carStopList[2]->get<pf::Collider2D>()) stop->setEnabled(false);
    g->startRoutine(g->NextLevelReset());
  }
}

void AlphabetCarControl::onTriggerEnter2D(pf::Collider2D& other) {
  if (auto* item = other.object().get<CollectableItems>()) item->collect(*this);
}

// ---- camera ----

void CameraCarFollow::update() {
  if (camerState != CamerStateType::full || !target) return;
  pf::Vec3 t = target->position();
  float dt = pf::Engine::current().clock().deltaTime();
  // Covers a share of the remaining way per frame, so the camera slows as it closes in. A
  // followSpeed of 2 at 0.02 seconds a frame gives about 4 percent.
  transform().setPosition(pf::Vec3::slerp(transform().position(), {t.x + xOffset, t.y + yOffset, -10}, followSpeed * dt));
}

// Centres the camera on the car and opens the halfway stop when it arrives. Without a target there
// is no tween, and the stop stays closed.
void CameraCarFollow::MoveToTargetPos() {
  if (!target) return;
  pf::tween::move(transform(), {target->localPosition().x, 1, -10}, 1.f).setTarget(&transform()).onComplete([] {
    AlphabetSquenceManager* g = game();
    if (!g) return;
    const LevelSequence& level = g->allComponents[static_cast<size_t>(g->levelIndex)];
    if (level.carStopList.size() > 1 && level.carStopList[1])
      if (auto* c = level.carStopList[1]->get<pf::Collider2D>()) c->setEnabled(false);
  });
}

// ---- pickups ----

void CollectableItems::start() {
  if (collectable == CollectableTypes::baloon) BaloonAnimation();
}

// Rises half a unit in one second, sinks back in another and calls itself again, which makes an
// endless bob. The chain ends when the balloon is gone.
void CollectableItems::BaloonAnimation() {
  pf::Ref<CollectableItems> self(this);
  float y = transform().position().y;
  pf::tween::moveY(transform(), y + 0.5f, 1.f).setEase(pf::Ease::Linear).setTarget(&transform()).onComplete([self] {
    if (!self) return;
    float top = self->transform().position().y;
    pf::tween::moveY(self->transform(), top - 0.5f, 1.f)
        .setEase(pf::Ease::Linear)
        .setTarget(&self->transform())
        .onComplete([self] {
          if (self) self->BaloonAnimation();
        });
  });
}

void CollectableItems::ItemAnimationCheck() {
  if (collectable == CollectableTypes::baloon) BaloonAnimation();
}

// Gives a balloon a random look. The same index picks body and colour, so ballonList and
// itemColorList must be in the same order.
void CollectableItems::BaloonCreate() {
  AlphabetSquenceManager* g = game();
  int b = pf::rnd::range(0, std::max(1, static_cast<int>(ballonList.size())));
  int l = pf::rnd::range(0, std::max(1, g ? static_cast<int>(g->alphabetList.size()) : 1));
  if (b < static_cast<int>(ballonList.size()) && itemBody) itemBody->sprite = ballonList[static_cast<size_t>(b)];
  if (b < static_cast<int>(itemColorList.size())) itemColor = itemColorList[static_cast<size_t>(b)];
  if (particle) {
    // The burst takes the balloon's colour, the same one that collect() paints on the car.
    if (auto* r = particle->get<pf::SpriteRenderer>()) r->color = itemColor;
    if (auto* ps = particle->get<pf::ParticleSystem>()) ps->startColor = itemColor;
  }
  if (g && g->isFirstBaloon && text && l < static_cast<int>(g->alphabetList.size()))
    text->sprite = g->alphabetList[static_cast<size_t>(l)];
}

// Shortly after landing, the gift is fixed in place and made a trigger, so the car drives through
// it and collects it instead of bumping into it.
pf::Routine CollectableItems::ItemRigidBodyState() {
  co_await pf::WaitForSeconds(0.1f);
  if (auto* rb = getComponent<pf::Rigidbody2D>()) rb->setBodyType(pf::RigidbodyType2D::Static);
  if (auto* c = getComponent<pf::Collider2D>()) c->setTrigger(true);
}

void CollectableItems::onCollisionEnter2D(const pf::Collision2D& c) {
  // landing_ lets the first touch of the road start the routine, and later bounces are ignored.
  if (collectable != CollectableTypes::giftbox || landing_ || !c.collider) return;
  if (c.collider->object().name.find("road") == std::string::npos) return;
  landing_ = true;
  startRoutine(ItemRigidBodyState());
}

// Plays the pickup's effect and hides its visible parts. Coins stay in the scene for the next
// round, while gifts and balloons are removed.
void CollectableItems::collect(AlphabetCarControl& car) {
  pf::World& w = object().world();
  if (particle) particle->setActive(true);
  switch (collectable) {
    case CollectableTypes::coins:
      pf::log::debug("coin");
      if (itemBody) itemBody->setEnabled(false);
      break;
    case CollectableTypes::giftbox:
      pf::log::debug("gift");
      if (text) text->setEnabled(false);
      // The three second delay leaves the particles time to show, since they go with the object.
      w.destroy(&object(), 3.f);
      break;
    case CollectableTypes::baloon:
      pf::log::debug("baloon");
      if (itemBody) itemBody->setEnabled(false);
      if (text) text->setEnabled(false);
      for (const auto& part : car.carBodyParts)
        if (part) part->color = itemColor;
      w.destroy(&object(), 3.f);
      break;
  }
}
