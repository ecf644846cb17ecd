// Scene data of the car pop-it: four pop-it vehicles (a bus, a car, a truck and a fire engine),
// each a coloured outline whose children are its rows of bubbles, each bubble with a hidden popped
// dimple; where the vehicles stand and where the hint hand slides.
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "vehicle/CarPopIt.h"
#include "vehicle/VehicleSceneKit.h"
#include "vehicle/VehicleScenes.h"

namespace vehicle {

namespace {
using kit::spriteSpec;

// A row of bubbles in the outline picture's pixels (800 x 480, from the top left).
struct Row {
  float y, fromX, toX;
  int count;
};
struct PopIt {
  const char* picture;
  std::vector<Row> rows;
};
const PopIt kPopIts[] = {
    {"popit_bus", {{125, 110, 690, 7}, {205, 110, 690, 7}, {285, 110, 690, 7}}},
    {"popit_car", {{130, 300, 500, 3}, {245, 110, 690, 7}, {320, 300, 500, 3}}},
    {"popit_truck", {{100, 110, 450, 5}, {185, 110, 450, 5}, {270, 110, 450, 5}, {200, 610, 700, 2}, {280, 610, 700, 2}}},
    {"popit_fire_engine", {{215, 100, 520, 6}, {300, 100, 520, 6}, {150, 610, 700, 2}, {240, 610, 700, 2}}},
};
const char* const kColours[] = {"red", "orange", "yellow", "green", "sky", "purple"};
constexpr float kPixels = 100;  // picture pixels to a world unit at scale 1
constexpr float kScale = 0.9f;
constexpr float kBubble = 0.6f;

pf::Object* popItTemplate(pf::World& w, const PopIt& p, int index) {
  pf::Object* root = w.createTemplate(std::string("PopIt") + std::to_string(index));
  kit::addSprite(*root, spriteSpec(p.picture, {}, 1, 10));
  root->transform().setLocalScale({kScale, kScale, 1});
  int n = 0;
  for (size_t r = 0; r < p.rows.size(); ++r) {
    const Row& row = p.rows[r];
    const std::string colour = kColours[(static_cast<size_t>(index) + r) % std::size(kColours)];
    for (int i = 0; i < row.count; ++i) {
      const float px = row.count == 1 ? row.fromX : row.fromX + (row.toX - row.fromX) * static_cast<float>(i) / static_cast<float>(row.count - 1);
      const pf::Vec3 at{(px - 400) / kPixels, (240 - row.y) / kPixels, 0};
      kit::WorldSprite b = kit::worldSprite(w, "Bubble" + std::to_string(n++),
                                            spriteSpec("popit_bubble_" + colour, at, kBubble, 20, kit::Collider::Circle),
                                            &root->transform());
      b.object->add<CarPopItTap>();
      kit::WorldSprite popped = kit::worldSprite(w, "Popped", spriteSpec("popit_popped", {}, 1, 21), &b.object->transform());
      popped.object->setActive(false);
    }
  }
  root->add<CarPopCount>();
  return root;
}
}  // namespace

void buildCarPopIt(pf::World& w) {
  kit::mainCamera(w, {1, 0.9f, 0.75f, 1});
  kit::eventSystem(w);
  kit::background(w, "popit_bg");

  pf::Object* game = w.create("CarPopItManager");
  auto* m = game->add<CarPopItManager>();
  for (int i = 0; i < static_cast<int>(std::size(kPopIts)); ++i) m->car.emplace_back(popItTemplate(w, kPopIts[i], i));
  pf::Object* at = w.create("VehiclePosition");
  at->transform().setPosition({0, -0.2f, 0});
  m->pos = &at->transform();
  pf::Object* hand = w.create("HandPosition");
  hand->transform().setPosition({-2.6f, 0.6f, 0});
  m->handPos = &hand->transform();
  m->tutorialHand = scene::handTemplate(w, "Hand", {4.2f, 0, 0});
  m->carComingAudio = kit::clip("popit_coming");
  m->scaleDecreaseAudio = kit::clip("popit_again");
  m->balloonhit = kit::clip("fx_pop");

  shell::addInGameNavigation(w);
}

}  // namespace vehicle
