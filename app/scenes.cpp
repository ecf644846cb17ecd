/*
 * Gathers the scenes and tour views of the shell and the game modules into single lists, so
 * callers need not know the modules. Registration passes one world through the modules in turn,
 * while the tour views are joined into one vector returned by value. Loading a scene for the tour
 * resets what the previous scene may have left behind, then switches at once.
 */
#include "scenes.h"

#include "alphabet/AlphabetScenes.h"
#include "animal/AnimalScenes.h"
#include "alphabet/AlphabetTour.h"
#include "colour/ColourScenes.h"
#include "number/NumberScenes.h"
#include "number/NumberTour.h"
#include "fun/FunScenes.h"
#include "music/MusicScenes.h"
#include "music/MusicTour.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "shell/AdManager.h"
#include "shell/ArtKitDemo.h"
#include "shell/CharacterDemo.h"
#include "shell/DragDemo.h"
#include "shell/ShellScenes.h"
#include "shape/ShapeScenes.h"
#include "tracing/TracingScenes.h"
#include "tracing/TracingTour.h"
#include "vehicle/VehicleScenes.h"
#include "vehicle/VehicleTour.h"

namespace playroom {

// The order of these calls is the build order, so moving a line shifts the build index of the
// scenes after it. The demo scenes come last and leave the other indices alone.
void registerScenes(pf::World& world) {
  shell::registerScenes(world);
  tracing::registerScenes(world);
  alphabet::registerScenes(world);
  colour::registerScenes(world);
  number::registerScenes(world);
  fun::registerScenes(world);
  animal::registerScenes(world);
  music::registerScenes(world);
  shape::registerScenes(world);
  vehicle::registerScenes(world);
  shell::registerDemoScenes(world);
}

void loadTourScene(pf::World& world, const std::string& name) {
  // Without an ad manager there is no banner to hide, and the load still goes ahead.
  if (AdManager::instance) AdManager::instance->HideBanner();
  // A view may have slowed time to hold a moment for its picture.
  pf::Engine::current().clock().setTimeScale(1);
  world.loadSceneNow(name);
}

std::vector<shell::TourView> tourViews() {
  // Starts as the shell's own list; the loops append to it, keeping each module's views together
  // and in their own order.
  std::vector<shell::TourView> all = shell::tourViews();
  for (const auto& v : tracing::tourViews()) all.push_back(v);
  for (const auto& v : shell::artKitTourViews()) all.push_back(v);
  for (const auto& v : alphabet::tourViews()) all.push_back(v);
  for (const auto& v : colour::tourViews()) all.push_back(v);
  for (const auto& v : number::tourViews()) all.push_back(v);
  for (const auto& v : fun::tourViews()) all.push_back(v);
  for (const auto& v : animal::tourViews()) all.push_back(v);
  for (const auto& v : music::tourViews()) all.push_back(v);
  for (const auto& v : shape::tourViews()) all.push_back(v);
  for (const auto& v : vehicle::tourViews()) all.push_back(v);
  for (const auto& v : shell::characterDemoViews()) all.push_back(v);
  return all;
}

}  // namespace playroom
