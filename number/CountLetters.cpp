/*
 * Runs the game as a chain of tweens, delayed invokes and drag releases, with no per-frame code in
 * the controller. Each round starts in TruckAppeared, which raises lvl; every posted letter leads
 * to CountNo, and the last one sends the truck off and brings the collector that lvl selects.
 * Every letter handed to a collector leads to CountReverse and, 2.5 s later, to
 * CheckCompleteDragAndDrop, which starts the next round or, after the third, Init. Letters and
 * birds reach the controller through SceneManagerCount::instance and take drags only while
 * isGameOnProgress is set. The same letter objects are reused in all rounds, so position, parent,
 * scale and sorting order must be put back between them.
 */
#include "number/CountLetters.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/text_mesh.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

// These are world positions the tweens run to. The truck drives in to the stop value, out to the
// gone value, and is then put back at the place it had in start().
constexpr float kTruckStopX = -2.43f;
constexpr float kTruckGoneX = 22.f;
constexpr float kRopeDownY1 = 2.4f, kRopeDownY2 = 0.3f, kRopeUpY = 10.f;
constexpr float kSantaStopX = -0.7f, kSantaGoneX = -20.f;
const pf::Vec3 kUfoStop{-1.64f, 2.07f, 0}, kUfoGone{-10.64f, 11.26f, 0};
// Sorting order of a letter in the hand, far above the mailbox parts and the counter, which stay
// below 50. Bird::DepthChange uses the same number as an offset, and its negative as the request
// to undo it.
constexpr int kHeld = 400;

pf::SpriteRenderer* ownRenderer(pf::Object& o) { return o.get<pf::SpriteRenderer>(); }
pf::Object* child0(pf::Object& o) {
  return o.transform().childCount() > 0 ? &o.transform().child(0)->object() : nullptr;
}
// Moving objects here have a root that is tweened and a picture as child 0 that is animated, so a
// clip moving the picture never fights with the tween moving the root.
pf::Animator* child0Animator(pf::Object& o) {
  pf::Object* c = child0(o);
  return c ? c->get<pf::Animator>() : nullptr;
}
void setOrder(pf::Object* o, int order) {
  if (o)
    if (auto* r = o->get<pf::SpriteRenderer>()) r->setSortingOrder(order);
}
void setBox(pf::Object* o, bool on) {
  if (o)
    if (auto* b = o->get<pf::BoxCollider2D>()) b->setEnabled(on);
}
// Gives null both when the hit has no collider and when the object hit lacks a T, so the caller
// can try one target type after another on the same hit.
template <class T>
T* hitOf(const pf::RaycastHit2D& hit) {
  return hit.collider ? hit.collider->object().get<T>() : nullptr;
}
// Shows a hint at scale 0 and grows it in 1 s.
void growIn(pf::Object* hint) {
  if (!hint) return;
  hint->setActive(true);
  hint->transform().setLocalScale(pf::Vec3::zero());
  pf::tween::scale(hint->transform(), pf::Vec3{1, 1, 0}, 1.f);
}
// A hint that is not showing is left alone, which lets TutorialHide run on every count. The object
// is switched off only once the shrinking ends, and the ref is tested then because a second has
// passed.
void shrinkAway(pf::Object* hint) {
  if (!hint || !hint->activeSelf()) return;
  pf::Ref<pf::Object> ref(hint);
  pf::tween::scale(hint->transform(), pf::Vec3::zero(), 1.f).onComplete([ref] {
    if (ref) ref->setActive(false);
  });
}

}  // namespace

// ---- controller ----------------------------------------------------------------------------

void SceneManagerCount::playSfx(const pf::AudioClipPtr& clip, float delay) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, delay);
}

// An empty list has to leave before the draw, as there would be no index to pick. The drawn value
// is used directly as an index, so the upper end of the range must be excluded.
void SceneManagerCount::cheer(float delay) {
  if (expressSnd.empty()) return;
  int k = pf::Engine::current().random().range(0, static_cast<int>(expressSnd.size()));
  playSfx(expressSnd[static_cast<size_t>(k)], delay);
}

// Posted letters are parented to mailPosHolder itself, not to its parent, so they never shift the
// child index used here.
pf::Object* SceneManagerCount::slotMask() const {
  pf::Transform* parent = mailPosHolder ? mailPosHolder->transform().parent() : nullptr;
  return parent && parent->childCount() > 1 ? &parent->child(1)->object() : nullptr;
}

pf::Transform* SceneManagerCount::letterHolder() const {
  return truck && truck->transform().childCount() > 1 ? truck->transform().child(1) : nullptr;
}

// The rope's last two children are not birds. Seven children give 5 birds and a single child gives
// -1, raised to 0; the upper limit of 5 keeps the index inside the birdInitPos arrays.
int SceneManagerCount::birdCount() const {
  int n = rope1 ? rope1->transform().childCount() - 2 : 0;
  return n < 0 ? 0 : (n > 5 ? 5 : n);
}

// Records the home positions before anything moves, as later rounds restore from them. Init()
// comes last because it starts the truck at once, and that needs the animators, trackInitPos and
// instance to be set.
void SceneManagerCount::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(1);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  for (int i = 0; i < birdCount(); ++i) {
    birdInitPos1[static_cast<size_t>(i)] = rope1->transform().child(i)->localPosition();
    if (rope2 && i < rope2->transform().childCount())
      birdInitPos2[static_cast<size_t>(i)] = rope2->transform().child(i)->localPosition();
  }
  // An empty entry still stores a position, so that index i means the same letter in both lists
  // when CheckCompleteDragAndDrop restores them.
  for (auto& l : dragLetterList) letterInitPosTruck.push_back(l ? l->transform().localPosition() : pf::Vec3{});
  if (truck) {
    trackInitPos = truck->transform().position();
    // The truck's animator sits one level deeper than the others: child 0 is the body with the
    // collider, and child 0 of that is the picture.
    if (pf::Object* body = child0(*truck)) truckMoveAnim = child0Animator(*body);
  }
  instance = this;
  if (santa) santaAnim = child0Animator(*santa);
  if (mailbox) mailboxAnim = child0Animator(*mailbox);
  Init();
}

// Begins a full cycle of three rounds, from start() and again after the UFO has left. lvl must be
// 0 before TruckAppeared(), which raises it to 1. The tutorial flags are not reset, so hints are
// not repeated in later cycles.
void SceneManagerCount::Init() {
  counter = 0;
  lvl = 0;
  isGameOnProgress = false;
  TruckAppeared();
  for (auto* o : {rope1.get(), rope2.get(), santa.get(), ufo.get()})
    if (o) o->setActive(false);
  if (no) no->setSortingOrder(46);
}

void SceneManagerCount::TruckAppeared() {
  playSfx(trackSndIn);
  if (pf::Object* mask = slotMask()) mask->setActive(false);
  letterInMailBoxList.clear();
  DragLetterObjectInit();
  ++lvl;
  // Must follow DragLetterObjectInit(), which switches this collider off. Without it no letter
  // could be posted in the new round.
  setBox(mailbox.get(), true);
  if (!truck) return;
  if (truckMoveAnim) truckMoveAnim->play("vehicle coming");
  pf::Ref<SceneManagerCount> self(this);
  // Letters can be dragged only after the truck has stopped. The first LetterPop() also waits for
  // that, so the letter rises from a truck at rest.
  pf::tween::moveX(truck->transform(), kTruckStopX, 3.f).onComplete([self] {
    if (!self) return;
    self->TutorialShow();
    self->isGameOnProgress = true;
    if (self->truckMoveAnim) self->truckMoveAnim->play("leo hi animation");
    self->LetterPop();
  });
}

// Brings every letter back to the state of a fresh load. Zero is the holder's origin, since
// Parking() has put collected letters back under it. Scale must be reset because the UFO shrinks
// letters to nothing, and isInLetterBox because a letter still marked as posted would be refused
// by the mailbox.
void SceneManagerCount::DragLetterObjectInit() {
  setBox(mailbox.get(), false);
  for (auto& l : dragLetterList) {
    if (!l) continue;
    l->transform().setLocalPosition(pf::Vec3::zero());
    if (pf::Object* c = child0(*l)) {
      c->transform().setLocalPosition(pf::Vec3::zero());
      setOrder(c, 0);
    }
    l->transform().setLocalScale(pf::Vec3::one());
    l->setActive(false);
    if (auto* drag = l->get<ItemDrag>()) drag->isInLetterBox = false;
  }
}

// isFirstTimeTutorial turns true once the hint has been shown, so the posting hint appears in the
// first round only.
void SceneManagerCount::TutorialShow() {
  if (isFirstTimeTutorial) return;
  playSfx(tutorialSnd);
  isFirstTimeTutorial = true;
  growIn(myTutorial.get());
}

// Called after the first letter of each count up and after every letter of a count down. Level 1
// has two hints, one for posting and one for the birds; the one not on screen is skipped by
// shrinkAway.
void SceneManagerCount::TutorialHide() {
  switch (lvl) {
    case 1:
      shrinkAway(myTutorial.get());
      shrinkAway(tutorial_bird.get());
      break;
    case 2: shrinkAway(tutorial_santa.get()); break;
    case 3: shrinkAway(tutorial_ufo.get()); break;
    default: break;
  }
}

// Raises the letter whose index equals counter, so CountNo() must add to counter before calling
// this. The range check ends the chain quietly if the list is shorter than totalCount.
void SceneManagerCount::LetterPop() {
  if (counter < 0 || counter >= static_cast<int>(dragLetterList.size())) return;
  pf::Object* l = dragLetterList[static_cast<size_t>(counter)].get();
  if (!l) return;
  l->setActive(true);
  setBox(l, true);
  if (auto* r = ownRenderer(*l)) {
    // The letter's own picture is hidden and child 0 shown in its place, because only the child
    // has the bobbing animation.
    r->setEnabled(false);
    r->setSortingOrder(0);
  }
  if (pf::Object* c = child0(*l)) c->setActive(true);
  pf::Ref<pf::Object> ref(l);
  pf::Ref<SceneManagerCount> self(this);
  pf::tween::localMoveY(l->transform(), 0.7f, 0.25f).onComplete([ref, self] {
    if (!ref || !self) return;
    self->letterAnim = child0Animator(*ref);
    if (self->letterAnim) self->letterAnim->play("letter animation");
  });
}

// The clip is picked before counter grows: the first letter plays clip 0 and shows 1, the tenth
// plays clip 9 and shows 10. As 10 is no longer below totalCount, the tenth pops no further letter
// and ends the count up.
void SceneManagerCount::CountNo() {
  if (counter >= 0 && counter < static_cast<int>(numberSndList.size()))
    playSfx(numberSndList[static_cast<size_t>(counter)]);
  bool first = counter == 0;
  ++counter;
  if (first) TutorialHide();
  if (no) no->text = std::to_string(counter);
  if (counter < totalCount) {
    LetterPop();
    if (mailboxAnim)
      mailboxAnim->play(pf::Engine::current().random().range(0, 2) == 0 ? "letter_box_happy" : "letter_box_reaction");
  } else {
    // Stops further drags until the collector has arrived and sets the flag again. The truck waits
    // 2 s so that its happy animation and the cheer at 1 s come first.
    isGameOnProgress = false;
    if (truckMoveAnim) truckMoveAnim->play("leo happy");
    invoke(&SceneManagerCount::TruckDisappeared, 2.f);
    cheer(1.f);
  }
}

// Switches the mailbox off as a target for the count down; TruckAppeared() switches it on again.
// The collector is started after 1 s, while the truck is still on its 3 s way out.
void SceneManagerCount::TruckDisappeared() {
  setBox(mailbox.get(), false);
  playSfx(trackSndIn);
  if (mailboxAnim) mailboxAnim->play("letter_box_bye");
  if (truckMoveAnim) truckMoveAnim->setTrigger("BACK");
  if (truck) {
    pf::Ref<SceneManagerCount> self(this);
    pf::tween::moveX(truck->transform(), kTruckGoneX, 3.f).onComplete([self] {
      if (!self || !self->truck) return;
      // Puts the truck back at its starting place off screen, ready to drive in from the same
      // side. Its letter holder goes with it, so letters collected later are parked there.
      self->truck->transform().setPosition(self->trackInitPos);
      if (self->truckMoveAnim) self->truckMoveAnim->setTrigger("HALT");
    });
  }
  if (lvl == 1) invoke(&SceneManagerCount::RopeAppeared, 1.f);
  if (lvl == 2) invoke(&SceneManagerCount::SantaAppeared, 1.f);
  if (lvl == 3) invoke(&SceneManagerCount::UfoAppeared, 1.f);
}

// ---- collectors ------------------------------------------------------------------------------

void SceneManagerCount::collectorHint(pf::Object* hint) {
  if (!isOtherTutorial) return;
  playSfx(tutorialSnd);
  growIn(hint);
}

// Birds that flew off in an earlier cycle are first put back on their perches in the idle
// animation. Then rope 2 comes down, followed by rope 1, and play resumes only when both hang in
// place.
void SceneManagerCount::RopeAppeared() {
  if (!rope1 || !rope2) return;
  for (int i = 0; i < birdCount(); ++i) {
    for (auto [rope, pos] : {std::pair{rope1.get(), &birdInitPos1}, std::pair{rope2.get(), &birdInitPos2}}) {
      if (i >= rope->transform().childCount()) continue;
      pf::Object& bird = rope->transform().child(i)->object();
      bird.setActive(true);
      if (auto* a = child0Animator(bird)) a->play("blue_bird_one_idle");
      bird.transform().setLocalPosition((*pos)[static_cast<size_t>(i)]);
    }
  }
  rope2->setActive(true);
  rope1->setActive(true);
  playSfx(ropeSnd1);
  pf::Ref<SceneManagerCount> self(this);
  pf::tween::moveY(rope2->transform(), kRopeDownY2, 1.f).onComplete([self] {
    if (!self || !self->rope1) return;
    self->playSfx(self->ropeSnd1);
    pf::tween::moveY(self->rope1->transform(), kRopeDownY1, 1.f).onComplete([self] {
      if (!self) return;
      self->isGameOnProgress = true;
      self->LetterPopOnLetterBox();
      self->collectorHint(self->tutorial_bird.get());
    });
  });
}

void SceneManagerCount::SantaAppeared() {
  if (!santa) return;
  playSfx(santaSndIn);
  // CheckCompleteDragAndDrop() mirrors the picture with an x scale of -1 when Santa leaves, so the
  // next visit has to undo it.
  if (santaAnim) santaAnim->transform().setLocalScale(pf::Vec3::one());
  santa->setActive(true);
  pf::Ref<SceneManagerCount> self(this);
  pf::tween::moveX(santa->transform(), kSantaStopX, 3.f).onComplete([self] {
    if (!self) return;
    if (self->santaAnim) self->santaAnim->setTrigger("IDLE");
    self->isGameOnProgress = true;
    self->LetterPopOnLetterBox();
    self->collectorHint(self->tutorial_santa.get());
  });
  if (santaAnim) santaAnim->setTrigger("WALK");
}

void SceneManagerCount::UfoAppeared() {
  if (!ufo) return;
  playSfx(ufoSndIn);
  ufo->setActive(true);
  pf::Ref<SceneManagerCount> self(this);
  pf::tween::move(ufo->transform(), kUfoStop, 3.f).onComplete([self] {
    if (!self) return;
    self->isGameOnProgress = true;
    self->LetterPopOnLetterBox();
    // The flag is cleared after collectorHint(), which tests it; the other way round, the UFO hint
    // would never show. Being the last collector, the UFO ends the hints for all three.
    if (self->isOtherTutorial) {
      self->collectorHint(self->tutorial_ufo.get());
      self->isOtherTutorial = false;
    }
  });
}

// Brings out the next posted letter, in the order they were posted. The index moves on only when
// the letter has risen, and wraps at the end: with 10 letters, index 8 goes to 9 and index 9 to 0.
void SceneManagerCount::LetterPopOnLetterBox() {
  int n = static_cast<int>(letterInMailBoxList.size());
  if (n == 0) return;
  if (counterForLetterBox >= n) counterForLetterBox = 0;
  pf::Object* l = letterInMailBoxList[static_cast<size_t>(counterForLetterBox)].get();
  if (!l) return;
  setBox(l, true);
  l->setActive(true);
  // Order 41 lies between the mailbox picture at 20 and the slot front at 45, so the letter seems
  // to rise from inside the slot.
  setOrder(l, 41);
  if (pf::Object* mask = slotMask()) mask->setActive(true);
  pf::Ref<SceneManagerCount> self(this);
  pf::tween::localMoveY(l->transform(), 0.3f, 0.25f).onComplete([self, n] {
    if (!self) return;
    self->counterForLetterBox = self->counterForLetterBox + 1 >= n ? 0 : self->counterForLetterBox + 1;
  });
}

// Here counter drops before the clip is picked. From 10 it goes to 9, plays clip 9, the one
// CountNo() played on reaching 10, and shows 9. It stays at 0 when it is already there.
void SceneManagerCount::CountReverse() {
  if (counter > 0) --counter;
  if (counter < static_cast<int>(numberSndList.size())) playSfx(numberSndList[static_cast<size_t>(counter)]);
  if (no) no->text = std::to_string(counter);
  TutorialHide();
}

// Runs once per collected letter, 2.5 s late, and does nothing until the call that brings
// dragAndDropCount to totalCount. It then sends the collector for lvl away and schedules the next
// round, or Init() after the UFO.
void SceneManagerCount::CheckCompleteDragAndDrop() {
  if (++dragAndDropCount != totalCount) return;
  if (lvl == 1 && rope1 && rope2) {
    for (int i = 0; i < birdCount(); ++i)
      for (pf::Object* rope : {rope1.get(), rope2.get()}) {
        if (i >= rope->transform().childCount()) continue;
        pf::Object& bird = rope->transform().child(i)->object();
        if (auto* a = child0Animator(bird)) a->setTrigger("IDLE");
        // Lowers only the birds that were raised when they took a letter; DepthChange ignores this
        // request for the others.
        if (auto* b = bird.get<Bird>()) b->DepthChange(-kHeld);
      }
    playSfx(ropeSnd1);
    cheer(0.01f);
    pf::Ref<SceneManagerCount> self(this);
    pf::tween::moveY(rope1->transform(), kRopeUpY, 1.5f).onComplete([self] {
      if (!self || !self->rope2) return;
      self->playSfx(self->ropeSnd1);
      pf::tween::moveY(self->rope2->transform(), kRopeUpY, 1.f);
    });
    invoke(&SceneManagerCount::TruckAppeared, 2.f);
  } else if (lvl == 2 && santa) {
    playSfx(santaSndIn);
    cheer(0.1f);
    if (santaAnim) {
      santaAnim->play("santa happy");
      santaAnim->transform().setLocalScale({-1, 1, 1});
    }
    pf::tween::moveX(santa->transform(), kSantaGoneX, 4.f);
    invoke(&SceneManagerCount::TruckAppeared, 4.f);
  } else if (lvl == 3 && ufo) {
    playSfx(ufoSnd);
    cheer(0.01f);
    pf::tween::move(ufo->transform(), kUfoGone, 3.f);
    invoke(&SceneManagerCount::Init, 3.f);
  }
  // Both counts go back to 0 before the scheduled TruckAppeared() runs, so that LetterPop() starts
  // again with the first letter.
  counter = 0;
  dragAndDropCount = 0;
  for (size_t i = 0; i < dragLetterList.size() && i < letterInitPosTruck.size(); ++i)
    if (pf::Object* l = dragLetterList[i].get()) {
      l->transform().setLocalPosition(letterInitPosTruck[i]);
      setOrder(l, 0);
    }
}

// ---- letter ----------------------------------------------------------------------------------

void ItemDrag::start() {
  letterAnim = child0Animator(object());
}

// Shows one of the letter's two pictures and hides the other, so they are never drawn on top of
// each other.
void ItemDrag::showStill(bool still) {
  if (auto* r = ownRenderer(object())) r->setEnabled(still);
  if (pf::Object* c = child0(object())) c->setActive(!still);
}

void ItemDrag::onMouseDown() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  if (IsPointerOverUI::IsPointerOverUIElement() || !game || !game->isGameOnProgress) return;
  // This clip holds the picture still, so the letter does not bob in the hand.
  if (letterAnim) letterAnim->play("letterOffset");
  showStill(false);
  if (SoundManager::instance && game->dragSnd2) SoundManager::instance->PlaySfxSound(game->dragSnd2, false, false, 0);
  setOrder(child0(object()), kHeld);
  Drag::onMouseDown();
  defaultPosition = transform().position();
  setOrder(&object(), kHeld);
  // The slot front is hidden while a letter is held. For a letter from the mailbox,
  // LetterBoxMaskInvisible() brings it back after the release.
  if (pf::Object* mask = game->slotMask()) mask->setActive(false);
  // Set only when all checks above have passed, so the release that follows a refused press is
  // ignored in onMouseUp().
  held_ = true;
}

void ItemDrag::onMouseDrag() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  if (IsPointerOverUI::IsPointerOverUIElement() || !game || !game->isGameOnProgress) return;
  Drag::onMouseDrag();
}

void ItemDrag::onMouseUp() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  // Only the release of a drag this letter took.
  if (!held_ || !game) return;
  held_ = false;
  // Over the UI (or once the game has stopped taking letters) it goes home like any miss, so the
  // count can go on.
  if (IsPointerOverUI::IsPointerOverUIElement() || !game->isGameOnProgress) {
    Miss();
    return;
  }
  pf::Vec3 p = transform().position();
  // Zero direction and length make this a test of one point, mousedownOffset above the letter's
  // position: a letter at y 0.2 is tested at 0.95.
  auto hits = pf::Physics2D::raycastAll({p.x, p.y + mousedownOffset}, {0, 0}, 0);
  if (isInLetterBox) invoke(&ItemDrag::LetterBoxMaskInvisible, 1.f);
  bool posted = false;
  for (const pf::RaycastHit2D& hit : hits) {
    // isInLetterBox keeps a posted letter from being posted again, which would count it twice and
    // add it to the list twice.
    if (auto* box = hitOf<MyTargetDropArea>(hit); box && box->id == id && box->categoryId == 0 && !isInLetterBox) {
      posted = true;
      isDragged = false;
      showStill(true);
      if (SoundManager::instance && game->dragSnd1) SoundManager::instance->PlaySfxSound(game->dragSnd1, false, false, 0);
      if (game->mailPosHolder) {
        transform().setParent(&game->mailPosHolder->transform(), true);
        transform().setPosition(game->mailPosHolder->transform().position());
      }
      isInLetterBox = true;
      game->letterInMailBoxList.emplace_back(&object());
      if (pf::Object* mask = game->slotMask()) mask->setActive(true);
      pf::Ref<ItemDrag> self(this);
      // The letter sinks 0.3 below the holder before it is counted and hidden. CountNo() thus
      // raises the next letter only after this one is in.
      pf::tween::localMoveY(transform(), -0.3f, 0.25f).onComplete([self] {
        if (!self) return;
        if (SceneManagerCount::instance) SceneManagerCount::instance->CountNo();
        setOrder(&self->object(), 0);
        self->object().setActive(false);
      });
      // Goes on with the remaining hits instead of returning; posted then keeps the final Miss()
      // from running.
      continue;
    }
    // The letter is parked at once, but the count goes down only in BirdFlyAway(), a second after
    // Happy().
    if (auto* bird = hitOf<Bird>(hit); bird && bird->id == id && game->lvl == 1) {
      TakeIn();
      bird->Happy();
      bird->DepthChange(kHeld);
      return;
    }
    if (auto* s = hitOf<Santa>(hit); s && s->id == id && game->lvl == 2) {
      TakeIn();
      if (auto* a = child0Animator(hit.collider->object())) a->play("santa_letter_drop");
      game->CountReverse();
      game->invoke(&SceneManagerCount::LetterPopOnLetterBox, 2.f);
      game->invoke(&SceneManagerCount::CheckCompleteDragAndDrop, 2.5f);
      return;
    }
    auto* upper = hitOf<Ufo_upper>(hit);
    auto* lower = hitOf<Ufo_lower>(hit);
    if (((upper && upper->id == id) || (lower && lower->id == id)) && game->lvl == 3) {
      if (SoundManager::instance && game->dragSnd1) SoundManager::instance->PlaySfxSound(game->dragSnd1, false, false, 0);
      const auto& path = upper && upper->id == id ? upper->pathsObj : lower->pathsObj;
      isDropped = true;
      isDragged = false;
      if (upper && upper->id == id) {
        transform().setParent(nullptr, true);
        if (path[0]) transform().setPosition(path[0]->transform().position());
        // The 1.5 s of shrinking match the two moves of 0.75 s that follow, so the letter reaches
        // its small size at the last path point.
        pf::tween::scale(transform(), pf::Vec3{0.75f, 0.75f, 0.75f}, 1.5f);
      } else if (path[0]) {
        transform().setPosition(path[0]->transform().position());
      }
      showStill(true);
      // A missing path point falls back to the one before it, so the moves still run and their
      // callbacks still do the counting.
      pf::Vec3 second = path[1] ? path[1]->transform().position() : transform().position();
      pf::Vec3 third = path[2] ? path[2]->transform().position() : second;
      pf::Ref<ItemDrag> self(this);
      pf::tween::move(transform(), second, 0.75f).onComplete([self, third] {
        if (!self) return;
        // Order 8 is below the UFO picture at 10, so on the second leg the letter passes behind
        // the UFO.
        setOrder(&self->object(), 8);
        pf::tween::move(self->transform(), third, 0.75f).onComplete([self] {
          SceneManagerCount* g = SceneManagerCount::instance.get();
          if (!self || !g) return;
          self->isDropped = false;
          // Scale zero hides the letter without deactivating it; DragLetterObjectInit() restores
          // the size for the next round.
          self->transform().setLocalScale(pf::Vec3::zero());
          setOrder(&self->object(), 0);
          self->defaultPosition = self->transform().position();
          self->Parking();
          g->CountReverse();
          g->LetterPopOnLetterBox();
          g->invoke(&SceneManagerCount::CheckCompleteDragAndDrop, 2.5f);
        });
      });
      return;
    }
  }
  if (!posted) Miss();
}

// Ends a drag that found no target. The still picture is shown on top of everything for a second,
// then RestartAnim() returns the letter to bobbing.
void ItemDrag::Miss() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  if (SoundManager::instance && game && game->wrongSnd)
    SoundManager::instance->PlaySfxSound(game->wrongSnd, false, false, 0);
  Drag::onMouseUp();
  showStill(true);
  setOrder(&object(), kHeld);
  setOrder(child0(object()), 0);
  invoke(&ItemDrag::RestartAnim, 1.f);
}

// Common ending for a letter given to a bird or Santa. defaultPosition is set after Parking(), so
// it holds the parked place and not the spot near the mailbox where the drag began.
void ItemDrag::TakeIn() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  isDragged = false;
  if (SoundManager::instance && game && game->dragSnd1)
    SoundManager::instance->PlaySfxSound(game->dragSnd1, false, false, 0);
  setOrder(&object(), 0);
  Parking();
  defaultPosition = transform().position();
}

// Returns a collected letter to the truck's holder, so the next truck carries it in. Without a
// holder the letter stays where it is.
void ItemDrag::Parking() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  pf::Transform* holder = game ? game->letterHolder() : nullptr;
  if (!holder) return;
  transform().setLocalPosition(holder->position());
  transform().setParent(holder, true);
}

void ItemDrag::RestartAnim() {
  // A letter from the mailbox keeps its still picture after a miss; only those on the truck go
  // back to bobbing.
  if (isInLetterBox) return;
  SceneManagerCount* game = SceneManagerCount::instance.get();
  if (game && game->truck && game->truck->transform().childCount() > 0)
    setBox(&game->truck->transform().child(0)->object(), true);
  showStill(false);
  if (letterAnim) letterAnim->play("letter animation");
}

// Makes the slot front visible again, undoing what onMouseDown() did. It runs 1 s after a letter
// from the mailbox is let go, whether it was taken or missed.
void ItemDrag::LetterBoxMaskInvisible() {
  if (SceneManagerCount* game = SceneManagerCount::instance.get())
    if (pf::Object* mask = game->slotMask()) mask->setActive(true);
}

// ---- birds -------------------------------------------------------------------------------------

void Bird::Happy() {
  if (auto* a = child0Animator(object())) a->play("blue_bird_fly");
  invoke(&Bird::BirdFlyAway, 1.f);
}

void Bird::BirdFlyAway() {
  SceneManagerCount* game = SceneManagerCount::instance.get();
  if (!game) return;
  // The count and the completion check come before the lookups of a fly point, so they do not
  // depend on one being found.
  game->CountReverse();
  game->invoke(&SceneManagerCount::CheckCompleteDragAndDrop, 2.5f);
  if (SoundManager::instance && game->birdFlySnd) SoundManager::instance->PlaySfxSound(game->birdFlySnd, false, true, 0);
  if (game->birdFlyPos.empty()) return;
  int k = pf::Engine::current().random().range(0, static_cast<int>(game->birdFlyPos.size() < 5 ? game->birdFlyPos.size() : 5));
  pf::Object* to = game->birdFlyPos[static_cast<size_t>(k)].get();
  if (!to) return;
  pf::tween::localMove(transform(), to->transform().position(), 2.5f).onComplete([] {
    if (SceneManagerCount::instance) SceneManagerCount::instance->LetterPopOnLetterBox();
  });
}

// Shifts every sprite and mask of the bird by the same amount, which keeps their order among
// themselves. A picture at 30 goes to 430 and back to 30. A bird that was not raised ignores the
// way down; otherwise it would end at -370, behind the scenery.
void Bird::DepthChange(int mydepth) {
  if (mydepth == -kHeld && !isDepthIncrease) return;
  isDepthIncrease = mydepth == kHeld;
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    r->setSortingOrder(r->sortingOrder() + mydepth);
  // A mask acts on a range of sorting orders, so its limits must move with the sprites it covers.
  for (pf::SpriteMask* m : object().getAllInChildren<pf::SpriteMask>(true)) {
    m->frontSortingOrder += mydepth;
    m->backSortingOrder += mydepth;
  }
}
