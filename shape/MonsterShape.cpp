/*
 * Runs a feeding game in which toys drift past a monster whose sign shows one shape, and a toy
 * with the same sprite must be dropped on it. The controller spawns toys in an endless routine,
 * while each toy reports being picked up and dropped through the shared static instance. A match
 * changes the sign and starts the meal routine, which holds isLock while the monster eats, grows
 * and, after enough meals, bursts and returns. Matching compares sprite pointers, so sign and toys
 * must draw from the same shapeImages.
 */
#include "shape/MonsterShape.h"

#include "platform/anim/tween.h"
#include "platform/audio/source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeCommon.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

namespace {

MonsterShapeController* game() { return MonsterShapeController::instance.get(); }

std::shared_ptr<pf::Sprite> spriteOf(const pf::Object& o) {
  auto* r = o.get<pf::SpriteRenderer>();
  return r ? r->sprite : nullptr;
}

}  // namespace

void MonsterShapeController::awake() {
  // The first controller to wake keeps the instance; a later one destroys its own object, and the
  // check in start keeps it from setting up the game.
  if (instance && instance.get() != this) {
    object().world().destroy(&object());
    return;
  }
  instance = this;
}

void MonsterShapeController::onDestroy() {
  // Only the registered controller clears the pointer, so a discarded duplicate does not
  // unregister the real one.
  if (instance.get() == this) instance = nullptr;
}

pf::Transform* MonsterShapeController::body() const {
  return monstarAnim ? monstarAnim->transform().parent() : nullptr;
}

pf::Transform* MonsterShapeController::signParent() const {
  return monsterMouth ? monsterMouth->transform().parent() : nullptr;
}

void MonsterShapeController::PlayOwn(const pf::AudioClipPtr& clip) { shape::playOn(audioSource.get(), clip); }

void MonsterShapeController::start() {
  if (instance.get() != this) return;
  audioSource = getComponent<pf::AudioSource>();
  startRoutine(CreateToy());
  CreateMonsterMouth(false);
  if (pf::Transform* b = body()) {
    pf::Ref<MonsterShapeController> self(this);
    // The monster waits 2 s and rises for 1 s; the sign opens only once it has arrived.
    pf::tween::moveY(*b, 1.8f, 1.f)
        .setDelay(2.f)
        .onStart([] {
          if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
        })
        .onComplete([self] {
          if (self && self->signParent()) pf::tween::scale(*self->signParent(), pf::Vec3::one(), 0.5f);
        });
  }
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void MonsterShapeController::CreateMonsterMouth(bool eatAnim) {
  // Drawn at random, so the same shape may come twice running. After a meal the sign is swapped at
  // once, but MakeMonsterBigger shrinks it to nothing, so the new shape is first seen when it
  // opens again.
  if (monsterMouth && !shapeImages.empty())
    monsterMouth->sprite = shapeImages[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(shapeImages.size())))];
  if (!eatAnim) return;
  if (handDrag) handDrag->setActive(false);
  if (monstarAnim) monstarAnim->play("eating", 0, true);
  startRoutine(MakeMonsterBigger());
}

void MonsterShapeController::WrongObjectEat() {
  if (handDrag) handDrag->setActive(false);
  if (monstarAnim) monstarAnim->play("sick", 0, true);
}

void MonsterShapeController::HappyandThinking(const std::shared_ptr<pf::Sprite>& sp2) {
  PlayOwn(happy);
  // Reacts already when a toy is picked up, giving the player a hint before the drop.
  const bool same = monsterMouth && monsterMouth->sprite == sp2;
  if (monstarAnim) monstarAnim->play(same ? "happy" : "thinking", 0, true);
}

pf::Routine MonsterShapeController::CreateToy() {
  pf::World& w = object().world();
  for (;;) {
    if (toyPrefab) {
      pf::Object* toy = w.instantiate(*toyPrefab, toyPrefab->transform().position(), toyPrefab->transform().rotation());
      std::shared_ptr<pf::Sprite> look;
      // Four random toys are followed by one that copies the sign. At 1.1 s a toy, a matching one
      // appears at least every 5.5 s, however the random draws fall.
      if (counter == 4) {
        counter = 0;
        look = monsterMouth ? monsterMouth->sprite : nullptr;
      } else {
        counter += 1;
        if (!shapeImages.empty())
          look = shapeImages[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(shapeImages.size())))];
      }
      if (auto* r = toy->get<pf::SpriteRenderer>()) r->sprite = look;
      // The toy may be eaten or dropped before it has crossed, so the callback tests a Ref.
      pf::Ref<pf::Object> t(toy);
      pf::tween::moveX(toy->transform(), 15, 12.f).setEase(pf::Ease::Linear).onComplete([t] {
        if (t) t->world().destroy(t.get());
      });
    }
    co_await pf::WaitForSeconds(1.1f);
    startRoutine(Delay1());
  }
}

pf::Routine MonsterShapeController::Delay1() {
  co_await pf::WaitForSeconds(2.f);
  // A new Delay1 starts with each toy and several wait at once; testing the flag after the wait
  // lets the hand appear only once.
  if (!hasDragShown && handDrag) {
    handDrag->setActive(true);
    hasDragShown = true;
  }
}

pf::Routine MonsterShapeController::MakeMonsterBigger() {
  // For the 4 s of the meal, toys can still be picked up, but the monster does not react and a
  // dropped toy falls.
  isLock = true;
  if (pf::Transform* s = signParent()) s->setLocalScale(pf::Vec3::zero());
  PlayOwn(eatSound);
  co_await pf::WaitForSeconds(1.5f);
  PlayOwn(eatSound);
  co_await pf::WaitForSeconds(1.5f);
  if (monstarAnim) monstarAnim->play("exite", 0, true);
  monsterDefaultScale += 0.15f;
  if (pf::Transform* b = body()) pf::tween::scale(*b, monsterDefaultScale, 1.f);
  numberCount += 1;
  PlayOwn(haha);
  co_await pf::WaitForSeconds(1.f);
  isLock = false;
  if (numberCount != kMealsToBurst) {
    if (pf::Transform* s = signParent()) pf::tween::scale(*s, pf::Vec3::one(), 0.5f);
    co_return;
  }

  numberCount = 0;
  isLock = true;
  SoundManager* sound = SoundManager::instance.get();
  if (pf::Transform* b = body()) {
    // Each loop adds 50 degrees in 0.2 s, so the monster spins at 250 degrees a second until the
    // tween is killed on its return.
    pf::tween::rotate(*b, {0, 0, 50}, 0.2f, pf::RotateMode::Full)
        .setRelative()
        .setLoops(-1, pf::LoopType::Incremental)
        .setEase(pf::Ease::Linear);
    pf::tween::scale(*b, monsterDefaultScale + 0.25f, 2.f);
  }
  if (sound) shape::sfx(sound->ghost);
  // Reset after the swelling tween has read the grown value, and equal to the scale the returning
  // monster is given.
  monsterDefaultScale = 0.5f;
  co_await pf::WaitForSeconds(2.5f);

  if (sound) shape::sfx(sound->bubbleBlast);
  if (pf::Transform* b = body()) b->object().setActive(false);
  if (blood) {
    blood->transform().setPosition({-0.15f, 0.5f, 0});
    // The previous burst faded the stain to alpha 0, so it is made opaque again before it fades.
    pf::Color c = blood->color;
    c.a = 1;
    blood->color = c;
    pf::tween::fade(*blood, 0, 2.f).setDelay(0.5f);
    pf::tween::moveY(blood->transform(), -0.5f, 2.f).setDelay(0.5f);
  }
  co_await pf::WaitForSeconds(2.5f);

  if (pf::Transform* b = body()) {
    b->setPosition({-1.5f, 7, 0});
    b->setRotation(pf::Quat::identity());
    b->setLocalScale({0.5f, 0.5f, 1});
    b->object().setActive(true);
    // Stops the endless spin. It must come before the drop below is started, or it would kill that
    // tween too.
    pf::tween::kill(*b);
    pf::Ref<MonsterShapeController> self(this);
    pf::tween::moveY(*b, 1.8f, 2.f).onComplete([self] {
      if (!self) return;
      if (pf::Transform* s = self->signParent()) pf::tween::scale(*s, pf::Vec3::one(), 0.5f);
      // The lock is released only when the new monster has landed, so nothing can be fed to it on
      // the way down.
      self->isLock = false;
    });
  }
}

// ---- A toy ------------------------------------------------------------------------------

void MonsterShapeDrag::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDown();
  // Stops the drift, which would otherwise keep pulling the toy along while it is held.
  pf::tween::kill(transform());
  if (auto* r = object().get<pf::SpriteRenderer>()) r->setSortingOrder(1900);
  pf::tween::shakeScale(transform(), 0.2f, 0.2f, 10, 90, true);
  MonsterShapeController* g = game();
  if (g && !g->isLock) g->HappyandThinking(spriteOf(object()));
}

void MonsterShapeDrag::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void MonsterShapeDrag::onMouseUp() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  isDragged = false;
  MonsterShapeController* g = game();
  const auto hits = shape::collidersAt(transform().position());
  if (g && !hits.empty() && !g->isLock) {
    const auto sign = g->monsterMouth ? g->monsterMouth->sprite : nullptr;
    for (pf::Collider2D* c : hits) {
      // The search can return other colliders at that point, so only those with a MonsterShapeDrop
      // count as the monster.
      if (!c->object().get<MonsterShapeDrop>()) continue;
      // Testing the sign first keeps a missing sign from matching a toy without a sprite.
      if (sign && sign == spriteOf(object())) {
        isDropped = true;
        g->CreateMonsterMouth(true);
        transform().setPosition(c->transform().position());
        pf::tween::scale(transform(), pf::Vec3::zero(), 0.3f);
        // The delay equals the length of the shrinking tween, so the toy goes when it is no longer
        // visible.
        object().world().destroy(&object(), 0.3f);
        return;
      }
      g->WrongObjectEat();
    }
  }
  Fall();
}

void MonsterShapeDrag::Fall() {
  pf::Ref<pf::Object> self(&object());
  pf::tween::moveY(transform(), -10, 2.f).onComplete([self] {
    if (!self) return;
    // The turning tween loops without end, so it is killed before its object is destroyed.
    pf::tween::kill(*self);
    self->world().destroy(self.get());
  });
  const float turn = pf::rnd::range(1, 3) == 2 ? -90.f : 90.f;
  pf::tween::rotate(transform(), {0, 0, turn}, 0.3f, pf::RotateMode::Full).setLoops(-1, pf::LoopType::Incremental);
  if (SoundManager::instance) shape::sfx(SoundManager::instance->boing);
}

// ---- The monster --------------------------------------------------------------------------

void MonsterShapeDrop::onMouseDown() {
  // Finishes a running shake first, so repeated taps start from the resting scale and do not
  // distort the monster.
  pf::tween::complete(transform());
  if (SoundManager::instance) SoundManager::instance->PlayMonsterSound();
  pf::tween::shakeScale(transform(), 0.2f, 0.2f, 10, 90, true);
}
