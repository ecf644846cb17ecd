#pragma once
// Cloud-fish shape fishing: a lion in a boat fishes for the three shapes a dark cloud shows.
// A tapped fish is hooked and reeled in: one of the cloud's shapes is caught, any other is struck
// by lightning. Three caught shapes make the cloud happy; the boat sails on to a new cloud.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

using SpriteRendererList = std::vector<pf::Ref<pf::SpriteRenderer>>;

class SceneManagerFishing : public pf::Behaviour<SceneManagerFishing> {
 public:
  static constexpr int kCloudShapes = 3;
  static inline pf::Ref<SceneManagerFishing> instance;

  std::vector<std::shared_ptr<pf::Sprite>> fishShapes;
  pf::Ref<pf::Object> commonFishPrefab, starFishPrefab;
  pf::Ref<pf::Object> lionBoat, sun;
  std::vector<pf::Ref<pf::SpriteRenderer>> cloudShapes;
  pf::Ref<pf::Object> cloudThunder, cloudRain, cloudHappy;
  bool isTouchOff = false;
  std::shared_ptr<pf::Sprite> starFishSprite;
  pf::Ref<pf::Object> stickWire, bait;
  std::vector<pf::Ref<pf::Object>> waves;
  pf::Ref<pf::Object> fishParent;

  pf::Routine timerCoroutine;
  float parallaxSpeed = 2;
  pf::Routine coroutine;
  int counter = 0;
  pf::Ref<pf::Object> fishInstantiated;
  std::vector<std::shared_ptr<pf::Sprite>> tempCloudShapes;
  std::vector<std::shared_ptr<pf::Sprite>> selectedCloudShapes;
  bool rightFishCatched = false;
  pf::Vec2 cloudThunderDefaultPos, cloudRainDefaultPos;
  SpriteRendererList thunderCloudSpriterenderers = SpriteRendererList(50);
  SpriteRendererList happyCloudSpriterenderers = SpriteRendererList(50);
  SpriteRendererList cloudRainSpriterenderers = SpriteRendererList(50);
  pf::Quat stickWireDefaultRotation;
  pf::Vec3 stickWireDefaultScale;
  float scaleUpMultiplyValue = 1;
  bool canMove = false;
  pf::Vec2 waveStartPos;
  float fishYPos = -2.3f;
  bool stopParallax = false;

  pf::Ref<pf::Object> handDrag;
  bool hasDragShown = false;
  pf::AudioClipPtr rod, boat, cloudeThunder, wrongThunder;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  pf::Routine OnFishTouch(std::shared_ptr<pf::Sprite> fishSprite, pf::Vec3 fishPosition, pf::Ref<pf::Object> fish,
                          SpriteRendererList spriteRenderers);
  void Parallax();
  void StopParallax();
  float GetScaleUpMultiplyValue() const;
  void DoFade(const SpriteRendererList& renderers, float value, float time);
  pf::Routine FishInstantiate();
  pf::Routine Delay1();
  void FishMove(pf::Object& fish);
  void LionBoatMove();
  void CloudThunderMove();
  pf::Routine ShapeAppear();
  void SlecetShapes();
  void FishLayerUpdate(const SpriteRendererList& renderers, int value);
  pf::Routine BoatLionWaitTimer();

  // The lion-boat's animator (on the boat's child 0).
  pf::Animator* boatAnimator() const;
  void PlayBoat(const std::string& state);
  // Restarts the idle timer.
  void RestartTimer();
  void StopTimer();

 private:
  bool owner_ = false;
  bool hasTimer_ = false;
};

class OnTouch : public pf::Behaviour<OnTouch> {
 public:
  std::shared_ptr<pf::Sprite> sprite;
  SpriteRendererList spriteRenderers;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  bool CheckValidTap() const;
};
