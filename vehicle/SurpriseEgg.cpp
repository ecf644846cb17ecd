/*
 * Runs a loop of egg, taps, vehicle and parked copy. EggSpawn drops an egg that can be tapped once
 * it has landed; its tap script counts to four and calls CarMove, which grows the vehicle at
 * carIndex, lands it and drives it off. The end of that drive runs parkCar, which fills a button,
 * moves the counters on and spawns the next egg, so each stage is started by the completion of a
 * tween or by a tap, not by a frame update. carMoveSound is shared by this drive and by the drives
 * started from the buttons.
 */
#include "vehicle/SurpriseEgg.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/widgets.h"
#include "shell/GameManager.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"
#include "vehicle/VehicleCommon.h"

namespace {
constexpr float kDropDelay = 2, kDropTime = 1, kEggRestY = 2.8f;
constexpr float kCallEvery = 2;
constexpr int kTapsToOpen = 4;
// Both delays count from CarMove: growth runs from 0.5 to 1.5 s and landing from 2 to 2.5 s. The
// leave delay counts from the landing, so the drive off runs from 3.5 to 5.5 s.
constexpr float kGrowDelay = 0.5f, kGrowTime = 1, kLandDelay = 2, kLandTime = 0.5f, kRoadY = -1;
constexpr float kLeaveDelay = 1, kLeaveTime = 2, kLeaveX = -20;
constexpr float kEngineTime = 2.5f;
constexpr float kPressLock = 2;
const pf::Vec3 kParkedAt{0, -12, 0}, kParkedScale{8, 8, 0};
constexpr int kParkedOrder = 5000;

// The first child carries the Animator, so the animation moves that child while tweens move the
// root. An object without children or without an Animator there is left alone.
void animatorOfChild0(pf::Object& o, bool on) {
  if (o.transform().childCount() == 0) return;
  if (auto* a = o.transform().child(0)->object().get<pf::Animator>()) a->setEnabled(on);
}

// Adding the same amount to each enabled renderer lifts the whole picture and keeps the order of
// its parts among themselves.
void raiseActiveSprites(pf::Object& o, int by) {
  for (pf::SpriteRenderer* r : o.getAllInChildren<pf::SpriteRenderer>(false))
    if (r->enabled()) r->setSortingOrder(r->sortingOrder() + by);
}

void setButtonEnabled(pf::Object& o, bool on) {
  if (auto* b = o.get<pf::Button>()) b->setEnabled(on);
}
}  // namespace

// ---- SurpriseEggController -----------------------------------------------------------------

void SurpriseEggController::awake() {
  if (!instance) instance = this;
}

void SurpriseEggController::onDestroy() {
  // Only the registered controller clears the slot, so destroying a duplicate leaves the first one
  // reachable.
  if (instance.get() == this) instance = nullptr;
}

void SurpriseEggController::start() {
  vehicle::logSceneView();
  vehicle::playTrack(vehicle::kVehicleTrack);
  EggSpawn();
  // The list order must stay fixed after this shuffle, because button n sends out entry n. The egg
  // spawned just before is not affected, since CarMove reads the list only after the fourth tap.
  kit::shuffleByKeys(carList);
  for (auto& b : btnList)
    if (b) setButtonEnabled(*b, false);
  // One handle serves the whole scene: the landing of an egg starts it and a tap stops it.
  eggidelSound = EggIdelSound();
}

void SurpriseEggController::EggSpawn() {
  isTap = false;
  if (!surpriseEgg) return;
  surpriseEggObj = object().world().instantiate(*surpriseEgg);
  // The callback holds its own reference to this egg, so it can notice that the egg has gone
  // before it landed.
  pf::Ref<pf::Object> egg = surpriseEggObj;
  pf::tween::moveY(egg->transform(), kEggRestY, kDropTime)
      .setDelay(kDropDelay)
      .setEase(pf::Ease::Linear)
      .onComplete([this, egg] {
        if (!egg) return;
        animatorOfChild0(*egg, true);
        vehicle::playSfx(tapEggSound);
        // The template's collider starts disabled, so a falling egg takes no taps until this
        // point.
        if (auto* c = egg->get<pf::Collider2D>()) c->setEnabled(true);
        TutorialHandEggTap();
        if (!isTap && eggidelSound.valid()) startRoutine(eggidelSound);
      });
}

// The loop has no end of its own; a tap ends it through stopRoutine.
pf::Routine SurpriseEggController::EggIdelSound() {
  for (;;) {
    vehicle::playSfx(eggIdelSound);
    co_await pf::WaitForSeconds(kCallEvery);
  }
}

void SurpriseEggController::CarMove() {
  if (carIndex < 0 || carIndex >= static_cast<int>(carList.size()) || !carList[static_cast<size_t>(carIndex)]) return;
  pf::Object* car = object().world().instantiate(*carList[static_cast<size_t>(carIndex)]);
  carObj = car;
  animatorOfChild0(*car, false);
  pf::Ref<pf::Object> self(car);
  pf::tween::scale(car->transform(), pf::Vec3{1, 1, 1}, kGrowTime).setDelay(kGrowDelay);
  // The callbacks carry a reference to this vehicle instead of reading carObj, and test it again
  // because it may be destroyed between tweens.
  pf::tween::moveY(car->transform(), kRoadY, kLandTime).setDelay(kLandDelay).onComplete([this, self] {
    if (!self) return;
    // Stop the clip of an earlier drive while carMoveSound still names it; the next lines replace
    // it.
    vehicle::stopSfx(carMoveSound);
    auto* sound = self->get<SurpriseEggCarSound>();
    carMoveSound = sound ? sound->carSoundClip : nullptr;
    animatorOfChild0(*self, true);
    // The egg is kept until the landing, 2.5 s after the fourth tap, which leaves its 1.2 s
    // opening animation time to finish.
    if (surpriseEggObj) object().world().destroy(surpriseEggObj.get());
    // Start this only after carMoveSound is set, because the routine copies the clip when it
    // begins.
    startRoutine(CarSoundDelay());
    pf::tween::moveX(self->transform(), kLeaveX, kLeaveTime).setDelay(kLeaveDelay).onComplete([this, self] {
      // parkCar runs even if the vehicle has already gone, so the next egg still comes.
      if (self) object().world().destroy(self.get());
      parkCar();
    });
  });
}

// With a parent the position argument is ignored and the caller places the copy itself. The index
// is not checked here, so callers test its range first.
pf::Object* SurpriseEggController::copyOfCar(int index, pf::Vec3 position, pf::Transform* parent) {
  pf::Object* copy = parent ? object().world().instantiate(*carList[static_cast<size_t>(index)], parent)
                            : object().world().instantiate(*carList[static_cast<size_t>(index)], position,
                                                           pf::Quat::identity());
  return copy;
}

void SurpriseEggController::parkCar() {
  const bool slotOk = btnIndex < static_cast<int>(btnList.size()) && btnList[static_cast<size_t>(btnIndex)];
  if (slotOk && carIndex < static_cast<int>(carList.size())) {
    pf::Object& btn = *btnList[static_cast<size_t>(btnIndex)];
    pf::Object* parked = copyOfCar(carIndex, {}, &btn.transform());
    parked->name = std::to_string(carIndex);
    animatorOfChild0(*parked, false);
    parked->transform().setLocalPosition(kParkedAt);
    parked->transform().setLocalScale(kParkedScale);
    raiseActiveSprites(*parked, kParkedOrder);
    // count and btnIndex start equal and move together, so this is the button just filled. Its
    // first child, the question mark, gives way to the parked copy.
    if (count < static_cast<int>(btnList.size()) && btnList[static_cast<size_t>(count)] &&
        btnList[static_cast<size_t>(count)]->transform().childCount() > 0)
      btnList[static_cast<size_t>(count)]->transform().child(0)->object().setActive(false);
    setButtonEnabled(btn, true);
  }
  // The three counters advance even when no button was free, which keeps button n paired with list
  // entry n.
  ++btnIndex;
  ++count;
  ++carIndex;
  // With six vehicles the sixth parking raises carIndex to 6, and no further egg is spawned.
  if (carIndex < static_cast<int>(carList.size())) EggSpawn();
  // btnIndex is 1 only after the first parking, the moment the first button becomes usable.
  if (btnIndex == 1) TutorialBtnTap();
}

void SurpriseEggController::TutorialHandEggTap() {
  if (isTaphand || !tapHand) return;
  // The flag is set once and not cleared, so later eggs land without the hint.
  isTaphand = true;
  tapHand->setActive(true);
}

void SurpriseEggController::TutorialBtnTap() {
  if (isTapBtnhand || !tapButtonHand) return;
  isTapBtnhand = true;
  tapButtonHand->setActive(true);
}

void SurpriseEggController::CarBtnClick(int index) {
  // The hint disappears on any press that arrives here, even one the lock below rejects.
  if (tapButtonHand) tapButtonHand->setActive(false);
  if (btnClick) return;
  if (index < 0 || index >= static_cast<int>(carList.size()) || !carList[static_cast<size_t>(index)]) return;
  // The lock lasts 2 s but a drive takes 5 s, so a second vehicle can set out while the first is
  // still crossing.
  btnClick = true;
  startRoutine(BtnClickDelay());
  vehicle::stopSfx(carMoveSound);
  auto* sound = carList[static_cast<size_t>(index)]->get<SurpriseEggCarSound>();
  carMoveSound = sound ? sound->carSoundClip : nullptr;
  // A draw of 1 starts the copy at x 25 and drives it left to -20. A draw of 0 starts it at -25,
  // mirrored by the negative x scale, and drives it right to 20. The leftward lane is lower and
  // has the higher sorting offset, so it passes in front.
  const bool fromRight = pf::rnd::range(0, 2) == 1;
  pf::Object* copy = copyOfCar(index, fromRight ? pf::Vec3{25, -1.5f, 0} : pf::Vec3{-25, -1, 0}, nullptr);
  copy->transform().setLocalScale(fromRight ? pf::Vec3{1, 1, 1} : pf::Vec3{-1, 1, 1});
  raiseActiveSprites(*copy, fromRight ? 3000 : 2000);
  pf::Ref<pf::Object> self(copy);
  pf::tween::moveX(copy->transform(), fromRight ? -20.f : 20.f, 5).onComplete([self] {
    if (self) self->world().destroy(self.get());
  });
  startRoutine(CarSoundDelay());
}

pf::Routine SurpriseEggController::CarSoundDelay() {
  // The clip this drive started with: a later drive's clip is that drive's to stop.
  const pf::AudioClipPtr clip = carMoveSound;
  vehicle::playSfx(clip, true);
  co_await pf::WaitForSeconds(kEngineTime);
  vehicle::stopSfx(clip);
}

pf::Routine SurpriseEggController::BtnClickDelay() {
  co_await pf::WaitForSeconds(kPressLock);
  btnClick = false;
}

// ---- SurpisedEggTapEgg ---------------------------------------------------------------------

void SurpisedEggTapEgg::start() {
  // One draw picks the colour of both shell halves and, later, of the cracks, so the egg matches
  // throughout.
  listIndex = pf::rnd::range(0, 3);
  const auto i = static_cast<size_t>(listIndex);
  if (leftSprite && i < lefteggColor.size()) leftSprite->sprite = lefteggColor[i];
  if (rightSprite && i < righteggColor.size()) rightSprite->sprite = righteggColor[i];
}

void SurpisedEggTapEgg::onMouseDown() {
  if (GameManager::instance && GameManager::instance->disableClickOnScreen) return;
  // The fourth tap switches the collider off; a tap that still lands in that frame is not a fifth.
  if (count >= kTapsToOpen) return;
  SurpriseEggController* game = SurpriseEggController::instance.get();
  if (game) {
    if (game->tapHand) game->tapHand->setActive(false);
    game->isTap = true;
    if (game->eggidelSound.valid()) game->stopRoutine(game->eggidelSound);
  }
  // count is still the number of earlier taps here, so the first tap colours crack 0 and the
  // fourth crack 3.
  if (count < static_cast<int>(crackList.size()) && crackList[static_cast<size_t>(count)] &&
      static_cast<size_t>(listIndex) < crackColor.size())
    if (auto* r = crackList[static_cast<size_t>(count)]->get<pf::SpriteRenderer>())
      r->color = crackColor[static_cast<size_t>(listIndex)];
  ++count;
  if (transform().childCount() > 0)
    if (auto* a = transform().child(0)->object().get<pf::Animator>()) a->setInteger("tapCount", count);
  if (SoundManager::instance) vehicle::playSfx(SoundManager::instance->eggCrack);
  if (count == kTapsToOpen) {
    // The routine runs on the controller because CarMove later destroys this egg.
    if (game) game->startRoutine(MatchSoundDelay());
    if (auto* c = object().get<pf::Collider2D>()) c->setEnabled(false);
    if (game) game->CarMove();
  }
}

pf::Routine SurpisedEggTapEgg::MatchSoundDelay() {
  SurpriseEggController* game = SurpriseEggController::instance.get();
  // The waits add up: the match sound comes at 0.4 s, the expression sound at 0.8 s and the vroom
  // at 2 s, just as the vehicle begins to land.
  co_await pf::WaitForSeconds(0.4f);
  if (game) vehicle::playSfx(game->carmatchSound);
  co_await pf::WaitForSeconds(0.4f);
  if (SoundManager::instance) SoundManager::instance->PlayExpressionSound(true);
  co_await pf::WaitForSeconds(1.2f);
  if (game) vehicle::playSfx(game->vroomSound);
}

// ---- SurpriseEggCarSound -------------------------------------------------------------------

void SurpriseEggCarSound::onDisable() { vehicle::stopSfx(carSoundClip); }

void SurpriseEggCarSound::onDestroy() { vehicle::stopSfx(carSoundClip); }
