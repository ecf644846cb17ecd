/*
 * Declares the controller that holds the room's clips and shared playing state, and three
 * components that act through it: one for the pig, one for each draggable instrument and one for
 * each object to tap. They look up the controller's static instance when an event arrives, so they
 * need no wiring to it.
 */
#pragma once
// Music room: a room wider than the screen, panned sideways with a finger, full of objects that
// sound and move when tapped, a pig that sings a song drawn at random, and five instruments a
// child drags onto the pig, which then plays that instrument in a loop.
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "shell/Drag.h"

// Selects the case in MusicRoomTapOnItem::onMouseDown. A new value needs a case there, or a tap
// does no more than animate and lock the object.
enum class MusicRoomItem {
  Owl = 0,
  Box = 1,
  Frog = 2,
  Spider = 3,
  Phone = 4,
  Radio = 5,
  Gramaphone = 6,
  Joker = 7,
  Light = 8,
  Mashroom = 9,
  Train = 10,
  HoneyComb = 11,
  Sunflower = 12,
};

// The camera's view: centre, size and depth 0.
struct OrthographicBox {
  pf::Vec3 center, size;
  float minX() const { return center.x - size.x / 2; }
  float maxX() const { return center.x + size.x / 2; }
};

class MusicRoomController : public pf::Behaviour<MusicRoomController> {
 public:
  static inline pf::Ref<MusicRoomController> instance;

  float speedMultiplayer = 40;
  // World position where the pan began, not a screen position.
  pf::Vec3 startPos;
  pf::Ref<pf::Object> bg;
  pf::Ref<pf::Object> bee;
  bool backgroundMovementBlock = false;
  pf::Ref<pf::Animator> pig;
  std::vector<pf::Ref<pf::Object>> musicItem;
  // Shuffled in place by each light chase, so its order carries no meaning. Child 0 of a box must
  // be its light.
  std::vector<pf::Ref<pf::Object>> allbox;
  std::vector<pf::AudioClipPtr> boxSound;
  pf::AudioClipPtr Phone, Radio, Gramaphone, Joker, Light, Train, HoneyComb, Sunflower;
  pf::AudioClipPtr singSound, guiter, dram, pompom, jhunjhuni;
  pf::AudioClipPtr dragRight;
  pf::Ref<pf::Object> dragHand;
  std::vector<pf::AudioClipPtr> pigSound;
  // The loops last started by a drop and by a song. They keep their value after being stopped, so
  // a set clip doesn't prove that it is sounding.
  pf::AudioClipPtr dragClip;
  pf::AudioClipPtr pigPrevClip;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void PanCamera();
  pf::Vec3 ClampCamera();
  pf::Vec3 ClampCamera(pf::Vec3 targetPos);
  OrthographicBox OrthographicBounds() const;
  void CameraSpan();
  void ActiveAllItem();
  void BoxAnim();
  pf::Routine BoxAnimnation();

 private:
  pf::Routine StartRoom();
};

class MusicRoomCharTap : public pf::Behaviour<MusicRoomCharTap> {
 public:
  std::vector<pf::Ref<pf::Object>> musicDragItem;

  bool wantsFrameCalls() const override { return false; }
  void onMouseDown() override;
};

class MusicRoomDrag : public pf::Behaviour<MusicRoomDrag, Drag> {
 public:
  // From 1 to 5: singing, drum, guitar, pompom, rattle, in the order of the table in onMouseUp.
  int itemId = 1;
  std::vector<pf::Ref<pf::SpriteRenderer>> sp;

  void start() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;
  void PlayDragSfxSound(const pf::AudioClipPtr& clip);

 private:
  void setLayer(const std::string& layer);
};

class MusicRoomTapOnItem : public pf::Behaviour<MusicRoomTapOnItem> {
 public:
  pf::Ref<pf::Animator> animator;
  MusicRoomItem musicRoomItem = MusicRoomItem::Owl;
  int boxsoundcount = 0;
  pf::AudioClipPtr Owl, Frog, Spider;
  // Must equal musicRoomItem: this one decides whether the "play" trigger is sent, the other picks
  // the response.
  MusicRoomItem item = MusicRoomItem::Owl;

  bool wantsFrameCalls() const override { return false; }
  void start() override;
  void onMouseDown() override;
  pf::Routine DelayOnClick();
  pf::Routine DragRightsound();

 private:
  void setColliderEnabled(bool on);
};
