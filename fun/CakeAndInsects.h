#pragma once
// Cake and insects: a cupcake drops into the middle, two spiders hang down on their threads and insects crawl
// in from both sides. A tap squashes the insects under the finger or chases them home; an insect that reaches
// the cake bites it and runs off with a piece. After the last bite everything leaves and a fresh cake drops 2
// s later. A tapped spider goes up or falls and comes back.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"

class Insect;
class Spider;

class CakeInsectController : public pf::Behaviour<CakeInsectController> {
 public:
  static constexpr float kCakeStartY = 6, kCakeRestY = 1.07f, kCakeDrop = 1, kFirstCake = 1, kNextCake = 2;
  static constexpr float kInsectY = -6;

  pf::Ref<pf::Object> cake;
  pf::Ref<pf::Object> spider;
  pf::Ref<pf::Object> cakeObj;
  std::vector<std::shared_ptr<pf::Sprite>> cakeShape;
  std::vector<pf::Ref<pf::Object>> spiderObj;
  std::vector<pf::Ref<pf::Object>> insectList;
  std::vector<pf::Ref<pf::Object>> insectObj;
  int insectCount = 0;
  std::vector<pf::Color32> allColor;
  std::vector<pf::Color32> headColor;
  pf::Routine coroutineInsect, coroutineSpider;
  std::vector<pf::AudioClipPtr> smashSound, fleeSound, cakeCrySound, cakeSmileSound;
  pf::AudioClipPtr cakeEndSound;
  pf::Ref<pf::Object> adOverlay;

  static inline pf::Ref<CakeInsectController> instense;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;

  void CakeShape();
  void CakeSpawn();
  void SpiderSpawn();
  void InsectSpawn();

  // The tap on an insect, from the insect.
  void InsectTapped(Insect& tapped);
  // Whether `other` is the trigger of the cake now on screen, not yet eaten up.
  bool isLiveCake(const pf::Collider2D& other) const;
  // Plays entry `index` of `list` (nothing when the list is shorter), or a clip.
  static void play(const std::vector<pf::AudioClipPtr>& list, int index);
  static void play(const pf::AudioClipPtr& clip);

 private:
  pf::Routine Begin();
  pf::Routine SpiderDelay();
  pf::Routine SpawnInsectDelay();
  pf::Routine CakeEnd();
};

class CakeTap : public pf::Behaviour<CakeTap> {
 public:
  pf::Ref<pf::Animator> ani;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

class Insect : public pf::Behaviour<Insect> {
 public:
  static constexpr float kTapRadius = 1, kFleeTime = 4;

  int colorIndex = 0;
  pf::Vec3 startPos;
  pf::Ref<pf::SpriteRenderer> head;
  pf::Ref<pf::SpriteRenderer> body;
  pf::Ref<pf::Object> insectSmash;
  pf::Ref<pf::Object> cakePiece;
  bool isAntFlee = false;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void onTriggerEnter2D(pf::Collider2D& other) override;

  void SmashInsect();
  void MoveObject();
  void SetColor();
};

class SmashInsect : public pf::Behaviour<SmashInsect> {
 public:
  static constexpr float kFade = 2;

  pf::Ref<pf::SpriteRenderer> smashBody;
  pf::Ref<pf::Object> smashScale;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

class Spider : public pf::Behaviour<Spider> {
 public:
  static constexpr float kTopY = 6, kHangY = 3, kFallY = -10;

  pf::Ref<pf::Object> net1, net2;
  pf::Vec2 newPos;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  void MoveObject();
  void FallObject();

 private:
  void play(const char* state);
  void setCollider(bool on);
  void hang(float delay);
};
