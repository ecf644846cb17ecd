#include "scenes.h"

#include "platform/core/world.h"
#include "shell/DragDemo.h"
#include "shell/ShellScenes.h"

namespace playroom {

void registerScenes(pf::World& world) {
  shell::registerScenes(world);
  shell::registerDemoScenes(world);
}

}  // namespace playroom
