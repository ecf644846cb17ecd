/*
 * Runs a matching game in which the two halves of a shape are dragged from shelves into a machine.
 * StartGame gives the halves at the same index in both shelf lists one picture and one dragId, and
 * count is the id the machine currently wants. A released half goes through onMouseUp to Refuse or
 * LandInMachine; from there tapMatch counts right halves and MoveDefaultPos throws wrong ones out.
 * Two right halves lead to FaceInstatiate, which advances count and, after kShapesPerRound faces,
 * deals a new round. machinCol is switched off while a half is landing or a finished face is
 * leaving.
 */
#include "shape/HalfShape.h"

#include <algorithm>
#include <utility>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {

HalfShapeMatchingSceneManager* manager() { return HalfShapeMatchingSceneManager::instance.get(); }

void play(const pf::AudioClipPtr& clip, bool canPlaySameAudio = false) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, canPlaySameAudio, 0);
}

void setActive(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// The shelves' shuffle key: a whole number below 2^30, one draw per entry.
int shelfKey() { return pf::rnd::range(0, 1 << 30); }

}  // namespace

// ---- The controller ----------------------------------------------------------------------

void HalfShapeMatchingSceneManager::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void HalfShapeMatchingSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void HalfShapeMatchingSceneManager::start() {
  if (instance.get() != this) return;
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  startRoutine(EntryScene());
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (converBeltTrans) conveDefPos = converBeltTrans->position();
}

pf::Routine HalfShapeMatchingSceneManager::EntryScene() {
  co_await pf::WaitForSeconds(2.f);
  StartGame();
  if (machin && machin->transform().childCount() > 0)
    machinAnimation = machin->transform().child(0)->object().get<pf::Animator>();
  pf::Input::setMultiTouchEnabled(false);
  if (!machin) co_return;
  pf::Ref<HalfShapeMatchingSceneManager> self(this);
  pf::tween::move(machin->transform(), {0, 1.6f, 0}, 1.25f).onComplete([self] {
    if (!self) return;
    self->startRoutine(self->DragGameObjectEntry());
    if (self->matchShape) pf::tween::scale(self->matchShape->transform(), 0.9f, 1.25f);
  });
}

std::vector<HalfShapeMatchingDrag*> HalfShapeMatchingSceneManager::allHalves() const {
  std::vector<HalfShapeMatchingDrag*> out;
  for (const auto* list : {&leftShelvesShapes, &rightShelvesShapes})
    for (const auto& h : *list)
      if (h) out.push_back(h.get());
  return out;
}

void HalfShapeMatchingSceneManager::HideHands() {
  setActive(handOne, false);
  setActive(handTwo, false);
}

// The lists are swapped with the same pair of indices, so that entry i stays one shape's picture,
// face and grey sprite. They need equal lengths: a swap that reaches past the face or grey list is
// left out for that list alone.
void HalfShapeMatchingSceneManager::StartGame() {
  const int n = static_cast<int>(allShapesSprit.size());
  for (int i = 0; i < n; ++i) {
    const int j = pf::rnd::range(0, n);
    const auto a = static_cast<size_t>(i), b = static_cast<size_t>(j);
    std::swap(allShapesSprit[a], allShapesSprit[b]);
    if (b < faceGameObjects.size() && a < faceGameObjects.size()) std::swap(faceGameObjects[a], faceGameObjects[b]);
    if (b < graySprit.size() && a < graySprit.size()) std::swap(graySprit[a], graySprit[b]);
  }
  // Partners are paired by list index, not by their places on the shelves; dragId holds that index
  // and LandInMachine compares it with count.
  for (size_t i = 0; i < leftShelvesShapes.size() && i < rightShelvesShapes.size() && i < allShapesSprit.size(); ++i) {
    for (auto* h : {leftShelvesShapes[i].get(), rightShelvesShapes[i].get()}) {
      if (!h) continue;
      h->ShowPicture(allShapesSprit[i]);
      h->dragId = static_cast<int>(i);
    }
  }
  // Shows the shape wanted first, so count must already be reset when a new round is dealt.
  if (grayColorSprit && static_cast<size_t>(count) < graySprit.size())
    grayColorSprit->sprite = graySprit[static_cast<size_t>(count)];
}

pf::Routine HalfShapeMatchingSceneManager::DragGameObjectEntry() {
  // The first two shelves jump in together and later ones follow after 1.55 seconds, just past the
  // 1.5 second jump.
  for (size_t i = 0; i < parentList.size() && i < toMovePos.size(); ++i) {
    if (parentList[i]) pf::tween::jump(parentList[i]->transform(), toMovePos[i], 0.5f, 5, 1.5f);
    play(onEntry, true);
    if (i == 1) co_await pf::WaitForSeconds(1.55f);
  }
  co_await pf::WaitForSeconds(1.f);
  for (HalfShapeMatchingDrag* h : allHalves()) {
    // Where it rests now that its shelf has come in: home for a refusal or a throw-back.
    h->defaultPos = h->transform().position();
    h->SetColliderEnabled(true);
  }
  if (!hintOne && handOne) {
    handOne->setActive(true);
    HandGustureOne();
  }
}

void HalfShapeMatchingSceneManager::HandGustureOne() {
  if (!handOne) return;
  pf::Ref<HalfShapeMatchingSceneManager> self(this);
  // Repeats itself from its own completion until the first right half sets hintOne. HideHands
  // merely deactivates the hand and does not set the flag that ends this loop.
  pf::tween::move(handOne->transform(), {0, 0, 0}, 1.5f).onComplete([self] {
    if (!self || !self->handOne) return;
    self->handOne->transform().setPosition({-5.7f, 3, 0});
    if (!self->hintOne) self->HandGustureOne();
  });
}

void HalfShapeMatchingSceneManager::HandGustureTwo() {
  if (!handTwo) return;
  pf::Ref<HalfShapeMatchingSceneManager> self(this);
  pf::tween::move(handTwo->transform(), {0, 0, 0}, 1.5f).onComplete([self] {
    if (!self || !self->handTwo) return;
    self->handTwo->transform().setPosition({4.5f, 2.5f, 0});
    if (!self->hintTwo) self->HandGustureTwo();
  });
}

void HalfShapeMatchingSceneManager::AddInWrongList(HalfShapeMatchingDrag& obj) { popOutObject.emplace_back(&obj); }

// Runs when a right half has landed. numberOFObjectAdded was raised earlier, at the drop, and here
// picks the lamp: the first half lights greenLit[0].
void HalfShapeMatchingSceneManager::tapMatch() {
  if (numberOFObjectAdded >= 1 && static_cast<size_t>(numberOFObjectAdded - 1) < greenLit.size())
    setActive(greenLit[static_cast<size_t>(numberOFObjectAdded - 1)], true);
  if (blueLight) pf::tween::localMoveX(blueLight->transform(), -0.55f, 0.8f);
  if (machinCol) machinCol->setEnabled(true);
  numberOfMatch += 1;
  if (numberOfMatch == 1 && hintOne && !hintTwo && wrongMatches == 0 && handTwo) {
    handTwo->setActive(true);
    HandGustureTwo();
  }
  // A wrong half was dropped first and is still waiting in the machine; now that a right one has
  // joined it, it is thrown out.
  if (wrongMatches == 1) startRoutine(MoveDefaultPos());
  if (numberOfMatch == 2) {
    hintTwo = true;
    // The machine stays closed until the finished face has left, when FaceInstatiate opens it
    // again.
    if (machinCol) machinCol->setEnabled(false);
    if (greenLit.size() > 1) setActive(greenLit[1], true);
    if (blueLight) pf::tween::moveX(blueLight->transform(), 0.036f, 0.8f);
    numberOFObjectAdded = 0;
    numberOfMatch = 0;
    HideMatchedObject();
  }
}

pf::Routine HalfShapeMatchingSceneManager::MoveDefaultPos() {
  play(machinAnimate);
  if (machinAnimation) machinAnimation->play("half shape unmatch", 0, true);
  co_await pf::WaitForSeconds(0.35f);
  pf::Ref<HalfShapeMatchingSceneManager> self(this);
  // The list is cleared as soon as the tweens have started, so each callback keeps its own Ref to
  // the half. With the 0.35 second wait, the 0.75 second rise and the 1 second jump home, a half
  // can be taken again after 2.1 seconds.
  for (const auto& ref : popOutObject) {
    if (!ref) continue;
    pf::Ref<HalfShapeMatchingDrag> h = ref;
    pf::tween::move(h->transform(), {0, 3.8f, 0}, 0.75f).onComplete([self, h] {
      if (!self || !h) return;
      h->OrdringLayer(h->currentLayer + self->orderLayer / 4, 5);
      play(self->wrongItem);
      pf::tween::jump(h->transform(), h->defaultPos, 5, 1, 1.f).onComplete([self, h] {
        if (!self || !h) return;
        if (self->machinCol) self->machinCol->setEnabled(true);
        h->DefaultLayer();
        h->SetColliderEnabled(true);
      });
    });
  }
  popOutObject.clear();
  wrongMatches = 0;
  wrongMatchesInMachin = 0;
}

void HalfShapeMatchingSceneManager::HideMatchedObject() {
  for (size_t i = 0; i < leftShelvesShapes.size() && i < rightShelvesShapes.size(); ++i) {
    HalfShapeMatchingDrag* l = leftShelvesShapes[i].get();
    HalfShapeMatchingDrag* r = rightShelvesShapes[i].get();
    if (!l || !r || !l->matched || !r->matched) continue;
    for (HalfShapeMatchingDrag* h : {l, r}) {
      h->SetVisible(false);
      // LandInMachine hung the half on the machine; back on its shelf it will travel with the
      // shelf into the next round.
      h->transform().setParent(h->shelf(), true);
    }
  }
  startRoutine(FaceInstatiate());
}

pf::Routine HalfShapeMatchingSceneManager::FaceInstatiate() {
  pf::World& w = object().world();
  const pf::Vec3 at = grayColorSprit ? grayColorSprit->transform().position() : pf::Vec3{};
  if (particalEffect) w.destroy(w.instantiate(*particalEffect, at, pf::Quat::identity()), 3.f);
  play(rightItem);
  if (grayColorSprit) grayColorSprit->setEnabled(false);
  pf::Object* face = nullptr;
  // The round goes on from this face's tweens: without a face the routine ends below and count
  // does not move. faceGameObjects therefore needs an object for each count below kShapesPerRound.
  if (static_cast<size_t>(count) < faceGameObjects.size() && faceGameObjects[static_cast<size_t>(count)]) {
    face = w.instantiate(*faceGameObjects[static_cast<size_t>(count)], at, pf::Quat::identity());
    face->transform().setLocalScale({0.3f, 0.3f, 1});
  }
  pf::Ref<pf::Object> faceRef(face);
  co_await pf::WaitForSeconds(0.5f);
  if (machinAnimation) machinAnimation->play("half_shape_match", 0, true);
  co_await pf::WaitForSeconds(0.38f);
  play(dropObject);
  if (!faceRef) co_return;
  pf::tween::scale(faceRef->transform(), {0.15f, 0.15f, 1}, 0.19f).onComplete([faceRef] {
    if (faceRef) pf::tween::scale(faceRef->transform(), {0.3f, 0.3f, 1}, 0.19f);
  });
  pf::Ref<HalfShapeMatchingSceneManager> self(this);
  pf::tween::move(faceRef->transform(), {0, -3.4f, 0}, 0.44f).onComplete([self, faceRef] {
    if (!self) return;
    HalfShapeMatchingSceneManager& m = *self;
    // Raised when the face reaches the belt, so the grey sprite set once the face has left is
    // already that of the next shape.
    m.count += 1;
    if (SoundManager::instance && m.conveyer) SoundManager::instance->PlaySfxSound(m.conveyer, true, false, 0);
    if (m.converBeltTrans) {
      pf::Ref<pf::Transform> belt = m.converBeltTrans;
      // faceGameObjSpeed is a duration in seconds, so a larger value is slower; the face below
      // uses the same one to leave with the belt.
      pf::tween::moveX(*belt, 17.8f, m.faceGameObjSpeed).setEase(pf::Ease::Linear).onComplete([self, belt] {
        if (!self) return;
        if (belt) belt->setPosition(self->conveDefPos);
        if (SoundManager::instance) SoundManager::instance->StopSfx(self->conveyer);
      });
    }
    if (m.blueLight) m.blueLight->transform().setLocalPosition({-1.07f, 1.049f, 0});
    if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
    for (const auto& lamp : m.greenLit) setActive(lamp, false);
    if (faceRef) {
      pf::tween::move(faceRef->transform(), {17.8f, faceRef->transform().position().y, 0}, m.faceGameObjSpeed)
          .setEase(pf::Ease::Linear)
          .onComplete([self, faceRef] {
            if (!self) return;
            if (self->grayColorSprit) {
              if (static_cast<size_t>(self->count) < self->graySprit.size())
                self->grayColorSprit->sprite = self->graySprit[static_cast<size_t>(self->count)];
              self->grayColorSprit->setEnabled(true);
            }
            if (self->machinCol) self->machinCol->setEnabled(true);
            if (faceRef) faceRef->world().destroy(faceRef.get());
          });
    }
    // count goes back to 0 before the new deal, because StartGame picks the grey sprite by it. The
    // two lists are shuffled separately, so partners come to lie at unrelated places; the pictures
    // are then dealt by index.
    if (m.count >= kShapesPerRound) {
      m.count = 0;
      kit::shuffleByKeys(m.leftShelvesShapes, shelfKey);
      kit::shuffleByKeys(m.rightShelvesShapes, shelfKey);
      if (m.machinCol) m.machinCol->setEnabled(false);
      m.ReachToDefaultPosation();
      for (HalfShapeMatchingDrag* h : m.allHalves()) h->SetVisible(true);
    }
  });
}

// The halves go home while the shelves are still in place. ParentChangeOnPos then takes shelves
// and halves out together, and DragGameObjectEntry records the new homes; moving the shelves first
// would leave the halves at the wrong spots on them.
void HalfShapeMatchingSceneManager::ReachToDefaultPosation() {
  for (HalfShapeMatchingDrag* h : allHalves()) {
    pf::tween::kill(h->transform());
    h->transform().setPosition(h->defaultPos);
    h->DefaultLayer();
    h->matched = false;
    h->SetVisible(true);
  }
  MovePreveiousPosition();
}

void HalfShapeMatchingSceneManager::MovePreveiousPosition() {
  StartGame();
  ParentChangeOnPos();
  startRoutine(DragGameObjectEntry());
}

void HalfShapeMatchingSceneManager::ParentChangeOnPos() {
  kit::shuffleByKeys(parentList, shelfKey);
  for (size_t i = 0; i < parentList.size() && i < parentDefaultPos.size(); ++i)
    if (parentList[i]) parentList[i]->transform().setPosition(parentDefaultPos[i]);
}

// ---- A half ------------------------------------------------------------------------------

void HalfShapeMatchingDrag::awake() {
  spr = object().get<pf::SpriteRenderer>();
  if (pf::Object* c = shape::childObject(object(), 0)) sprMask = c->get<pf::SpriteMask>();
  col = object().get<pf::BoxCollider2D>();
  if (spr) currentLayer = spr->sortingOrder();
  if (HalfShapeMatchingSceneManager* m = manager()) orderlayer = m->orderLayer;
  myParent = transform().parent() ? &transform().parent()->object() : nullptr;
}

// The mask spans the layers from value - order to value, so with 100 and 5 it covers 95 to 100 and
// moves together with its own sprite.
void HalfShapeMatchingDrag::OrdringLayer(int value, int order) {
  if (spr) spr->setSortingOrder(value);
  if (sprMask) {
    sprMask->frontSortingOrder = value;
    sprMask->backSortingOrder = value - order;
  }
}

void HalfShapeMatchingDrag::ShowPicture(const std::shared_ptr<pf::Sprite>& s) {
  if (spr) spr->sprite = s;
}

void HalfShapeMatchingDrag::SetVisible(bool on) {
  if (spr) spr->setEnabled(on);
}

void HalfShapeMatchingDrag::SetColliderEnabled(bool on) {
  if (col) col->setEnabled(on);
}

void HalfShapeMatchingDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  HalfShapeMatchingSceneManager* m = manager();
  mousePos = kit::pointerWorld();
  offSet = transform().position() - mousePos;
  // Home is wherever the half was picked up, so it must not be grabbed in flight; that is why
  // Refuse and MoveDefaultPos switch its collider on after it has come to rest.
  defaultPos = transform().position();
  OrdringLayer(m ? m->orderLayer : orderlayer, 5);
  // Off for the whole drag, so that the lookup in onMouseUp does not meet the half itself.
  SetColliderEnabled(false);
  if (m) m->HideHands();
  if (m) play(m->OnTap);
}

void HalfShapeMatchingDrag::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  mousePos = kit::pointerWorld();
  pf::Vec3 p = mousePos + offSet;
  p.z = 0;
  transform().setPosition(p);
  if (HalfShapeMatchingSceneManager* m = manager()) m->HideHands();
}

void HalfShapeMatchingDrag::onMouseUp() {
  SetColliderEnabled(false);
  // A half let go over a button goes home like one let go elsewhere: left where it is, with its
  // collider off, it could never be taken again, and a right half so lost would end the game.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    Refuse();
    return;
  }
  pf::Object* hit = nullptr;
  // The first collider at the half's position decides, not the one under the pointer; if it is not
  // the machine's, the half is refused.
  if (auto found = shape::collidersAt(transform().position()); !found.empty()) hit = &found.front()->object();
  if (hit && hit->get<HalfShapeMachingMachineDrop>()) {
    LandInMachine(*hit);
    return;
  }
  Refuse();
}

void HalfShapeMatchingDrag::Refuse() {
  HalfShapeMatchingSceneManager* m = manager();
  pf::Ref<HalfShapeMatchingDrag> self(this);
  const pf::Vec3 p = transform().position();
  const float dx = p.x - defaultPos.x, dy = p.y - defaultPos.y;
  // Tells a drag from a tap: a move of more than 0.0001 units counts as a drag. A drag shakes for
  // 0.5 seconds and goes home in 0.75; a tap gives a short shake in size on the spot.
  if (dx * dx + dy * dy > 1e-8f) {
    if (m) play(m->wrong);
    OrdringLayer((m ? m->orderLayer : orderlayer) + currentLayer, 5);
    pf::tween::shakePosition(transform(), 0.5f, pf::Vec3{0.25f, 0, 0}, 10, 90, true).onComplete([self] {
      if (!self) return;
      pf::tween::move(self->transform(), self->defaultPos, 0.75f).onComplete([self] {
        if (!self) return;
        self->SetColliderEnabled(true);
        self->DefaultLayer();
      });
    });
    return;
  }
  pf::tween::shakeScale(transform(), 0.25f, pf::Vec3{0.1f, 0.1f, 0}, 10, 90, true).onComplete([self] {
    if (!self) return;
    self->SetColliderEnabled(true);
    self->DefaultLayer();
  });
}

void HalfShapeMatchingDrag::LandInMachine(pf::Object& hit) {
  HalfShapeMatchingSceneManager* m = manager();
  if (!m) return;
  // Keeps a second half out while this one is landing, so that the cases below are settled one at
  // a time.
  if (m->machinCol) m->machinCol->setEnabled(false);
  play(m->putOnMachin);
  const bool right = dragId == m->count;
  // Counted at the drop; numberOfMatch and wrongMatchesInMachin count the landings 0.6 seconds
  // later.
  if (right)
    m->numberOFObjectAdded += 1;
  else
    m->wrongMatches += 1;
  pf::Ref<HalfShapeMatchingDrag> self(this);
  pf::Ref<pf::Object> target(&hit);
  pf::tween::moveY(transform(), hit.transform().position().y + 3.8f, 0.3f).onComplete([self, target, right] {
    if (!self || !target) return;
    // The layer falls as the half sinks in: a resting layer of 200 becomes 20, and 2 once a right
    // half has landed.
    self->OrdringLayer(self->currentLayer / 10, 2);
    pf::tween::move(self->transform(), target->transform().position(), 0.3f).onComplete([self, target, right] {
      HalfShapeMatchingSceneManager* m = manager();
      if (!self || !target || !m) return;
      if (right) {
        self->matched = true;
        self->OrdringLayer(self->currentLayer / 100, 1);
        m->hintOne = true;
        self->transform().setParent(&target->transform(), true);
        m->tapMatch();
        return;
      }
      m->AddInWrongList(*self);
      m->wrongMatchesInMachin += 1;
      if (m->machinCol) m->machinCol->setEnabled(true);
      // Right then wrong: numberOFObjectAdded is 1, so this half is thrown out at once. One wrong
      // half alone stays in and waits for a second. Wrong then wrong: both counts are 2 and both
      // halves go. Wrong then right is dealt with in tapMatch.
      if (m->numberOFObjectAdded == 1 || (m->wrongMatches == 2 && m->wrongMatchesInMachin == 2)) {
        m->startRoutine(m->MoveDefaultPos());
        if (m->machinCol) m->machinCol->setEnabled(false);
      }
    });
  });
}

// Lifts the half above tran on its resting layer, then lowers it to a fixed place on a tenth of
// that layer. The collider is switched on at the end, 0.8 seconds after the call.
void HalfShapeMatchingDrag::ShapeRepale(pf::Transform& tran) {
  HalfShapeMatchingSceneManager* m = manager();
  if (m && m->machinCol) m->machinCol->setEnabled(false);
  OrdringLayer(currentLayer, 5);
  pf::Ref<HalfShapeMatchingDrag> self(this);
  pf::tween::moveY(transform(), tran.position().y + 4, 0.3f).onComplete([self] {
    if (!self) return;
    if (HalfShapeMatchingSceneManager* m = manager()) play(m->repailObject);
    self->OrdringLayer(self->currentLayer / 10, 2);
    pf::tween::move(self->transform(), {0, 0.6f, 0}, 0.5f).onComplete([self] {
      if (self) self->SetColliderEnabled(true);
    });
  });
}
