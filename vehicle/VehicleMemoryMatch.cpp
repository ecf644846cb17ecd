/*
 * Runs the pair game as a loop of taps, delayed judgements and events. A tap on a
 * vehicleMemoryMatchClick opens its door and reports the vehicle's id to Check, which remembers
 * the first pick and has DelayInCheck judge the second a second later. The verdict reaches the
 * shutters through closeDoor: -1 for a miss, the vehicle's id for a match. RoundCompleteCheck
 * counts the matches; after the third, roundComplete lowers the doors and removes the vehicles,
 * and Shuffle lays new ones. The manager's instance must be set before the shutters start, or they
 * receive no events.
 */
#include "vehicle/VehicleMemoryMatch.h"

#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SceneKit.h"
#include "vehicle/VehicleCommon.h"

namespace {
constexpr float kStartWait = 2;
constexpr float kOpenY = 2.78f, kDoorTime = 1;
constexpr float kJudgeWait = 1, kBlockTime = 1, kReopenAfter = 1;
constexpr float kRoundWait = 2, kNewRoundWait = 1;
constexpr float kShutterAgain = 0.2f;
constexpr int kPairs = 3;

// Moves the door in local space, so 0 means closed and kOpenY open whichever row the garage stands
// in.
void doorTo(pf::Object& door, float y, std::function<void()> done = {}) {
  auto t = pf::tween::localMoveY(door.transform(), y, kDoorTime);
  if (done) t.onComplete(std::move(done));
}
}  // namespace

// ---- VehicleMemoryMatchManager -------------------------------------------------------------

void VehicleMemoryMatchManager::awake() {
  vehicle::playTrack(vehicle::kVehicleTrack);
  pf::Input::setMultiTouchEnabled(false);
  instance = this;
}

void VehicleMemoryMatchManager::onDestroy() {
  // Clears the pointer only if it still names this object, so a late destroy can't wipe out a
  // newer manager.
  if (instance.get() == this) instance = nullptr;
}

void VehicleMemoryMatchManager::start() { startRoutine(StartRoutine()); }

pf::Routine VehicleMemoryMatchManager::StartRoutine() {
  AllShutterDisable();
  co_await pf::WaitForSeconds(kStartWait);
  AllShutterEneable();
  // The size test on the next line also covers an empty carPosition, where no index is valid.
  range = pf::rnd::range(0, static_cast<int>(carPosition.size()));
  if (!isClick && tutorialHand && range < static_cast<int>(carPosition.size()) && carPosition[static_cast<size_t>(range)])
    storeHand = object().world().instantiate(*tutorialHand, carPosition[static_cast<size_t>(range)]->position(),
                                             pf::Quat::identity());
  Shuffle();
  vehicle::logSceneView();
}

void VehicleMemoryMatchManager::Shuffle() {
  storeCar.clear();
  emptyList.clear();
  // Shuffling the whole stock and taking the first three draws three separate entries. Each goes
  // in twice, and the second shuffle scatters the pairs: 4, 7, 2 in front give 4, 4, 7, 7, 2, 2
  // before it.
  kit::shuffleByKeys(car);
  for (int i = 0; i < kPairs && i < static_cast<int>(car.size()); ++i) {
    emptyList.push_back(car[static_cast<size_t>(i)]);
    emptyList.push_back(car[static_cast<size_t>(i)]);
  }
  kit::shuffleByKeys(emptyList);
  CreateCar();
}

void VehicleMemoryMatchManager::CreateCar() {
  pf::World& w = object().world();
  for (size_t i = 0; i < emptyList.size() && i < carPosition.size() && i < shutter.size(); ++i) {
    if (!emptyList[i] || !carPosition[i] || !shutter[i]) continue;
    // The vehicle becomes a child of its shutter, which is where vehicleBehind looks for it and
    // RoundComplete takes it from.
    go = w.instantiate(*emptyList[i], carPosition[i]->position(), pf::Quat::identity(), &shutter[i]->transform());
    storeCar.push_back(go);
    if (auto* click = shutter[i]->get<vehicleMemoryMatchClick>())
      if (auto* id = go->get<VehicleMemoryMatchCarId>()) click->carId = id->carId;
  }
}

void VehicleMemoryMatchManager::AllShutterEneable() {
  for (auto& c : shutterColliderList)
    if (c) c->setEnabled(true);
}

void VehicleMemoryMatchManager::AllShutterDisable() {
  for (auto& c : shutterColliderList)
    if (c) c->setEnabled(false);
}

void VehicleMemoryMatchManager::Check(int id, int clickedObj) {
  // A prevClickedObj of 0 means no pick yet, so no shutter may have myid 0; the scene numbers them
  // from 1.
  if (currentSelectedCar != kNoCar && prevClickedObj != 0) {
    startRoutine(DelayInCheck(id, clickedObj));
  } else {
    currentSelectedCar = id;
    prevClickedObj = clickedObj;
  }
  // The block lasts as long as the wait before the judgement, to keep a third shutter from opening
  // in between.
  startRoutine(BlockClick());
}

pf::Routine VehicleMemoryMatchManager::DelayInCheck(int id, int clicked) {
  // As long as a door takes to rise, so the second vehicle is in view before the verdict.
  co_await pf::WaitForSeconds(kJudgeWait);
  // The same shutter picked twice counts as a miss, since a vehicle must not pair with itself.
  if (currentSelectedCar != id || prevClickedObj == clicked) {
    closeDoor.raise(-1);
    AllShutterDisable();
    // Colliders stay off for the second the doors need to come down. The later call switches on
    // matched shutters too; those refuse taps through matchComplete.
    invoke(&VehicleMemoryMatchManager::AllShutterEneable, kReopenAfter);
    vehicle::playSfx(shutterOpen);
  } else {
    closeDoor.raise(currentSelectedCar);
    pf::World& w = object().world();
    if (matchParticle)
      for (auto& v : storeCar) {
        auto* cid = v ? v->get<VehicleMemoryMatchCarId>() : nullptr;
        if (cid && cid->carId == currentSelectedCar)
          w.instantiate(*matchParticle, v->transform().position(), pf::Quat::identity());
      }
    startRoutine(RoundCompleteCheck());
    AllShutterDisable();
    invoke(&VehicleMemoryMatchManager::AllShutterEneable, kReopenAfter);
  }
  // Reset last, because closeDoor and the sparkle loop above still read the pick.
  currentSelectedCar = kNoCar;
  prevClickedObj = 0;
}

pf::Routine VehicleMemoryMatchManager::RoundCompleteCheck() {
  co_await pf::WaitForSeconds(kRoundWait);
  // Runs once per pair, so was takes the values 0, 1 and 2, and just 2 gets past the return.
  const int was = roundCount++;
  if (was != kPairs - 1) co_return;
  roundComplete.raise();
  vehicle::playSfx(shutterOpen);
  roundCount = 0;
  if (blastPartical) object().world().instantiate(*blastPartical);
  co_await pf::WaitForSeconds(kNewRoundWait);
  Shuffle();
}

pf::Routine VehicleMemoryMatchManager::BlockClick() {
  clickBlock = true;
  co_await pf::WaitForSeconds(kBlockTime);
  clickBlock = false;
}

// ---- vehicleMemoryMatchClick ---------------------------------------------------------------

void vehicleMemoryMatchClick::start() {
  coll = object().get<pf::Collider2D>();
  if (VehicleMemoryMatchManager* m = VehicleMemoryMatchManager::instance.get()) {
    closeId_ = m->closeDoor.subscribe([this](int r) { CloseDoor(r); });
    roundId_ = m->roundComplete.subscribe([this] { RoundComplete(); });
    subscribed_ = true;
  }
}

// The subscribed lambdas hold a raw this, so they must leave the events before the shutter goes.
void vehicleMemoryMatchClick::onDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (VehicleMemoryMatchManager* m = VehicleMemoryMatchManager::instance.get()) {
    m->closeDoor.unsubscribe(closeId_);
    m->roundComplete.unsubscribe(roundId_);
  }
}

pf::Object* vehicleMemoryMatchClick::vehicleBehind() const {
  for (pf::Transform* c : transform().children())
    if (c->object().get<VehicleMemoryMatchCarId>()) return &c->object();
  return nullptr;
}

void vehicleMemoryMatchClick::onMouseDown() {
  VehicleMemoryMatchManager* m = VehicleMemoryMatchManager::instance.get();
  if (!m || IsPointerOverUI::IsPointerOverUIElement() || matchComplete || m->clickBlock) return;
  // Between one arrangement's removal and the next no vehicle stands here: nothing to show.
  pf::Object* behind = vehicleBehind();
  if (!behind) return;
  m->isClick = true;
  if (m->storeHand) object().world().destroy(m->storeHand.get());
  if (coll) coll->setEnabled(false);
  if (shutter) doorTo(*shutter, kOpenY);
  vehicle::playSfx(m->shutterOpen);
  carId = behind->get<VehicleMemoryMatchCarId>()->carId;
  m->Check(carId, myid);
}

void vehicleMemoryMatchClick::closeDoorTween() {
  if (!shutter) return;
  // The tween may end after this shutter is gone, so the callback holds a Ref to the collider and
  // tests it instead of using this.
  pf::Ref<pf::Collider2D> c = coll;
  doorTo(*shutter, 0, [c] {
    if (c) c->setEnabled(true);
  });
}

void vehicleMemoryMatchClick::CloseDoor(int matchResult) {
  VehicleMemoryMatchManager* m = VehicleMemoryMatchManager::instance.get();
  pf::Object* behind = vehicleBehind();
  const int behindId = behind ? behind->get<VehicleMemoryMatchCarId>()->carId : 0;
  // With result 4, the two shutters hiding vehicle 4 skip this branch and become matched, while
  // the unmatched others close. A shutter matched earlier does nothing on -1, and on a later match
  // just sets its flag again.
  if (behindId != matchResult && !matchComplete) {
    if (matchResult == -1 && m) {
      vehicle::playSfx(m->wrongSound);
      vehicle::stopSfx(m->shutterOpen);
      vehicle::playSfx(m->shutterOpen, false, false, kShutterAgain);
    }
    closeDoorTween();
  } else if (matchResult != -1) {
    if (m) vehicle::playSfx(m->rightSound);
    matchComplete = true;
  }
}

void vehicleMemoryMatchClick::RoundComplete() {
  if (!shutter) return;
  pf::Ref<vehicleMemoryMatchClick> self(this);
  // The vehicle of the arrangement that ends: the next one may already stand here when the door
  // is down, both coming 1 s on.
  pf::Ref<pf::Object> old(vehicleBehind());
  doorTo(*shutter, 0, [self, old] {
    if (!self) return;
    if (self->coll) self->coll->setEnabled(true);
    if (old) {
      // Off the shutter at once, so the lookup finds nothing until the next arrangement.
      old->transform().setParent(nullptr, true);
      old->world().destroy(old.get());
    }
    // Taps stay refused until the door is down and the old vehicle is gone.
    self->matchComplete = false;
  });
}
