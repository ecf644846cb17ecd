/*
 * Queues made-up pointer events on the engine's InputSystem, in the same form as real ones. The
 * press, move, release and touch calls only queue, so a test steps the engine itself; click, drag
 * and monkey step it between events. The driver keeps its own position and held flag, which follow
 * what it has sent and not what Input reports.
 */
#include "platform/input/testing/input_harness.h"

#include "platform/core/random.h"
#include "platform/input/input_system.h"

namespace pf::test {

using K = PointerEvent::Kind;

void PointerDriver::push(K k, long long id, Vec2 p) { engine_.ensure<InputSystem>().push({k, id, p}); }

Vec2 PointerDriver::toScreen(Vec3 world) const { return engine_.ensure<InputSystem>().camera.worldToScreen(world); }

void PointerDriver::press(Vec2 s) {
  pos_ = s;
  held_ = true;
  // The move goes first so that the button goes down with the pointer already at the new place.
  push(K::MouseMove, 0, s);
  push(K::MouseDown, 0, s);
}
void PointerDriver::moveTo(Vec2 s) {
  pos_ = s;
  push(K::MouseMove, 0, s);
}
void PointerDriver::release(Vec2 s) {
  pos_ = s;
  held_ = false;
  push(K::MouseMove, 0, s);
  push(K::MouseUp, 0, s);
}
void PointerDriver::release() { release(pos_); }

void PointerDriver::click(Vec2 s) {
  press(s);
  engine_.step();
  release(s);
  engine_.step();
}

void PointerDriver::drag(Vec2 from, Vec2 to, int frames) {
  press(from);
  engine_.step();
  for (int i = 1; i <= frames; ++i) {
    // With 2 frames the moves land halfway and then on `to`. With 0 frames the loop is skipped and
    // the release makes the jump.
    moveTo(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    engine_.step();
  }
  release(to);
  engine_.step();
}

void PointerDriver::touchBegin(long long f, Vec2 s) { push(K::FingerDown, f, s); }
void PointerDriver::touchMove(long long f, Vec2 s) { push(K::FingerMove, f, s); }
void PointerDriver::touchEnd(long long f, Vec2 s) { push(K::FingerUp, f, s); }
void PointerDriver::touchCancel(long long f, Vec2 s) { push(K::FingerCancel, f, s); }

PointerDriver::MonkeyStats PointerDriver::monkey(double seconds, uint64_t seed) {
  Random rnd(seed ? seed : engine_.random().nextU64());
  Vec2 screen = engine_.ensure<InputSystem>().camera.screenSize();
  auto anywhere = [&] { return Vec2{rnd.range(0.f, screen.x), rnd.range(0.f, screen.y)}; };
  MonkeyStats st;
  double end = engine_.clock().time() + seconds;
  while (engine_.clock().time() < end && !engine_.quitRequested()) {
    float roll = rnd.value();
    // One roll decides the frame. With the pointer up, below 0.3 presses, below 0.5 moves and the
    // rest idles; while held, below 0.6 drags by up to 80 per axis, below 0.75 releases and the
    // rest idles.
    if (!held_) {
      if (roll < 0.3f) {
        press(anywhere());
        ++st.presses;
      } else if (roll < 0.5f) {
        moveTo(anywhere());
        ++st.moves;
      }
    } else if (roll < 0.6f) {
      Vec2 p = pos_ + Vec2{rnd.range(-80.f, 80.f), rnd.range(-80.f, 80.f)};
      moveTo({std::clamp(p.x, 0.f, screen.x), std::clamp(p.y, 0.f, screen.y)});
      ++st.moves;
    } else if (roll < 0.75f) {
      release();
      ++st.releases;
    }
    engine_.step();
    ++st.frames;
  }
  if (held_) {
    release();
    ++st.releases;
    engine_.step();
    ++st.frames;
  }
  return st;
}

}  // namespace pf::test
