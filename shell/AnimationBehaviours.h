#pragma once
// Components that make menus and decorations lively without game code: buttons that pulse in
// turn, panels that fly or grow in, sprites that flip or breathe, sounds from animation events,
// drifting content, a frame-rate label and a self-destroying effect.
#include <memory>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/audio/source.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

// Pulses one of its buttons at random every 2 s, never the same one twice in a row.
class AnimateButtons : public pf::Behaviour<AnimateButtons> {
 public:
  std::vector<pf::Ref<pf::Button>> allButtons;
  int buttonIndex = 0;
  void start() override;
  void update() override;
  void AnimateButton();

 private:
  pf::Routine zoom(pf::Ref<pf::Button> button);
};

struct TweenComponent;

// Flies or grows its UI elements in each time it is enabled.
class CustomAnimator : public pf::Behaviour<CustomAnimator> {
 public:
  enum class AnimationType { Position = 0, Scale = 1, PositionAndScale = 2 };
  enum class AnimationLocation { Left = 0, Right = 1, Top = 2, Bottom = 3, TopLeft = 4, TopRight = 5,
                                 BottomLeft = 6, BottomRight = 7 };
  std::vector<TweenComponent> allComponent;
  void onEnable() override;
  void onDisable() override;
  bool wantsFrameCalls() const override { return false; }
  static pf::Vec2 GetPosition(AnimationLocation animationLocation);
};

struct TweenComponent {
  CustomAnimator::AnimationType animationType = CustomAnimator::AnimationType::Position;
  CustomAnimator::AnimationLocation showingLocaion = CustomAnimator::AnimationLocation::Left;
  pf::Ref<pf::RectTransform> rectTransform;
  pf::Ease easeType = pf::Ease::OutQuad;
  float animationTime = 0;
  float delayTime = 0;
  pf::Vec2 fromScale;
};

enum class AnimationSequence { Forword = 0, Reverse = 1 };

// Flips its sprite through a list, or breathes its scale.
class SpriteAnimation : public pf::Behaviour<SpriteAnimation> {
 public:
  enum class AnimationType { Sprite_Swap = 0, Scale = 1 };
  float changeInterval = 0;
  float inbetweenDelay = 0;
  float startScaleValue = 1;
  float endScaleValue = 1;
  std::vector<std::shared_ptr<pf::Sprite>> spriteList;
  AnimationType animationType = AnimationType::Sprite_Swap;
  AnimationSequence animationSequence = AnimationSequence::Forword;
  bool isPlaySound = false;
  pf::Ref<pf::Image> img;
  pf::Ref<pf::SpriteRenderer> sprenderer;
  bool isSpriteRenderer = false;
  void onEnable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void scaleUp();
  void scaleDown();
  pf::Routine swap();
  void show(const std::shared_ptr<pf::Sprite>& s);
};

// Plays its audio sources from animation events.
class PlaySoundOnAnimation : public pf::Behaviour<PlaySoundOnAnimation> {
 public:
  struct Sound {
    pf::Ref<pf::AudioSource> audio;
    int playCount = 1;
    float pauseTime = 0;
  };
  std::vector<Sound> allSounds;
  void start() override;
  void StartSound(int soundNo);
  bool wantsFrameCalls() const override { return false; }

 private:
  pf::Routine play(Sound sound);
};

// Drops in from above at scene start.
class ScrollElement : public pf::Behaviour<ScrollElement> {
 public:
  void start() override;
  bool wantsFrameCalls() const override { return false; }
};

// Drifts left on every physics step unless the scene's snapping list is pressed.
class ScrollSnapContentMove : public pf::Behaviour<ScrollSnapContentMove> {
 public:
  void fixedUpdate() override;
};

// A frame-rate label that survives scene loads.
class ShowFPS : public pf::Behaviour<ShowFPS> {
 public:
  pf::Ref<pf::Text> fpsText;
  int avgFrameRate = 0;
  void awake() override;
  void update() override;

 private:
  long long frames_ = 0;
  double startTime_ = -1;
};

class DestroyParticle : public pf::Behaviour<DestroyParticle> {
 public:
  float destroyTime = 2;
  void start() override;
  bool wantsFrameCalls() const override { return false; }
};
