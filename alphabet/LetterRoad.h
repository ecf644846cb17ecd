#pragma once
// The letter sequence road: six letters on the road in front of a car, one or two of them jump
// off, and the child drags the missing letters back from the candidates above; then the car
// drives on, collects pickups and the camera moves on to the next stretch. Two road copies are
// used in turn, the finished one moved ahead, so the road never ends.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "shell/Drag.h"

// One road copy and what the current sequence made on it.
struct LevelSequence {
  pf::Ref<pf::Transform> levels;
  int alphabetIndex = 0;
  int dropIndex = 0;
  std::vector<pf::Ref<pf::Transform>> belowPosList;
  std::vector<pf::Ref<pf::Transform>> abovePosList;
  std::vector<pf::Ref<pf::Object>> spawnAlphaList;
  std::vector<pf::Ref<pf::Object>> upperAlphaList;
  std::vector<pf::Ref<pf::Object>> carStopList;
  std::vector<pf::Ref<pf::Transform>> collectablePos;
};

class AlphabetSquenceManager : public pf::Behaviour<AlphabetSquenceManager> {
 public:
  static inline pf::Ref<AlphabetSquenceManager> instance;
  std::vector<std::shared_ptr<pf::Sprite>> colorBtnList;
  std::vector<std::shared_ptr<pf::Sprite>> alphabetList;
  std::vector<std::shared_ptr<pf::Sprite>> randomAlphabetList;
  std::vector<std::shared_ptr<pf::Sprite>> sortIndexList;
  pf::Ref<pf::Object> car;
  pf::Ref<pf::Object> camerMain;
  float levelOffset = 69;
  pf::Ref<pf::Object> alphabet;
  pf::Ref<pf::Object> alphabetUpper;
  pf::Ref<pf::Object> dottedBtn;
  pf::Ref<pf::Object> dottedBtnObj, dottedSecBtnObj;
  int alphabetIndex = 0;
  int dropIndex = 0, dropSecIndex = 0;
  int matchCount = 0;
  int levelIndex = 0;
  float heightOfDropAlphbet = 3;
  std::vector<LevelSequence> allComponents;
  pf::Ref<pf::Object> ballonObj;
  bool isFirstBaloon = false;
  std::vector<pf::Ref<pf::Object>> giftList;
  std::vector<pf::Ref<pf::Object>> coinList;
  std::vector<pf::AudioClipPtr> alphabetSoundList;
  std::vector<pf::AudioClipPtr> randomAlphabetSoundList, sortSoundList;
  pf::AudioClipPtr carStartSound, carStopSound, carRunningSound;
  pf::AudioClipPtr correct, wrong;
  pf::AudioClipPtr dropSound;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void SuffleColorBtn();
  void CreateAlphabet(int index);
  void DropAlphabet(int index);
  void CreateUpperAlphabet(int index);
  void UniqueSpriteGenarator();
  void AllUpperAlphabetCollider(int index, bool collider_state);
  void AlphabetsDestroy();
  void LevelCountUpdate();
  void LayerUpDown(pf::Object& itemObj, const std::string& layerName);
  void CollectableItemGenarate();

  pf::Routine DropDelay(int index);
  pf::Routine DropTwoAlphabet(int index);
  pf::Routine UpperAlphabetMoveDown(int index);
  pf::Routine NextLevelReset();

 private:
  void hop(pf::Object& slot);
  void sfx(const pf::AudioClipPtr& clip, bool loop = false);
};

// A letter on the road; its collider is on only while it is a gap.
class BelowAlphabets : public pf::Behaviour<BelowAlphabets> {
 public:
  pf::Ref<pf::SpriteRenderer> belowButton;
  pf::Ref<pf::SpriteRenderer> belowAlphabetText;
  pf::Vec3 defaultPos;
  pf::Ref<pf::Collider2D> colliderBtn;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
};

// A candidate letter above the road.
class UpperAlphabet : public pf::Behaviour<UpperAlphabet, Drag> {
 public:
  pf::Ref<pf::SpriteRenderer> upperButton;
  pf::Ref<pf::SpriteRenderer> upperAlphabetText;
  pf::Vec3 defaultPos;
  pf::Ref<pf::Collider2D> colliderBtn;
  pf::AudioClipPtr alphabetSound;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void AlphabetMatched(BelowAlphabets& tmpScript);

 private:
  void miss();
  bool held_ = false;
};

enum class CamerStateType { none = 0, partial = 1, full = 2 };

class AlphabetCarControl : public pf::Behaviour<AlphabetCarControl> {
 public:
  float constantSpeed = -750;
  pf::Ref<pf::WheelJoint2D> backWheel, frontWheel;
  pf::JointMotor2D jointMotor2D;
  std::vector<pf::Ref<pf::SpriteRenderer>> carBodyParts;

  bool wantsFrameCalls() const override { return false; }
  void CarMoveStart();
  void CarMoveStop();
  pf::Routine CarRestart();
  void onCollisionEnter2D(const pf::Collision2D& c) override;
  void onTriggerEnter2D(pf::Collider2D& other) override;

 private:
  void applyMotor();
};

class CameraCarFollow : public pf::Behaviour<CameraCarFollow> {
 public:
  float followSpeed = 2;
  float xOffset = 1;
  float yOffset = 0;
  pf::Ref<pf::Transform> target;
  CamerStateType camerState = CamerStateType::none;

  void update() override;
  void MoveToTargetPos();
};

enum class CollectableTypes { baloon = 0, giftbox = 1, coins = 2 };

class CollectableItems : public pf::Behaviour<CollectableItems> {
 public:
  std::vector<pf::Color> itemColorList;
  std::vector<std::shared_ptr<pf::Sprite>> ballonList;
  pf::Ref<pf::SpriteRenderer> itemBody;
  pf::Color itemColor = pf::Color::white();
  pf::Ref<pf::SpriteRenderer> text;
  pf::Ref<pf::Object> particle;
  CollectableTypes collectable = CollectableTypes::coins;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void BaloonCreate();
  void BaloonAnimation();
  void ItemAnimationCheck();
  pf::Routine ItemRigidBodyState();
  void onCollisionEnter2D(const pf::Collision2D& c) override;
  // The car took it.
  void collect(AlphabetCarControl& car);

 private:
  bool landing_ = false;
};
