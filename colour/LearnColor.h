#pragma once
// Learn colours: a lion beside a bubble-gum machine in a scene of one colour. A tap on the
// machine gives a ball of a new colour; a tap on the ball feeds it to the lion, which chews and
// blows a bubble; the bubble bursts, the scene takes the ball's colour and a voice names it.
// A tap on the lion makes it wave and say hello.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace pf {
class SpriteRenderer;
}

class LearnColorController : public pf::Behaviour<LearnColorController> {
 public:
  std::vector<pf::Ref<pf::SpriteRenderer>> spriteForColoring;
  pf::Ref<pf::Object> bubbleGum;
  pf::Color nextColor;
  pf::Ref<pf::Object> lionMouthPos;
  pf::Ref<pf::Object> lion;
  pf::Ref<pf::SpriteRenderer> bubbleColor;
  bool isLock = false;
  int colorId = 0;
  pf::Ref<pf::Object> handTapOnMachine, handTapOnBubble;

  static inline pf::Ref<LearnColorController> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void AssignColor();
  void CreateRandomColor();
  pf::Routine BlastBubble(pf::Object* go);

 private:
  void paint(pf::Color c);
};

// The lion (0), the machine (1) and every ball (2).
class LearnColorTapOnObject : public pf::Behaviour<LearnColorTapOnObject> {
 public:
  int id = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

  pf::Routine DelayOnClick();
  pf::Routine DelayOnAudioLion();
  pf::Routine MachineShakeSound();
};
