/*
 * Works out where an object would be tapped and whether a tap there would reach it, then clicks.
 * An object is found by name or path, its centre is turned into a screen point, and tapPoint tests
 * that point against the screen edges and the hit list. The first obstacle found becomes the
 * failure text, so a test reports why a tap could not land.
 */
#include "platform/testing/tap.h"

#include <cstdio>

#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace pf::test {

namespace {

// Walks up the parents and prepends each name, so Close under Panel under Canvas gives
// "Canvas/Panel/Close".
std::string plainPath(const Object& o) {
  std::string p = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) p = t->object().name + "/" + p;
  return p;
}

std::string path(const Object* o) { return o ? "\"" + plainPath(*o) + "\"" : "(nothing)"; }

// "Panel/Close" names an object by the end of its path.
bool named(const Object& o, const std::string& name) {
  if (name.find('/') == std::string::npos) return o.name == name;
  std::string p = plainPath(o);
  // The character before the matched ending must be a slash: "Panel/Close" matches
  // "Canvas/Panel/Close" but not "SidePanel/Close". The size test comes first because the
  // subtraction would wrap for a shorter path.
  return p == name || (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
                       p[p.size() - name.size() - 1] == '/');
}

std::string at(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

// A hit on a descendant counts as a hit on the object, such as a label inside a button; a null hit
// gives false.
bool isSelfOrBelow(const Object* hit, const Object& o) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->object() == &o) return true;
  return false;
}

Canvas* canvasAbove(Object& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* c = t->object().get<Canvas>()) return &c->rootCanvas();
  return nullptr;
}

}  // namespace

std::optional<Vec2> screenCentre(Object& o) {
  if (auto* rt = o.get<RectTransform>()) {
    Canvas* canvas = canvasAbove(o);
    // Layout runs before the corners are read, so the centre comes from the laid-out rectangle.
    if (canvas) canvas->layout();
    Vec3 c[4];
    rt->worldCorners(c);
    Vec3 mid = (c[0] + c[2]) * 0.5f;
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // Without an event camera the world position is already used as screen pixels.
    if (!cam) return Vec2{mid.x, mid.y};
    Vec3 s = cam->worldToScreenPoint(mid);
    return Vec2{s.x, s.y};
  }
  if (auto* col = o.get<Collider2D>()) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vec3 s = cam->worldToScreenPoint(col->bounds().center);
    return Vec2{s.x, s.y};
  }
  return std::nullopt;
}

// When World::find has no answer, an active match wins over an inactive one wherever it stands in
// the order; otherwise the first inactive match is returned, so that tapPoint can report it as
// inactive.
Object* findIncludingInactive(World& w, const std::string& name) {
  if (Object* o = w.find(name)) return o;
  Object* inactive = nullptr;
  for (Object* o : w.objectsInOrder()) {
    if (!named(*o, name)) continue;
    if (o->activeInHierarchy()) return o;
    if (!inactive) inactive = o;
  }
  return inactive;
}

// An empty problem means the tap can go ahead, and screen is then set. The point may also be set
// beside a problem found later.
TapPoint tapPoint(Object& o) {
  TapPoint r;
  if (!o.activeInHierarchy()) {
    r.problem = path(&o) + " is inactive";
    return r;
  }
  r.screen = screenCentre(o);
  if (!r.screen) {
    r.problem = path(&o) + " has neither a UI rectangle nor a 2D collider (or no camera shows it)";
    return r;
  }
  Vec2 p = *r.screen;
  // The far edges are exclusive: on a screen 800 wide, x = 799.5 passes and x = 800 is off screen.
  if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) || p.y >= static_cast<float>(Screen::height())) {
    r.problem = path(&o) + " is off screen: its centre is at " + at(p) + " on a " + std::to_string(Screen::width()) +
                " x " + std::to_string(Screen::height()) + " screen";
    return r;
  }
  if (auto* sel = o.get<Selectable>(); sel && (!sel->isActiveAndEnabled() || !sel->interactable())) {
    r.problem = path(&o) + " is not interactable";
    return r;
  }
  // An event system decides the hits when there is one. Without it a UI object is a problem, while
  // a collider is tested directly.
  std::vector<RaycastResult> hits;
  if (EventSystem* es = EventSystem::current())
    hits = es->raycastAll(p);
  else if (o.get<RectTransform>())
    r.problem = path(&o) + " is UI but the scene has no event system to take the tap";
  else
    hits = ui::colliderHits(p);
  if (!r.problem.empty()) return r;
  // Only the front hit matters; the object further down the list still counts as covered.
  if (hits.empty()) {
    r.problem = "nothing takes the hit at " + at(p) + " where " + path(&o) + " is drawn";
  } else if (!isSelfOrBelow(hits.front().object, o)) {
    r.problem = path(&o) + " is covered at " + at(p) + " by " + path(hits.front().object);
  }
  return r;
}

::testing::AssertionResult tappable(Object& o) {
  TapPoint r = tapPoint(o);
  if (r.problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.problem;
}

::testing::AssertionResult tap(Harness& h, Object& o) {
  TapPoint r = tapPoint(o);
  if (!r.problem.empty()) return ::testing::AssertionFailure() << "cannot tap: " << r.problem;
  PointerDriver(h.engine()).click(*r.screen);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult tap(Harness& h, const std::string& name) {
  Object* o = findIncludingInactive(h.world(), name);
  if (!o) return ::testing::AssertionFailure() << "cannot tap: no object named \"" << name << "\"";
  return tap(h, *o);
}

}  // namespace pf::test
