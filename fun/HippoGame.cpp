/*
 * A spawner routine sends items across the screen, and a tap on the hippo stops it, catches the
 * item found above and plays a chewing state. Control then returns through animation events: the
 * end of an eating state re-enables the hippo's collider and restarts the spawner. The static
 * itemMove event links hippo and items, so one raise flicks away whatever is subscribed. The
 * manager, reached through its static instance, holds the bar count and the tap count that both
 * kinds of tap change.
 */
#include "fun/HippoGame.h"

#include <algorithm>
#include <utility>

#include "fun/FunKit.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/AdManager.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
constexpr int kTrack = 7;
constexpr float kWaterScale = 1.65f, kWaterSwing = 1;
constexpr float kChewToAfterChew = 1.4f;


}  // namespace

// ---- HippoGmaeManger ----

void HippoGmaeManger::play(const pf::AudioClipPtr& clip) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, false, false, 0);
}

void HippoGmaeManger::awake() {
  if (!instance) instance = this;
}

// The hippo's collider stays off until Intro ends, 1.5 + 1.6 + 1 = 4.1 s in, so a tap cannot start
// a meal during the spoken intro. The spawner must be created before StartInstantiate, which does
// nothing while the handle is invalid.
void HippoGmaeManger::start() {
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
  if (AdManager::instance) AdManager::instance->ShowBanner();
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(kTrack);

  spawner_ = SpawnItems();
  if (Hippo) fun::setCollider(*Hippo, false);
  if (water) pf::tween::scaleY(water->transform(), kWaterScale, kWaterSwing).setLoops(-1, pf::LoopType::Yoyo);
  itempos = {12, -1.2f, 0};
  Shuffle();
  startRoutine(Intro());
  StartInstantiate();
}

void HippoGmaeManger::Shuffle() { kit::shuffleByKeys(itemprefab); }

pf::Routine HippoGmaeManger::Intro() {
  co_await pf::WaitForSeconds(kIntroHungry);
  play(hippoHungry);
  co_await pf::WaitForSeconds(kIntroTapToFeed);
  play(taptofeedsound);
  co_await pf::WaitForSeconds(kIntroEnd);
  if (Hippo) fun::setCollider(*Hippo, true);
  fun::setActive(handtap, true);
}

pf::Routine HippoGmaeManger::SpawnItems() {
  co_await pf::WaitForSeconds(kFirstItem);
  size_t i = 0;
  while (i < itemprefab.size()) {
    if (itemprefab[i]) {
      itemobj = object().world().instantiate(*itemprefab[i], itempos, pf::Quat::identity());
      itemcount += 1;
    }
    // A round ends one short of the list: with 8 prefabs, the seventh spawn reshuffles. Because i
    // still gains 1 after the wait, the next round runs over indices 1 to 7, again seven different
    // items.
    if (itemcount == static_cast<int>(itemprefab.size()) - 1) {
      Shuffle();
      i = 0;
      itemcount = 0;
    }
    co_await pf::WaitForSeconds(kItemEvery);
    i += 1;
  }
}

void HippoGmaeManger::StartInstantiate() {
  if (spawner_.valid()) startRoutine(spawner_);
}

void HippoGmaeManger::StopInstantiate() {
  if (spawner_.valid()) stopRoutine(spawner_);
}

void HippoGmaeManger::EatSound() { startRoutine(ChewSounds()); }

pf::Routine HippoGmaeManger::ChewSounds() {
  play(hippoChewSound);
  co_await pf::WaitForSeconds(kChewToAfterChew);
  play(afterChewSound);
}

void HippoGmaeManger::ProgressBarFn() {
  // The count is a float, so the division keeps its fraction: 3 foods give 0.3. Whole steps stay
  // exact, which makes the equality test for a full bar reliable.
  foodCount += 1;
  if (progressBar) progressBar->setFillAmount(foodCount / kFullBar);
  if (foodCount == kFullBar) startRoutine(EmptyBar());
}

pf::Routine HippoGmaeManger::EmptyBar() {
  co_await pf::WaitForSeconds(1.5f);
  foodCount = 0;
  if (progressBar) progressBar->setFillAmount(0);
}

// Turning the collider off stops a second tap on the same item. Every second item tap in a row
// brings the hint hand back; a tap on the hippo restarts the count.
void HippoGmaeManger::ItemTapped(HippoGameItemMove& item) {
  fun::setCollider(item.object(), false);
  handCount += 1;
  pf::log::debug(std::to_string(handCount));
  play(foodTapSound);
  if (handCount % 2 == 0) {
    fun::setActive(handtap, true);
    handCount = 0;
  }
}

// ---- HippoGameHippoaanimation ----

void HippoGameHippoaanimation::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  HippoGmaeManger* game = HippoGmaeManger::instance.get();
  if (!game) return;
  // Off before the cast, so that the box starting at the hippo does not find the hippo itself, and
  // so that further taps wait until the played state's end event turns it on again.
  fun::setCollider(object(), false);
  fun::setActive(game->handtap, false);
  game->handCount = 0;

  pf::Vec3 p = transform().position();
  ray = pf::Physics2D::boxCast({p.x, p.y}, {kBox, kBox}, 0, {0, 1});
  pf::Object* hit = ray.collider ? &ray.collider->object() : nullptr;
  if (!hit || !hit->get<HippoGameItemMove>()) {
    // Nothing to eat: the disgusted state's end switches the collider back on.
    HippoGmaeManger::play(game->uhosound);
    if (auto* a = object().get<pf::Animator>()) a->play("hippo_disgusted", 0, true);
    return;
  }
  startRoutine(Eat(hit));
}

pf::Routine HippoGameHippoaanimation::Eat(pf::Ref<pf::Object> item) {
  HippoGmaeManger* game = HippoGmaeManger::instance.get();
  // The raise reaches the caught item too and starts its flick, so it has to come before the kill
  // below, which frees that item for the flight to the mouth.
  itemMove.raise();
  if (game) {
    game->StopInstantiate();
    HippoGmaeManger::play(game->allFoodSOund);
  }
  if (!item) co_return;
  pf::tween::kill(*item);
  pf::tween::move(item->transform(), transform().position(), kFlyIn);
  pf::tween::scale(item->transform(), 0.f, kFlyIn);
  co_await pf::WaitForSeconds(kFlyIn);

  // The item may be destroyed during a wait, so the reference is tested again after each one
  // before it is used.
  auto* move = item ? item->get<HippoGameItemMove>() : nullptr;
  if (!move) co_return;
  if (auto* a = object().get<pf::Animator>()) a->play(move->animationName, 0, true);
  if (game) HippoGmaeManger::play(game->hippoChewSound);
  co_await pf::WaitForSeconds(kChew);

  if (!item) co_return;
  // Food alone moves the bar and adds a second of waiting, so its own sound comes at 0.2 + 1.5 + 1
  // = 2.7 s, against 1.7 s for other things.
  if (item->compareTag("food") && game) {
    game->ProgressBarFn();
    HippoGmaeManger::play(game->afterChewSound);
    co_await pf::WaitForSeconds(kAfterChew);
  }
  if (!item) co_return;
  if (auto* m = item->get<HippoGameItemMove>()) m->SoundPlay();
  object().world().destroy(item.get(), kItemGone);
}

void HippoGameHippoaanimation::ColliDerOn() { fun::setCollider(object(), true); }

void HippoGameHippoaanimation::StartInstantiate() {
  if (HippoGmaeManger::instance) HippoGmaeManger::instance->StartInstantiate();
}

// ---- HippoGameItemMove ----

void HippoGameItemMove::onEnable() {
  subscription_ = HippoGameHippoaanimation::itemMove.subscribe([this] { FoodMove(); });
}

void HippoGameItemMove::onDisable() {
  // The handler captures this, so it must be removed before the item goes away.
  HippoGameHippoaanimation::itemMove.unsubscribe(subscription_);
  subscription_ = 0;
}

void HippoGameItemMove::start() {
  // From x = 12 to -12 in 6 s is 4 units a second, which puts items spawned 2 s apart 8 units from
  // each other.
  pf::tween::moveX(transform(), kEndX, kCross).setEase(pf::Ease::Linear).onComplete([this] {
    object().world().destroy(&object());
  });
}

void HippoGameItemMove::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (HippoGmaeManger::instance) HippoGmaeManger::instance->ItemTapped(*this);
  FoodMove();
}

void HippoGameItemMove::FoodMove() {
  // The crossing stops, so the flick starts from where the item is and does not jump back.
  pf::tween::kill(transform());
  flicked_ = true;
  // The upper bound is exclusive, so s is 0 or 1 and picks both spin and side. With s = 1 an item
  // at (3, -1.2) turns by +40 degrees every 0.1 s and flies to (1, 0.8), then sinks to y = -12 and
  // is destroyed, 2.5 s after the flick.
  int s = pf::rnd::range(0, 2);
  float turn = s == 1 ? kSpinStep : -kSpinStep;
  pf::tween::rotate(transform(), {0, 0, turn}, kSpinEvery, pf::RotateMode::Full)
      .setRelative()
      .setEase(pf::Ease::Linear)
      .setLoops(-1, pf::LoopType::Incremental);
  pf::Vec3 p = transform().position();
  pf::Vec3 to{s == 1 ? p.x - kFlick : p.x + kFlick, p.y + kFlick, p.z};
  pf::tween::move(transform(), to, kFlickTime).onComplete([this] {
    pf::tween::moveY(transform(), kSinkY, kSinkTime).onComplete([this] {
      pf::tween::kill(object());
      object().world().destroy(&object());
    });
  });
}

void HippoGameItemMove::SoundPlay() { HippoGmaeManger::play(FoodSound); }
