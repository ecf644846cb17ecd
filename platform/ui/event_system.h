#pragma once
// The UI event system: ray-casts canvases and 2D colliders at the pointer into
// one hit list, nearest first, and sends pointer down, up, click, enter and exit to the objects hit.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/drawing.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pf {

class Camera;

// One hit under the pointer. Overlay-canvas hits come first (higher canvas order first), then
// the rest by sort key (higher first), then by depth within a canvas (front first), then distance.
struct RaycastResult {
  Object* object = nullptr;
  Vec3 worldPosition;
  float distance = 0;  // from the camera along its view; 0 for overlays
  bool overlay = false;
  int overlayOrder = 0;
  SortKey sortKey;
  int depth = 0;  // drawing position within its canvas; higher is in front
  Camera* camera = nullptr;
};

struct PointerEventData {
  Vec2 position;       // screen pixels, lower-left origin
  Vec2 delta;          // movement since the last frame
  Vec2 pressPosition;  // where the current press started
  int clickCount = 0;  // presses on the same object within the double-click window, counted
  double clickTime = 0;
  int pointerId = -1;  // -1 mouse or the first touch
  Ref<Object> pointerEnter;         // object under the pointer
  Ref<Object> pointerPress;         // object that took the press
  Ref<Object> pointerDrag;          // object following the drag
  Ref<Object> pointerCurrentRaycastObject;
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
};

namespace ui {

// What the event system reads of the pointer each frame.
struct PointerState {
  Vec2 position;        // screen pixels, lower-left origin
  bool pressed = false; // primary button or first touch down
  bool present = true;  // false: no pointer (no hover, no hits)
  int pointerId = -1;
};
using PointerProvider = std::function<PointerState()>;
// Replaces where the pointer is read from; null restores the default, the input module's
// pointer (pf::Input::mousePosition and the left button, which the first touch drives).
void setPointerProvider(PointerProvider p);
PointerState currentPointer();

// Returns the 2D collider hits at a screen point, nearest first, as RaycastResult (object, world
// point, distance, sort key of its renderer, camera). Null restores the default: the colliders
// under the point through the main camera (pf::Physics2D::overlapPointAll).
using PhysicsRaycaster = std::function<std::vector<RaycastResult>(Vec2 screenPoint)>;
void setPhysicsRaycaster(PhysicsRaycaster r);
std::vector<RaycastResult> colliderHits(Vec2 screenPoint);
// The first of colliderHits in the event system's order (the higher sort key, then the nearer),
// without ranking them all; the default raycaster only.
std::optional<RaycastResult> topColliderHit(Vec2 screenPoint);

constexpr double kDoubleClickTime = 0.3;
constexpr float kDragThreshold = 10;

}  // namespace ui

class EventSystem : public Behaviour<EventSystem> {
 public:
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }

  // The enabled event system of the running engine's scene, or null.
  static EventSystem* current();

  // Every UI and collider hit at a screen point, nearest first.
  std::vector<RaycastResult> raycastAll(Vec2 screenPoint) const;
  // raycastAll's first hit, without ranking every hit.
  std::optional<RaycastResult> raycastFirst(Vec2 screenPoint) const;
  // Whether some hit at the point is an object on `layer`.
  bool hitsLayer(Vec2 screenPoint, int layer) const;
  // Reads the pointer and delivers this frame's events (the UI system calls it once a frame).
  void process();
  const PointerEventData& pointer() const { return data_; }
  bool isPointerOverGameObject() const;
  // The pointer is held down (since a press this event system saw).
  bool pointerHeld() const { return wasPressed_; }

 private:
  void deliverEnterExit(Object* hovered);
  void press(const RaycastResult* hit);
  void release();
  PointerEventData data_;
  std::vector<Ref<Object>> hovered_;
  bool wasPressed_ = false;
  Ref<Object> lastPress_;
  bool primed_ = false;
};

namespace ui {
// The ordered hit list at the current pointer position; empty without an event system.
std::vector<RaycastResult> eventSystemRaycastResults();
// True when some hit's object is on the layer named "UI".
bool isPointerOverUIElement(const std::vector<RaycastResult>& hits);
// False without an event system; otherwise the above at the current pointer.
bool isPointerOverUIElement();
// Pointer position in world space on the plane of the entered object ((0,0,0) when none).
Vec3 worldPointerPosition(const PointerEventData& e);
// Pointer position in the local space of a rectangle ((0,0,0) when the ray misses its plane).
Vec3 localPointerPosition(const PointerEventData& e, const Transform& t);
// The first component (walking up from `o`) that overrides the given pointer hook, by object.
enum class PointerHook { Down, Up, Click, Enter, Exit };
Object* handlerObject(Object* o, PointerHook hook);
// Sort key of the object's first pf::Sorted component (a renderer), {0, 0} when it has none.
SortKey sortKeyOf(const Object& o);
// Point on the rectangle plane of `t` under a screen point, through `cam` (null: overlay).
bool screenToPlane(const Transform& t, Camera* cam, Vec2 screen, Vec3& world, float& distance);
}  // namespace ui

}  // namespace pf
