// Scene data of the shadow houses: the house template (a back with the street, roof, walls and an
// open doorway; a front with the lit window, the door and the bell on its hanger), the fourteen
// animals with their names and calls, their silhouettes and icons, the bar of fourteen buttons
// above the advert band, both hint hands and the clips.
#include <string>

#include "animal/AnimalScenes.h"
#include "animal/AnimalShadoMatching.h"
#include "animal/SpeakingAnimals.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

// Back to front: the house's back, its front wall, the animal in the doorway, the silhouette,
// the door, the bell, the hands.
constexpr int kBackOrder = 0, kFrontOrder = 4, kAnimalOrder = 6, kShadoOrder = 7, kDoorOrder = 8, kBellOrder = 9,
              kHandOrder = 100;
// The house pictures at 90 px a unit: walls from y -2 to 2.14, the doorway 1.8 wide up to 0.34,
// the window's middle at 1.24.
constexpr float kHouseScale = 0.9f;
constexpr float kDoorTop = 0.34f, kWindowY = 1.24f;
const pf::Color kDarkIcon{0.1f, 0.1f, 0.16f, 1};

pf::Object* houseTemplate(pf::World& w) {
  pf::Object* house = w.createTemplate("House");
  pf::Object* back = w.create("Back", &house->transform());
  kit::worldSprite(w, "Street", kit::spriteSpec("house_street", {0, -2.7f, 0}, 1, kBackOrder), &back->transform());
  kit::worldSprite(w, "Walls", kit::spriteSpec("house_back", {0, 1.15f, 0}, kHouseScale, kBackOrder + 1),
                   &back->transform());

  pf::Object* front = w.create("Front", &house->transform());
  auto* h = front->add<AnimalShadoHouse>();
  kit::worldSprite(w, "Wall", kit::spriteSpec("house_front", {0, 0.07f, 0}, kHouseScale, kFrontOrder),
                   &front->transform());
  auto* box = front->add<pf::BoxCollider2D>();
  box->setSize({6.3f, 4.2f});
  box->setOffset({0, 0.07f});
  h->shado = kit::worldSprite(w, "Shado", kit::spriteSpec("", {0, kWindowY, 0}, 0.55f, kShadoOrder), &front->transform())
                 .renderer;
  h->shado->color = pf::Color::black();
  // The door rolls up from its top edge.
  pf::Object* door = w.create("Door", &front->transform());
  door->transform().setLocalPosition({0, kDoorTop, 0});
  kit::worldSprite(w, "Look", kit::spriteSpec("house_door", {0, -1.17f, 0}, kHouseScale, kDoorOrder), &door->transform());
  h->door = door;
  pf::Object* hanger = w.create("Hanger", &front->transform());
  hanger->transform().setLocalPosition({-1.75f, 0.85f, 0});
  kit::worldSprite(w, "Bracket", kit::spriteSpec("house_hanger", {0, 0.1f, 0}, 1, kBellOrder), &hanger->transform());
  h->bell = kit::worldSprite(w, "Bell", kit::spriteSpec("house_bell", {0, -0.35f, 0}, 0.6f, kBellOrder + 1),
                             &hanger->transform())
                .object;
  return house;
}

}  // namespace

void buildAnimalShadoMatching(pf::World& w) {
  pf::Camera* cam = kit::mainCamera(w, {0.7f, 0.88f, 1, 1});
  kit::eventSystem(w);
  // The sky goes with the camera; the street and the houses pass by.
  pf::Object* skyHolder = w.create("Sky", &cam->transform());
  skyHolder->transform().setLocalPosition({0, 0, 20});
  kit::background(w, "street_sky")->transform().setParent(&skyHolder->transform(), false);

  pf::Object* game = w.create("AnimalShadoMatchingController");
  auto* c = game->add<AnimalShadoMatchingController>();
  c->house = houseTemplate(w);
  c->animalholder = w.create("Animals");
  for (const std::string& kind : speakingAnimals()) {
    pf::Object* a = speakingAnimal(w, kind, {}, {0, -1.95f, 0}, 1.7f, kAnimalOrder);
    auto* box = a->add<pf::BoxCollider2D>();
    box->setSize({1.7f, 1.7f});
    box->setOffset({0, -1.1f});
    auto* tap = a->add<AnimalShadoMatchingTapOnAnimal>();
    tap->voice = kit::clip("animal_name_" + kind);
    tap->animalVoice = kit::clip("animal_call_" + kind);
    c->allAnimalPrefabs.push_back(a);
    c->shadoImages.push_back(pf::sprites::load("animal_" + kind));
    c->animalBtnsImage.push_back(pf::sprites::load("animal_" + kind));
  }

  // The bar: fourteen buttons above the advert band, dark icons until their house is opened.
  pf::Canvas* canvas = kit::canvas(w, "BarCanvas", 50);
  pf::Object* bar = kit::node(canvas->object(), "AnimalBar", {0, -262}, {1180, 84});
  kit::image(*bar, "Panel", "house_bar", {0, 0}, {1180, 84});
  constexpr int kCount = AnimalShadoMatchingController::kHouses;
  for (int i = 0; i < kCount; ++i) {
    const float x = (static_cast<float>(i) - (kCount - 1) / 2.f) * 81;
    AnimalShadoMatchingController* mc = c;
    pf::Button* b = kit::button(*bar, "AnimalBtn" + std::to_string(i), "house_bar_button", {x, 0}, {72, 72},
                                [mc, i] { mc->ClickOnAnimalBtn(i); });
    kit::image(b->object(), "Icon", "", {0, 2}, {54, 54})->color = kDarkIcon;
    c->animalBtns.push_back(b->object().get<pf::Image>());
  }
  kit::addButtonSounds(canvas->object());

  c->tapHandShow1 = hintHand(w, "TapHandShow1", {0.6f, -0.6f, -1}, {0, -0.7f, 0}, kHandOrder);
  c->tapHandShow2 = hintHand(w, "TapHandShow2", {}, {0.3f, -2.4f, -1}, kHandOrder);
  c->bellSound = kit::clip("fx_door_bell");
  c->sutterSound = kit::clip("house_shutter");
  c->cameramoveSound = kit::clip("house_camera_move");

  shell::addInGameNavigation(w);
}

}  // namespace animal
