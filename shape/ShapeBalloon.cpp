/*
 * Runs the rounds of a tapping game in which floaters of the wanted shape fill a container. Two
 * endless routines feed the lanes while a chain of callbacks drives the round: the platform rises,
 * CheckIndex() picks the wanted template, taps go through TapAndCheck() to Landed(), and the last
 * landing leads to FaceInstance(), PlatformGoDown() and the next rise. The spawners and the round
 * share needRepetOne, the wanted template held out of the list. An id of 0 in fillGameObjectId
 * means that no floater is wanted at the moment.
 */
#include "shape/ShapeBalloon.h"

#include <memory>

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

ShapeBaloonPoppingSceneManager* game() { return ShapeBaloonPoppingSceneManager::instance.get(); }

// Gives a pointer to the element, or null when the index is out of range, so callers can skip a
// missing entry.
template <class T>
T* at(std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// ---- The controller ---------------------------------------------------------------------

void ShapeBaloonPoppingSceneManager::awake() {
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void ShapeBaloonPoppingSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ShapeBaloonPoppingSceneManager::start() {
  if (instance.get() != this) return;
  SuffeTheLists();
  coroutine1 = startRoutine(SpawnRight());
  coroutine2 = startRoutine(SpawnLeft());
  // The coloured renderer sits two levels down: with this scene's objects, Fill, then Wave, then
  // Water.
  if (fillGameObject) {
    pf::Object* first = shape::childObject(*fillGameObject, 0);
    pf::Object* second = first ? shape::childObject(*first, 0) : nullptr;
    if (second) fillerSpr = second->get<pf::SpriteRenderer>();
  }
  invoke(&ShapeBaloonPoppingSceneManager::GameStarts, 1.5f);
}

void ShapeBaloonPoppingSceneManager::GameStarts() {
  PlatformRaiseUp();
  // The level rises by an equal step per landing. In this scene it goes from -1.9 to 1.1, so four
  // landings add 0.75 each.
  moveTheWave = fillCount > 0 ? (waveStartPoint - waveEndPoint) / static_cast<float>(fillCount) : 0;
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

// Each step swaps the same two positions in all five lists, because entry number count of each
// must describe the same shape. The floater templates stay unshuffled, as CheckIndex() finds them
// by id and not by position. The bound of 9 matches the nine shapes the scene fills in.
void ShapeBaloonPoppingSceneManager::SuffeTheLists() {
  for (size_t i = 0; i < fillingShapesSprit.size(); ++i) {
    const int j = pf::rnd::range(0, 9);
    auto swapIn = [&](auto& list) {
      if (i < list.size() && j < static_cast<int>(list.size())) std::swap(list[i], list[static_cast<size_t>(j)]);
    };
    swapIn(fillingShapesSprit);
    swapIn(spritesForSpriteMask);
    swapIn(colorList);
    swapIn(faceItem);
    swapIn(shapesIntId);
  }
}

void ShapeBaloonPoppingSceneManager::PlatformRaiseUp() {
  if (count == 9) count = 0;
  if (parentFiller) parentFiller->setActive(true);
  // Last round's wanted template goes back to the end of the list before CheckIndex() takes out
  // the next one; otherwise the list would lose a shape each round.
  if (needRepetOne) flotingObjectPrefabes.push_back(needRepetOne);
  if (auto* s = at(fillingShapesSprit, count); s && fillGameObjectCointener) fillGameObjectCointener->sprite = *s;
  if (auto* s = at(spritesForSpriteMask, count); s && FillGameObjectSpritMask) FillGameObjectSpritMask->sprite = *s;
  if (auto* c = at(colorList, count); c && fillerSpr) fillerSpr->color = *c;
  shape::sfx(effecSwitch);
  if (!platform) return;
  ShapeBaloonPoppingSceneManager* self = this;
  // The id is set only once the platform is up. Until then it is 0, which matches none of the ids
  // 1 to 9, so floaters tapped during the ride fly off as wrong ones.
  pf::tween::moveY(platform->transform(), -4.2f, 1.f).setTarget(this).onComplete([self] {
    if (int* id = at(self->shapesIntId, self->count)) self->fillGameObjectId = *id;
    self->CheckIndex();
  });
}

// Moves the wanted template out of the list, so the ordinary turns of both lanes no longer spawn
// it and only the reserved turns do. The erase invalidates the iterator, hence the return right
// after it.
void ShapeBaloonPoppingSceneManager::CheckIndex() {
  for (auto it = flotingObjectPrefabes.begin(); it != flotingObjectPrefabes.end(); ++it) {
    const auto* f = *it ? (*it)->get<ShapeBaloonPoppingTapGameObject>() : nullptr;
    if (f && f->id == fillGameObjectId) {
      needRepetOne = *it;
      flotingObjectPrefabes.erase(it);
      return;
    }
  }
  // No floater of the wanted shape: nothing to hold out (and nothing to put back next round).
  needRepetOne = nullptr;
  pf::log::error("shape balloons: no floater with id " + std::to_string(fillGameObjectId));
}

pf::Object* ShapeBaloonPoppingSceneManager::Spawn(const pf::Object* t, pf::Transform* from, pf::Transform* to) {
  if (!t || !from || !to) return nullptr;
  pf::Object* f = object().world().instantiate(*t, from->position(), t->transform().rotation());
  // Must be set before the floater's start() runs, which reads it as the end of the drift.
  if (auto* tap = f->get<ShapeBaloonPoppingTapGameObject>()) tap->destroyPoint = to->position();
  return f;
}

pf::Routine ShapeBaloonPoppingSceneManager::SpawnRight() {
  for (;;) {
    const float r = pf::rnd::range(-0.3f, 0.3f);
    // The list shrinks and grows between waits, so the loop goes by index and reads the size
    // afresh. With eight templates left, turns 1, 3 and 6 spawn the wanted one in place of their
    // own entry. The only wait is in this loop, so the list must never be empty.
    for (int i = 0; i < static_cast<int>(flotingObjectPrefabes.size()); ++i) {
      const bool wanted = (i != 0 && i % lowerSpwnRate == 0) || i == 1;
      if (wanted) {
        Spawn(needRepetOne.get(), spawnPosTwo.get(), destroyPosTwo.get());
      } else {
        pf::Object* f = Spawn(flotingObjectPrefabes[static_cast<size_t>(i)].get(), spawnPosTwo.get(), destroyPosTwo.get());
        // The hand is made as a child of the first floater and so travels with it. The hint flag,
        // also set by any tap, keeps it to one showing.
        if (f && i == 0 && !hint && hand) {
          instanceHandGO = object().world().instantiate(*hand, f->transform().position(), pf::Quat::identity(),
                                                        &f->transform());
          hint = true;
        }
      }
      co_await pf::WaitForSeconds(spawnGameObjectSpeed + r);
    }
  }
}

pf::Routine ShapeBaloonPoppingSceneManager::SpawnLeft() {
  for (;;) {
    const float r = pf::rnd::range(-0.3f, 0.3f);
    for (int i = 0; i < static_cast<int>(flotingObjectPrefabes.size()); ++i) {
      // With eight templates, turns 2 and 4 are reserved here. They differ from the right lane's
      // 1, 3 and 6, so each entry still gets a turn in at least one lane.
      const bool wanted = (i != 0 && i % upperSpawnRate == 0) || i == 2;
      const pf::Object* t = wanted ? needRepetOne.get() : flotingObjectPrefabes[static_cast<size_t>(i)].get();
      Spawn(t, spawnPosOne.get(), destroyPosOne.get());
      co_await pf::WaitForSeconds(spawnGameObjectSpeed + r);
    }
  }
}

void ShapeBaloonPoppingSceneManager::TapAndCheck(pf::Transform& trans, int id, pf::Vec3 destroypoint) {
  if (!tap.empty()) shape::sfx(tap[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(tap.size())))]);
  hint = true;
  // Stops the drift and the bobbing, which would pull against the new move and whose end would
  // destroy the floater.
  pf::tween::kill(trans);
  // tapCorrectItem counts taps, checkCount counts landings. With four floaters already on their
  // way, a fifth tapped before the last one lands finds the id at 0 and flies off.
  if (tapCorrectItem == fillCount) fillGameObjectId = 0;
  pf::Object& floater = trans.object();
  if (id == fillGameObjectId && instanceFillObject) {
    tapCorrectItem += 1;
    // The time depends on two fixed points, not on where the floater was tapped: in this scene
    // they are 1.5 units apart, which gives 0.75 seconds.
    const float time = 0.5f * (instanceFillObject->position() - transform().position()).length();
    ShapeBaloonPoppingSceneManager* self = this;
    pf::Ref<pf::Object> f(&floater);
    pf::tween::jump(trans, instanceFillObject->position(), 3, 1, time).onComplete([self, f] {
      if (f) self->Landed(*f);
    });
  } else {
    pf::tween::move(trans, destroypoint, flotingGameObjectRun).onComplete([&floater] {
      floater.world().destroy(&floater);
    });
  }
  if (instanceHandGO) {
    object().world().destroy(instanceHandGO.get());
    instanceHandGO = nullptr;
  }
}

void ShapeBaloonPoppingSceneManager::Landed(pf::Object& floater) {
  pf::World& w = object().world();
  floater.setActive(false);
  const pf::Vec3 above = parentFiller ? parentFiller->transform().position() + pf::Vec3{0, 1.2f, 0} : pf::Vec3{};
  if (matchParticalEffect) w.instantiate(*matchParticalEffect, above, pf::Quat::identity());
  shape::sfx(drag_right);
  shape::sfx(bubbleSound);
  pf::Ref<pf::Object> f(&floater);
  if (!fillGameObject) {
    w.destroy(&floater);
    return;
  }
  // The rise adds to the level, so fillings of two floaters landing close together both count.
  pf::Transform* fill = &fillGameObject->transform();
  auto done = std::make_shared<float>(0);
  ShapeBaloonPoppingSceneManager* self = this;
  pf::tween::to([done] { return *done; },
                [done, fill](float v) {
                  pf::Vec3 p = fill->localPosition();
                  // v runs from 0 to moveTheWave and done holds its last value, so only the
                  // difference is added. If done is 0.30 and v is 0.45, the level goes up by 0.15,
                  // whatever another running tween has added.
                  p.y += v - *done;
                  *done = v;
                  fill->setLocalPosition(p);
                },
                moveTheWave, 0.5f)
      .setTarget(fill)
      .onComplete([self, f, above] {
        self->checkCount += 1;
        if (self->checkCount == self->fillCount) {
          self->fillGameObjectId = 0;
          self->checkCount = 0;
          if (self->particalEffectAtEnd)
            self->object().world().instantiate(*self->particalEffectAtEnd, above, pf::Quat::identity());
          self->FaceInstance();
        }
        if (f) f->world().destroy(f.get());
      });
}

void ShapeBaloonPoppingSceneManager::FaceInstance() {
  if (parentFiller) parentFiller->setActive(false);
  shape::sfx(faceClip);
  if (pf::Ref<pf::Object>* face = at(faceItem, count); face && *face && parentFiller) {
    pf::Object* o = object().world().instantiate(**face, parentFiller->transform().position() + pf::Vec3{0, 1.2f, 0},
                                                 pf::Quat::identity());
    o->transform().setLocalScale({0.35f, 0.35f, 1});
    InstancedFAceIteam = o;
  }
  // Raised only after the face was picked with the old value. It may reach 9 here;
  // PlatformRaiseUp() wraps it to 0.
  count += 1;
  invoke(&ShapeBaloonPoppingSceneManager::PlatformGoDown, 0.5f);
}

void ShapeBaloonPoppingSceneManager::PlatformGoDown() {
  tapCorrectItem = 0;
  // The level drops back while the container is hidden, so the child doesn't see it empty.
  if (fillGameObject) fillGameObject->transform().setLocalPosition({0, waveEndPoint, 0});
  shape::sfx(effecSwitch);
  if (InstancedFAceIteam) pf::tween::moveY(InstancedFAceIteam->transform(), -7.32f, 1.f);
  if (!platform) {
    PlatformRaiseUp();
    return;
  }
  ShapeBaloonPoppingSceneManager* self = this;
  pf::Ref<pf::Object> face = InstancedFAceIteam;
  // The face is no child of the platform and sinks by its own tween. That one takes 1 second, this
  // one 1.1, so the face has arrived before it is destroyed here.
  pf::tween::moveY(platform->transform(), -9, 1.1f).setTarget(this).onComplete([self, face] {
    self->PlatformRaiseUp();
    if (face) face->world().destroy(face.get());
  });
}

// ---- A floater ----------------------------------------------------------------------------

void ShapeBaloonPoppingTapGameObject::start() {
  if (!col) col = getComponent<pf::Collider2D>();
  // Despite its name this is a duration in seconds: at the scene's 10, a floater crosses the 23
  // units between the lane's ends at 2.3 units per second.
  const float speed = game() ? game()->flotingGameObjectSpeed : 9.f;
  pf::Object* self = &object();
  pf::tween::moveX(transform(), destroyPoint.x, speed).setEase(pf::Ease::Linear).onComplete([self] {
    pf::tween::kill(self->transform());
    self->world().destroy(self);
  });
  Bob();
}

// Goes down 0.2 and back to the same y before calling itself again, so the height doesn't creep.
// It moves only y, leaving x to the drift.
void ShapeBaloonPoppingTapGameObject::Bob() {
  const float d = pf::rnd::range(0.8f, 1.2f);
  const float y = transform().localPosition().y;
  ShapeBaloonPoppingTapGameObject* self = this;
  pf::tween::localMoveY(transform(), y - 0.2f, d).setEase(pf::Ease::Linear).onComplete([self, y, d] {
    pf::tween::localMoveY(self->transform(), y, d).setEase(pf::Ease::Linear).onComplete([self] { self->Bob(); });
  });
}

void ShapeBaloonPoppingTapGameObject::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  // A second tap must not count the same floater twice while it jumps.
  if (col) col->setEnabled(false);
  spr.clear();
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform())) {
    r->setSortingOrder(r->sortingOrder() + 100);
    spr.emplace_back(r);
  }
  if (ShapeBaloonPoppingSceneManager* g = game()) g->TapAndCheck(transform(), id, destroyPoint);
}

// ---- The hint hand ----------------------------------------------------------------------

void ShapeBaloonPopingHandHint::start() {
  pf::Transform& t = transform();
  // One pulse takes half a second, and -1 repeats it without end.
  pf::tween::sequence()
      .append(pf::tween::scale(t, 0.7f, 0.25f))
      .append(pf::tween::scale(t, 1.f, 0.25f))
      .setLoops(-1)
      .setTarget(&t);
}
