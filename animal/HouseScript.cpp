/*
 * Drives the street of shadow houses from outside, by finding a house front through its x
 * position, tapping it or a bar button, and waiting until the game has reacted. The functions that
 * need the street's controller look it up afresh on each call and give null or false when there is
 * none.
 */
#include "animal/HouseScript.h"

#include <cmath>

#include "animal/AnimalScript.h"
#include "animal/AnimalShadoMatching.h"
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets.h"

namespace animal::script {

namespace {
AnimalShadoMatchingController* street() { return AnimalShadoMatchingController::instence.get(); }
}  // namespace

AnimalShadoHouse* houseFront(pf::Engine& e, int i) {
  AnimalShadoMatchingController* c = street();
  if (!c) return nullptr;
  // A front belongs to house i when it stands within 0.5 of offset * i. With an offset of 20,
  // house 3 is looked for around x = 60.
  for (auto* h : e.world().findObjectsOfType<AnimalShadoHouse>())
    if (std::fabs(h->transform().position().x - static_cast<float>(c->offset * i)) < 0.5f) return h;
  return nullptr;
}

float cameraX() {
  pf::Camera* cam = pf::Camera::main();
  return cam ? cam->transform().position().x : 0;
}

bool openHouse(pf::Engine& e, pf::test::PointerDriver& f) {
  AnimalShadoMatchingController* c = street();
  if (!c) return false;
  AnimalShadoHouse* front = houseFront(e, c->numberOfAnimalUnlock);
  if (!front || front->clickBlock) return false;
  tap(e, f, front->object());
  // An accepted tap has set both flags by now. isCompelte drops again later, and that ends the
  // wait.
  if (!c->isCompelte || !front->clickBlock) return false;
  return waitFor(e, [c] { return !c->isCompelte; }, 10);
}

bool tapBar(pf::Engine& e, pf::test::PointerDriver& f, int i) {
  AnimalShadoMatchingController* c = street();
  if (!c || i < 0 || static_cast<size_t>(i) >= c->animalBtns.size()) return false;
  tap(e, f, c->animalBtns[static_cast<size_t>(i)]->object());
  pf::Camera* cam = pf::Camera::main();
  return cam && waitFor(e, [cam] { return !pf::tween::isTweening(cam->transform()); }, 3);
}

}  // namespace animal::script
