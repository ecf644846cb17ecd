/*
 * Turns the pointer's state into enter, exit, press, release, click and drag calls on components.
 * Each process() call reads the pointer, finds the nearest hit among canvas graphics and
 * colliders, updates the hovered chain, and then acts on the change in the pressed state since the
 * previous call. The event data persists between calls and links a press to its later drag and
 * release. Handlers are found by climbing from the hit object to the first ancestor that
 * implements the hook. raycastAll(), raycastFirst() and hitsLayer() answer different questions
 * from the same canvas test, so their rules must stay in step.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace pf {

namespace ui {
namespace {
// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation.
PointerProvider& provider() {
  static PointerProvider p;
  return p;
}
PhysicsRaycaster& physics() {
  static PhysicsRaycaster r;
  return r;
}
}  // namespace

void setPointerProvider(PointerProvider p) { provider() = std::move(p); }

// An installed provider replaces the mouse entirely. The fallback fills in position and button and
// leaves the other fields at their defaults.
PointerState currentPointer() {
  if (provider()) return provider()();
  PointerState s;
  s.position = Input::mousePosition();
  s.pressed = Input::getMouseButton(0);
  return s;
}

void setPhysicsRaycaster(PhysicsRaycaster r) { physics() = std::move(r); }

namespace {
RaycastResult colliderHit(Collider2D& c, Vec3 world, Camera* cam) {
  RaycastResult r;
  r.object = &c.object();
  float z = c.transform().position().z;
  r.worldPosition = {world.x, world.y, z};
  // Depth is measured along z alone, so at z 5 with the camera at z -10 the distance is 15.
  r.distance = z - cam->transform().position().z;
  r.sortKey = sortKeyOf(c.object());
  r.camera = cam;
  return r;
}
}  // namespace

std::vector<RaycastResult> colliderHits(Vec2 screen) {
  std::vector<RaycastResult> out;
  Camera* cam = Camera::main();
  if (!cam) return out;
  Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
  for (Collider2D* c : Physics2D::overlapPointAll(w.xy())) out.push_back(colliderHit(*c, w, cam));
  return out;
}

std::optional<RaycastResult> topColliderHit(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return {};
  Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
  // The event system's order: the higher sort key, then the nearer; then the physics order, which
  // between equal keys and depths takes the later-made object.
  Collider2D* best = nullptr;
  SortKey bestKey;
  float bestZ = 0;
  for (Collider2D* c : Physics2D::overlapPointUnsorted(w.xy())) {
    SortKey k = sortKeyOf(c->object());
    float z = c->transform().position().z;
    // Comparing z gives the same result as comparing distances, because all candidates share one
    // camera. An object with a higher sort key wins even when it lies farther away.
    bool before = !best || k > bestKey ||
                  (k == bestKey && (z < bestZ || (z == bestZ && c->object().creationOrder() > best->object().creationOrder())));
    if (before) best = c, bestKey = k, bestZ = z;
  }
  if (!best) return {};
  return colliderHit(*best, w, cam);
}

// ---- which objects handle which pointer hook -----------------------------------------------

namespace {
// Overrides no hook, so its hook addresses are those of the base class and serve as the reference
// in overrides().
struct Probe final : Behaviour<Probe> {};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
// Address of the function a virtual hook resolves to for this component (a g++ extension).
void* hookAddress(const Component& c, PointerHook h) {
  auto& m = const_cast<Component&>(c);
  switch (h) {
    case PointerHook::Down: return reinterpret_cast<void*>(m.*(&Component::onPointerDown));
    case PointerHook::Up: return reinterpret_cast<void*>(m.*(&Component::onPointerUp));
    case PointerHook::Click: return reinterpret_cast<void*>(m.*(&Component::onPointerClick));
    case PointerHook::Enter: return reinterpret_cast<void*>(m.*(&Component::onPointerEnter));
    case PointerHook::Exit: return reinterpret_cast<void*>(m.*(&Component::onPointerExit));
  }
  return nullptr;
}
#pragma GCC diagnostic pop

// A component counts as handling a hook when its virtual call resolves to something other than the
// base function. An override inherited from an intermediate class counts too.
bool overrides(const Component& c, PointerHook h) {
  static const Probe probe;
  return hookAddress(c, h) != hookAddress(probe, h);
}
}  // namespace

// The search includes the object itself, so a hit on a label inside a button climbs to the button.
// Disabled components are passed over, which lets an ancestor take the event.
Object* handlerObject(Object* o, PointerHook hook) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->object().components())
      if (c->isActiveAndEnabled() && overrides(*c, hook)) return &t->object();
  return nullptr;
}

// The first sorted component that is not being destroyed decides; an object without one gets the
// default key.
SortKey sortKeyOf(const Object& o) {
  for (auto& c : o.components())
    if (const Sorted* s = c->sorted(); s && !c->isDestroying()) return s->sortKey();
  return {};
}

// Intersects a ray from the screen point with the object's plane. Without a camera the ray starts
// far back and runs along z, so a plane at z 0 facing along z gives d = 100000 and the world point
// (x, y, 0). The distance is then reported as 0, so depth does not rank overlay graphics. The
// outputs are written only on success.
bool screenToPlane(const Transform& t, Camera* cam, Vec2 screen, Vec3& world, float& distance) {
  Vec3 origin, dir;
  if (cam) {
    origin = cam->screenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
    dir = cam->transform().forward();
  } else {
    origin = {screen.x, screen.y, -100000.f};
    dir = {0, 0, 1};
  }
  Vec3 n = t.forward();
  float denom = Vec3::dot(dir, n);
  // A plane seen edge-on has no usable intersection, and dividing by a value this small would blow
  // up.
  if (std::fabs(denom) < 1e-6f) return false;
  float d = Vec3::dot(t.position() - origin, n) / denom;
  if (cam && d < 0) return false;
  world = origin + dir * d;
  distance = cam ? d : 0.f;
  return true;
}

std::vector<RaycastResult> eventSystemRaycastResults() {
  EventSystem* es = EventSystem::current();
  if (!es) return {};
  return es->raycastAll(currentPointer().position);
}

bool isPointerOverUIElement(const std::vector<RaycastResult>& hits) {
  int uiLayer = Layers::nameToLayer("UI");
  for (auto& h : hits)
    if (h.object && h.object->layer() == uiLayer) return true;
  return false;
}

// Any hit on the layer counts, even one covered by something else, so no sorting is needed.
bool isPointerOverUIElement() {
  EventSystem* es = EventSystem::current();
  return es && es->hitsLayer(currentPointer().position, Layers::nameToLayer("UI"));
}

Vec3 worldPointerPosition(const PointerEventData& e) {
  Object* entered = e.pointerEnter.get();
  if (!entered) return {};
  Vec3 w;
  float d;
  // When the plane is seen edge-on, the object's own position stands in for the pointer.
  if (!screenToPlane(entered->transform(), e.pressEventCamera, e.position, w, d)) return entered->transform().position();
  return w;
}

Vec3 localPointerPosition(const PointerEventData& e, const Transform& t) {
  Vec3 w;
  float d;
  if (!screenToPlane(t, e.pressEventCamera, e.position, w, d)) return {};
  Vec3 l = t.inverseTransformPoint(w);
  return {l.x, l.y, 0};
}

}  // namespace ui

// ---- EventSystem ---------------------------------------------------------------------------

void EventSystem::onEnable() { UiSystem::get().addEventSystem(this); }
void EventSystem::onDisable() {
  if (Engine::exists())
    if (auto* s = Engine::current().system<UiSystem>()) s->removeEventSystem(this);
}

EventSystem* EventSystem::current() {
  if (!Engine::exists()) return nullptr;
  auto* s = Engine::current().system<UiSystem>();
  return s ? s->currentEventSystem() : nullptr;
}

namespace {
// The extra fields break ties between canvas graphics; collider and raycaster hits carry a serial
// of 0 that is not compared.
struct Ranked {
  RaycastResult hit;
  bool fromCanvas;
  uint64_t canvasSerial;
};

// Overlays beat everything else. Next comes overlay order or sort key, then canvas serial and
// drawing depth when both hits are graphics, and finally distance. Two equal hits are not nearer
// than each other, as the stable sort requires.
bool nearer(const Ranked& a, const Ranked& b) {
  const RaycastResult &x = a.hit, &y = b.hit;
  if (x.overlay != y.overlay) return x.overlay;
  if (x.overlay) {
    if (x.overlayOrder != y.overlayOrder) return x.overlayOrder > y.overlayOrder;
  } else {
    if (x.sortKey != y.sortKey) return x.sortKey > y.sortKey;
  }
  if (a.fromCanvas && b.fromCanvas) {
    if (a.canvasSerial != b.canvasSerial) return a.canvasSerial > b.canvasSerial;  // later canvas on top
    if (x.depth != y.depth) return x.depth > y.depth;
  }
  return x.distance < y.distance;
}
}  // namespace

namespace {
// Every raycast target of the enabled canvases under a screen point.
void canvasHits(Vec2 screen, std::vector<Ranked>& all) {
  for (Canvas* c : UiSystem::get().canvases()) {
    // The same condition as for drawing: other nested canvases are covered by the ancestor that
    // paints them, and testing them here would report their graphics twice.
    if (!c->isActiveAndEnabled() || (!c->isRootCanvas() && !c->overrideSorting)) continue;
    // Hits must be tested against current rectangles, even if nothing has been drawn since the
    // last change.
    c->rootCanvas().layout();
    Camera* cam = c->eventCamera();
    auto graphics = c->graphicsInOrder();
    for (size_t i = 0; i < graphics.size(); ++i) {
      Graphic* g = graphics[i];
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      if (!ui::groupBlocksRaycasts(g->object())) continue;
      Vec3 wp;
      float dist;
      if (!ui::screenToPlane(g->transform(), cam, screen, wp, dist)) continue;
      if (!g->hitLocal(g->rectTransform().worldToLocal(wp))) continue;
      bool clipped = false;
      // A point outside any active mask above the graphic is no hit, so areas hidden by clipping
      // do not react.
      for (Transform* t = g->transform().parent(); t && !clipped; t = t->parent())
        for (auto* m : t->object().getAll<RectMask2D>())
          if (m->isActiveAndEnabled() && !m->containsWorld(wp)) clipped = true;
      if (clipped) continue;
      RaycastResult r;
      r.object = &g->object();
      r.worldPosition = wp;
      r.distance = dist;
      r.overlay = cam == nullptr;
      r.overlayOrder = c->sortingOrder();
      r.sortKey = c->sortKey();
      // The index in drawing order, with non-targets counted too; a higher value was painted later
      // and lies on top.
      r.depth = static_cast<int>(i);
      r.camera = cam;
      all.push_back({r, true, c->serial()});
    }
  }
}
}  // namespace

// An installed raycaster replaces the built-in collider query. The stable sort leaves ties in
// insertion order, canvas hits first.
std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screen) const {
  std::vector<Ranked> all;
  canvasHits(screen, all);
  for (auto& h : ui::physics() ? ui::physics()(screen) : ui::colliderHits(screen)) all.push_back({h, false, 0});
  std::stable_sort(all.begin(), all.end(), nearer);
  std::vector<RaycastResult> out;
  out.reserve(all.size());
  for (auto& r : all) out.push_back(r.hit);
  return out;
}

// Finds the first entry of raycastAll() without sorting. Replacing the best only when a hit is
// strictly nearer keeps the earliest of equals, as the stable sort does.
std::optional<RaycastResult> EventSystem::raycastFirst(Vec2 screen) const {
  std::vector<Ranked> all;
  canvasHits(screen, all);
  if (ui::physics()) {
    for (auto& h : ui::physics()(screen)) all.push_back({h, false, 0});
  } else if (auto h = ui::topColliderHit(screen)) {
    all.push_back({*h, false, 0});
  }
  // What a stable sort would put first: the earliest of the nearest.
  const Ranked* best = nullptr;
  for (const Ranked& r : all)
    if (!best || nearer(r, *best)) best = &r;
  if (!best) return {};
  return best->hit;
}

bool EventSystem::hitsLayer(Vec2 screen, int layer) const {
  std::vector<Ranked> all;
  canvasHits(screen, all);
  for (const Ranked& r : all)
    if (r.hit.object && r.hit.object->layer() == layer) return true;
  if (ui::physics()) {
    for (auto& h : ui::physics()(screen))
      if (h.object && h.object->layer() == layer) return true;
    return false;
  }
  Camera* cam = Camera::main();
  // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so such layers are
  // rejected before the mask is built. Layer 5 gives the mask 32.
  if (!cam || layer < 0 || layer >= 32) return false;
  Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
  return Physics2D::overlapPoint(w.xy(), 1u << layer) != nullptr;
}

bool EventSystem::isPointerOverGameObject() const { return data_.pointerEnter.get() != nullptr; }

namespace {
using Hook = ui::PointerHook;
// Handlers may destroy or disable components, including later ones in the list, so references are
// collected first and each is checked again just before its call.
void send(Object* o, Hook h, const PointerEventData& e) {
  if (!o) return;
  std::vector<Component*> comps;
  for (auto& c : o->components()) comps.push_back(c.get());
  std::vector<Ref<Component>> refs(comps.begin(), comps.end());
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    World::guarded("pointer event", c, [&] {
      switch (h) {
        case Hook::Down: c->onPointerDown(e); break;
        case Hook::Up: c->onPointerUp(e); break;
        case Hook::Click: c->onPointerClick(e); break;
        case Hook::Enter: c->onPointerEnter(e); break;
        case Hook::Exit: c->onPointerExit(e); break;
      }
    });
  }
}

template <class F> void sendDrag(Object* o, F&& f) {
  if (!o) return;
  for (auto* d : o->getAll<DragHandler>()) {
    // DragHandler is not itself a component, so the cast is needed to reach the enabled state; a
    // handler that is not a component is skipped.
    auto* c = dynamic_cast<Component*>(d);
    if (c && c->isActiveAndEnabled()) World::guarded("drag event", c, [&] { f(*d); });
  }
}

Object* dragHandlerObject(Object* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    for (auto* d : t->object().getAll<DragHandler>())
      if (auto* c = dynamic_cast<Component*>(d); c && c->isActiveAndEnabled()) return &t->object();
  return nullptr;
}
}  // namespace

// Compares the chain from the hovered object to its root with the previous one. Moving between two
// buttons in one panel sends Exit to the first and Enter to the second, while the panel, present
// in both chains, gets neither. Exits go out before enters, and both already see the new
// pointerEnter. Passing null exits everything.
void EventSystem::deliverEnterExit(Object* hovered) {
  std::vector<Object*> chain;
  for (Transform* t = hovered ? &hovered->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->object());
  std::vector<Ref<Object>> old = hovered_;
  data_.pointerEnter = hovered;
  for (auto& r : old) {
    Object* o = r.get();
    if (o && std::find(chain.begin(), chain.end(), o) == chain.end()) send(o, Hook::Exit, data_);
  }
  std::vector<Ref<Object>> now;
  for (Object* o : chain) {
    bool had = std::any_of(old.begin(), old.end(), [&](const Ref<Object>& r) { return r.get() == o; });
    if (!had) send(o, Hook::Enter, data_);
    now.emplace_back(o);
  }
  hovered_ = std::move(now);
}

void EventSystem::press(const RaycastResult* hit) {
  Object* go = hit ? hit->object : nullptr;
  data_.pressPosition = data_.position;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.pointerPressRaycast = hit ? *hit : RaycastResult{};
  data_.pressEventCamera = hit ? hit->camera : nullptr;
  Object* pressed = ui::handlerObject(go, Hook::Down);
  // An object that handles only clicks must still be remembered as pressed, or release() could
  // never match it.
  if (!pressed) pressed = ui::handlerObject(go, Hook::Click);
  double now = Engine::current().clock().unscaledTime();
  // The count grows while presses on the same object follow each other within the time limit, each
  // measured from the press before: three quick presses give 1, 2, 3. lastPress_ exists because
  // release() clears pointerPress.
  if (pressed && pressed == lastPress_.get() && now - data_.clickTime < ui::kDoubleClickTime)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = pressed;
  lastPress_ = pressed;
  data_.pointerDrag = dragHandlerObject(go);
  if (pressed) send(ui::handlerObject(go, Hook::Down), Hook::Down, data_);
}

// Up goes to the pressed object even if the pointer has left it. Click also requires the object
// under the pointer to resolve to that same handler. The press state is cleared last, so all these
// handlers can still read it.
void EventSystem::release() {
  Object* pressed = data_.pointerPress.get();
  send(pressed, Hook::Up, data_);
  Object* clickHandler = ui::handlerObject(data_.pointerCurrentRaycastObject.get(), Hook::Click);
  if (pressed && pressed == clickHandler && data_.eligibleForClick) send(pressed, Hook::Click, data_);
  if (data_.dragging) sendDrag(data_.pointerDrag.get(), [&](DragHandler& d) { d.onEndDragUI(data_); });
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
}

void EventSystem::process() {
  ui::PointerState st = ui::currentPointer();
  if (!st.present) {
    // The release comes before hover is cleared and uses the raycast of the last frame with a
    // pointer, so a touch that ends by vanishing can still click.
    if (wasPressed_) release();
    wasPressed_ = false;
    deliverEnterExit(nullptr);
    return;
  }
  // The first frame has no earlier position to compare with, so it reports no movement.
  data_.delta = primed_ ? st.position - data_.position : Vec2{};
  data_.position = st.position;
  data_.pointerId = st.pointerId;
  primed_ = true;

  std::optional<RaycastResult> hit = raycastFirst(st.position);
  const RaycastResult* first = hit ? &*hit : nullptr;
  data_.pointerCurrentRaycast = first ? *first : RaycastResult{};
  data_.pointerCurrentRaycastObject = first ? first->object : nullptr;
  data_.enterEventCamera = first ? first->camera : nullptr;
  // Hover is updated before the press, so a touch that lands and presses in one frame sends Enter
  // before Down.
  deliverEnterExit(first ? first->object : nullptr);

  if (st.pressed && !wasPressed_) {
    press(first);
  } else if (st.pressed && wasPressed_) {
    Object* drag = data_.pointerDrag.get();
    // Distance is measured from the press position, so slow movement adds up across frames until a
    // drag begins.
    if (drag && !data_.dragging && (st.position - data_.pressPosition).length() >= ui::kDragThreshold) {
      data_.dragging = true;
      sendDrag(drag, [&](DragHandler& d) { d.onBeginDragUI(data_); });
      // When an ancestor takes the drag, as with a button inside a scrolling list, the pressed
      // object gets Up and loses its click. If one object handles both, it stays pressed and may
      // still be clicked on release.
      if (Object* p = data_.pointerPress.get(); p && p != drag) {
        send(p, Hook::Up, data_);
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
      }
    }
    // Also runs in the frame that began the drag, so the movement that crossed the threshold is
    // delivered. The target is read again because the handlers above may have changed it.
    if (data_.dragging && data_.delta != Vec2{}) sendDrag(data_.pointerDrag.get(), [&](DragHandler& d) { d.onDragUI(data_); });
  } else if (!st.pressed && wasPressed_) {
    release();
  }
  wasPressed_ = st.pressed;
}

}  // namespace pf
