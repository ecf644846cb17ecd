/*
 * Keeps the state of the matching game in one scene manager, with small classes for the drop zone
 * and the draggable halves. The scene builder fills the manager's public lists and references and
 * gives each half its side and collider. Halves can reach the manager through its static instance,
 * and the manager holds them in a left and a right list.
 */
#pragma once
// Half-shape matching: a machine shows a shape's grey silhouette; the child drags its left and
// right halves from the shelves into it. Two right halves make a face drop onto the belt; wrong
// halves are thrown back. After four shapes the shelves are filled anew.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"

class HalfShapeMatchingDrag;

class HalfShapeMatchingSceneManager : public pf::Behaviour<HalfShapeMatchingSceneManager> {
 public:
  static constexpr int kShapesPerRound = 4;
  static inline pf::Ref<HalfShapeMatchingSceneManager> instance;

  // These two lists and faceGameObjects are filled in one loop over the shape names, so an index
  // means the same shape in all three. Reordering one alone would pair a silhouette with the wrong
  // picture or face.
  std::vector<std::shared_ptr<pf::Sprite>> allShapesSprit, graySprit;
  std::vector<pf::Ref<pf::Object>> faceGameObjects;
  std::vector<pf::Ref<pf::Object>> greenLit;
  // Both run parallel to parentList: shelf 0 starts at x = -13 and has its place at x = -5.6.
  std::vector<pf::Vec3> parentDefaultPos, toMovePos;
  std::vector<pf::Ref<pf::Object>> parentList;
  // As built, equal indexes lie on different shelves: left entry 0 is slot 0 on shelf 0, right
  // entry 0 is slot 5 on shelf 1.
  std::vector<pf::Ref<HalfShapeMatchingDrag>> leftShelvesShapes, rightShelvesShapes;
  // The scene builder assigns 500 as well, so changing only this default leaves the built scene as
  // it was.
  int orderLayer = 500;
  pf::Ref<pf::Object> machin, blueLight, beltStartPosition, beltEndPosition;
  pf::Ref<pf::BoxCollider2D> machinCol;
  pf::Ref<pf::SpriteRenderer> grayColorSprit;
  pf::Ref<pf::Object> particalEffect, matchShape, handOne, handTwo;
  pf::AudioClipPtr onEntry, OnTap, machinAnimate, putOnMachin, wrongItem, rightItem, dropObject, conveyer,
      repailObject, wrong;
  float faceGameObjSpeed = 4;

  int numberOFObjectAdded = 0;
  int count = 0;
  int numberOfMatch = 0;
  int wrongMatches = 0;
  int wrongMatchesInMachin = 0;
  pf::Ref<pf::Animator> machinAnimation;
  std::vector<pf::Ref<HalfShapeMatchingDrag>> popOutObject;
  bool hintOne = false, hintTwo = false;
  pf::Ref<pf::Transform> converBeltTrans;
  pf::Vec3 conveDefPos;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;

  void tapMatch();
  void AddInWrongList(HalfShapeMatchingDrag& obj);
  pf::Routine MoveDefaultPos();
  void HideMatchedObject();
  pf::Routine FaceInstatiate();
  void ReachToDefaultPosation();
  void MovePreveiousPosition();
  void StartGame();
  void ParentChangeOnPos();
  pf::Routine DragGameObjectEntry();
  void HandGustureOne();
  void HandGustureTwo();

  // Every half, left ones first.
  std::vector<HalfShapeMatchingDrag*> allHalves() const;
  void HideHands();

 private:
  pf::Routine EntryScene();
};

// The machine's drop zone.
class HalfShapeMachingMachineDrop : public pf::Behaviour<HalfShapeMachingMachineDrop> {
 public:
  pf::Ref<pf::SpriteRenderer> boxSprit;
  bool wantsFrameCalls() const override { return false; }
};

class HalfShapeMatchingDrag : public pf::Behaviour<HalfShapeMatchingDrag> {
 public:
  int dragId = 0;
  bool matched = false;
  bool leftSide = false;
  int currentLayer = 0;
  // Covers just the visible side of the picture, which is drawn whole and masked; the builder
  // leaves it disabled.
  pf::Ref<pf::BoxCollider2D> col;
  pf::Vec3 defaultPos;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void OrdringLayer(int value, int order);
  // The builder also puts 5 between a mask's front and back orders, and 10 between halves, so
  // ranges such as 5 to 10 and 15 to 20 stay apart.
  void DefaultLayer() { OrdringLayer(currentLayer, 5); }
  void ShapeRepale(pf::Transform& tran);
  void ShowPicture(const std::shared_ptr<pf::Sprite>& s);
  void SetVisible(bool on);
  void SetColliderEnabled(bool on);
  // Null when no parent is held, so check the result before use.
  pf::Transform* shelf() const { return myParent ? &myParent->transform() : nullptr; }

 private:
  void Refuse();
  void LandInMachine(pf::Object& hit);
  pf::Vec3 mousePos;
  pf::Vec3 offSet;
  pf::Ref<pf::SpriteRenderer> spr;
  pf::Ref<pf::SpriteMask> sprMask;
  int orderlayer = 0;
  pf::Ref<pf::Object> myParent;
};
