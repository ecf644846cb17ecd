#pragma once
// Dance party: a fox on a disco stage. After the lights come down and the fox walks in, bubbles
// rise without end, each carrying a dance move, a body part, a whole outfit or a frog; a tap
// bursts one and the fox dances, dresses up or a frog hops in. Spotlights swing and blink, the
// podium flashes and a music box swaps between two dance tunes.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

// One outfit: a sprite for each renderer of DanceMusicalSceneManager::gameObjectBodyRef.
struct DanceMusicalsDressChange {
  std::vector<std::shared_ptr<pf::Sprite>> foxDressData;
};

class DanceMusicalSceneManager : public pf::Behaviour<DanceMusicalSceneManager> {
 public:
  static inline pf::Ref<DanceMusicalSceneManager> instance;

  std::vector<pf::Ref<pf::Object>> otherObjects, dressObjects, danceObject;
  std::vector<pf::Ref<pf::Object>> bodyGameObjectRef;
  std::vector<pf::Ref<pf::SpriteRenderer>> gameObjectBodyRef;
  std::vector<DanceMusicalsDressChange> foxDress;
  std::vector<pf::AudioClipPtr> danceMusics;
  std::vector<pf::AudioClipPtr> exprectionSound;
  std::vector<pf::AudioClipPtr> frogClip;
  pf::AudioClipPtr podiem;
  pf::Ref<pf::Object> leftLit, rightLit;
  pf::Ref<pf::Object> diskLit1, diskLit2;
  pf::Ref<pf::Object> frog, fox;
  pf::Ref<pf::Object> hole;
  pf::Ref<pf::Object> particalEffect;
  pf::Ref<pf::SpriteRenderer> podiom;
  std::shared_ptr<pf::Sprite> podiomSp1, podiomSp2;
  pf::Ref<pf::Animator> foxAnimation;
  float bubbleMoveSpeed = 12;
  float bubbleSpawnSpeed = 1.5f;
  float lightMoveSpeed = 0.6f;
  float dressLightBlinkDuraction = 0.35f;
  float podiomLightBlinkDuraction = 0.4f;
  bool randomDress = false;
  bool lightningDress = false;
  int countDanceObj = 0, countOtherObj = 0, countDressObject = 0;
  int allObjects = 0;
  int countSound = 0;
  int rand = 0;

  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

  pf::Routine DiskLite();
  pf::Routine InstanceGameObject();
  void PathDefinig(pf::Object& go);
  void spritChange(int id, const std::shared_ptr<pf::Sprite>& sp);
  pf::Routine DressLightBlink();
  pf::Routine FocousLightBlinking();
  pf::Routine PodiomBlink();
  void FrogEnterLeftSide();
  void FrogEnterRightSide();
  void ChangeBGMusic();

 private:
  void wear(size_t outfit);
  void frogVisit(float side);
  pf::Object* spawn(std::vector<pf::Ref<pf::Object>>& list, int& counter, float y, int bRange);
};

// A part (id 0 to 6) or outfit (7 and above) bubble.
class DanceMusicalBubbalObject : public pf::Behaviour<DanceMusicalBubbalObject> {
 public:
  int id = 0;
  std::vector<std::shared_ptr<pf::Sprite>> ownSprit;
  pf::Ref<pf::Object> particaleffect;
  pf::Ref<pf::SpriteRenderer> spr;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void ChangeSprit();
};

// A dance-move bubble: the fox plays the animator state it names.
class DanceMusicalAnimationPlay : public pf::Behaviour<DanceMusicalAnimationPlay> {
 public:
  std::string aniamtionName;
  pf::Ref<pf::Object> particaleffect;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

// A frog bubble: the frog hops in from its side.
class DanceMusicalFrog : public pf::Behaviour<DanceMusicalFrog> {
 public:
  bool left = true;
  pf::Ref<pf::Object> particalEffect;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

// The music box: swaps the dance tune.
class DanceMusicalBox : public pf::Behaviour<DanceMusicalBox> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

// Which body part a fox object shows.
class DanceMusicalsBodyObject : public pf::Behaviour<DanceMusicalsBodyObject> {
 public:
  int id = 0;
  bool wantsFrameCalls() const override { return false; }
};
