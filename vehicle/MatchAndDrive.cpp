/*
 * Runs a repeating round of two parts, a matching puzzle and a drive. CarFront picks the car and
 * CarBack builds the column; the arrow buttons go through scrollTo to CarCheck, and a match leads
 * to CarAnimation and AnimationStart, which sets the road moving. From then on fixedUpdate turns
 * the held controls into speeds, BgMove applies them, and BackGroundMoveOnComplete sends the car
 * off, resets the stage behind the cover and begins the next round. The phases are chained by
 * tween callbacks, and index names the same car in carList, carAniList and carSoundList.
 */
#include "vehicle/MatchAndDrive.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/SoundManager.h"
#include "vehicle/VehicleCommon.h"

using vehicle::playSfx;

namespace {
constexpr float kRoadEnd = 160;
const pf::Vec3 kRoadTarget{kRoadEnd, 0.03f, 0};
constexpr float kStep = 10;
// The last of ten halves hangs at local y -90, so the holder is at y 90 when that half is level
// with the front one.
constexpr int kTopCount = 90;
constexpr float kCruise = 2, kTop = 10;
constexpr int kMenuTrack = 4;

MatchDriveController* controller() { return MatchDriveController::instance.get(); }

std::shared_ptr<pf::Sprite> spriteOf(const pf::Object& o) {
  auto* r = o.get<pf::SpriteRenderer>();
  return r ? r->sprite : nullptr;
}

void showObject(const pf::Ref<pf::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// ---- MatchDriveController ------------------------------------------------------------------

void MatchDriveController::awake() {
  if (!instance) instance = this;
}

void MatchDriveController::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MatchDriveController::start() { startRoutine(SceneStart()); }

pf::Routine MatchDriveController::SceneStart() {
  vehicle::logSceneView();
  vehicle::playTrack(vehicle::kVehicleTrack);
  const int n = static_cast<int>(carList.size());
  // The lists are swapped with the same i and j, so with lists of equal length one index still
  // means one car after the shuffle.
  for (int i = 0; i < n; ++i) {
    const int j = pf::rnd::range(0, n);
    std::swap(carList[static_cast<size_t>(i)], carList[static_cast<size_t>(j)]);
    if (i < static_cast<int>(carAniList.size()) && j < static_cast<int>(carAniList.size()))
      std::swap(carAniList[static_cast<size_t>(i)], carAniList[static_cast<size_t>(j)]);
    if (i < static_cast<int>(carSoundList.size()) && j < static_cast<int>(carSoundList.size()))
      std::swap(carSoundList[static_cast<size_t>(i)], carSoundList[static_cast<size_t>(j)]);
  }
  CarFront();
  CarBack();
  co_await pf::WaitForSeconds(1);
  playSfx(carPartsSound);
}

// The drawn index is also what CarAnimation and the spoken name use later. Zero is left out when
// there is a choice, because the column opens with half 0 lined up and CarCheck runs only after a
// scroll.
void MatchDriveController::CarFront() {
  if (!frontPart || carList.empty()) return;
  pf::World& w = object().world();
  frontPartObj = w.instantiate(*frontPart, frontPart->transform().position(), frontPart->transform().rotation());
  frontSp = frontPartObj->get<pf::SpriteRenderer>();
  pf::tween::moveY(frontPartObj->transform(), -0.03f, 2).setTarget(&frontPartObj->transform());
  const int n = static_cast<int>(carList.size());
  index = pf::rnd::range(0, n);
  // With one car the answer can only be 0; a drawing loop would never end.
  while (index == 0 && n > 1) index = pf::rnd::range(0, n);
  if (frontSp) frontSp->sprite = carList[static_cast<size_t>(index)];
}

void MatchDriveController::CarBack() {
  if (!carBackHolder || !backPart) return;
  pf::World& w = object().world();
  for (size_t i = 0; i < carList.size(); ++i) {
    pf::Object* half = w.instantiate(*backPart, &carBackHolder->transform());
    // Half i hangs i * 10 below the holder, so moving the holder to y = 10 * i brings it to y 0:
    // half 3 sits at -30 and lines up at holder height 30.
    half->transform().setLocalPosition({0, -kStep * static_cast<float>(i), 0});
    if (auto* r = half->get<pf::SpriteRenderer>()) r->sprite = carList[i];
  }
  pf::Ref<MatchDriveController> self(this);
  // The column rises to y 0, which is the lower end of the scroll, so just the up button is
  // switched on.
  pf::tween::moveY(carBackHolder->transform(), 0, 2).setTarget(&carBackHolder->transform()).onComplete([self] {
    if (!self) return;
    if (self->upBtn) self->upBtn->setInteractable(true);
    self->TutorialBtnTap();
  });
}

void MatchDriveController::TutorialBtnTap() {
  if (isTapBtnhand) return;
  isTapBtnhand = true;
  showObject(tapUpButtonHand, true);
}

void MatchDriveController::TutorialSteeringTap() {
  if (isTapSteer) return;
  isTapSteer = true;
  showObject(tapSteeringWheel, true);
}

// Moves the column by one half. scroll stays false until the tween ends, which makes the buttons
// ignore taps in between; without that, indexStep would run ahead of count. Example: at count 20
// and indexStep 2 a step up aims at y 30, and after landing indexStep is 3 and count is 30.
void MatchDriveController::scrollTo(int step, float y) {
  scroll = false;
  indexStep += step;
  if (!carBackHolder) return;
  pf::Ref<MatchDriveController> self(this);
  pf::tween::moveY(carBackHolder->transform(), y, 1).setTarget(&carBackHolder->transform()).onComplete([self, step] {
    if (!self || !self->carBackHolder) return;
    self->scroll = true;
    self->count = static_cast<int>(std::trunc(self->carBackHolder->transform().position().y));
    if (step > 0 && self->count >= kTopCount && self->upBtn) self->upBtn->setInteractable(false);
    if (step < 0 && self->count <= 0 && self->downBtn) self->downBtn->setInteractable(false);
    self->CarCheck();
  });
}

// Both buttons are opened first, as the step may be leaving an end of the column; scrollTo's
// callback closes one again if the step arrives at an end.
void MatchDriveController::UpBtnClick() {
  if (upBtn) upBtn->setInteractable(true);
  if (downBtn) downBtn->setInteractable(true);
  showObject(tapUpButtonHand, false);
  if (!scroll) return;
  scrollTo(+1, static_cast<float>(count) + kStep);
}

void MatchDriveController::DownBtnClick() {
  if (upBtn) upBtn->setInteractable(true);
  if (downBtn) downBtn->setInteractable(true);
  if (!scroll) return;
  scrollTo(-1, static_cast<float>(count) - kStep);
}

// Compares the sprite pointers of the front half and of the half at indexStep. Both come from
// carList, so the same entry means the same pointer. On a mismatch nothing changes and the player
// goes on scrolling.
void MatchDriveController::CarCheck() {
  if (!carBackHolder || !frontSp || !frontPartObj) return;
  pf::Transform& holder = carBackHolder->transform();
  if (indexStep < 0 || indexStep >= holder.childCount()) return;
  if (frontSp->sprite != spriteOf(holder.child(indexStep)->object())) return;
  playSfx(carmatchSound);
  if (upBtn) upBtn->object().setActive(false);
  if (downBtn) downBtn->object().setActive(false);
  pf::World& w = object().world();
  w.destroy(carBackHolder.get());
  // The front half is the whole picture behind a mask; lifting the mask turns it into the complete
  // car just as the back halves go.
  frontSp->maskInteraction = pf::SpriteMaskInteraction::None;
  pf::Ref<MatchDriveController> self(this);
  pf::Ref<pf::Object> front = frontPartObj;
  pf::tween::moveX(front->transform(), -20, 2)
      .setDelay(2)
      .setTarget(&front->transform())
      .onStart([self] {
        if (self && self->index < static_cast<int>(self->carSoundList.size()))
          playSfx(self->carSoundList[static_cast<size_t>(self->index)]);
      })
      .onComplete([self, front] {
        if (!self) return;
        pf::World& world = self->object().world();
        if (front) world.destroy(front.get());
        // A new empty holder at the starting height replaces the destroyed one, ready for CarBack
        // in the next round; count and indexStep go back to 0 with it.
        self->count = 0;
        self->indexStep = 0;
        pf::Object* holder = world.create("CarBackHolder");
        holder->transform().setPosition({0, -15, 0});
        self->carBackHolder = holder;
        self->CarAnimation();
        showObject(self->gamePanel, true);
        self->TutorialSteeringTap();
      });
}

pf::Animator* MatchDriveController::carAnimator() const {
  if (!carAniObj || carAniObj->transform().childCount() == 0) return nullptr;
  return carAniObj->transform().child(0)->object().get<pf::Animator>();
}

// Brings in the drivable car that has the matched index. After sliding in, it stands with its
// animator off and its wheels still for one second before AnimationStart. An index without an
// entry returns here, and then the road does not start moving.
void MatchDriveController::CarAnimation() {
  if (index < 0 || index >= static_cast<int>(carAniList.size()) || !carAniList[static_cast<size_t>(index)]) return;
  const pf::Object& t = *carAniList[static_cast<size_t>(index)];
  carAniObj = object().world().instantiate(t, t.transform().position(), t.transform().rotation());
  pf::Ref<MatchDriveController> self(this);
  pf::tween::moveX(carAniObj->transform(), -0.1f, 2).setTarget(&carAniObj->transform()).onComplete([self] {
    if (!self) return;
    playSfx(self->carVroomSound);
    if (pf::Animator* a = self->carAnimator()) a->setEnabled(false);
    self->rotateSpeed = 0;
    self->invoke(&MatchDriveController::AnimationStart, 1);
  });
}

void MatchDriveController::AnimationStart() {
  if (pf::Animator* a = carAnimator()) {
    a->setEnabled(true);
    a->play("start animation");
  }
  playSfx(carMoveSound, true, false, 0);
  rotateSpeed = 2;
  isBreak = false;
  isBg = true;
}

// Speeds change by a fixed amount per physics step. From rest it takes about 200 steps of 0.01 to
// reach 2; a held steering wheel adds 0.1 a step up to 10, and after its release the speed falls
// back to 2. With the brake held above cruising speed and the wheel free, both blocks subtract, so
// 10 becomes 9.8 in one step; below 2 only the brake's 0.1 counts.
void MatchDriveController::fixedUpdate() {
  if (!isBg) return;
  if (isBreak) {
    if (bgSpeed > 0) {
      bgSpeed -= 0.1f;
      rotateSpeed = std::max(0.f, rotateSpeed - 0.1f);
      if (bgSpeed < 0) {
        bgSpeed = 0;
        // The animator stops with the car; the cruising branch switches it on again once the brake
        // is released.
        if (pf::Animator* a = carAnimator()) a->setEnabled(false);
      }
    }
  } else if (bgSpeed < kCruise) {
    bgSpeed = std::min(kCruise, bgSpeed + 0.01f);
    rotateSpeed = std::min(kCruise, rotateSpeed + 0.01f);
    if (pf::Animator* a = carAnimator()) a->setEnabled(true);
  }
  if (isWheel) {
    bgSpeed = std::min(kTop, bgSpeed + 0.1f);
    rotateSpeed = std::min(kTop, rotateSpeed + 0.1f);
  } else if (bgSpeed >= kCruise) {
    bgSpeed = std::max(kCruise, bgSpeed - 0.1f);
    rotateSpeed = std::max(kCruise, rotateSpeed - 0.1f);
  }
}

void MatchDriveController::update() {
  // The road moves only while a car drives it: between drives its speed is back at cruising and
  // would carry it to the end with no car on it.
  if (isBg) BgMove();
}

void MatchDriveController::BgMove() {
  if (!bg) return;
  pf::Transform& t = bg->transform();
  const float dt = pf::Engine::current().clock().deltaTime();
  // bgSpeed is in units per second, so 160 units take 80 seconds at 2 and 16 seconds at 10.
  // moveTowards does not overshoot, which makes x stop at the target.
  t.setPosition(pf::Vec3::moveTowards(t.position(), kRoadTarget, bgSpeed * dt));
  if (fillBar) fillBar->setFillAmount(t.position().x / kRoadEnd);
  if (static_cast<int>(std::trunc(t.position().x)) == static_cast<int>(kRoadEnd)) {
    bgSpeed = 0;
    BackGroundMoveOnComplete();
  }
}

// Ends the drive. isBg stays true while the car leaves, so BgMove keeps calling this every frame;
// islock lets the first call through and is released only when the road is back at 0.
void MatchDriveController::BackGroundMoveOnComplete() {
  if (islock) return;
  islock = true;
  rotateSpeed = 0;
  playSfx(breakSound);
  vehicle::stopSfx(carMoveSound);
  if (pf::Animator* a = carAnimator()) {
    a->play("stop");
    a->setEnabled(false);
  }
  showObject(gamePanel, false);
  if (!carAniObj) return;
  pf::Ref<MatchDriveController> self(this);
  pf::Ref<pf::Object> car = carAniObj;
  pf::tween::moveX(car->transform(), -20, 5)
      .setDelay(3)
      .setEase(pf::Ease::Linear)
      .setTarget(&car->transform())
      .onStart([self] {
        if (!self) return;
        if (self->index < static_cast<int>(self->carSoundList.size()))
          playSfx(self->carSoundList[static_cast<size_t>(self->index)]);
        if (pf::Animator* a = self->carAnimator()) a->setEnabled(true);
      })
      .onComplete([self, car] {
        if (!self) return;
        self->isBg = false;
        if (car) self->object().world().destroy(car.get());
        if (!self->loader) return;
        pf::Transform& cover = self->loader->transform();
        pf::tween::scale(cover, pf::Vec3{15, 15, 0}, 0.5f).setEase(pf::Ease::Linear).setTarget(&cover).onComplete([self] {
          if (!self || !self->loader) return;
          // The road goes back before the gifts do: defaultPos is a world position recorded with
          // the road at 0, and the gifts are children of the road, so moving it afterwards would
          // shift them.
          if (self->bg) self->bg->transform().setPosition({0, 0, 0});
          if (self->fillBar) self->fillBar->setFillAmount(0);
          pf::Transform& c = self->loader->transform();
          pf::tween::scale(c, pf::Vec3{0, 0, 0}, 0.5f).setEase(pf::Ease::Linear).setTarget(&c);
          if (self->upBtn) self->upBtn->object().setActive(true);
          if (self->downBtn) {
            self->downBtn->object().setActive(true);
            self->downBtn->setInteractable(false);
          }
          for (auto& g : self->giftList) {
            if (!g) continue;
            // A gift may still be rising, and its tween would pull it off the restored place.
            pf::tween::kill(g->transform());
            if (auto* hit = g->get<MatchDriveGiftHit>()) g->transform().setPosition(hit->defaultPos);
          }
          self->islock = false;
          self->CarBack();
          self->CarFront();
          self->startRoutine(self->StartSoundDelay());
        });
      });
}

pf::Routine MatchDriveController::StartSoundDelay() {
  co_await pf::WaitForSeconds(1);
  playSfx(carPartsSound);
}

void MatchDriveController::BreakDown() {
  playSfx(breakSound);
  vehicle::stopSfx(carMoveSound);
  isBreak = true;
  if (pf::Animator* a = carAnimator()) a->play("stop");
}

void MatchDriveController::BreakUp() {
  playSfx(carMoveSound, true);
  isBreak = false;
}

// The click turns the picture to a random angle and changes no speed; speed comes from isWheel,
// which is held between press and release.
void MatchDriveController::WheelRotate() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayButtonSound(ButtonSoundType::Spacial);
  if (!wheel) return;
  pf::tween::rotate(wheel->transform(), {0, 0, static_cast<float>(pf::rnd::range(-90, 90))}, 0.5f)
      .setTarget(&wheel->transform());
}

void MatchDriveController::WheelSpeedUp() { isWheel = true; }

void MatchDriveController::WheelSpeedDown() {
  showObject(tapSteeringWheel, false);
  isWheel = false;
}

// The needle swings to a random angle and is not tied to bgSpeed. Child 0 of the dial has to be
// the needle.
void MatchDriveController::SpeedOMeter() {
  if (SoundManager* s = SoundManager::instance.get()) playSfx(s->network);
  if (!speed || speed->transform().childCount() == 0) return;
  pf::Transform& needle = *speed->transform().child(0);
  pf::tween::rotate(needle, {0, 0, static_cast<float>(pf::rnd::range(-90, 90))}, 0.5f).setTarget(&needle);
}

void MatchDriveController::Horn() { playSfx(hornSound); }

void MatchDriveController::FmSound() {
  if (fmSound.empty() || !fmSource) return;
  const int r = pf::rnd::range(0, 5);
  if (r < static_cast<int>(fmSound.size())) {
    fmSource->setClip(fmSound[static_cast<size_t>(r)]);
    fmSource->play();
  }
  if (SoundManager* s = SoundManager::instance.get()) s->StopBgMusic();
  startRoutine(FmDelay());
}

pf::Routine MatchDriveController::FmDelay() {
  for (;;) {
    co_await pf::EndOfFrame();
    if (!fmSource || !fmSource->isPlaying()) break;
  }
  vehicle::playTrack(kMenuTrack);
}

// ---- behaviours ----------------------------------------------------------------------------

void MatchDriveGiftHit::start() { defaultPos = transform().position(); }

void MatchDriveGiftHit::onTriggerEnter2D(pf::Collider2D&) {
  if (MatchDriveController* c = controller()) playSfx(c->giftSound);
  pf::tween::moveY(transform(), 8, 1).setTarget(&transform());
}

// rotateSpeed is an angle per update call, not per second, and both wheels turn by it about their
// own z axis.
void MatchDriveWheelRotate::update() {
  MatchDriveController* c = controller();
  if (!c) return;
  for (auto& w : {wheelFront, wheelBack})
    if (w) w->rotate({0, 0, c->rotateSpeed}, pf::Space::Self);
}
