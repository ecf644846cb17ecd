#pragma once
// Small components that give a touch feedback without game code: a sound, a shake, a punch, a
// tint, a spin, a highlight in a group of buttons, a toy spinner and a swipe detector. The touch
// ones obey the app's input gate.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "shell/SoundManager.h"

// Shakes its button and plays a button sound on each click.
class ButtonSound : public pf::Behaviour<ButtonSound> {
 public:
  ButtonSoundType _buttonSoundType = ButtonSoundType::Normal;
  void start() override;
  bool wantsFrameCalls() const override { return false; }
};

class PlayClickSound : public pf::Behaviour<PlayClickSound> {
 public:
  void PLayClickSound();
  bool wantsFrameCalls() const override { return false; }
};

// A punch on every button below it when clicked.
class ButtonEffect : public pf::Behaviour<ButtonEffect> {
 public:
  std::vector<pf::Ref<pf::Button>> allButtons;
  void start() override;
  bool wantsFrameCalls() const override { return false; }
};

class animate_touch : public pf::Behaviour<animate_touch> {
 public:
  pf::Ref<pf::Animator> animator;
  pf::Ref<pf::AudioSource> audioSource;
  std::string triggerText;
  void onPointerClick(const pf::PointerEventData&) override;
  bool wantsFrameCalls() const override { return false; }
};

// Highlights one button of a group.
class ToggleButtonGroup : public pf::Behaviour<ToggleButtonGroup> {
 public:
  std::vector<pf::Ref<pf::Button>> buttonGroup;
  void ButtonClick(int btnID);
  bool wantsFrameCalls() const override { return false; }
};

// Tints its sprite with a random colour for a moment.
class TouchColorChange : public pf::Behaviour<TouchColorChange> {
 public:
  pf::Ref<pf::AudioSource> sound;
  std::vector<pf::Color> colors{{1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1},
                                {1, 0, 1, 1}, {1, 0, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}};
  void onPointerClick(const pf::PointerEventData& e) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  pf::Routine resetColor();
};

// Spins an object for 2 s per click.
class TouchRotate : public pf::Behaviour<TouchRotate> {
 public:
  pf::Ref<pf::AudioSource> sound;
  pf::Ref<pf::Transform> objectToRotate;
  float speed = 0;
  pf::Ref<pf::Animator> myAnimator;
  bool startRotate = false;
  void start() override;
  void update() override;
  void onPointerClick(const pf::PointerEventData& e) override;

 private:
  pf::Routine stopAfterWait();
};

class TouchScript : public pf::Behaviour<TouchScript> {
 public:
  pf::Ref<pf::AudioSource> sound;
  pf::Ref<pf::Animator> myAnimator;
  void start() override;
  void onMouseDown() override;
  void OnAnimationComplete();
  bool wantsFrameCalls() const override { return false; }
};

class TouchSound : public pf::Behaviour<TouchSound> {
 public:
  pf::Ref<pf::AudioSource> sound;
  void start() override;
  void onPointerClick(const pf::PointerEventData& e) override;
  void OnAnimationComplete() {}
  bool wantsFrameCalls() const override { return false; }
};

// A continuous spin, or one full turn per touch.
class RotateObject : public pf::Behaviour<RotateObject> {
 public:
  float angle = 0;
  float speed = 0;  // degrees per frame
  bool singleRotate = false;
  bool startSingleRotate = false;
  pf::RuntimePlatform platform = pf::RuntimePlatform::Android;
  void start() override;
  void update() override;

 private:
  void touchCheck();
};

// A toy that follows the finger about its centre and keeps turning after a flick.
class SpinnerRotation : public pf::Behaviour<SpinnerRotation> {
 public:
  float deltaRotation = 0;
  float previousRotation = 0;
  float currentRotation = 0;
  float startPos = 0;
  float rotationTime = 0;
  float rotationSpeed = 0;
  float startTime = 0;
  float d = 0;
  pf::Ref<pf::AudioSource> audioSource;
  pf::Routine lastRoutine;
  SpinnerRotation() = default;
  SpinnerRotation(const SpinnerRotation& o);  // a copy starts with no spin
  void start() override;
  void update() override;

 private:
  float pointerAngle() const;
  static float wrap(float x);
  pf::Routine spin();
};

// Reports a mostly horizontal swipe of one touch, once per touch.
class Swipe : public pf::Behaviour<Swipe> {
 public:
  bool swipeLeft = false;
  bool swipeRight = false;
  pf::Vec2 startTouch;
  pf::Vec2 swipeDelta;
  bool isdragging = false;
  float magnitude = 0;
  float swipeDistance = 0;
  bool enableSwipe = false;

  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }
  void start() override;
  void update() override;

 private:
  void reset();
};
