#pragma once
// Shape balloon popping: an empty shape container stands on a platform; floaters carrying shapes
// drift across from both sides. Each tapped floater of the container's shape jumps in and raises
// its filling by a quarter; at four the container turns into a face, the platform sinks and
// comes back with the next of nine shapes. A wrong floater flies off.
#include <memory>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"

class ShapeBaloonPoppingSceneManager : public pf::Behaviour<ShapeBaloonPoppingSceneManager> {
 public:
  static inline pf::Ref<ShapeBaloonPoppingSceneManager> instance;

  std::vector<pf::Ref<pf::Object>> flotingObjectPrefabes;
  std::vector<std::shared_ptr<pf::Sprite>> fillingShapesSprit;
  std::vector<std::shared_ptr<pf::Sprite>> spritesForSpriteMask;
  std::vector<pf::Color> colorList;
  std::vector<pf::Ref<pf::Object>> faceItem;
  std::vector<int> shapesIntId;
  std::vector<pf::AudioClipPtr> tap;
  pf::Ref<pf::Object> parentFiller;
  pf::Ref<pf::Object> fillGameObject;
  pf::Ref<pf::Object> platform;
  pf::Ref<pf::Object> particalEffectAtEnd;
  pf::Ref<pf::Object> matchParticalEffect;
  pf::Ref<pf::Object> hand;
  pf::Ref<pf::SpriteRenderer> fillGameObjectCointener;
  pf::Ref<pf::SpriteMask> FillGameObjectSpritMask;
  pf::AudioClipPtr drag_right, bubbleSound, faceClip, effecSwitch;
  pf::Ref<pf::Transform> instanceFillObject;
  pf::Ref<pf::Transform> spawnPosOne, spawnPosTwo, destroyPosOne, destroyPosTwo;
  int fillCount = 4;
  float waveStartPoint = 0;
  float waveEndPoint = 0;
  float moveTheWave = 0;
  int tapCorrectItem = 0;
  int fillGameObjectId = 0;
  int checkCount = 0;
  int lowerSpwnRate = 3;
  int upperSpawnRate = 4;
  float flotingGameObjectSpeed = 9;
  float spawnGameObjectSpeed = 3;
  float flotingGameObjectRun = 1;
  int count = 0;
  bool hint = false;
  pf::Ref<pf::Object> InstancedFAceIteam;
  pf::Ref<pf::SpriteRenderer> fillerSpr;
  pf::Ref<pf::Object> needRepetOne;
  pf::Routine coroutine1, coroutine2;
  pf::Ref<pf::Object> instanceHandGO;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void TapAndCheck(pf::Transform& trans, int id, pf::Vec3 destroypoint);
  void GameStarts();
  void PlatformGoDown();
  void SuffeTheLists();
  void PlatformRaiseUp();
  void CheckIndex();
  void FaceInstance();
  pf::Routine SpawnRight();
  pf::Routine SpawnLeft();

 private:
  // Spawns `t` (nothing when there is none) at `from`, heading for `to`; returns the floater.
  pf::Object* Spawn(const pf::Object* t, pf::Transform* from, pf::Transform* to);
  void Landed(pf::Object& floater);
};

class ShapeBaloonPoppingTapGameObject : public pf::Behaviour<ShapeBaloonPoppingTapGameObject> {
 public:
  int id = 0;
  pf::Vec3 destroyPoint;
  pf::Ref<pf::Collider2D> col;
  std::vector<pf::Ref<pf::SpriteRenderer>> spr;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;

 private:
  void Bob();
};

class ShapeBaloonPopingHandHint : public pf::Behaviour<ShapeBaloonPopingHandHint> {
 public:
  bool wantsFrameCalls() const override { return false; }
  void start() override;
};
