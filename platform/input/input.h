#pragma once
// Pointer and touch input, the running platform kind, and the press, drag, release and hover
// messages on 2D colliders.
//
// Screen positions are in pixels with the origin at the bottom left. The mouse acts as touch 0
// when no real touches come; real touches drive the pointer (the first touch) when they do.
// Events that arrive between frames apply at the next frame's input phase, before updates; a
// press and release of the same finger within one frame are reported over two frames.
//
// Collider messages (Component::onMouseDown ...) go to every component of the object, enabled
// or not, while the object is active, whether or not the pointer is over UI:
//   - down: to the topmost collider under the pointer (the physics query order);
//   - drag: every later frame while held, to the pressed object, even when it has switched its
//     collider off; up: to the pressed object wherever the pointer is, up-as-button (sent first)
//     when released over it (not when the touch was cancelled);
//   - enter / over (every frame) / exit: to the collider under the pointer, also while another
//     object holds the press.
// While the app is paused no input arrives; on resume held touches are cancelled and a pressed
// object gets its up message.
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace pf {

class Collider2D;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class RuntimePlatform { Android, IPhonePlayer, WindowsEditor };

// Screen <-> world conversion and screen size; the renderer's main camera provides them. The
// default is an orthographic camera of size 5 centred at 0 on a 1280 x 720 screen.
struct PointerCamera {
  std::function<Vec3(Vec2 screen)> screenToWorld;
  std::function<Vec2(Vec3 world)> worldToScreen;
  std::function<Vec2()> screenSize;
  static PointerCamera defaultOrthographic(float size = 5, Vec2 screen = {1280, 720}, Vec2 center = {0, 0});
};

// Raw events as a window or a test delivers them.
struct PointerEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerMove, FingerUp, FingerCancel };
  Kind kind = Kind::MouseMove;
  long long id = 0;  // mouse button (0 left, 1 right, 2 middle) or finger id
  Vec2 position;     // screen pixels, bottom-left origin
};

class Input {
 public:
  // ---- pointer ----
  static Vec2 mousePosition();
  static bool getMouseButtonDown(int button);
  static bool getMouseButton(int button);
  static bool getMouseButtonUp(int button);

  // ---- touches ----
  static int touchCount();
  static Touch getTouch(int index);  // index in [0, touchCount())
  static const std::vector<Touch>& touches();
  // Off: only the first touch is reported (later fingers are ignored while it is down).
  static bool multiTouchEnabled();
  static void setMultiTouchEnabled(bool on);

  // ---- screen and camera ----
  static void setCamera(PointerCamera camera);
  static const PointerCamera& camera();
  static Vec3 screenToWorld(Vec2 screen);
  static Vec2 worldToScreen(Vec3 world);
  static Vec2 screenSize();

  // The collider the pointer is over (topmost), as the collider messages see it.
  static Collider2D* colliderUnderPointer();

  // ---- raw input: the window loop and tests feed these ----
  static void push(const PointerEvent& e);
};

namespace app {
// The running platform kind; a setting, phone (Android) unless changed.
RuntimePlatform platform();
void setPlatform(RuntimePlatform p);
bool isPhonePlatform();
}  // namespace app

}  // namespace pf
