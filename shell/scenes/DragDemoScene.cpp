/*
 * Builds a scene in which a carrot is dragged onto a truck while a hand hints at the move, and
 * handles the carrot's press, drag and release. A release over a Drop shrinks the piece onto it,
 * reports the drop and schedules GoHome; elsewhere the base Drag finishes the release. The flags
 * isDragged and isDropped decide which events count, and the hint hand is hidden on a press and
 * comes back some time after the release. The last function registers this scene and two other
 * demos.
 */
#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "shell/CharacterDemo.h"
#include "shell/ArtKitDemo.h"
#include "shell/DragDemo.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"
#include "shell/Utilities.h"

void DragDemoPiece::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement() || isDropped) return;
  Drag::onMouseDown();
  // A hint still pending from the last release would otherwise bring the hand back during this
  // drag.
  cancelInvoke(&DragDemoPiece::ShowHand);
  if (hintHand) hintHand->setActive(false);
  // Lifts the piece from its resting order 10 to above the scenery, yet below the hand at 200.
  if (auto* sr = getComponent<pf::SpriteRenderer>()) sr->setSortingOrder(100);
}

void DragDemoPiece::onMouseDrag() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  Drag::onMouseDrag();
}

void DragDemoPiece::onMouseUp() {
  // Releases without an accepted press end here. There is no check for UI, so letting go over a
  // button still ends the drag.
  if (!isDragged) return;
  if (auto* sr = getComponent<pf::SpriteRenderer>()) sr->setSortingOrder(10);
  invoke(&DragDemoPiece::ShowHand, handDelay);
  Drop* target = nullptr;
  // Tests the piece's own position, not the pointer's. Colliders without a Drop, such as the
  // carrot's own, leave target null and the search goes on; the first Drop found wins.
  for (pf::Collider2D* c : pf::Physics2D::overlapPointAll(transform().position().xy()))
    if ((target = c->object().get<Drop>())) break;
  if (!target) {
    Drag::onMouseUp();
    return;
  }
  // Both flags change before the tweens start, so a press during the 0.3 seconds of travel is
  // turned away by onMouseDown.
  isDragged = false;
  isDropped = true;
  // The callback runs after the move, when either object may be gone, so it checks both references
  // first.
  pf::Ref<DragDemoPiece> self(this);
  pf::Ref<Drop> drop(target);
  pf::tween::scale(transform(), 0.6f, 0.3f);
  pf::tween::move(transform(), target->transform().position() + pf::Vec3{-0.4f, 0.5f, 0}, 0.3f).onComplete([self, drop] {
    if (!self || !drop) return;
    drop->dragItemRef = self.get();
    drop->DropComplete();
    self->invoke(&DragDemoPiece::GoHome, 1.2f);
  });
}

void DragDemoPiece::GoHome() {
  // onMouseUp sets isDropped, so the piece goes back only if that flag has been cleared in the 1.2
  // seconds before this call.
  if (isDropped) return;
  pf::tween::scale(transform(), 1.f, 0.3f);
  isMoving = true;
}

void DragDemoPiece::ShowHand() {
  if (hintHand && !isDragged) hintHand->setActive(true);
}

namespace shell {

void buildDragDemo(pf::World& w) {
  kit::mainCamera(w, {0.55f, 0.82f, 0.98f, 1});
  kit::eventSystem(w);

  kit::background(w, "background_sky", -10);

  pf::Object* truck = w.create("Truck");
  truck->transform().setPosition({4, -1.5f, 0});
  truck->transform().setLocalScale({1.8f, 1.8f, 1});
  truck->add<pf::SpriteRenderer>()->sprite = pf::sprites::load("vehicle_truck");
  truck->add<pf::BoxCollider2D>()->setSize({2.2f, 1.6f});
  truck->add<Drop>();

  pf::Object* carrot = w.create("Carrot");
  carrot->transform().setPosition({-5, -1.5f, 0});
  carrot->transform().setLocalScale({1.2f, 1.2f, 1});
  carrot->add<pf::SpriteRenderer>()->sprite = pf::sprites::load("vegetable_carrot");
  carrot->get<pf::SpriteRenderer>()->setSortingOrder(10);
  carrot->add<pf::BoxCollider2D>()->setSize({1.6f, 1.6f});
  auto* piece = carrot->add<DragDemoPiece>();

  pf::Object* hand = w.create("HintHand");
  // The hand stays inactive until its path and timing are set, so it does not become active with
  // unset values.
  hand->setActive(false);
  auto* handSprite = hand->add<pf::SpriteRenderer>();
  handSprite->sprite = pf::sprites::load("hint_hand");
  handSprite->setSortingOrder(200);
  hand->transform().setLocalScale({0.8f, 0.8f, 1});
  auto* drag = hand->add<HandDrag>();
  drag->startPos = {-4.6f, -2.6f, 0};
  drag->endPos = {4.4f, -2.4f, 0};
  drag->animationTime = 1.5f;
  drag->animationDelay = 0.4f;
  hand->setActive(true);
  piece->hintHand = hand;

  pf::Canvas* c = kit::canvas(w, "DemoCanvas", 0);
  kit::title(c->object(), "Drag the carrot into the truck");
}

void registerDemoScenes(pf::World& world) {
  world.addToBuild({kDragDemoScene, "shell/scenes/DragDemo.scene", buildDragDemo});
  world.addToBuild({kCharacterDemoScene, "shell/scenes/CharacterDemo.scene", buildCharacterDemo});
  world.addToBuild({kArtKitDemoScene, "shell/scenes/ArtKitDemo.scene", buildArtKitDemo});
}

}  // namespace shell
