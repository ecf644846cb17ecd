#pragma once
// Sky race: a helicopter flies right along two lanes and every tap switches it to the other lane.
// It eats the candies it meets; thunder bubbles make it hover a moment, birds make it shake. A
// wall ends the run: the helicopter rises, characters come up, it drops one candy for each one
// eaten, a board shows the count and a new run starts from the left.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/text_mesh.h"

class SkyRaceManager : public pf::Behaviour<SkyRaceManager> {
 public:
  static inline pf::Ref<SkyRaceManager> instance;

  std::vector<pf::Ref<pf::Object>> candyList;
  std::vector<pf::Ref<pf::Transform>> layerList;
  pf::Ref<pf::Object> helicopterStopWall;
  pf::Ref<pf::Object> characterParent;
  pf::Ref<pf::Object> partical;
  std::vector<pf::Ref<pf::Object>> tempCandyList;
  bool cameraNotMove = true;
  bool onlyCameraMove = false;
  bool endGameTapOff = false;
  int candyPointCount = 0;
  pf::Ref<pf::Object> helicopter;
  pf::Ref<pf::Camera> mainCamera;
  int candyInterval = 20;
  float helicopterSpeed = 0.02f;
  int candyCreateCount = 0;
  bool bgTap = false;
  pf::Vec3 candyPos1, candyPos2;
  pf::AudioClipPtr helicopterAudio, thunderAudio, birdShake, helicopterDoorOpen, candyEating, happy;
  pf::Ref<pf::Object> hand;
  pf::Ref<pf::Object> tempHand;
  int howManyWantHand = 2;
  int handMankeCount = 0;
  pf::Ref<pf::Object> allgamepop;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void GenarateCandy();
  void DestroyAllCandy();
  void RepeatGame();

  // The y of lane 0 or 1.
  float laneY(int lane) const;

 private:
  pf::Routine SceneStart();
  void showHand();
  pf::Object* make(int entry, pf::Vec3 at);
};

class SkyRaceHelicopter : public pf::Behaviour<SkyRaceHelicopter> {
 public:
  pf::Ref<pf::Animator> helicopterAnime;
  pf::Ref<pf::Object> scoreBoard;
  pf::Ref<pf::TextMesh> pointTxt;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;
  void onCollisionEnter2D(const pf::Collision2D& collision) override;

 private:
  pf::Routine HitBird(pf::Ref<pf::Object> bird);
  pf::Routine HitWall(pf::Ref<pf::Object> wall);
  pf::Routine FallingCandies(pf::Vec3 p);
  pf::Routine Board(pf::Vec3 p);
};

class SkyRaceBird : public pf::Behaviour<SkyRaceBird> {
 public:
  pf::Ref<pf::Object> starSpin;
  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onCollisionEnter2D(const pf::Collision2D&) override;
};

class SkyRaceCandy : public pf::Behaviour<SkyRaceCandy> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override;

 private:
  void swing();
};
