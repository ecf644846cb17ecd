/*
 * Plays the shape games from outside, through a simulated finger and stepped engine frames. Each
 * function finds its game through the controller's static instance, reads the controller's fields
 * to choose a target, and acts by tapping or dragging, without setting game fields itself. The
 * play functions chain these steps: wait until input is accepted, pick an object, act on it, then
 * wait for the state that proves the game took it. Objects are looked up again after frames have
 * been stepped, because the game may have replaced or destroyed them meanwhile. Failure comes back
 * as false, null or an empty result.
 */
#include "shape/ShapeScript.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shape/Fishing.h"
#include "shape/HalfShape.h"
#include "shape/LearnShape.h"
#include "shape/MonsterShape.h"
#include "shape/PopShape.h"
#include "shape/ShapeBalloon.h"
#include "shape/ShapeBus.h"
#include "shape/ShapeCommon.h"
#include "shape/Submarine.h"

namespace shape::script {

namespace {

// A finger keeps inside the screen, below the buttons along the top.
constexpr float kSide = 7.6f, kTop = 3.2f, kBottom = -4.2f;

bool inReach(pf::Vec3 p) { return p.x > -kSide && p.x < kSide && p.y < kTop && p.y > kBottom; }

// Climbs from the object itself to the nearest canvas and answers with that canvas's root, or null
// outside a canvas.
pf::Canvas* canvasAbove(pf::Object& o) {
  for (pf::Transform* t = &o.transform(); t; t = t->parent())
    if (auto* c = t->object().get<pf::Canvas>()) return &c->rootCanvas();
  return nullptr;
}

// The collider's centre is preferred because it can lie away from the object's origin, and a touch
// has to land on the collider.
pf::Vec3 worldCentre(pf::Object& o) {
  if (auto* col = o.get<pf::Collider2D>()) return col->bounds().center;
  return o.transform().position();
}

pf::Vec2 screenOf(pf::Object& o) {
  if (auto* rt = o.get<pf::RectTransform>()) {
    pf::Canvas* canvas = canvasAbove(o);
    // Laid out first, so that the corners read below are current even if no frame has run since
    // the last change.
    if (canvas) canvas->layout();
    pf::Vec3 c[4];
    rt->worldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre of the rectangle,
    // whatever its pivot.
    const pf::Vec3 mid = (c[0] + c[2]) * 0.5f;
    pf::Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // Without an event camera the canvas's corners are taken as screen coordinates already, and no
    // projection is needed.
    if (!cam) return {mid.x, mid.y};
    const pf::Vec3 s = cam->worldToScreenPoint(mid);
    return {s.x, s.y};
  }
  pf::Camera* cam = pf::Camera::main();
  // With no main camera the result is the screen origin.
  const pf::Vec3 s = cam ? cam->worldToScreenPoint(worldCentre(o)) : pf::Vec3{};
  return {s.x, s.y};
}

bool colliderOn(const pf::Object& o) {
  auto* c = o.get<pf::Collider2D>();
  return c && c->enabled() && o.activeInHierarchy();
}

// The topmost collider at the object's centre is its own.
bool onTop(pf::Object& o) {
  auto* c = o.get<pf::Collider2D>();
  if (!c) return false;
  // Probes the collider's centre, the same point worldCentre() gives tap(), so the test covers the
  // spot the finger will touch.
  const pf::Vec3 p = c->bounds().center;
  const auto hits = shape::collidersAt(p);
  return !hits.empty() && &hits.front()->object() == &o;
}

}  // namespace

// UI objects are clicked in screen coordinates, others in world coordinates. The frame stepped
// afterwards lets the game run once before the caller reads its state.
void tap(pf::Engine& e, pf::test::PointerDriver& finger, pf::Object& o) {
  if (o.get<pf::RectTransform>())
    finger.click(screenOf(o));
  else
    finger.clickWorld(worldCentre(o));
  e.stepFrames(1);
}

// ---- Learn shapes -----------------------------------------------------------------------

int shapeOnScreen() {
  LearnShapeController* c = LearnShapeController::instence.get();
  // The shape's itemType doubles as its id.
  if (!c || !c->shapeRef) return -1;
  auto* t = c->shapeRef->get<LearnShapeTapOnItem>();
  return t ? t->itemType : -1;
}

bool waitShapeReady(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        // The instance is fetched anew at each check rather than captured, so the wait also works
        // while no controller exists yet.
        LearnShapeController* c = LearnShapeController::instence.get();
        return c && !c->isLock && c->shapeRef && colliderOn(*c->shapeRef);
      },
      seconds);
}

void pressShapeButton(pf::Engine& e, pf::test::PointerDriver& finger, int id) {
  LearnShapeController* c = LearnShapeController::instence.get();
  // An id outside the button list or an empty entry makes the press a silent no-op.
  if (!c || id < 0 || id >= static_cast<int>(c->shapeBtn.size()) || !c->shapeBtn[static_cast<size_t>(id)]) return;
  tap(e, finger, *c->shapeBtn[static_cast<size_t>(id)]);
  // The button acts on the release.
  waitFor(e, [c] { return c->isLock; }, 0.2);
}

// An activity's end is recognised by isLock turning true. waitShapeReady() has just seen it false,
// so a lock left from an earlier change cannot be mistaken for the end.
bool playActivity(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  LearnShapeController* c = LearnShapeController::instence.get();
  if (!c || !waitShapeReady(e)) return false;
  const int id = shapeOnScreen();
  tap(e, finger, *c->shapeRef);
  // The limit counts engine time from after the first tap, so the wait for readiness is not part
  // of it.
  const double end = e.clock().time() + seconds;
  while (e.clock().time() < end) {
    if (c->isLock) return true;
    // Items that wait for the child are tapped one at a time, as they become tappable.
    const bool tapsCount = id == 1 || id == 3 || id == 4 || id == 5 || id == 6 || id == 7;
    if (tapsCount && c->referenceHolder) {
      for (LearnShapeTapOnItem* item : c->referenceHolder->getAllInChildren<LearnShapeTapOnItem>()) {
        // Items of a shape carry its id plus 10: for shape 3 only items of type 13 are tapped. The
        // shape itself, of type 3, is passed over.
        if (item->itemType != id + 10 || !colliderOn(item->object()) || item->object().isDestroying()) continue;
        const pf::Vec3 p = item->transform().position();
        // Items out of reach, still tweening or covered by another collider are left for a later
        // pass, when they may have become tappable.
        if (!inReach(p) || pf::tween::isTweening(item->transform()) || !onTop(item->object())) continue;
        tap(e, finger, item->object());
        e.stepFrames(3);
        // One tap per pass: the tap and the frames after it may change the children, so the list
        // is gathered again before the next one.
        break;
      }
    }
    e.stepFrames(6);
  }
  return false;
}

// ---- Half shapes ------------------------------------------------------------------------

HalfShapeMatchingDrag* takeableHalf(bool right, bool left) {
  HalfShapeMatchingSceneManager* m = HalfShapeMatchingSceneManager::instance.get();
  if (!m) return nullptr;
  // The first half that fits is returned, in allHalves() order. A half is right when its dragId
  // equals the manager's count; `left` is ignored when a wrong half is asked for.
  for (HalfShapeMatchingDrag* h : m->allHalves()) {
    if (!colliderOn(h->object()) || h->matched || pf::tween::isTweening(h->transform())) continue;
    if ((h->dragId == m->count) != right) continue;
    if (right && h->leftSide != left) continue;
    return h;
  }
  return nullptr;
}

// The half must have a collider, which takeableHalf() has already checked for the halves it
// returns.
void dropInMachine(pf::Engine& e, pf::test::PointerDriver& finger, HalfShapeMatchingDrag& half) {
  HalfShapeMatchingSceneManager* m = HalfShapeMatchingSceneManager::instance.get();
  if (!m || !m->machinCol) return;
  const pf::Vec3 from = half.object().get<pf::Collider2D>()->bounds().center;
  // The grip is kept: the half's own position ends over the drop zone.
  const pf::Vec3 to = m->machinCol->transform().position() + (from - half.transform().position());
  finger.dragWorld(from, to, 20);
  e.stepFrames(1);
}

bool waitMachineOpen(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        HalfShapeMatchingSceneManager* m = HalfShapeMatchingSceneManager::instance.get();
        // Both sides are required, so a shape can be completed once this returns true.
        return m && m->machinCol && m->machinCol->enabled() && takeableHalf(true, true) && takeableHalf(true, false);
      },
      seconds);
}

bool playShape(pf::Engine& e, pf::test::PointerDriver& finger) {
  HalfShapeMatchingSceneManager* m = HalfShapeMatchingSceneManager::instance.get();
  if (!m) return false;
  for (bool left : {true, false}) {
    if (!waitFor(
            e,
            [&] {
              return m->machinCol && m->machinCol->enabled() && takeableHalf(true, left);
            },
            20))
      return false;
    // Looked up again, but no frame has run since the wait succeeded, so the result is still not
    // null.
    dropInMachine(e, finger, *takeableHalf(true, left));
    e.stepSeconds(0.8);
  }
  // The face drops, rides away, and the next silhouette shows.
  if (!m->grayColorSprit || !waitFor(e, [&] { return !m->grayColorSprit->enabled(); }, 5)) return false;
  return waitFor(e, [&] { return m->grayColorSprit->enabled() && m->machinCol && m->machinCol->enabled(); }, 15);
}

bool playShelves(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (int i = 0; i < HalfShapeMatchingSceneManager::kShapesPerRound; ++i)
    if (!playShape(e, finger)) return false;
  return waitMachineOpen(e);
}

// ---- Fishing ------------------------------------------------------------------------------

OnTouch* fishInReach(bool wanted) {
  SceneManagerFishing* g = SceneManagerFishing::instance.get();
  if (!g || !g->fishParent) return nullptr;
  for (OnTouch* f : g->fishParent->getAllInChildren<OnTouch>()) {
    if (!colliderOn(f->object()) || f->object().isDestroying()) continue;
    const pf::Vec3 p = f->transform().position();
    // Fish beyond 6.5 units to either side are skipped; they are at or past the screen's edge.
    if (p.x < -6.5f || p.x > 6.5f) continue;
    const auto& s = g->selectedCloudShapes;
    // A fish is matched by its sprite, not by an id. One without a sprite counts as not wanted.
    const bool isWanted = f->sprite && std::find(s.begin(), s.end(), f->sprite) != s.end();
    if (isWanted == wanted) return f;
  }
  return nullptr;
}

bool tapFish(pf::Engine& e, pf::test::PointerDriver& finger, bool wanted, double seconds) {
  SceneManagerFishing* g = SceneManagerFishing::instance.get();
  OnTouch* f = nullptr;
  // The condition also stores the fish it found. No frame runs between its success and the tap, so
  // the pointer is still fresh.
  if (!g || !waitFor(e, [&] { return !g->isTouchOff && (f = fishInReach(wanted)) != nullptr; }, seconds)) return false;
  tap(e, finger, f->object());
  return true;
}

bool waitCatchOver(pf::Engine& e, double seconds) {
  SceneManagerFishing* g = SceneManagerFishing::instance.get();
  return g && waitFor(e, [g] { return !g->isTouchOff; }, seconds);
}

bool playCloud(pf::Engine& e, pf::test::PointerDriver& finger) {
  SceneManagerFishing* g = SceneManagerFishing::instance.get();
  if (!g) return false;
  for (int caught = 0; caught < SceneManagerFishing::kCloudShapes;) {
    if (!tapFish(e, finger, true, 60)) return false;
    // waitCatchOver() takes a false isTouchOff as the end of the catch, so the game gets two more
    // frames before it is asked.
    e.stepFrames(2);
    ++caught;
    // Skipped after the last shape, where the wait below covers the change of cloud instead.
    if (caught < SceneManagerFishing::kCloudShapes && !waitCatchOver(e)) return false;
  }
  // The boat sails on; the next cloud comes with three new shapes.
  return waitFor(e, [g] { return !g->isTouchOff && g->selectedCloudShapes.size() == 3; }, 30);
}

// ---- Monster --------------------------------------------------------------------------------

MonsterShapeDrag* toyInReach(bool matching) {
  MonsterShapeController* g = MonsterShapeController::instance.get();
  if (!g || !g->monsterMouth) return nullptr;
  for (MonsterShapeDrag* t : g->object().world().findObjectsOfType<MonsterShapeDrag>()) {
    if (!colliderOn(t->object()) || t->isDragged || t->object().isDestroying()) continue;
    const pf::Vec3 p = t->transform().position();
    // The range is narrower on the right, 5.5 against 6.5 on the left.
    if (p.x < -6.5f || p.x > 5.5f) continue;
    auto* r = t->object().get<pf::SpriteRenderer>();
    // A toy matches when it shows the same sprite as the monster's mouth; one without a renderer
    // counts as not matching.
    if ((r && r->sprite == g->monsterMouth->sprite) == matching) return t;
  }
  return nullptr;
}

void feed(pf::Engine& e, pf::test::PointerDriver& finger, MonsterShapeDrag& toy) {
  MonsterShapeController* g = MonsterShapeController::instance.get();
  if (!g || !g->signParent()) return;
  const pf::Vec3 mouth = g->signParent()->parent()->position();
  // The toy is gripped at its own position, so unlike the other drags this one needs no correction
  // for the grip.
  finger.dragWorld(toy.transform().position(), mouth, 20);
  e.stepFrames(1);
}

bool feedMeal(pf::Engine& e, pf::test::PointerDriver& finger, double seconds) {
  MonsterShapeController* g = MonsterShapeController::instance.get();
  MonsterShapeDrag* toy = nullptr;
  if (!g || !waitFor(e, [&] { return !g->isLock && (toy = toyInReach(true)) != nullptr; }, seconds)) return false;
  const int before = g->numberCount;
  feed(e, finger, *toy);
  // The meal counts as taken if the game locked or its counter moved. A toy dropped without effect
  // changes neither and gives false.
  return g->isLock || g->numberCount != before;
}

bool playMonster(pf::Engine& e, pf::test::PointerDriver& finger) {
  MonsterShapeController* g = MonsterShapeController::instance.get();
  if (!g) return false;
  for (int meal = 0; meal < MonsterShapeController::kMealsToBurst; ++meal)
    if (!feedMeal(e, finger)) return false;
  // The burst, then the new monster drops in and opens its sign.
  return waitFor(e, [g] { return !g->isLock && g->numberCount == 0 && g->monsterDefaultScale == 0.5f; }, 20);
}

// ---- Shape-sorting bus ------------------------------------------------------------------

bool waitBusStop(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        ShapeSortingSceneManager* g = ShapeSortingSceneManager::instance.get();
        // The background standing still means the bus has stopped. A drag in progress also holds
        // the wait back.
        if (!g || !g->movingBG || g->movingBG->move || g->isDraging) return false;
        for (auto& s : g->generatedShapes)
          if (s && colliderOn(*s)) return true;
        return false;
      },
      seconds);
}

DragShapeSorting* busShape(const std::string& tag) {
  ShapeSortingSceneManager* g = ShapeSortingSceneManager::instance.get();
  if (!g) return nullptr;
  // Empty entries and shapes without a drag component are skipped; the first tag that matches
  // wins.
  for (auto& s : g->generatedShapes)
    if (auto* d = s ? s->get<DragShapeSorting>() : nullptr; d && d->TAG == tag) return d;
  return nullptr;
}

std::optional<pf::Vec3> busPlaceFor(const std::string& tag) {
  ShapeSortingSceneManager* g = ShapeSortingSceneManager::instance.get();
  if (!g) return std::nullopt;
  // While loading, any seat with the tag will do. Otherwise only the house at this stop is
  // considered, and nothing is returned if it takes another tag.
  if (g->dragToBus) {
    for (auto& seat : g->busShapesHolder) {
      if (!seat) continue;
      for (DropShapeSorting* d : seat->object().getAllInChildren<DropShapeSorting>())
        if (d->TAG == tag) return d->transform().position();
    }
    return std::nullopt;
  }
  // At house stops the check point has moved on: 2, 3 and 0 stand for houses 0, 1 and 2.
  const size_t house = static_cast<size_t>((g->checkPoint + 2) % 4);
  if (house >= g->shapeNearHouse.size() || !g->shapeNearHouse[house]) return std::nullopt;
  auto* d = g->shapeNearHouse[house]->get<DropShapeSorting>();
  if (!d || d->TAG != tag) return std::nullopt;
  return d->transform().position();
}

void dragShape(pf::Engine& e, pf::test::PointerDriver& finger, DragShapeSorting& shape, pf::Vec3 to) {
  const pf::Vec3 from = worldCentre(shape.object());
  // Adding the offset between grip and origin makes the shape's origin, not the finger, end at
  // `to`.
  finger.dragWorld(from, to + (from - shape.transform().position()), 20);
  e.stepFrames(1);
}

bool playBusStop(pf::Engine& e, pf::test::PointerDriver& finger) {
  ShapeSortingSceneManager* g = ShapeSortingSceneManager::instance.get();
  if (!g || !waitBusStop(e)) return false;
  // Read before the first drag, because the game may switch dragToBus once the shapes are placed.
  const bool loading = g->dragToBus;
  for (int k : {2, 0, 1}) {
    const std::string tag = std::to_string(k);
    DragShapeSorting* s = busShape(tag);
    const auto to = busPlaceFor(tag);
    // This is how a house picks its shape: if it takes "0", busPlaceFor("2") finds no place and
    // the loop moves on to "0", drags it and stops.
    if (!s || !to) continue;
    dragShape(e, finger, *s, *to);
    if (!loading) break;
  }
  // The bus drives on (or the trip ends) once the stop is played.
  return waitFor(e, [g] { return g->movingBG && g->movingBG->move; }, 2);
}

bool playTrip(pf::Engine& e, pf::test::PointerDriver& finger) {
  ShapeSortingSceneManager* g = ShapeSortingSceneManager::instance.get();
  // A trip can only be played from its loading stop, so a bus standing at a house is refused.
  if (!g || !waitBusStop(e, 30) || !g->dragToBus) return false;
  // Four stops: one to load the three shapes, then one for each of the three houses.
  for (int stop = 0; stop < 4; ++stop)
    if (!playBusStop(e, finger)) return false;
  // The next set waits at the stop.
  return waitBusStop(e, 30) && g->dragToBus;
}

// ---- Pop shapes ---------------------------------------------------------------------------

std::vector<pf::Object*> poppableShapes() {
  std::vector<pf::Object*> out;
  PopShapeController* g = PopShapeController::instance.get();
  if (!g) return out;
  for (pf::Collider2D* c : g->object().world().findObjectsOfType<pf::Collider2D>()) {
    pf::Object& o = c->object();
    // A shape is represented by the parent of its collider, or by the collider's own object at the
    // top level. Several colliders under one parent therefore yield a single entry.
    pf::Object& root = o.transform().parent() ? o.transform().parent()->object() : o;
    if (!o.compareTag("Player") && std::find(out.begin(), out.end(), &root) == out.end()) out.push_back(&root);
  }
  return out;
}

// ---- Shape balloons -----------------------------------------------------------------------

ShapeBaloonPoppingTapGameObject* floaterInReach(bool wanted) {
  ShapeBaloonPoppingSceneManager* g = ShapeBaloonPoppingSceneManager::instance.get();
  if (!g) return nullptr;
  for (auto* f : g->object().world().findObjectsOfType<ShapeBaloonPoppingTapGameObject>()) {
    const pf::Vec3 p = f->transform().position();
    if (!f->col || !f->col->enabled() || p.x < -6.5f || p.x > 6.5f) continue;
    // The container's wanted shape is compared by id, so a change of container changes the answer
    // at once.
    if ((f->id == g->fillGameObjectId) == wanted) return f;
  }
  return nullptr;
}

bool waitContainer(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        ShapeBaloonPoppingSceneManager* g = ShapeBaloonPoppingSceneManager::instance.get();
        // An id of 0 means that no shape is asked for yet.
        return g && g->fillGameObjectId != 0 && g->tapCorrectItem < g->fillCount;
      },
      seconds);
}

bool playContainer(pf::Engine& e, pf::test::PointerDriver& finger) {
  ShapeBaloonPoppingSceneManager* g = ShapeBaloonPoppingSceneManager::instance.get();
  if (!g || !waitContainer(e)) return false;
  const int slot = g->count;
  // The game's own counter drives the loop, not the number of taps, so a tap that did not count is
  // followed by another floater.
  while (g->tapCorrectItem < g->fillCount) {
    if (!waitFor(e, [] { return floaterInReach(true) != nullptr; }, 40)) return false;
    ShapeBaloonPoppingTapGameObject* f = floaterInReach(true);
    finger.clickWorld(f->col->bounds().center);
    e.stepFrames(1);
  }
  // The next container is known by `count` differing from the remembered slot, whether it went up
  // or started over.
  return waitFor(e, [g, slot] { return g->count != slot && g->fillGameObjectId != 0; }, 10);
}

// ---- Submarine ----------------------------------------------------------------------------

bool waitWindowsHidden(pf::Engine& e, double seconds) {
  return waitFor(
      e,
      [] {
        SceneManagerSizeSorting* g = SceneManagerSizeSorting::instance.get();
        if (!g || g->windows.size() != 3 || g->rightCtr != 0) return false;
        // A window still attached to a parent or still tweening has not settled yet.
        for (auto& w : g->windows)
          if (!w || w->transform().parent() || pf::tween::isTweening(w->transform())) return false;
        return g->tresureBox && colliderOn(*g->tresureBox);
      },
      seconds);
}

void dragWindow(pf::Engine& e, pf::test::PointerDriver& finger, WindowItemDrag& window, int size) {
  SceneManagerSizeSorting* g = SceneManagerSizeSorting::instance.get();
  // A negative size stands for the window's own id: window 2 goes to silhouette 2 by default,
  // while size 0 would try it on silhouette 0.
  const int id = size < 0 ? window.id : size;
  if (!g || id >= static_cast<int>(g->windowSilhouettes.size()) || !g->windowSilhouettes[static_cast<size_t>(id)]) return;
  const pf::Vec3 from = worldCentre(window.object());
  const pf::Vec3 to = g->windowSilhouettes[static_cast<size_t>(id)]->transform().position();
  // Corrected for the grip, so that the window's origin lands on the silhouette's.
  finger.dragWorld(from, to + (from - window.transform().position()), 20);
  e.stepFrames(1);
}

bool playSubmarine(pf::Engine& e, pf::test::PointerDriver& finger) {
  SceneManagerSizeSorting* g = SceneManagerSizeSorting::instance.get();
  if (!g || !waitWindowsHidden(e)) return false;
  // A copy, because the game may refill its own list for the next submarine while this loop is
  // still running.
  std::vector<pf::Ref<pf::Object>> round = g->windows;
  for (auto& w : round) {
    auto* d = w ? w->get<WindowItemDrag>() : nullptr;
    if (!d) return false;
    // A window in the closed chest cannot be gripped, so the chest is tapped and the window's
    // collider awaited. Once the chest is open this step is skipped.
    if (d->isInTreasure && !g->isTreasureBoxOpen) {
      tap(e, finger, *g->tresureBox);
      if (!waitFor(e, [d] { return colliderOn(d->object()); }, 1)) return false;
    }
    dragWindow(e, finger, *d);
    if (!waitFor(e, [d] { return d->isUsed; }, 1)) return false;
  }
  // The next submarine comes and lets its windows fall.
  waitFor(e, [g] { return g->rightCtr == 0; }, 8);
  return waitWindowsHidden(e, 8);
}

}  // namespace shape::script
