/*
 * Runs the bubble toy of a tracing item: a toy has parts, a part has bubbles, and they are popped
 * in order. A pop starts a short timer; its end makes the part unlock the next bubble, and after
 * the last bubble the part asks the toy for the next part. Numbers run through the parts once,
 * letters twice, the second time uncovering stickers. Afterwards a number's bubbles can be pressed
 * in and out, while a letter's stickers leave the screen when pressed. The scene manager carries
 * the shared state, above all isPopItReady, and the toy's isDraw tells its bubbles that a press is
 * on.
 */
#include "tracing/PopsManager.h"

#include <string>

#include "platform/anim/tween.h"
#include "platform/audio/clip.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "shell/GameManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "tracing/SceneManagerAlphabetAndNumberTracing.h"

namespace {

using Game = SceneManagerAlphabetAndNumberTracing;
constexpr pf::Color32 kMarkerTint{255, 249, 105, 255};

// Null when the scene has no manager, so callers test it before use.
Game* game() { return Game::instence.get(); }

void play(const pf::AudioClipPtr& clip, bool canPlaySameAudio) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, 0);
}

// The children of a bubble have fixed places: 0 is the marker, 2 the pressed look and 3 the
// sticker.
pf::Object* child(pf::Object& o, int i) {
  return i >= 0 && i < o.transform().childCount() ? &o.transform().child(i)->object() : nullptr;
}

void setCollider(pf::Object* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<pf::Collider2D>()) c->setEnabled(on);
}

void setPicture(pf::Object& o, bool on) {
  if (auto* r = o.get<pf::SpriteRenderer>()) r->setEnabled(on);
}

void setOrder(pf::Object* o, int order) {
  if (!o) return;
  if (auto* r = o->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
}

// A letter's spoken name; Z has its own UK clip.
pf::AudioClipPtr letterName(int i) {
  Game* g = game();
  if (!g) return nullptr;
  if (i == 25 && GameManager::instance && !GameManager::instance->gameData.isUsaEnglish) return pf::AudioClip::load("zuk");
  return Game::clipAt(g->alphabetSndList, i);
}

pf::AudioClipPtr numberName(int i) {
  Game* g = game();
  return g ? Game::clipAt(g->numberSndList, i) : nullptr;
}

bool isNumber() { return game() && game()->isNumberGame; }
bool popItReady() { return game() && game()->isPopItReady; }

}  // namespace

// ---- the toy -----------------------------------------------------------------------------

PopsManager::PopsManager(const PopsManager& o)
    : Behaviour(o), ctr(o.ctr), popsParts(o.popsParts), isDraw(false), is2ndRound(o.is2ndRound),
      particleSprite(o.particleSprite), pfo(o.pfo) {}

// The hand is no child of the toy but the second child of the toy's parent, the same object the
// painter uses for its hints.
pf::Object* PopsManager::hand() const {
  pf::Transform* root = object().transform().parent();
  return root && root->childCount() > 1 ? &root->child(1)->object() : nullptr;
}

void PopsManager::start() {
  // Clears the state the item before may have left, or this toy would count as finished from the
  // start.
  if (Game* g = game()) g->isPopItReady = false;
  if (pf::Object* h = hand()) h->setActive(false);
  popsParts.clear();
  for (pf::Transform* t : object().transform().children()) popsParts.emplace_back(&t->object());
  if (!isNumber()) {
    if (pf::Object* h = hand()) h->setActive(false);
    // A letter's toy starts by itself after a second. A number's toy waits until the last dot of
    // the tracing calls Init.
    invoke(&PopsManager::TimedInit, 1);
  }
}

void PopsManager::StartPart(pf::Object& part, bool round2) {
  part.setActive(true);
  pf::Object* first = child(part, 0);
  // Only the first bubble can be touched; each pop then unlocks the one after it.
  setCollider(first, true);
  // Swaps the two pop components on the first bubble only. The other bubbles are told apart by
  // state: MyPop refuses once it was touched, and MyPop2 refuses before the second round.
  if (round2 && first) {
    if (auto* p = first->get<MyPop>()) p->setEnabled(false);
    if (auto* p = first->get<MyPop2>()) p->setEnabled(true);
  }
  if (first)
    if (pf::Object* m = child(*first, 0)) {
      if (!round2) setOrder(m, 500);
      m->setActive(true);
    }
  // Every marker of the part lights up, though just one bubble reacts yet. The first round also
  // lifts the markers to order 500.
  for (pf::Transform* b : part.transform().children()) {
    pf::Object* m = child(b->object(), 0);
    if (!m) continue;
    if (!isNumber())
      if (auto* r = m->get<pf::SpriteRenderer>()) r->color = kMarkerTint;
    m->setActive(true);
    if (!round2) setOrder(m, 500);
  }
}

void PopsManager::Init() {
  if (roundStarted) return;  // the toy is already under way (a letter's timed start came first)
  roundStarted = true;
  // When the end of the tracing got here first, the timed start is still waiting and is no longer
  // needed.
  cancelInvoke(&PopsManager::TimedInit);
  if (isNumber()) play(numberName(game()->levelNo), false);
  // Stickers must not catch presses while the bubbles are being popped.
  AlphabetPopitDisable();
  if (popsParts.empty() || !popsParts[0]) return;
  ctr = 0;
  ShowHandHits(*popsParts[0]);
  StartPart(*popsParts[0], false);
}

// Expects ctr to be 0 already; the caller resets it. Setting is2ndRound is what lets MyPop2 pop.
void PopsManager::Init2() {
  pf::log::debug("init2 call");
  is2ndRound = true;
  if (popsParts.empty() || !popsParts[0]) return;
  ShowHandHits(*popsParts[0]);
  StartPart(*popsParts[0], true);
}

void PopsManager::EnebleNextPopPart() {
  int parts = static_cast<int>(popsParts.size());
  // For a letter with two parts, ctr goes from 0 to 1, then back to 0 for the second round and to
  // 1 again, after which the toy is finished. A number finishes when it reaches the end the first
  // time.
  if (ctr < parts - 1) {
    ctr += 1;
    if (!popsParts[static_cast<size_t>(ctr)]) return;
    pf::Object& part = *popsParts[static_cast<size_t>(ctr)];
    ShowHandHits(part);
    // This is false in the second round too, so the component swap happens in part 0 alone.
    StartPart(part, false);
    return;
  }
  pf::log::debug(" else  EnebleNextPopPart >>" + std::to_string(ctr) + "is2ndRound:" + (is2ndRound ? "True" : "False"));
  Game* g = game();
  if (!g) return;
  if (g->isNumberGame) {
    play(numberName(g->levelNo), false);
    Finish();
    StopHint();
  } else if (!is2ndRound) {
    play(letterName(g->levelNo), false);
    ctr = 0;
    Init2();
  } else {
    AlphabetPopitClickable();
    Finish();
    // Pops::start raises this counter with each letter bubble, so it is set back for the next
    // item.
    g->depthCounter = 10;
    pf::log::debug("ALL PART DONE...");
    StopHint();
    play(letterName(g->levelNo), false);
  }
}

void PopsManager::Finish() {
  Game* g = game();
  if (!g) return;
  g->isPopItReady = true;
  int count = static_cast<int>(g->selectedCatacoryLettersList.size());
  // With 26 entries the next button appears up to level 24, and the previous button from level 1
  // on.
  if (g->nextButton && g->levelNo < count - 1) g->nextButton->setActive(true);
  if (g->prevButton && g->levelNo > 0) g->prevButton->setActive(true);
}

void PopsManager::StopHint() {
  pf::log::debug("2nd round all end...");
  if (pf::Object* h = hand()) {
    // The loop is either in its tween or in the wait before it, so both have to be stopped.
    // Killing the tween first keeps its end handler from starting another pass.
    pf::tween::kill(*h);
    h->setActive(false);
  }
  if (hintsCoroutine.valid()) stopRoutine(hintsCoroutine);
}

void PopsManager::DisablePopPart() {
  if (ctr < 0 || static_cast<size_t>(ctr) >= popsParts.size() || !popsParts[static_cast<size_t>(ctr)]) return;
  for (pf::Transform* b : popsParts[static_cast<size_t>(ctr)]->transform().children()) setCollider(&b->object(), false);
}

void PopsManager::AlphabetPopitDisable() {
  for (auto& part : popsParts)
    if (part)
      for (pf::Transform* b : part->transform().children()) setCollider(child(b->object(), 3), false);
}

void PopsManager::AlphabetPopitClickable() {
  for (auto& part : popsParts)
    if (part)
      for (pf::Transform* b : part->transform().children()) setCollider(child(b->object(), 3), true);
}

// Ends the timers of popped bubbles now instead of after 0.05 seconds; bubbles without a running
// timer are not affected. A pop completed here can start the next part or round in the middle of
// the loop, which activates objects but leaves the list of parts as it is.
void PopsManager::CompletePendingPops() {
  for (auto& part : popsParts)
    if (part)
      for (pf::Transform* b : part->transform().children()) {
        if (auto* p = b->object().get<MyPop>()) p->CompletePop();
        if (auto* p = b->object().get<MyPop2>()) p->CompletePop();
      }
}

void PopsManager::ShowHandHits(pf::Object& hintsObj) {
  pf::Object* h = hand();
  if (!h) return;
  h->setActive(true);
  setOrder(h, 2500);
  std::vector<pf::Vec3> path;
  // Positions are read once, in world space, so the hand does not follow bubbles that move later.
  for (pf::Transform* b : hintsObj.transform().children()) path.push_back(b->position());
  // The tween and the routine of the part before must both end, or two loops would pull at the
  // same hand.
  pf::tween::kill(*h);
  if (!path.empty()) h->transform().setPosition(path.front());
  if (hintsCoroutine.valid()) stopRoutine(hintsCoroutine);
  hintsCoroutine = startRoutine(DoPathAnim(std::move(path)));
}

// The path is passed by value because the routine goes on after its caller has returned and the
// caller's list is gone.
pf::Routine PopsManager::DoPathAnim(std::vector<pf::Vec3> path) {
  co_await pf::WaitForSeconds(0.5f);
  // Looked up again after the wait, since the item may have changed meanwhile.
  pf::Object* h = hand();
  if (!h || path.empty()) co_return;
  h->setActive(true);
  pf::Ref<PopsManager> self = this;
  pf::Ref<pf::Object> handRef = h;
  // Four bubbles take 1.4 seconds.
  float seconds = 0.35f * static_cast<float>(path.size());
  pf::tween::path(h->transform(), path, seconds).setEase(pf::Ease::Linear).onComplete([self, handRef, path] {
    if (!self || !handRef) return;
    handRef->setActive(false);
    handRef->transform().setPosition(path.front());
    // The new handle is stored so that StopHint and the next part can stop this pass as well.
    self->hintsCoroutine = self->startRoutine(self->DoPathAnim(path));
  });
}

// ---- a part ------------------------------------------------------------------------------

void Pops::start() {
  path.clear();
  Game* g = game();
  for (pf::Transform* t : object().transform().children()) {
    pf::Object& b = t->object();
    path.emplace_back(&b);
    // The list of bubbles is needed for the popping order even when there is no scene manager to
    // supply pictures.
    if (!g) continue;
    if (g->isNumberGame) {
      if (auto* r = b.get<pf::SpriteRenderer>()) r->sprite = g->popitSp;
      if (pf::Object* pressed = child(b, 2))
        if (auto* r = pressed->get<pf::SpriteRenderer>()) r->sprite = g->popitClickSp;
    } else {
      // The counter runs on across parts, so each bubble is lifted one more than the last: from
      // 10, the next two gain 11 and 12. That gives overlapping bubbles a definite drawing order.
      g->depthCounter += 1;
      if (auto* r = b.get<pf::SpriteRenderer>()) {
        r->setSortingOrder(r->sortingOrder() + g->depthCounter);
        if (g->levelNo >= 0 && static_cast<size_t>(g->levelNo) < g->alphabetTextureSprite.size())
          r->sprite = g->alphabetTextureSprite[static_cast<size_t>(g->levelNo)];
      }
      if (pf::Object* sticker = child(b, 3))
        if (auto* r = sticker->get<pf::SpriteRenderer>())
          if (auto* toy = getComponentInParent<PopsManager>()) r->sprite = toy->particleSprite;
    }
  }
}

void Pops::EneblePop() {
  // Counts up before use because StartPart has already unlocked bubble 0. With three bubbles the
  // calls unlock 1 and 2, and the third call moves on to the next part.
  ctr += 1;
  if (ctr < static_cast<int>(path.size())) {
    if (pf::Object* b = path[static_cast<size_t>(ctr)].get()) {
      setCollider(b, true);
      if (pf::Object* m = child(*b, 0)) m->setActive(true);
    }
    return;
  }
  auto* toy = getComponentInParent<PopsManager>();
  // Must come before the toy moves on: it switches off the part at the toy's current ctr, and
  // later that would be the new part, whose first bubble has just been unlocked.
  if (!isNumber() && toy) toy->DisablePopPart();
  // The second round runs through the same part again and has to count from the start.
  ctr = 0;
  if (toy) toy->EnebleNextPopPart();
}

// ---- bubbles -----------------------------------------------------------------------------

namespace {

PopsManager* toyOf(const pf::Component& c) { return c.getComponentInParent<PopsManager>(); }

void popLook(pf::Object& bubble) {
  if (pf::Object* m = child(bubble, 0)) m->setActive(false);
  setPicture(bubble, true);
}

}  // namespace

void MyPop::onMouseDown() {
  // Pop refuses while this is false, so a swipe has to begin on a bubble.
  if (auto* toy = toyOf(*this)) toy->isDraw = true;
  if (Game* g = game(); g && g->isPopItReady) g->isDragForPopIt = true;
}

void MyPop::onMouseUp() {
  if (auto* toy = toyOf(*this)) toy->isDraw = false;
  Game* g = game();
  if (!g) return;
  // Lifting the finger lets the next press toggle this bubble again.
  if (g->isPopItReady) isLock = false;
  g->isDragForPopIt = false;
}

void MyPop::onMouseExit() {
  if (popItReady()) isLock = false;
}

bool MyPop::Pop() {
  Game* g = game();
  auto* toy = toyOf(*this);
  // isTouched lets each bubble pop once, which matters because both the painter's sweep and
  // onMouseOver call this, possibly in the same frame.
  if (!g || !toy || isTouched || !toy->isDraw) return false;
  isTouched = true;
  // The next bubble is unlocked when this timer ends, or sooner if CompletePop is called.
  invoke(&MyPop::PopVisible, 0.05f);
  popLook(object());
  // The flag is shared through the scene manager, so the two sounds alternate from bubble to
  // bubble.
  if (g->soundToggle1) {
    g->soundToggle1 = false;
    play(g->sndPopit2, true);
  } else {
    g->soundToggle1 = true;
    play(g->sndPopit1, true);
  }
  return true;
}

void MyPop::CompletePop() {
  if (!isInvoking(&MyPop::PopVisible)) return;
  // If the timer were left running, PopVisible would run twice and the part would skip a bubble.
  cancelInvoke(&MyPop::PopVisible);
  PopVisible();
}

void MyPop::onMouseOver() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (Pop()) return;
  Game* g = game();
  if (!g || !toyOf(*this)) return;
  // Reached once the bubble is popped; it toggles only when the toy is finished. The lock allows
  // one change per visit, since this handler runs again while the finger stays, and leaving the
  // bubble or lifting the finger releases it.
  if (isTouched && g->isPopItReady && g->isDragForPopIt && !isLock) {
    isLock = true;
    pf::Object* pressed = child(object(), 2);
    if (toggle) {
      toggle = false;
      pf::log::debug("play particle effects");
      setPicture(object(), false);
      if (pressed) pressed->setActive(true);
      play(g->sndPopit1, true);
    } else {
      toggle = true;
      setPicture(object(), true);
      if (pressed) pressed->setActive(false);
      play(g->sndPopit2, true);
    }
  }
}

void MyPop::PopVisible() {
  setPicture(object(), true);
  NextPop();
}

void MyPop::NextPop() {
  if (auto* part = getComponentInParent<Pops>()) part->EneblePop();
}

pf::Routine MyPop::ReSpawanPopit() {
  co_await pf::WaitForSeconds(spawanTime);
  if (popItReady()) isLock = false;
  toggle = true;
  setPicture(object(), true);
  if (pf::Object* pressed = child(object(), 2)) pressed->setActive(false);
}

void MyPop2::start() {
  if (auto* toy = toyOf(*this)) pf::log::debug(":" + toy->object().name);
}

void MyPop2::onMouseDown() {
  if (auto* toy = toyOf(*this)) toy->isDraw = true;
}

void MyPop2::onMouseUp() {
  if (auto* toy = toyOf(*this)) toy->isDraw = false;
}

void MyPop2::onMouseOver() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Pop();
}

void MyPop2::CompletePop() {
  if (!isInvoking(&MyPop2::PopVisible)) return;
  // As in MyPop, the timer is cancelled first so that the part advances only once.
  cancelInvoke(&MyPop2::PopVisible);
  PopVisible();
}

bool MyPop2::Pop() {
  Game* g = game();
  auto* toy = toyOf(*this);
  // Both pop components see the same finger, so in the first round this one has to refuse and
  // leave the bubble to MyPop.
  if (!g || !toy || isTouched || !toy->isDraw || !toy->is2ndRound) return false;
  isTouched = true;
  invoke(&MyPop2::PopVisible, 0.05f);
  popLook(object());
  if (pf::Object* sticker = child(object(), 3)) {
    // Shows the sticker, which cannot be pressed until the toy switches the sticker colliders on
    // at its end.
    sticker->setActive(true);
    setOrder(sticker, 500);
  }
  pf::log::debug("calling---------------");
  g->soundToggle1 = !g->soundToggle1;
  play(g->sndPopit1, true);
  return true;
}

void MyPop2::PopVisible() {
  setPicture(object(), true);
  NextPop();
}

void MyPop2::NextPop() {
  if (auto* part = getComponentInParent<Pops>()) part->EneblePop();
}

// ---- stickers ----------------------------------------------------------------------------

void AlphabetPopit::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement() || !popItReady()) return;
  Game* g = game();
  auto* toy = toyOf(*this);
  // Switched off at once, so a second press cannot start another flight.
  if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(false);
  play(g->alphabetPopitSnd, true);
  setOrder(&object(), 1000);
  float r = static_cast<float>(pf::Engine::current().random().range(-9, 9));
  pf::Transform& t = transform();
  pf::Vec3 local = t.localPosition();
  // The offsets below are reckoned in the parent's space and converted for the jump. Without a
  // parent, local and world positions are the same.
  auto localToWorld = [&t](pf::Vec3 p) { return t.parent() ? t.parent()->transformPoint(p) : p; };
  pf::Ref<pf::Object> self = &object();
  auto done = [self] {
    if (!self) return;
    // JumpAndRotate also runs an endless rotation, which has to be stopped before its object is
    // destroyed.
    pf::tween::kill(*self);
    self->world().destroy(self.get());
  };
  // Without a toy the sticker leaves in the BeeFly way.
  switch (toy ? toy->pfo : PopsManager::BeeFly) {
    case PopsManager::BeeFly:
      pf::tween::move(t, {-15, local.y + r, 0}, 2.5f).onComplete(done);
      break;
    case PopsManager::Jump:
      pf::tween::jump(t, localToWorld({local.x + r, -10, 0}), 8, 1, 2).onComplete(done);
      break;
    case PopsManager::KiteFly:
      pf::tween::move(t, {local.x, 15, 0}, 2).onComplete(done);
      break;
    case PopsManager::JumpAndRotate:
      pf::tween::localRotate(t, {0, 0, 360}, 2, pf::RotateMode::Full).setLoops(-1);
      pf::tween::jump(t, localToWorld({local.x + r, -15, 0}), 8, 1, 2).onComplete(done);
      break;
    case PopsManager::Left:
      pf::tween::move(t, {-15, local.y, 0}, 2).onComplete(done);
      break;
  }
}

void MyParticle::start() {
  auto* toy = getComponentInParent<PopsManager>();
  if (!toy) return;
  pf::log::debug("Particle >>" + toy->object().name);
  // Numbers keep the picture their particle system came with.
  if (!isNumber())
    if (auto* ps = object().get<pf::ParticleSystem>()) ps->sprite = toy->particleSprite;
}

// ---- unused variants ---------------------------------------------------------------------

void Pops2::start() {
  // Works like Pops::start but leaves sorting orders and stickers alone.
  path.clear();
  Game* g = game();
  for (pf::Transform* t : object().transform().children()) {
    pf::Object& b = t->object();
    path.emplace_back(&b);
    if (!g) continue;
    if (g->isNumberGame) {
      if (auto* r = b.get<pf::SpriteRenderer>()) r->sprite = g->popitSp;
      if (pf::Object* pressed = child(b, 2))
        if (auto* r = pressed->get<pf::SpriteRenderer>()) r->sprite = g->popitClickSp;
    } else if (auto* r = b.get<pf::SpriteRenderer>();
               r && g->levelNo >= 0 && static_cast<size_t>(g->levelNo) < g->alphabetTextureSprite.size()) {
      r->sprite = g->alphabetTextureSprite[static_cast<size_t>(g->levelNo)];
    }
  }
}

void Pops2::EneblePop() {
  ctr += 1;
  if (ctr < static_cast<int>(path.size())) {
    if (pf::Object* b = path[static_cast<size_t>(ctr)].get()) {
      setCollider(b, true);
      if (pf::Object* m = child(*b, 0)) m->setActive(true);
    }
    return;
  }
  // Unlike Pops, the bubbles of the finished part keep their colliders, whatever the game.
  ctr = 0;
  if (auto* toy = getComponentInParent<PopsManager>()) toy->EnebleNextPopPart();
}

void PopsManager2::start() {
  popsParts.clear();
  for (pf::Transform* t : object().transform().children()) popsParts.emplace_back(&t->object());
}

void PopsManager2::Init() {
  if (popsParts.empty() || !popsParts[0]) return;
  popsParts[0]->setActive(true);
  // Opens the first bubble and its marker only, without the hand, the tint or a second round.
  if (pf::Object* b = child(*popsParts[0], 0)) {
    setCollider(b, true);
    if (pf::Object* m = child(*b, 0)) m->setActive(true);
  }
}

void PopsManager2::EnebleNextPopPart() {
  pf::log::debug("EnebleNextPopPart2 >>" + std::to_string(ctr));
  if (ctr < static_cast<int>(popsParts.size()) - 1) {
    ctr += 1;
    if (!popsParts[static_cast<size_t>(ctr)]) return;
    popsParts[static_cast<size_t>(ctr)]->setActive(true);
    if (pf::Object* b = child(*popsParts[static_cast<size_t>(ctr)], 0)) {
      setCollider(b, true);
      if (pf::Object* m = child(*b, 0)) m->setActive(true);
    }
    return;
  }
  pf::log::debug(" else  EnebleNextPopPart2 >>" + std::to_string(ctr));
  // A number stops after its last part, while a letter opens the first part again.
  if (!isNumber()) Init();
}
