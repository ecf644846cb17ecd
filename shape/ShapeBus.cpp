/*
 * Runs the trip as a loop of flags shared through the controller's static instance. SetUpGame
 * deals out shapes and places and pairs them by TAG. The landscape slides while its move flag is
 * set, and the controller's update clears that flag when the awaited check point reaches x 0. A
 * shape let go over a place with its own TAG calls CheckDragCount, which sets the landscape going
 * again and, after the last house, arms restart so that the next set is built on the way. Shape
 * colliders are switched on at a stop and off while the landscape moves.
 */
#include "shape/ShapeBus.h"

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shape/ShapeCommon.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"
#include "shell/Utilities.h"

namespace {

ShapeSortingSceneManager* game() { return ShapeSortingSceneManager::instance.get(); }

float frameTime() { return pf::Engine::current().clock().deltaTime(); }

void tintBlack(pf::Object& o) {
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(o.transform()))
    r->color = {0, 0, 0, 1};
}

// A template carries both the drag and the drop role; each copy is cut down to the one it plays,
// or to neither on the spare bus.
template <class T>
void removeComponent(pf::Object& o) {
  if (T* c = o.get<T>()) o.world().destroy(c);
}

}  // namespace

// ---- The controller ---------------------------------------------------------------------

void ShapeSortingSceneManager::awake() {
  showHint = true;
  restart = false;
  // The first controller to wake keeps the place; for a later one start() and update() return at
  // once.
  if (!instance) instance = this;
}

void ShapeSortingSceneManager::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void ShapeSortingSceneManager::start() {
  if (instance.get() != this) return;
  SetUpGame();
  wheelRole = true;
  if (bus) {
    // Capture this, not a Ref: the controller outlives every tween of its scene's bus.
    ShapeSortingSceneManager* self = this;
    // -3 is also the x of the stop place that update() sets the bus to, so the bus does not jump
    // at a check point. Change the two together.
    pf::tween::localMoveX(bus->transform(), -3, 3.f)
        .setEase(pf::Ease::Linear)
        .setTarget(this)
        .onComplete([self] {
          self->wheelRole = false;
          shape::sfx(self->carHorn);
          self->startRoutine(self->DelayMove());
        });
  }
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  EnableShapesCollider(false);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

pf::Routine ShapeSortingSceneManager::DelayMove() {
  co_await pf::WaitForSeconds(1.f);
  if (movingBG) movingBG->move = true;
  wheelRole = true;
}

void ShapeSortingSceneManager::Debuger(bool isShow, const std::string& message) {
  if (isShow) pf::log::debug(message);
}

// Fisher-Yates from the end, with j drawn from 0 to k. Both lists get the same swaps, so sprite i
// stays the picture of template i as long as the lists are equally long.
void ShapeSortingSceneManager::ShuffleShapes() {
  for (int k = static_cast<int>(allShapesPrefabs.size()) - 1; k >= 1; --k) {
    const int j = pf::rnd::range(0, k + 1);
    std::swap(allShapesPrefabs[static_cast<size_t>(j)], allShapesPrefabs[static_cast<size_t>(k)]);
    if (k < static_cast<int>(shapeSprites.size()))
      std::swap(shapeSprites[static_cast<size_t>(j)], shapeSprites[static_cast<size_t>(k)]);
  }
}

void ShapeSortingSceneManager::SetUpGame() {
  Debuger(isLog, "Set up Game");
  pf::World& w = object().world();
  // Delivered shapes hang under the houses by now and would ride round with the landscape if they
  // were not destroyed here.
  for (auto& o : generatedShapes)
    if (o) w.destroy(o.get());
  for (auto& o : tempBusShape)
    if (o) w.destroy(o.get());
  generatedShapes.clear();
  tempBusShape.clear();

  ShuffleShapes();
  const int L = static_cast<int>(shapesHoldersLand.size());
  const auto templates = PWcommomModule::PWfunction::SubArray(allShapesPrefabs, 0, L);
  const auto sprites = PWcommomModule::PWfunction::SubArray(shapeSprites, 0, L);
  // The old set is already gone at this point, so a failure leaves the trip without shapes.
  if (!templates || !sprites) {
    pf::log::error("shape bus: fewer shape templates than ground holders");
    return;
  }

  for (int k = 0; k < L; ++k) {
    const pf::Object* t = (*templates)[static_cast<size_t>(k)].get();
    pf::Transform* holder = shapesHoldersLand[static_cast<size_t>(k)].get();
    if (!t || !holder) continue;
    pf::Object* s = w.instantiate(*t, holder);
    // TAG is the index in this trip's shuffle: ground shape k fits the silhouette and the house
    // door that also carry k.
    if (auto* d = s->get<DragShapeSorting>()) d->TAG = std::to_string(k);
    if (auto* face = s->get<ShapeSortingShape>()) face->ChangeAnimationState(ShapeSortingShape::ANIM_STATE::IDLE);
    removeComponent<DropShapeSorting>(*s);
    generatedShapes.emplace_back(s);
  }

  // The same swaps on both seat lists put silhouette i in the same seat on both buses. TAG follows
  // the shuffled list: if the seats come out as 2, 0, 1, the silhouette with TAG 0 sits in Seat2.
  ShuffleArrays(busShapesHolder, tempBusShapesHolder);
  for (int i = 0; i < static_cast<int>(busShapesHolder.size()) && i < L; ++i) {
    const pf::Object* t = (*templates)[static_cast<size_t>(i)].get();
    if (!t) continue;
    if (pf::Transform* seat = busShapesHolder[static_cast<size_t>(i)].get()) {
      pf::Object* s = w.instantiate(*t, seat);
      removeComponent<DragShapeSorting>(*s);
      if (auto* drop = s->get<DropShapeSorting>()) {
        drop->TAG = std::to_string(i);
        drop->destroyable = true;
      }
      tintBlack(*s);
    }
    if (i < static_cast<int>(tempBusShapesHolder.size()))
      if (pf::Transform* seat = tempBusShapesHolder[static_cast<size_t>(i)].get()) {
        pf::Object* s = w.instantiate(*t, seat);
        removeComponent<DragShapeSorting>(*s);
        removeComponent<DropShapeSorting>(*s);
        // A spare seat takes no press or drop.
        for (auto* c : s->getAll<pf::Collider2D>()) c->setEnabled(false);
        if (auto* face = s->get<ShapeSortingShape>()) face->ChangeAnimationState(ShapeSortingShape::ANIM_STATE::NO_FACE);
        tintBlack(*s);
        // Nothing can be dropped on the spare seats, so their copies are listed for the next
        // SetUpGame to destroy. The bus's own silhouettes need no list, as each goes when its
        // shape is seated.
        tempBusShape.emplace_back(s);
      }
  }

  for (size_t j = 0; j < shapeHolderHouse.size(); ++j) {
    if (shapeHolderHouse[j] && j < sprites->size()) shapeHolderHouse[j]->sprite = (*sprites)[j];
    if (j < shapeNearHouse.size() && shapeNearHouse[j])
      if (auto* drop = shapeNearHouse[j]->get<DropShapeSorting>()) {
        drop->TAG = std::to_string(j);
        // The doors belong to the scene and serve again on the next trip, so a drop must leave
        // them standing.
        drop->destroyable = false;
      }
  }
}

void ShapeSortingSceneManager::update() {
  if (instance.get() != this) return;
  // checkPoint moves on as soon as a stop is reached, so during a stop it is one ahead: 1 at the
  // bus stop, 2 and 3 at the first two houses and, wrapped round from 4, 0 at the last.
  if (checkPoint >= 0 && checkPoint < static_cast<int>(checkPoints.size()) && checkPoints[static_cast<size_t>(checkPoint)] &&
      checkPoints[static_cast<size_t>(checkPoint)]->position().x <= 0) {
    // Read before checkPoint moves on, so it is true for the bus stop alone. onMouseUp picks the
    // shape's reaction by it.
    dragToBus = checkPoint <= 0;
    shape::sfx(carHorn);
    // After a round the bus has ridden off and the spare one stands at the stop; here they change
    // places. The bus must be in position before ShowHint reads its seats below.
    if (bus) bus->setActive(true);
    if (tempBus) tempBus->setActive(false);
    if (bus && startPos) bus->transform().setPosition(startPos->position());
    EnableShapesCollider(true);
    // With move left on, the landscape's update would switch the colliders off again on the next
    // frame.
    if (movingBG) movingBG->move = false;
    wheelRole = false;
    checkPoint += 1;
    if (checkPoint >= static_cast<int>(checkPoints.size())) checkPoint = 0;
    Debuger(isLog, "Stop" + std::to_string(checkPoint));
    if (showHint) {
      if (checkPoint == 1) {
        if (!shapesHoldersLand.empty() && !busShapesHolder.empty() && shapesHoldersLand[0] && busShapesHolder[0])
          ShowHint(shapesHoldersLand[0]->position(), busShapesHolder[0]->position());
      } else if (checkPoint >= 2) {
        // Ends the hints for good: one is shown at the first bus stop and one at the first house,
        // both for the shape with TAG 0.
        showHint = false;
        if (!busShapesHolder.empty() && !shapeHolderHouse.empty() && busShapesHolder[0] && shapeHolderHouse[0])
          ShowHint(busShapesHolder[0]->position(), shapeHolderHouse[0]->transform().position());
      }
    }
  }
  // Piece 2 starts at x 40 and stands near 16 at the last stop, so the rebuild comes about 16
  // units after the bus has left the last house.
  if (restart && pieceTwoPassed()) {
    restart = false;
    if (movingBG) movingBG->moveBus = false;
    SetUpGame();
  }
}

bool ShapeSortingSceneManager::pieceTwoPassed() const {
  return movingBG && movingBG->childs.size() > 2 && movingBG->childs[2] && movingBG->childs[2]->position().x <= 0;
}

void ShapeSortingSceneManager::CheckDragCount() {
  Debuger(isLog, "Check Drage Count " + std::to_string(dragCount));
  auto leave = [this] {
    dragCount = 0;
    if (movingBG) movingBG->move = true;
    wheelRole = true;
  };
  // The bus stop waits for three drops, and a shape counts once there because its silhouette is
  // gone after the match. The next two houses need one drop each; the last, where checkPoint has
  // wrapped to 0, falls to the default.
  switch (checkPoint) {
    case 1:
      dragCount += 1;
      if (dragCount >= 3) leave();
      break;
    case 2:
    case 3:
      leave();
      break;
    default:
      // The bus is now carried off by the landscape, so its wheels rest while the spare one
      // appears at the stop.
      if (tempBus) tempBus->setActive(true);
      restart = true;
      dragCount = 0;
      if (movingBG) {
        movingBG->move = true;
        movingBG->moveBus = true;
      }
      wheelRole = false;
      checkPoint = 0;
      shape::sfx(completeSound);
      break;
  }
}

void ShapeSortingSceneManager::EnableShapesCollider(bool boolian) {
  for (auto& s : generatedShapes) {
    if (!s) continue;
    if (auto* d = s->get<DragShapeSorting>(); d && d->collider) d->collider->setEnabled(boolian);
  }
}

void ShapeSortingSceneManager::ShowHint(pf::Vec3 from, pf::Vec3 to) {
  if (!hintHand) return;
  pf::Transform& h = hintHand->transform();
  // The hand's move loops without end, so the old one has to go before a new one takes over its
  // position.
  pf::tween::kill(h);
  hintHand->setActive(true);
  h.setPosition(from);
  pf::tween::move(h, to, 1.f).setLoops(-1, pf::LoopType::Restart);
}

void ShapeSortingSceneManager::StopHint() {
  if (!hintHand || !hintHand->activeSelf()) return;
  pf::tween::kill(hintHand->transform());
  hintHand->setActive(false);
}

// ---- A shape ----------------------------------------------------------------------------

const char* ShapeSortingShape::stateName(ANIM_STATE s) {
  // These names must match the clips built in shapeTemplate(). The return after the switch serves
  // values outside the enum.
  switch (s) {
    case ANIM_STATE::NO_FACE: return "no face";
    case ANIM_STATE::REVEAL_FACE: return "reveal face";
    case ANIM_STATE::DRAG: return "drag";
    case ANIM_STATE::IDLE: return "idle stand";
    case ANIM_STATE::EXPRESSION: return "expression";
    case ANIM_STATE::CHEER: return "cheer";
  }
  return "idle stand";
}

void ShapeSortingShape::awake() {
  if (!animator) animator = getComponent<pf::Animator>();
}

void ShapeSortingShape::ChangeAnimationState(ANIM_STATE state) {
  curr_state = state;
  if (!animator) animator = getComponent<pf::Animator>();
  if (animator) animator->play(stateName(state), 0, true);
}

void DragShapeSorting::start() {
  // Local values, so they still hold once the shape sits under a seat: refused at a house, it
  // slides back to its seat and not to the ground.
  defaultPos = transform().localPosition();
  defaultScale = transform().localScale();
  if (!collider) collider = getComponent<pf::BoxCollider2D>();
  sp.clear();
  for (pf::SpriteRenderer* r : PellowinNameSpace::PellowinExtension::ReturnSpriteRenderOfAllChildren(transform()))
    sp.emplace_back(r);
  if (!shapeScript) shapeScript = getComponent<ShapeSortingShape>();
}

// Shifts the orders instead of setting them, which keeps the face above the body: 30 and 31 become
// 2030 and 2031. Each raise must be taken back in full.
void DragShapeSorting::LayerController(int value) {
  for (auto& r : sp)
    if (r) r->setSortingOrder(r->sortingOrder() + value);
}

void DragShapeSorting::onMouseDown() {
  ShapeSortingSceneManager* g = game();
  if (IsPointerOverUI::IsPointerOverUIElement() || !g || g->isDraging) return;
  isMouseDown = true;
  g->StopHint();
  shape::sfx(g->tap);
  if (shapeScript) {
    // Saved before DRAG overwrites it, so that onMouseUp can bring the former state back.
    shapeScript->old_state = shapeScript->curr_state;
    shapeScript->ChangeAnimationState(ShapeSortingShape::ANIM_STATE::DRAG);
  }
  if (g->checkPoint <= 1) transform().setLocalScale({0.85f, 0.85f, 0.85f});
  Drag::onMouseDown();
  LayerController(2000);
}

void DragShapeSorting::onMouseDrag() {
  ShapeSortingSceneManager* g = game();
  if (IsPointerOverUI::IsPointerOverUIElement() || !isMouseDown || !g || g->restricMultiDrag) return;
  Drag::onMouseDrag();
}

void DragShapeSorting::onMouseUp() {
  // A press that onMouseDown turned down raised nothing, so its release must not lower the
  // sorting.
  if (!isMouseDown) return;
  isDragged = false;
  transform().setLocalScale(defaultScale);
  if (shapeScript) shapeScript->ChangeAnimationState(shapeScript->old_state);
  // Let go over a button, the shape is refused like one let go elsewhere: ignored, it would keep
  // its collider off and its sorting raised, and the bus would wait for it for ever.
  if (IsPointerOverUI::IsPointerOverUIElement()) {
    Refuse();
    isDropped = false;
    return;
  }
  ShapeSortingSceneManager* g = game();
  // Tests the point under the shape's own position, not the pointer's. The shape's own collider
  // may be among the hits, but it has no DropShapeSorting and is passed over.
  for (pf::Collider2D* c : shape::collidersAt(transform().position())) {
    auto* place = c->object().get<DropShapeSorting>();
    if (!place || place->TAG != TAG) continue;
    LayerController(-2000);
    pf::World& w = object().world();
    if (g && g->Sparkle) w.instantiate(*g->Sparkle, place->transform().position(), pf::Quat::identity());
    if (shapeScript) shape::sfx(shapeScript->shapeSound);
    isDropped = true;
    pf::Transform& t = transform();
    // Parent, position and scale are read from the place before it may be destroyed below. Under a
    // seat the shape stays with the bus; under a house it moves off with the landscape.
    t.setParent(place->transform().parent(), false);
    t.setLocalPosition(place->transform().localPosition());
    t.setLocalScale(place->transform().localScale());
    if (place->destroyable) w.destroy(&place->object());
    if (g) g->CheckDragCount();
    if (shapeScript)
      shapeScript->ChangeAnimationState(g && g->dragToBus ? ShapeSortingShape::ANIM_STATE::EXPRESSION
                                                         : ShapeSortingShape::ANIM_STATE::CHEER);
    isMouseDown = false;
    isDropped = false;
    return;
  }
  Refuse();
  isDropped = false;
}

void DragShapeSorting::Refuse() {
  ShapeSortingSceneManager* g = game();
  if (g) g->isDraging = true;
  // Half of the 2000 is taken back now and half on arrival, so the shape slides home above the
  // others: a body goes 30, 2030, 1030, 30.
  LayerController(-1000);
  if (g) shape::sfx(g->wrongOneSound);
  if (collider) collider->setEnabled(false);
  // The controller outlives the shape's tweens; the shape itself is guarded by the tween target.
  DragShapeSorting* self = this;
  // The shake takes 0.5 s and the slide starts after a delay of the same length, so presses are
  // refused for about one second.
  pf::tween::shakePosition(transform(), 0.5f, pf::Vec3{0.5f, 0, 0}, 10, 90, true);
  pf::tween::localMove(transform(), defaultPos, 0.5f).setDelay(0.5f).onComplete([self] {
    self->isMouseDown = false;
    if (ShapeSortingSceneManager* m = game()) m->isDraging = false;
    self->LayerController(-1000);
    if (self->collider) self->collider->setEnabled(true);
  });
}

// ---- The landscape and the wheels -----------------------------------------------------------

void MoveBackroundShapeSorting::wrapTo(pf::Transform& piece, pf::Vec3 local, float overshoot) {
  // The target is in the parent's space and the overshoot is a world distance, hence two steps.
  piece.setLocalPosition(local);
  piece.setPosition(piece.position() + pf::Vec3{overshoot, 0, 0});
}

void MoveBackroundShapeSorting::start() {
  // The wrap edges come from the first and last entries, so childs must be listed from left to
  // right.
  if (!childs.empty() && childs.front()) startPos = childs.front()->localPosition();
  if (!childs.empty() && childs.back()) endPos = childs.back()->localPosition();
}

void MoveBackroundShapeSorting::update() {
  if (!move || speed == 0) return;
  const float dt = frameTime();
  movement = {speed * dir, 0, 0};
  for (auto& c : childs)
    if (c) c->translate(movement * dt, pf::Space::Self);
  if (moveBus && bus) bus->translate(movement * dt, pf::Space::Self);
  for (auto& c : childs) {
    if (!c) continue;
    // A wrapped piece keeps what it overshot the edge by, so the pieces never drift apart.
    const float x = c->position().x;
    if (dir > 0) {
      if (x > endPos.x) wrapTo(*c, startPos, x - endPos.x);
    } else if (x < startPos.x) {
      // With startPos.x at -20, a piece at world x -20.1 goes to local 20, which is world 40 under
      // a parent at 20, and then to 39.9. Its neighbour at 19.9 is still 20 away.
      wrapTo(*c, endPos, x - startPos.x);
    }
  }
  // Repeated on each moving frame, so it also covers shapes that SetUpGame builds on the way.
  if (ShapeSortingSceneManager* g = game()) g->EnableShapesCollider(false);
}

void ShapeSortingWheel::update() {
  ShapeSortingSceneManager* g = game();
  if (!g || !g->wheelRole) return;
  const float dt = frameTime();
  // The two turns add up to -140 per second; a change of speed has to count both.
  transform().rotate({0, 0, -70 * dt}, pf::Space::Self);
  transform().rotate({0, 0, -70 * dt}, pf::Space::Self);
}
