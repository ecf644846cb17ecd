/*
 * Runs a delivery game in rounds. The manager places a level, a vehicle and a receiver chosen by
 * carIndex; holding the accelerate control ramps the wheel motors, letting go brakes, and touching
 * the finish stops the vehicle and makes an item pop out of it. Dropping that item on the receiver
 * starts DelayForReapeatGame, which plays the receiver's reaction through EndPurpose and asks for
 * the next item. After the third one it clears the counters, attaches a new level to the end of
 * the old one, pans the camera there and moves on to the next carIndex.
 */
#include "vehicle/PurposeCarRace.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"
#include "shell/AdManager.h"
#include "shell/IsPointerOverUI.h"
#include "vehicle/VehicleCommon.h"

using vehicle::playSfx;

namespace {
constexpr float kRampTorque = 5000;
constexpr float kBrakeStep = 100;
constexpr float kBrakeWait = 0.05f;
constexpr float kRampStep = 10;
// Forward is the negative motor direction: by this factor a vehicle rolling at 3 units per second
// matches a motor speed of -450.
constexpr float kVelocityToMotor = -150;
constexpr float kCameraLead = 3;
constexpr float kPanLead = 9.75f;
constexpr float kPanSeconds = 4.5f;
constexpr float kItemRiseY = 3;
constexpr int kHeldOrder = 5000;
// Longer than the 3 second wait plus the 4.5 second pan, so the old level is still there while the
// camera leaves it.
constexpr float kOldRoundLife = 10;

PurposeCarRaceManager* manager() { return PurposeCarRaceManager::instance.get(); }

pf::World& world() { return pf::Engine::current().world(); }

std::shared_ptr<pf::Sprite> spriteOf(const pf::Object* o) {
  if (!o) return nullptr;
  auto* r = o->get<pf::SpriteRenderer>();
  if (!r) r = o->getInChildren<pf::SpriteRenderer>(true);
  return r ? r->sprite : nullptr;
}

void playState(pf::Animator* a, const std::string& state) {
  if (a) a->play(state);
}
}  // namespace

// ---- CarControllerHillClimbing ------------------------------------------------------------

void CarControllerHillClimbing::start() {
  if (smoke) smoke->object().setActive(false);
  for (auto& slot : itemList)
    if (slot) slot->object().setActive(false);
  thisRigidbody = getComponent<pf::Rigidbody2D>();
  wheelJoint.clear();
  for (auto* j : object().getAll<pf::WheelJoint2D>()) wheelJoint.emplace_back(j);
  carRb.clear();
  for (auto* rb : object().getAllInChildren<pf::Rigidbody2D>(true)) carRb.emplace_back(rb);
}

// Despite its name, iscameraFollow being true means the vehicle leaves the camera alone: it is set
// for the pan between rounds. Otherwise the camera sits 3 units ahead, so a vehicle at x 12 puts
// it at x 15.
void CarControllerHillClimbing::update() {
  PurposeCarRaceManager* m = manager();
  if (!m || m->iscameraFollow) return;
  // Only the round's own vehicle leads the view: the last one lingers a while after the pan.
  if (m->tempCar.get() != &object()) return;
  if (pf::Camera* cam = pf::Camera::main())
    cam->transform().setPosition({transform().position().x + kCameraLead, 0, -10});
}

void CarControllerHillClimbing::setDrag(float drag) {
  for (auto& rb : carRb)
    if (rb) rb->setLinearDrag(drag);
}

void CarControllerHillClimbing::applyMotor() {
  for (auto& j : wheelJoint)
    if (j) j->setMotor(jointMotor2D);
}

void CarControllerHillClimbing::motorsOff() {
  for (auto& j : wheelJoint)
    if (j) j->setUseMotor(false);
}

void CarControllerHillClimbing::stopRamps() {
  if (FrontSpeedUpCoroutine.valid()) stopRoutine(FrontSpeedUpCoroutine);
  if (ReverseSpeedUpCoroutine.valid()) stopRoutine(ReverseSpeedUpCoroutine);
}

void CarControllerHillClimbing::OnFrontPointerDown() {
  setDrag(0.1f);
  FrontSpeedUpCoroutine = startRoutine(UpdateCarSpeed(SpeedStatus::SPEED_UP));
  if (smoke) {
    smoke->object().setActive(true);
    smoke->play();
  }
  if (PurposeCarRaceManager* m = manager()) {
    playSfx(m->carStartSound, false, false, 0);
    playSfx(m->carRunningSound, true, true, 0.2f);
  }
}

// Ramps the motor by 10 every delayTime seconds, down to -speed for forward and up to speed for
// reverse. It starts from the real velocity cut to a whole number: 2.7 gives 2 * -150 = -300, so a
// press while rolling does not throw the wheels back to zero. The loop has no exit and keeps
// waiting at the limit until stopRoutine ends it.
pf::Routine CarControllerHillClimbing::UpdateCarSpeed(SpeedStatus speedStatus) {
  float vx = thisRigidbody ? thisRigidbody->velocity().x : 0;
  currentSpeed = std::trunc(vx) * kVelocityToMotor;
  co_await pf::WaitForSeconds(delayTime);
  const float limit = static_cast<float>(speed);
  for (;;) {
    if (speedStatus == SpeedStatus::SPEED_UP) {
      if (currentSpeed > -limit) {
        currentSpeed -= kRampStep;
        jointMotor2D.motorSpeed = currentSpeed;
        jointMotor2D.maxMotorTorque = kRampTorque;
        applyMotor();
      } else {
        currentSpeed = -limit;
      }
    } else {
      if (currentSpeed < limit) {
        currentSpeed += kRampStep;
        jointMotor2D.motorSpeed = currentSpeed;
        jointMotor2D.maxMotorTorque = kRampTorque;
        applyMotor();
      } else {
        currentSpeed = limit;
      }
    }
    co_await pf::WaitForSeconds(delayTime);
  }
}

void CarControllerHillClimbing::OnFrontPointerUp() {
  setDrag(0.1f);
  motorsOff();
  if (FrontSpeedUpCoroutine.valid()) stopRoutine(FrontSpeedUpCoroutine);
}

void CarControllerHillClimbing::OnReversePointerDown() {
  setDrag(0.1f);
  ReverseSpeedUpCoroutine = startRoutine(UpdateCarSpeed(SpeedStatus::REVERSE));
}

void CarControllerHillClimbing::OnReversePointerUp() {
  setDrag(0.1f);
  motorsOff();
  if (ReverseSpeedUpCoroutine.valid()) stopRoutine(ReverseSpeedUpCoroutine);
}

// Brakes by bringing the negative forward speed up to zero in steps of 100 every 0.05 seconds:
// -450 goes to -350, -250, -150, -50 and 50, five steps in about a quarter of a second. A value
// already at zero or above skips the loop.
pf::Routine CarControllerHillClimbing::ReduceSpeed() {
  // A ramp left running would subtract from the same currentSpeed that the loop below raises.
  stopRamps();
  while (currentSpeed < 0) {
    currentSpeed += kBrakeStep;
    jointMotor2D.motorSpeed = currentSpeed;
    jointMotor2D.maxMotorTorque = kRampTorque;
    applyMotor();
    co_await pf::WaitForSeconds(kBrakeWait);
  }
  jointMotor2D.motorSpeed = 5;
  applyMotor();
  if (thisRigidbody) {
    thisRigidbody->setVelocity({0, 0});
    thisRigidbody->setAngularVelocity(0);
  }
  if (PurposeCarRaceManager* m = manager()) {
    vehicle::stopSfx(m->carRunningSound);
    playSfx(m->carStopSound, false, false, 0);
  }
}

// A motor with target speed 0 and its torque left on acts as a brake that holds the wheels, unlike
// motorsOff, which frees them.
void CarControllerHillClimbing::CarMoveStop() {
  jointMotor2D.motorSpeed = 0;
  jointMotor2D.maxMotorTorque = kRampTorque;
  applyMotor();
  if (PurposeCarRaceManager* m = manager()) {
    vehicle::stopSfx(m->carRunningSound);
    playSfx(m->carStopSound, false, false, 0.2f);
  }
}

void CarControllerHillClimbing::StopCar() { startRoutine(ReduceSpeed()); }

void CarControllerHillClimbing::OnVictoryPointReach() {
  OnFrontPointerUp();
  startRoutine(ReduceSpeed());
  invoke(&CarControllerHillClimbing::OnGameEnd, 3);
}

// Turns the vehicle's physics on: joints enabled, bodies dynamic, wheel colliders enabled. The
// joint list is emptied first, since start fills it too and applyMotor would otherwise handle each
// joint twice.
void CarControllerHillClimbing::ReadyCarToPlay() {
  wheelJoint.clear();
  for (auto* j : object().getAll<pf::WheelJoint2D>()) {
    wheelJoint.emplace_back(j);
    j->setEnabled(true);
  }
  if (thisRigidbody) thisRigidbody->setBodyType(pf::RigidbodyType2D::Dynamic);
  for (auto& rb : wheelRb) {
    if (!rb) continue;
    rb->setBodyType(pf::RigidbodyType2D::Dynamic);
    if (auto* c = rb->object().get<pf::Collider2D>()) c->setEnabled(true);
  }
}

void CarControllerHillClimbing::onTriggerEnter2D(pf::Collider2D& other) {
  pf::Object& o = other.object();
  if (o.compareTag("food")) {
    if (PurposeCarRaceManager* m = manager()) playSfx(m->get);
    if (itemIndex <= 2 && itemIndex < static_cast<int>(itemList.size()) && itemList[static_cast<size_t>(itemIndex)])
      itemList[static_cast<size_t>(itemIndex)]->sprite = spriteOf(&o);
    ++itemIndex;
    world().destroy(&o);
  } else if (o.compareTag("left")) {
    startRoutine(ReduceSpeed());
    // Switched off so that one marker brakes the vehicle once.
    other.setEnabled(false);
  }
}

void CarControllerHillClimbing::onCollisionEnter2D(const pf::Collision2D& collision) {
  pf::Object& o = collision.gameObject();
  if (!o.compareTag("Finish")) return;
  // A ramp still below its limit would go on setting the motors and push the car through the
  // finish, whose collider goes off below: the finish ends it.
  stopRamps();
  CarMoveStop();
  // The stop is repeated after 2 and 6 seconds, which brings the motors back to 0 if something has
  // set them since.
  invoke(&CarControllerHillClimbing::CarMoveStop, 2);
  invoke(&CarControllerHillClimbing::CarMoveStop, 6);
  PurposeCarRaceManager* m = manager();
  // The control comes back when the camera pan in DelayForReapeatGame has ended, so it cannot be
  // pressed during the deliveries.
  if (m && m->accelerateBtn) m->accelerateBtn->setActive(false);
  if (collision.collider) collision.collider->setEnabled(false);
  if (m) m->startRoutine(m->MoveCollectibles());
}

// ---- receivers -----------------------------------------------------------------------------

void PurposeCarRaceElephant::start() {
  for (auto& mark : injuryList)
    if (mark) mark->setActive(true);
}

// Cuffs start hidden and Theif shows one for each delivered item; the elephant's marks work the
// other way round and start visible.
void PurposeCarRaceTheif::start() {
  for (auto& cuff : handcuffList)
    if (cuff) cuff->setActive(false);
}

// ---- PurposeCarRacecollectibles ------------------------------------------------------------

void PurposeCarRacecollectibles::start() { itemCollider = getComponent<pf::Collider2D>(); }

// Picks the item up. A press over UI is ignored and leaves held_ false, so the drag and release
// that follow do nothing.
void PurposeCarRacecollectibles::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  PurposeCarRaceManager* m = manager();
  // The first grab removes the hint hand, and islastHand keeps MoveCollectibles from making
  // another.
  if (m && !m->islastHand) {
    if (m->tempHand) world().destroy(m->tempHand.get());
    m->islastHand = true;
  }
  if (m) playSfx(m->tap);
  if (auto* r = getComponent<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() + kHeldOrder);
  // The item may still be rising from the vehicle. Ending that tween first makes defPos the place
  // where it was really taken and keeps the tween from working against the drag.
  pf::tween::kill(transform());
  defPos = transform().position();
  // With its own collider on, the item could be what the point test in onMouseUp finds instead of
  // the receiver under it.
  if (itemCollider) itemCollider->setEnabled(false);
  mousePos = vehicle::pointerWorld();
  // Keeps the grab point under the pointer: an item at x 5 taken at x 4.6 stays 0.4 to the right
  // of it.
  offset = transform().position() - mousePos;
  held_ = true;
}

void PurposeCarRacecollectibles::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement() || !held_) return;
  mousePos = vehicle::pointerWorld();
  pf::Vec3 p = mousePos + offset;
  transform().setPosition({p.x, p.y, 0});
}

void PurposeCarRacecollectibles::onMouseUp() {
  if (!held_) return;
  held_ = false;
  PurposeCarRaceManager* m = manager();
  // Let go over a button: the item goes home like any wrong drop, so it can be taken again.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    FlyBack();
    return;
  }
  pf::Vec3 p = transform().position();
  // A ray of length zero tests a single point, so what counts is where the item's centre lies, not
  // where the pointer is.
  pf::RaycastHit2D hit = pf::Physics2D::raycast({p.x, p.y}, {0, 0}, 0);
  if (hit && hit.collider->object().compareTag("Player")) {
    if (m) {
      // itemCount has to rise before the routine starts, because MoveCollectibles reads it. The
      // routine belongs to the manager, as this item is destroyed right after.
      ++m->itemCount;
      playSfx(m->dragRight);
      m->startRoutine(m->DelayForReapeatGame());
    }
    world().destroy(&object());
    return;
  }
  FlyBack();
}

// Sends the item back to defPos in one second. Collider and sorting order are restored on arrival,
// so it cannot be grabbed in flight; a grab then would add 5000 a second time and record a defPos
// in mid-air.
void PurposeCarRacecollectibles::FlyBack() {
  if (PurposeCarRaceManager* m = manager()) playSfx(m->dragWrong);
  pf::Ref<PurposeCarRacecollectibles> self(this);
  pf::tween::move(transform(), defPos, 1).setTarget(&transform()).onComplete([self] {
    if (!self) return;
    if (self->itemCollider) self->itemCollider->setEnabled(true);
    if (auto* r = self->getComponent<pf::SpriteRenderer>()) r->setSortingOrder(r->sortingOrder() - kHeldOrder);
  });
}

// ---- PurposeCarRaceManager -----------------------------------------------------------------

void PurposeCarRaceManager::awake() { instance = this; }

void PurposeCarRaceManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void PurposeCarRaceManager::start() {
  vehicle::playTrack(vehicle::kVehicleTrack);
  if (!levelList.empty()) {
    // Drawn once: later rounds reuse randomLevel, so the same level template is repeated end to
    // end.
    randomLevel = pf::rnd::range(0, static_cast<int>(levelList.size()));
    const pf::Object& t = *levelList[static_cast<size_t>(randomLevel)];
    tempLevel = object().world().instantiate(t, t.transform().position(), t.transform().rotation());
    level = tempLevel->get<PurposeCarRaceLevel>();
  }
  if (hand) tempHand = object().world().instantiate(*hand, {13, 0, 0}, pf::Quat::identity());
  CreateCollectibles();
  vehicle::logSceneView();
  if (AdManager* ads = AdManager::instance.get()) ads->ShowBanner();
}

CarControllerHillClimbing* PurposeCarRaceManager::car() const {
  return tempCar ? tempCar->get<CarControllerHillClimbing>() : nullptr;
}

void PurposeCarRaceManager::Forward() {
  if (!isfirstTime) {
    if (tempHand) object().world().destroy(tempHand.get());
    isfirstTime = true;
  }
  if (CarControllerHillClimbing* c = car()) c->OnFrontPointerDown();
}

void PurposeCarRaceManager::Break() {
  if (CarControllerHillClimbing* c = car()) c->startRoutine(c->ReduceSpeed());
}

// Places up to three collectibles, then the vehicle and the receiver, all picked by carIndex.
// level must already be the new one, since the positions come from it.
void PurposeCarRaceManager::CreateCollectibles() {
  if (!level || carIndex < 0) return;
  pf::World& w = object().world();
  if (carIndex < static_cast<int>(collectiblesList.size()) && collectiblesList[static_cast<size_t>(carIndex)]) {
    for (size_t i = 0; i < 3 && i < level->collectiblesPos.size(); ++i) {
      if (!level->collectiblesPos[i]) continue;
      w.instantiate(*collectiblesList[static_cast<size_t>(carIndex)], level->collectiblesPos[i]->position(),
                    pf::Quat::identity());
    }
  }
  CreateCar(carIndex);
  CreateDropItem(carIndex);
}

void PurposeCarRaceManager::CreateCar(int index) {
  if (!level || !level->carPos || index < 0 || index >= static_cast<int>(carList.size())) return;
  tempCar = object().world().instantiate(*carList[static_cast<size_t>(index)], level->carPos->position(),
                                         pf::Quat::identity(), level->carPos.get());
}

void PurposeCarRaceManager::CreateDropItem(int index) {
  if (!level || !level->dropItemPos || index < 0 || index >= static_cast<int>(DropItemList.size())) return;
  tempDropItem = object().world().instantiate(*DropItemList[static_cast<size_t>(index)],
                                              level->dropItemPos->position(), pf::Quat::identity(),
                                              level->dropItemPos.get());
}

// Pops the next item out of the vehicle. With nothing delivered yet it first waits a second after
// the finish; with three delivered it stops, since the round is over.
pf::Routine PurposeCarRaceManager::MoveCollectibles() {
  if (itemCount == 0) co_await pf::WaitForSecondsRealtime(1);
  if (itemCount > 2 || !tempCar || !tempItem) co_return;
  pf::World& w = object().world();
  pf::Vec3 at = tempCar->transform().position() + pf::Vec3{-1, 0, 0};
  pf::Object* item = w.instantiate(*tempItem, at, pf::Quat::identity(), &tempCar->transform());
  if (carIndex < static_cast<int>(collectiblesList.size())) {
    if (auto* r = item->get<pf::SpriteRenderer>())
      r->sprite = spriteOf(collectiblesList[static_cast<size_t>(carIndex)].get());
  }
  if (carIndex <= 3) {
    pf::Vec3 s = item->transform().localScale();
    item->transform().setLocalScale({s.x + 2, s.y + 2, s.z});
  }
  pf::Ref<PurposeCarRaceManager> self(this);
  pf::Ref<pf::Object> popped(item);
  // The hint hand appears once the item has risen, provided nothing has been grabbed yet. It keeps
  // jumping towards the receiver until the first grab destroys the hand.
  pf::tween::moveY(item->transform(), kItemRiseY, 1).setTarget(&item->transform()).onComplete([self, popped] {
    if (!self || !popped || self->islastHand || !self->hand) return;
    pf::World& world = self->object().world();
    pf::Object* h = world.instantiate(*self->hand, popped->transform().position(), pf::Quat::identity());
    self->tempHand = h;
    if (auto* a = h->getInChildren<pf::Animator>(true)) a->setEnabled(false);
    pf::Vec3 to = self->tempDropItem ? self->tempDropItem->transform().position() : h->transform().position();
    pf::tween::jump(h->transform(), to, 2, 1, 2).setLoops(-1).setTarget(&h->transform());
  });
}

pf::Routine PurposeCarRaceManager::DelayForReapeatGame() {
  // Has to come before the counters are cleared: with itemCount back at 0 it would pop out a
  // fourth item.
  startRoutine(MoveCollectibles());
  ++collectibleCount;
  // Runs after the count has gone up, because the reactions compare collectibleCount with 3 to
  // find the last delivery.
  EndPurpose(carIndex);
  if (collectibleCount != 3) co_return;
  itemCount = elephatInjuryIndex = theifHandcuffIndex = collectibleCount = 0;
  pf::World& w = object().world();
  for (pf::Ref<pf::Object>* old : {&tempCar, &tempDropItem, &tempLevel})
    if (*old) w.destroy(old->get(), kOldRoundLife);
  // Frees the camera from the vehicle so that the pan can move it.
  iscameraFollow = true;
  co_await pf::WaitForSecondsRealtime(3);
  if (!level || !level->lastPoint) co_return;
  // Copied now, because level is replaced further down. The new level starts at this point, which
  // joins the rounds into one continuous road.
  const pf::Vec3 joint = level->lastPoint->position();
  if (pf::Camera* cam = pf::Camera::main()) {
    pf::Ref<PurposeCarRaceManager> self(this);
    pf::tween::moveX(cam->transform(), joint.x + kPanLead, kPanSeconds)
        .setTarget(&cam->transform())
        .onComplete([self] {
          if (!self) return;
          self->iscameraFollow = false;
          if (self->accelerateBtn) self->accelerateBtn->setActive(true);
        });
  }
  ++carIndex;
  if (carIndex >= static_cast<int>(carList.size())) carIndex = 0;
  if (randomLevel < static_cast<int>(levelList.size())) {
    tempLevel = w.instantiate(*levelList[static_cast<size_t>(randomLevel)], joint, pf::Quat::identity());
    level = tempLevel->get<PurposeCarRaceLevel>();
  }
  CreateCollectibles();
}

void PurposeCarRaceManager::RepeatGame() { startRoutine(DelayForReapeatGame()); }

void PurposeCarRaceManager::EndPurpose(int purposeIndex) {
  switch (purposeIndex) {
    case 0: startRoutine(Elephant()); break;
    case 1: HouseFire(); break;
    case 2: Garbage(); break;
    case 3: Theif(); break;
    case 4: startRoutine(MailBox()); break;
    default: break;
  }
}

// Puts the delivered item's picture on the next injury mark. The first two deliveries then just
// move the index on; the third hides the marks one by one, half a second apart, and starts the
// happy state.
pf::Routine PurposeCarRaceManager::Elephant() {
  auto* ele = tempDropItem ? tempDropItem->get<PurposeCarRaceElephant>() : nullptr;
  if (!ele) co_return;
  pf::Ref<PurposeCarRaceElephant> receiver(ele);
  const auto& marks = ele->injuryList;
  if (elephatInjuryIndex >= 0 && elephatInjuryIndex < static_cast<int>(marks.size())) {
    pf::Object* mark = marks[static_cast<size_t>(elephatInjuryIndex)].get();
    auto* r = mark ? mark->get<pf::SpriteRenderer>() : nullptr;
    if (r && carIndex < static_cast<int>(collectiblesList.size()))
      r->sprite = spriteOf(collectiblesList[static_cast<size_t>(carIndex)].get());
  }
  if (collectibleCount < 3) {
    ++elephatInjuryIndex;
    co_return;
  }
  // The round's counters are reset the moment the third item lands; this routine does not count
  // on after that, so the next elephant starts again at its first mark.
  for (size_t i = 0; receiver && i < receiver->injuryList.size(); ++i) {
    co_await pf::WaitForSecondsRealtime(0.5f);
    // The receiver may be destroyed during the wait, so it is checked again after each one.
    if (!receiver) co_return;
    if (receiver->injuryList[i]) receiver->injuryList[i]->setActive(false);
  }
  if (!receiver) co_return;
  playSfx(eleHappySound);
  playState(receiver->eleAnime.get(), "elephant happy");
}

// The first two deliveries take 0.17 each off the fire's width and height, so a scale of 1 goes to
// 0.83 and then 0.66. The smoke starts with the third.
void PurposeCarRaceManager::HouseFire() {
  auto* house = tempDropItem ? tempDropItem->get<PurposeCarRaceHouse>() : nullptr;
  if (!house || !house->fire) return;
  pf::Transform& f = house->fire->transform();
  pf::Vec3 s = f.localScale();
  s.x -= 0.17f;
  s.y -= 0.17f;
  if (collectibleCount == 3) {
    s += pf::Vec3{-1, 1, -1};
    if (house->smoke) {
      house->smoke->setEnabled(true);
      playSfx(smokeSound, false, false, 0.2f);
      house->smoke->play("fire burning");
    }
  }
  f.setLocalScale(s);
}

void PurposeCarRaceManager::playHappy() {
  if (happyAudioList.empty()) return;
  playSfx(happyAudioList[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(happyAudioList.size())))]);
}

void PurposeCarRaceManager::Garbage() {
  playHappy();
  if (tempDropItem && tempDropItem->transform().childCount() > 0)
    playState(tempDropItem->transform().child(0)->object().get<pf::Animator>(), "dustbin happy");
}

void PurposeCarRaceManager::Theif() {
  auto* thief = tempDropItem ? tempDropItem->get<PurposeCarRaceTheif>() : nullptr;
  if (!thief) return;
  if (theifHandcuffIndex >= 0 && theifHandcuffIndex < static_cast<int>(thief->handcuffList.size()) &&
      thief->handcuffList[static_cast<size_t>(theifHandcuffIndex)])
    thief->handcuffList[static_cast<size_t>(theifHandcuffIndex)]->setActive(true);
  ++theifHandcuffIndex;
  if (collectibleCount == 3) {
    playSfx(theifSadSound);
    playState(thief->theifAnime.get(), "theif sad");
  }
}

// Drops a copy of the item from half a unit above the slot to y -0.5 and destroys it there. The
// happy sound plays at once for the first two letters; on the third it follows one second later,
// with the animation.
pf::Routine PurposeCarRaceManager::MailBox() {
  auto* box = tempDropItem ? tempDropItem->get<PurposeCarRaceMailbox>() : nullptr;
  if (!box) co_return;
  pf::Ref<PurposeCarRaceMailbox> receiver(box);
  if (box->letterInPoint && carIndex < static_cast<int>(collectiblesList.size()) &&
      collectiblesList[static_cast<size_t>(carIndex)]) {
    pf::Object* letter = object().world().instantiate(*collectiblesList[static_cast<size_t>(carIndex)],
                                                      box->letterInPoint->position() + pf::Vec3{0, 0.5f, 0},
                                                      pf::Quat::identity());
    if (auto* r = letter->get<pf::SpriteRenderer>()) r->setSortingOrder(40);
    pf::Ref<pf::Object> l(letter);
    pf::tween::moveY(letter->transform(), -0.5f, 2).setTarget(&letter->transform()).onComplete([l] {
      if (l) pf::Engine::current().world().destroy(l.get());
    });
  }
  if (collectibleCount == 3) {
    co_await pf::WaitForSecondsRealtime(1);
    if (!receiver) co_return;
    playState(receiver->mailAnime.get(), "letter_box_happy");
  }
  playHappy();
}

pf::Routine PurposeCarRaceManager::FadeOutImage(float delay, float waitTime, float startAfterSec) {
  co_await pf::WaitForSeconds(startAfterSec);
  // Image and sprite renderer are both handled through their shared tint. The pointer belongs to
  // the hand, so the loop checks tempHand in each pass before using it.
  pf::Tintable* image = nullptr;
  if (tempHand) {
    if (auto* i = tempHand->getInChildren<pf::Image>(true))
      image = i;
    else if (auto* r = tempHand->getInChildren<pf::SpriteRenderer>(true))
      image = r;
  }
  if (!image) co_return;
  image->setTint({1, 1, 1, 1});
  float alpha = 1;
  for (float counter = 100; counter >= 0; counter -= delay) {
    if (!tempHand) co_return;
    alpha -= delay;
    image->setTint({1, 1, 1, alpha});
    co_await pf::WaitForSeconds(waitTime);
  }
}

// ---- PurposeCarRaceAccelerate --------------------------------------------------------------

void PurposeCarRaceAccelerate::onPointerDown(const pf::PointerEventData&) {
  // Press and release are passed on separately, so the ramp lasts as long as the control is held.
  if (PurposeCarRaceManager* m = manager()) m->Forward();
}

void PurposeCarRaceAccelerate::onPointerUp(const pf::PointerEventData&) {
  if (PurposeCarRaceManager* m = manager()) m->Break();
}
