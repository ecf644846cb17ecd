#include "scenes.h"

#include "platform/core/world.h"
#include "shell/DragDemo.h"
#include "shell/ShellScenes.h"
#include "tracing/TracingScenes.h"

namespace playroom {

void registerScenes(pf::World& world) {
  shell::registerScenes(world);
  tracing::registerScenes(world);
  shell::registerDemoScenes(world);
}

}  // namespace playroom
