#pragma once
// Drives pointer and touch input in tests: press, move and release at screen or world points,
// touches with their phases, and a monkey that gives random pointer input for a while.
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace pf::test {

class PointerDriver {
 public:
  explicit PointerDriver(Engine& engine) : engine_(engine) {}

  // The pointer (left mouse button; touch 0 when no real touches come). Events apply at the
  // next frame; these do not step.
  void press(Vec2 screen);
  void moveTo(Vec2 screen);
  void release(Vec2 screen);
  void release();  // where the pointer is
  void pressWorld(Vec3 world) { press(toScreen(world)); }
  void moveToWorld(Vec3 world) { moveTo(toScreen(world)); }
  void releaseWorld(Vec3 world) { release(toScreen(world)); }
  Vec2 position() const { return pos_; }
  bool held() const { return held_; }

  // These step the engine: press, a frame, release, a frame.
  void click(Vec2 screen);
  void clickWorld(Vec3 world) { click(toScreen(world)); }
  // Press at `from`, a frame, then `frames` frames of even moves to `to`, release, a frame.
  void drag(Vec2 from, Vec2 to, int frames);
  void dragWorld(Vec3 from, Vec3 to, int frames) { drag(toScreen(from), toScreen(to), frames); }

  // Real touches, by finger id.
  void touchBegin(long long finger, Vec2 screen);
  void touchMove(long long finger, Vec2 screen);
  void touchEnd(long long finger, Vec2 screen);
  void touchCancel(long long finger, Vec2 screen);
  void touchBeginWorld(long long finger, Vec3 world) { touchBegin(finger, toScreen(world)); }
  void touchMoveWorld(long long finger, Vec3 world) { touchMove(finger, toScreen(world)); }
  void touchEndWorld(long long finger, Vec3 world) { touchEnd(finger, toScreen(world)); }
  void touchCancelWorld(long long finger, Vec3 world) { touchCancel(finger, toScreen(world)); }

  struct MonkeyStats {
    int presses = 0, releases = 0, moves = 0, frames = 0;
  };
  // Random presses, moves and releases over the whole screen for `seconds` of game time, one
  // step of the engine per frame. The draws come from a pf::Random seeded with `seed` (0: a
  // seed drawn from the engine's source). Ends with the pointer released.
  MonkeyStats monkey(double seconds, uint64_t seed = 0);

  Vec2 toScreen(Vec3 world) const;

 private:
  void push(PointerEvent::Kind k, long long id, Vec2 p);
  Engine& engine_;
  Vec2 pos_;
  bool held_ = false;
};

}  // namespace pf::test
