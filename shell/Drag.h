#pragma once
// Base of draggable pieces: follows the pointer inside a safe band of the screen and, when a
// drop is refused, shakes and glides back home. Games derive their pieces from it and override
// the press, drag and release hooks (calling these base ones as they need).
#include "platform/core/math.h"
#include "platform/core/object.h"

class Drag : public pf::Behaviour<Drag> {
 public:
  bool isDropped = false;
  bool isDragged = false;
  pf::Vec3 defaultPosition;
  bool isMoving = false;
  float speed = 20;
  float yMinSetValue = 2;
  pf::Vec3 offsetToMouse;
  float zDistanceToCamera = 0;
  float clampWidth = 0;
  float clampHeight = 0;
  bool isGamePause = false;

  // Set-up, press, drag, release.
  void awake() override;
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  void update() final;
  void onApplicationPause(bool paused) final;

  // World position for the piece under the current pointer, the pointer held in the band.
  pf::Vec3 ClampToWindow() const;

 protected:
  void setOwnColliderEnabled(bool on);
};
