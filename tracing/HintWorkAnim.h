#pragma once
// The hint hand of a tracing item: loops along the dots of the current stroke.
#include <vector>

#include "platform/core/object.h"

class HintWorkAnim : public pf::Behaviour<HintWorkAnim> {
 public:
  bool wantsFrameCalls() const override { return false; }
  std::vector<pf::Vec3> path;
  // One pass along path (0.2 s per point, linear); the next pass follows at its end.
  void DoPathAnim();
};

// On each stroke of an item: points the item's hand at this stroke when the stroke starts.
class SetHintAnimPath : public pf::Behaviour<SetHintAnimPath> {
 public:
  bool wantsFrameCalls() const override { return false; }
  pf::Ref<HintWorkAnim> hintWorkAnim;
  void start() override;
};

// Unused twin of HintWorkAnim: nothing sets its path or starts it.
class MyHandHints : public pf::Behaviour<MyHandHints> {
 public:
  bool wantsFrameCalls() const override { return false; }
  std::vector<pf::Vec3> path;
  void DoPathAnim();
};

// Unused: logs a press on its collider.
class Popit : public pf::Behaviour<Popit> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};
