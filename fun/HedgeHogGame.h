#pragma once
// Hedgehog: a rolling ball arrives and sinks away, a hedgehog with twenty spikes comes up and thirty
// bubbles drift about above it. Press the hedgehog (or a spike), tilt it within 35 degrees and let go: a
// spike shoots off along its own direction and pops the bubbles it crosses. With the last spike gone the
// hedgehog is sad and a cream box slides in; a tap gives a blob of cream to drag over the bare slots, each
// of which grows its spike back. Twenty regrown: happy, the box leaves, shooting starts again.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"

class HedgeHog;
class HedgeHogSpike;

class HedgeHogGameManger : public pf::Behaviour<HedgeHogGameManger> {
 public:
  static constexpr float kRollTurn = 0.5f, kRollStart = 1.5f, kRollIn = 2, kSinkY = -4, kSink = 0.5f;
  static constexpr float kRiseY = -2, kRise = 2, kCameraY = 1.4f, kCameraMove = 1.5f;
  static constexpr float kBubbleEvery = 1, kBubbleX = 14;
  static constexpr float kBoxInX = -3, kBoxOutX = -19, kBoxIn = 1, kBoxOut = 2, kBoxOutDelay = 1;
  static constexpr int kRegrow = 20;

  pf::Ref<pf::Object> hedgeoground;
  pf::Ref<pf::Object> hedgehogprefab;
  pf::Ref<pf::Object> bubbleprefab;
  int bubbleamount = 30;
  std::vector<pf::Ref<pf::Object>> bubbleparent;
  int bubblecount = 0;
  pf::Ref<pf::Object> cream;
  pf::Ref<HedgeHog> heggehogScript;
  pf::Ref<pf::Animator> hedgehoganimation;
  pf::Ref<pf::Camera> cam;
  pf::Ref<pf::Object> tapHand, tapHand2, dragHand;
  bool tapHandAppear = false, dragHandAppear = false;
  pf::AudioClipPtr hedgehogappearsound, hedgehogappearsound1, spikereleaseSound, spikeappearsound, creamappearsound,
      heghogDownSound, heghogRealeseSound, startSound;
  std::vector<pf::AudioClipPtr> haiyaSound, hedgehogSadSound, hedgehogHappySound;
  bool hedgehogSetPos = false;
  bool spikeRelease = false;
  bool hedgehogRotate = false;

  static inline pf::Ref<HedgeHogGameManger> instance;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  pf::Routine HedgehogMove();
  void HedgehogInstantiate();
  pf::Routine Delay();
  void TapHandShow();
  void DragHandShow();
  pf::Routine SoundDelay();
  pf::Routine HeadgeHogSadSound();

  // For animation events and buttons.
  void HeghogReleaseSound();
  void SpikeReleseSound();
  void bubbleinstantiate();

  // A bubble's place off screen, left or right, at a random height in [minY, maxY].
  static pf::Vec3 offScreen(float minY, float maxY);
};

class HedgeHog : public pf::Behaviour<HedgeHog> {
 public:
  static constexpr float kMaxTilt = 35, kReturnWait = 0.5f, kReturn = 0.5f, kShotLife = 3;

  pf::Ref<pf::Object> spike;
  pf::Ref<pf::Object> spikeparent;
  std::vector<pf::Ref<HedgeHogSpike>> allSpike;
  pf::Ref<HedgeHogSpike> obj;
  float spikeSpeed = 14;
  float rotationOffset = 0;

  void start() override;
  void update() override;
  void onMouseDown() override;
  void onMouseUp() override;

  void SpikeColliderOn();
  static float GetAngle(pf::Vec3 mousePos, pf::Vec3 objPos);
  pf::Routine SetRotation();

  // The hedgehog's tilt about z, in degrees from upright, in (-180, 180].
  float tilt() const;
  // Starts an aim: a press on the body or on a spike.
  void Press();
  // Shoots a copy of `s` along its up direction; returns the copy's spike.
  HedgeHogSpike& Shoot(HedgeHogSpike& s);
  // The last spike is gone: the box comes, the slots are bare, the hedgehog is sad.
  void Sad();
  // Whether the last SetRotation (the return to upright) is still under way.
  bool returning() const { return returning_; }

 private:
  pf::Routine back_;
  bool returning_ = false;
};

class HedgeHogSpike : public pf::Behaviour<HedgeHogSpike> {
 public:
  bool release = false;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void onMouseUp() override;
};

class HedgeHogBubble : public pf::Behaviour<HedgeHogBubble> {
 public:
  static constexpr float kRest = 2;

  float speed = 4;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;

  void MoveBubble();
  void RestPos();
  pf::Routine BubbleDelay();

  // Popped and waiting to come back.
  bool popped() const { return popped_; }
  // Pops it unless it is already waiting its rest.
  void Pop();

 private:
  bool popped_ = false;
};

class HedgeHogcreambox : public pf::Behaviour<HedgeHogcreambox> {
 public:
  pf::Ref<pf::Object> cream;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class HedgeHogCreamDrag : public pf::Behaviour<HedgeHogCreamDrag> {
 public:
  static constexpr float kGrow = 2;

  pf::Vec3 mousepos;
  int spikecount = 0;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
  void onMouseDrag() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;
  pf::Vec3 ClampToWindow() const;
};
