#include "scenes.h"

#include "platform/core/world.h"

namespace playroom {

void registerScenes(pf::World& world) {
  // The start scene holds the persistent services once the shell provides them.
  world.addToBuild({kStartScene, "app/scenes/Start.scene", [](pf::World& w) { w.create("Start"); }});
}

}  // namespace playroom
