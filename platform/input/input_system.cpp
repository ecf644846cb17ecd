// Pointer and touch state per frame, and the collider pointer messages.
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/physics/physics2d.h"

namespace pf {

namespace {
bool finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

// The two conversions are inverses built on the same half extents. With size 5 on 1280 x 720,
// halfW is 5 * 1280 / 720, about 8.89, so the screen point (1280, 720) maps to (8.89, 5) and (640,
// 360) to the centre.
PointerCamera PointerCamera::defaultOrthographic(float size, Vec2 screen, Vec2 center) {
  PointerCamera c;
  c.screenSize = [screen] { return screen; };
  c.screenToWorld = [size, screen, center](Vec2 s) {
    float halfH = size, halfW = size * screen.x / screen.y;
    return Vec3(center.x + (s.x / screen.x * 2 - 1) * halfW, center.y + (s.y / screen.y * 2 - 1) * halfH, 0);
  };
  c.worldToScreen = [size, screen, center](Vec3 w) {
    float halfH = size, halfW = size * screen.x / screen.y;
    return Vec2(((w.x - center.x) / halfW + 1) / 2 * screen.x, ((w.y - center.y) / halfH + 1) / 2 * screen.y);
  };
  return c;
}

InputSystem::InputSystem() : camera(PointerCamera::defaultOrthographic()) {}

InputSystem& InputSystem::get() { return Engine::current().ensure<InputSystem>(); }

// Events only queue up here; state changes when applyEvents() runs in the input phase, so it stays
// the same for the whole of a frame.
void InputSystem::push(const PointerEvent& e) {
  if (paused_) return;  // a paused app receives no input
  queue_.push_back(e);
}

// Switching off keeps the first finger still down and drops the others at once, without an Ended
// or Canceled touch. Their source ids go to ignored_, so their later moves do nothing until they
// lift. Finished fingers stay in the list for applyEvents() to remove.
void InputSystem::setMultiTouch(bool on) {
  multiTouch_ = on;
  if (on) return;
  bool kept = false;
  std::erase_if(fingers_, [&](const Finger& f) {
    if (finished(f.t)) return false;
    if (!kept) return !(kept = true);
    ignored_.insert(f.raw);
    return true;
  });
  if (reported_.size() > 1) reported_.resize(1);
}

// Pausing throws away events not yet applied. Resuming only sets a flag; the next input() cancels
// the held touches and ends the press.
void InputSystem::applicationPause(bool paused) {
  paused_ = paused;
  if (paused) queue_.clear();
  else resumed_ = true;
}

// Returns true when the event is dealt with, whether applied or dropped, and false when it must
// wait for the next frame. Mouse and touch share this code; real is true for touches, the only
// ones that multi-touch rules and ignored_ apply to.
bool InputSystem::applyFinger(std::vector<Finger>& list, const PointerEvent& e, bool real) {
  using K = PointerEvent::Kind;
  auto it = std::find_if(list.begin(), list.end(), [&](const Finger& f) { return f.raw == e.id; });
  bool found = it != list.end();
  if (e.kind == K::FingerDown || e.kind == K::MouseDown) {
    if (found) return !finished(it->t) ? true : false;  // a new press of a finger that just lifted waits
    if (real && ignored_.count(e.id)) return true;
    if (real && !multiTouch_ && std::any_of(list.begin(), list.end(), [](auto& f) { return !finished(f.t); })) {
      ignored_.insert(e.id);
      return true;
    }
    // Takes the lowest free id. With 0 and 1 in the list a new finger gets 2; once 0 has been
    // removed, the next one gets 0. A finger that ended this frame still holds its id.
    int id = 0;
    while (std::any_of(list.begin(), list.end(), [&](auto& f) { return f.t.fingerId == id; })) ++id;
    Finger f;
    f.raw = e.id;
    f.t.fingerId = id;
    f.t.position = e.position;
    f.t.phase = TouchPhase::Began;
    f.beganNow = true;
    list.push_back(f);
    return true;
  }
  if (!found || finished(it->t)) {
    // The lift of an ignored finger frees its source id, so its next press can count again.
    if (e.kind == K::FingerUp || e.kind == K::FingerCancel) ignored_.erase(e.id);
    return true;
  }
  Touch& t = it->t;
  if (e.kind == K::FingerMove || e.kind == K::MouseMove) {
    // A move right after the press waits a frame: the press is tested where the finger went down.
    if (it->beganNow) return false;
    // Adds up over the frame: moves from x 10 to 14 and then to 20 give a delta of 4 + 6 = 10.
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
    if (t.phase != TouchPhase::Began && !(t.deltaPosition == Vec2{})) t.phase = TouchPhase::Moved;
    return true;
  }
  if (it->beganNow) return false;  // report the press for a frame first
  t.deltaPosition += e.position - t.position;
  t.position = e.position;
  t.phase = e.kind == K::FingerCancel ? TouchPhase::Canceled : TouchPhase::Ended;
  return true;
}

void InputSystem::applyEvents() {
  using K = PointerEvent::Kind;
  // Down and up last one frame, while held_ carries over until a release, a resume or a real touch
  // changes it.
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  for (auto* list : {&mouseFinger_, &fingers_}) {
    // Finished touches are removed a frame late, so that callers get one frame in which to see
    // Ended or Canceled.
    std::erase_if(*list, [](const Finger& f) { return finished(f.t); });
    for (auto& f : *list) {
      f.t.phase = TouchPhase::Stationary;
      f.t.deltaPosition = {};
      f.beganNow = false;
    }
  }
  if (resumed_) {
    // Fingers held when the app went away are gone; the press ends.
    for (auto* list : {&mouseFinger_, &fingers_})
      for (auto& f : *list) f.t.phase = TouchPhase::Canceled;
    for (int b = 0; b < 3; ++b) held_[b] = rawHeld_[b] = false;
    // push() drops events during a pause, so the lift of an ignored finger may never arrive;
    // keeping its id could block that finger's next press.
    ignored_.clear();
  }
  std::vector<PointerEvent> later;
  if (!queue_.empty()) pointerSeen_ = true;
  for (const PointerEvent& e : queue_) {
    // Once one event has to wait, all those behind it wait too, which keeps their order. Down,
    // move and up arriving together become a down in this frame, then the move and the up in the
    // next.
    if (!later.empty()) {
      later.push_back(e);
      continue;
    }
    bool ok = true;
    int b = static_cast<int>(e.id);
    switch (e.kind) {
      case K::MouseMove:
        // A move that has to wait leaves rawMousePos_ alone, so the press is tested where the
        // button went down.
        if (!applyFinger(mouseFinger_, {K::MouseMove, 0, e.position}, false)) {
          ok = false;
          break;
        }
        rawMousePos_ = e.position;
        break;
      case K::MouseDown:
        if (!valid(b) || rawHeld_[b]) break;
        if (up_[b]) {  // released and pressed again within one frame
          ok = false;
          break;
        }
        rawMousePos_ = e.position;
        // This waits when the mouse touch was cancelled by a resume in this same frame: the old
        // touch has to leave the list before a new one can start.
        if (b == 0 && !applyFinger(mouseFinger_, {K::MouseDown, 0, e.position}, false)) {
          ok = false;
          break;
        }
        rawHeld_[b] = held_[b] = down_[b] = true;
        break;
      case K::MouseUp:
        if (!valid(b) || !rawHeld_[b]) break;
        if (down_[b]) {
          ok = false;
          break;
        }
        rawMousePos_ = e.position;
        if (b == 0) applyFinger(mouseFinger_, {K::FingerUp, 0, e.position}, false);
        rawHeld_[b] = held_[b] = false;
        up_[b] = true;
        break;
      default:
        ok = applyFinger(fingers_, e, true);
        break;
    }
    if (!ok) later.push_back(e);
  }
  queue_ = std::move(later);

  reported_.clear();
  // The mouse is reported as a touch only while no real finger is in the list.
  for (auto& f : fingers_.empty() ? mouseFinger_ : fingers_) reported_.push_back(f.t);
  if (!multiTouch_ && reported_.size() > 1) reported_.resize(1);
  mousePos_ = rawMousePos_;
  canceled_ = false;
  if (!fingers_.empty()) {
    // Real touches drive the pointer.
    const Touch& t = fingers_.front().t;
    mousePos_ = t.position;
    // Overrides button 0 alone. If the first finger lifts while a second stays down, the second
    // leads from the next frame on, as held with no new down.
    down_[0] = t.phase == TouchPhase::Began;
    up_[0] = finished(t);
    held_[0] = !finished(t);
    canceled_ = t.phase == TouchPhase::Canceled;
  }
}

void InputSystem::input() {
  if (paused_) {
    // Clears the one-frame flags, so a press from just before the pause isn't seen again in each
    // paused frame.
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    return;
  }
  applyEvents();
  sendPointerMessages();
  // Cleared last, because both calls above read it: one cancels the touches, the other sends the
  // up message.
  resumed_ = false;
}

Collider2D* InputSystem::colliderUnder(Vec2 screen) const {
  // With no conversion set, screen pixels are used as world units.
  Vec3 w = camera.screenToWorld ? camera.screenToWorld(screen) : Vec3(screen.x, screen.y, 0);
  return Physics2D::overlapPoint(w.xy());
}

void InputSystem::send(Object* o, void (Component::*fn)(), const char* what) {
  if (!o || o->isDestroying() || !o->activeInHierarchy()) return;
  o->forEachComponent([&](Component& c) { World::guarded(what, &c, [&] { (c.*fn)(); }); });
}

void InputSystem::sendPointerMessages() {
  // Clearing pressed_ here means that a touch cancelled by the resume, which also sets up_[0],
  // doesn't send a second up message below.
  if (resumed_) {
    if (Object* p = pressed_.get()) send(p, &Component::onMouseUp, "onMouseUp");
    pressed_ = nullptr;
  }
  Collider2D* hit = down_[0] || up_[0] ? colliderUnder(mousePos_) : nullptr;
  Object* hitObj = hit ? &hit->object() : nullptr;
  if (down_[0]) {
    pressed_ = hitObj;
    send(hitObj, &Component::onMouseDown, "onMouseDown");
  } else if (up_[0]) {
    if (Object* p = pressed_.get()) {
      if (p == hitObj && !canceled_) send(p, &Component::onMouseUpAsButton, "onMouseUpAsButton");
      send(p, &Component::onMouseUp, "onMouseUp");
    }
    pressed_ = nullptr;
  } else if (held_[0]) {
    if (Object* p = pressed_.get()) send(p, &Component::onMouseDrag, "onMouseDrag");
  }
  // Hover reflects what the press messages changed (a piece that switched its collider off).
  hit = pointerSeen_ ? colliderUnder(mousePos_) : nullptr;
  hitObj = hit ? &hit->object() : nullptr;
  Object* old = hover_.get();
  // The old object gets its exit before the new one gets its enter. Either may be null, over empty
  // space, and send() then does nothing.
  if (hitObj != old) {
    send(old, &Component::onMouseExit, "onMouseExit");
    hover_ = hitObj;
    send(hitObj, &Component::onMouseEnter, "onMouseEnter");
  }
  send(hitObj, &Component::onMouseOver, "onMouseOver");
}

// ---- static face ---------------------------------------------------------------------------

Vec2 Input::mousePosition() { return InputSystem::get().mousePosition(); }
bool Input::getMouseButtonDown(int b) { return InputSystem::get().buttonDown(b); }
bool Input::getMouseButton(int b) { return InputSystem::get().buttonHeld(b); }
bool Input::getMouseButtonUp(int b) { return InputSystem::get().buttonUp(b); }
int Input::touchCount() { return static_cast<int>(InputSystem::get().touches().size()); }
// Throws std::out_of_range for a bad index, so check touchCount() first; with no touches even 0 is
// out of range.
Touch Input::getTouch(int i) {
  auto& t = InputSystem::get().touches();
  if (i < 0 || i >= static_cast<int>(t.size())) throw std::out_of_range("touch index out of range");
  return t[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() { return InputSystem::get().touches(); }
bool Input::multiTouchEnabled() { return InputSystem::get().multiTouch(); }
void Input::setMultiTouchEnabled(bool on) { InputSystem::get().setMultiTouch(on); }
void Input::setCamera(PointerCamera c) { InputSystem::get().camera = std::move(c); }
const PointerCamera& Input::camera() { return InputSystem::get().camera; }
Vec3 Input::screenToWorld(Vec2 s) { return InputSystem::get().camera.screenToWorld(s); }
Vec2 Input::worldToScreen(Vec3 w) { return InputSystem::get().camera.worldToScreen(w); }
Vec2 Input::screenSize() { return InputSystem::get().camera.screenSize(); }
// Runs a new physics query instead of returning the stored hover object, so it sees colliders that
// changed since the input phase.
Collider2D* Input::colliderUnderPointer() {
  auto& s = InputSystem::get();
  return s.colliderUnder(s.mousePosition());
}
void Input::push(const PointerEvent& e) { InputSystem::get().push(e); }

namespace app {
RuntimePlatform platform() { return InputSystem::get().platform; }
void setPlatform(RuntimePlatform p) { InputSystem::get().platform = p; }
bool isPhonePlatform() { return platform() != RuntimePlatform::WindowsEditor; }
}  // namespace app

}  // namespace pf
