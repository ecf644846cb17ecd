#pragma once
// Match and drive: the front half of a car comes in beside a column of back halves that two
// buttons scroll; when the lined-up back half is the right one the car joins up and leaves, and
// the child drives that car down a road with brake, steering wheel, horn, radio and speedometer,
// while gifts jump up and a bar fills with the distance.
#include <functional>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

class MatchDriveController : public pf::Behaviour<MatchDriveController> {
 public:
  static inline pf::Ref<MatchDriveController> instance;

  std::vector<std::shared_ptr<pf::Sprite>> carList;
  std::vector<pf::Ref<pf::Object>> carAniList;
  std::vector<pf::AudioClipPtr> carSoundList;
  pf::Ref<pf::Object> frontPart;
  pf::Ref<pf::Object> backPart;
  pf::Ref<pf::Object> carBackHolder;
  pf::Ref<pf::Button> upBtn, downBtn;
  pf::Ref<pf::Object> frontPartObj;
  pf::Ref<pf::SpriteRenderer> frontSp;
  int index = 0;
  int count = 0;
  bool scroll = true;
  int indexStep = 0;
  pf::Ref<pf::Object> carAniObj;
  pf::Ref<pf::Object> gamePanel;
  pf::Ref<pf::Object> bg;
  pf::Ref<pf::Object> loader;
  pf::Ref<pf::Image> wheel;
  pf::Ref<pf::Image> speed;
  float bgSpeed = 0;
  bool isBreak = false;
  bool isBg = false;
  bool isWheel = false;
  float rotateSpeed = 2;
  std::vector<pf::Ref<pf::Object>> giftList;
  pf::Ref<pf::Image> fillBar;
  pf::AudioClipPtr carPartsSound, carVroomSound, breakSound, giftSound, hornSound, carmatchSound, carMoveSound;
  std::vector<pf::AudioClipPtr> fmSound;
  pf::Ref<pf::AudioSource> fmSource;
  pf::Ref<pf::Object> tapUpButtonHand;
  bool isTapBtnhand = false;
  pf::Ref<pf::Object> tapSteeringWheel;
  bool isTapSteer = false;
  bool islock = false;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void UpBtnClick();
  void DownBtnClick();
  void BreakDown();
  void BreakUp();
  void WheelRotate();
  void WheelSpeedUp();
  void WheelSpeedDown();
  void Horn();
  void FmSound();
  void SpeedOMeter();

  void CarFront();
  void CarBack();
  void CarCheck();
  void CarAnimation();
  void AnimationStart();
  void BgMove();
  void BackGroundMoveOnComplete();
  void TutorialBtnTap();
  void TutorialSteeringTap();
  pf::Routine StartSoundDelay();
  pf::Routine FmDelay();

  // The animator of the car on the road (on its first child); null when there is none.
  pf::Animator* carAnimator() const;

 private:
  pf::Routine SceneStart();
  void scrollTo(int step, float y);
};

class MatchDriveGiftHit : public pf::Behaviour<MatchDriveGiftHit> {
 public:
  pf::Vec3 defaultPos;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;
};

class MatchDriveWheelRotate : public pf::Behaviour<MatchDriveWheelRotate> {
 public:
  pf::Ref<pf::Transform> wheelFront, wheelBack;
  void update() override;
};

// A control that reports its press, its release and a click to the scene's handlers.
class VehiclePressControl : public pf::Behaviour<VehiclePressControl> {
 public:
  std::function<void()> onDown, onUp, onClick;
  bool wantsFrameCalls() const override { return false; }
  void onPointerDown(const pf::PointerEventData&) override {
    if (onDown) onDown();
  }
  void onPointerUp(const pf::PointerEventData&) override {
    if (onUp) onUp();
  }
  void onPointerClick(const pf::PointerEventData&) override {
    if (onClick) onClick();
  }
};
