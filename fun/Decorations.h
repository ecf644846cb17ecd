#pragma once
// Decorative movers without game logic: a plain balloon shower, a balloon placed in a scene that
// pops under a tap, twenty turning pictures falling from the top, and an animal running across
// every 14 s.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"

namespace pf {
class AudioSource;
}

class BalloonGameDefault : public pf::Behaviour<BalloonGameDefault> {
 public:
  pf::Ref<pf::Object> balloonPrefab;
  std::vector<std::shared_ptr<pf::Sprite>> balloonSprites;
  std::vector<pf::Ref<pf::Object>> blastPrefabs;
  std::vector<std::shared_ptr<pf::Sprite>> balloonFaces;
  std::vector<pf::Ref<pf::Object>> birdPrefabs;
  float repeatRate = 0.5f;
  float selfStopTimer = 0;
  pf::Vec3 balloonSize{1, 1, 1};
  float destroyTime = 15;
  static inline int layerOrder = 1;
  pf::Ref<pf::Object> balloon;
  std::string charName;
  std::vector<pf::AudioSource*> allAudio;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void GenerateRandomBalloon();
  void CreateFaceBalloon();
  pf::Routine SelfStop();
  float GetSize();
};

class TouchBalloon : public pf::Behaviour<TouchBalloon> {
 public:
  pf::RuntimePlatform platform = pf::RuntimePlatform::Android;
  bool blasted = false;
  pf::Ref<pf::Object> balloonBlastPrefab;
  std::vector<pf::Color> blastColor;
  int balloonIndex = 0;

  TouchBalloon();
  void start() override;
  void update() override;
  void checkTouch(pf::Vec2 screenPoint);
  void PlayAudio();
  void RemoveBalloon();
};

class FallingObjects : public pf::Behaviour<FallingObjects> {
 public:
  pf::Ref<pf::Object> objectPrefab;
  float delaySpeed = 0.5f;
  std::vector<std::shared_ptr<pf::Sprite>> allSprites;
  float startPositionY = 6, endPositionY = -7;
  float maxLeft = -8, maxRight = 8;
  int layerIndex = 0;
  float selfStopTime = 0;
  bool keepFalling = false;
  int fallingObectsNo = 0;
  int wantFallingObectsNo = 0;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void LetStart();
  void StopFalling();
  pf::Routine SelfStartAndStop();
  pf::Routine StartFalling();

 private:
  // A start while the falling routine runs starts no second one: two would each pass the count
  // check before either counts its object.
  void startFalling();
  bool falling_ = false;
};

class RunningAnimals : public pf::Behaviour<RunningAnimals> {
 public:
  std::vector<pf::Ref<pf::Object>> animalPrefabs;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  pf::Routine GenerateAnimals();
};
