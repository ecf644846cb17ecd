#pragma once
// A small scene that shows the drag and drop bases at work: a carrot to drag into a truck, a
// refused drop anywhere else, and a hint hand. Reached with --scene DragDemo; not in the menus.
#include "platform/core/object.h"
#include "shell/Drag.h"
#include "shell/Drop.h"

namespace pf {
class World;
}

namespace shell {

inline constexpr const char* kDragDemoScene = "DragDemo";

// The demo scenes, DragDemo and ArtKitDemo; not in the menus.
void registerDemoScenes(pf::World& world);
void buildDragDemo(pf::World& w);

}  // namespace shell

// The demo's piece: accepted by a Drop under it on release, refused anywhere else.
class DragDemoPiece : public pf::Behaviour<DragDemoPiece, Drag> {
 public:
  pf::Ref<pf::Object> hintHand;
  float handDelay = 3;  // seconds after a release before the hand shows again

  void onMouseDown() override;
  void onMouseDrag() override;
  void onMouseUp() override;

 private:
  void GoHome();
  void ShowHand();
};
