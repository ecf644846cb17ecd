#pragma once
// The input subsystem: turns raw pointer events into per-frame pointer and touch state and
// sends the collider pointer messages in the engine's input phase.
#include <optional>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"

namespace pf {

class InputSystem final : public System {
 public:
  InputSystem();
  // After the window's event pump (the renderer's input phase at -100).
  int order() const override { return -50; }
  void input() override;
  void applicationPause(bool paused) override;

  static InputSystem& get();

  void push(const PointerEvent& e);

  Vec2 mousePosition() const { return mousePos_; }
  bool buttonDown(int b) const { return valid(b) && down_[b]; }
  bool buttonHeld(int b) const { return valid(b) && held_[b]; }
  bool buttonUp(int b) const { return valid(b) && up_[b]; }
  const std::vector<Touch>& touches() const { return reported_; }
  bool multiTouch() const { return multiTouch_; }
  void setMultiTouch(bool on);

  PointerCamera camera;
  RuntimePlatform platform = RuntimePlatform::Android;

  Collider2D* colliderUnder(Vec2 screen) const;

 private:
  struct Finger {
    long long raw;  // source id
    Touch t;
    bool beganNow = false;
  };
  static bool valid(int b) { return b >= 0 && b < 3; }
  void applyEvents();
  bool applyFinger(std::vector<Finger>& list, const PointerEvent& e, bool real);
  void sendPointerMessages();
  void send(Object* o, void (Component::*fn)(), const char* what);

  std::vector<PointerEvent> queue_;
  Vec2 mousePos_;
  Vec2 rawMousePos_;
  bool down_[3] = {}, held_[3] = {}, up_[3] = {};
  bool rawHeld_[3] = {};
  std::vector<Finger> mouseFinger_;  // the mouse as touch 0 (at most one)
  std::vector<Finger> fingers_;      // real touches in the order they began
  std::set<long long> ignored_;      // fingers dropped while multi-touch is off
  std::vector<Touch> reported_;
  bool multiTouch_ = true;
  bool paused_ = false;
  bool resumed_ = false;
  bool pointerSeen_ = false;
  bool canceled_ = false;    // the pointer's touch was cancelled, not lifted  // no hover before the first pointer event

  Ref<Object> pressed_;
  Ref<Object> hover_;
};

}  // namespace pf
