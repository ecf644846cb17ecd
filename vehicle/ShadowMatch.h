#pragma once
// Shadow match: a truck drives in with the dark silhouette of a vehicle, three different vehicles
// slide in below it, and the child drags the one that belongs onto the silhouette, which lights
// up in full colour; the others and the truck drive off and a new truck comes.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "shell/Drag.h"

class ShadowMatchControler : public pf::Behaviour<ShadowMatchControler> {
 public:
  static inline pf::Ref<ShadowMatchControler> instence;

  pf::Ref<pf::Object> truck;
  std::vector<std::shared_ptr<pf::Sprite>> carshape;
  pf::Ref<pf::Object> carImage;
  int indexcarShape = 0, indexcarShape1 = 0, indexcarShape2 = 0;
  int checkindex = 0, checkindex1 = 0, checkindex2 = 0;
  pf::Ref<pf::Object> truckObj;
  std::vector<pf::Ref<pf::Object>> carList;
  pf::AudioClipPtr matchSound, notmatchSound;
  pf::AudioClipPtr carSound;
  pf::Ref<pf::Object> handDrag;
  bool isHandDrag = false;

  void awake() override;
  void start() override;
  void onDestroy() override;
  bool wantsFrameCalls() const override { return false; }

  void MoveTruck();
  void ExitTruck();
  void TutorialHandDrag();
  pf::Routine CarCreate();

  // The truck's silhouette (its child 1), or null.
  pf::Object* silhouette() const;
};

class DragShadowMatch : public pf::Behaviour<DragShadowMatch, Drag> {
 public:
  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

  pf::Routine Delay();

 private:
  // The Drag release, then the sort put back 0.8 s later.
  void releaseAndSettle();
};
