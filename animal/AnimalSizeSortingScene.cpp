// Scene data of animal size sorting: ten hungry animal faces, eight foods, the stop points on
// the meadow (animals on the grass, foods on the path, above the advert band) and the clips.
#include <string>
#include <vector>

#include "animal/AnimalScenes.h"
#include "animal/AnimalSizeSorting.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

// A 256 px face is one unit tall in the template; the round scales it by 3, 3.5 and 4.
constexpr float kFaceScale = 1 / 2.56f;
constexpr int kAnimalOrder = 10, kFoodOrder = 100;
constexpr float kFeetY = -1.5f, kFoodY = -3;

pf::Object* animalTemplate(pf::World& w, const std::string& kind) {
  pf::Object* root = w.createTemplate("Animal_" + kind);
  root->transform().setPosition({30, 0, 0});
  root->add<AnimalSizeSortingAnimal>();
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({0.9f, 0.9f});
  box->setOffset({0, 0.5f});
  // Child 0: the animator moving the face.
  pf::Object* look = w.create("Look", &root->transform());
  kit::worldSprite(w, kit::kCharacterBody,
                   kit::spriteSpec("sizesort_animal_" + kind, {0, 0.5f, 0}, kFaceScale, kAnimalOrder),
                   &look->transform());
  kit::animateCharacter(*look, {{"idle", kit::Move::IdleBob}, {"eat", kit::Move::Eat, "idle"}}, 1);
  pf::Object* mouth = w.create("Mouth", &root->transform());
  mouth->transform().setLocalPosition({0, 0.28f, 0});
  root->get<AnimalSizeSortingAnimal>()->mouth = mouth;
  return root;
}

pf::Object* foodTemplate(pf::World& w, const std::string& kind) {
  pf::Object* root = w.createTemplate("Food_" + kind);
  kit::WorldSprite s = kit::addSprite(*root, kit::spriteSpec("sizesort_food_" + kind, {-30, 0, 0}, 1, kFoodOrder,
                                                             kit::Collider::Box));
  // Out of reach until all three have slid in.
  s.collider->setEnabled(false);
  root->add<AnimalSizeSortingDrag>()->foodCollider = s.collider;
  return root;
}

}  // namespace

void buildAnimalSizeSorting(pf::World& w) {
  kit::mainCamera(w, {0.75f, 0.91f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "sizesort_meadow");

  pf::Object* game = w.create("AnimalSizeSortingManager");
  auto* m = game->add<AnimalSizeSortingManager>();
  for (const char* kind : {"cat", "dog", "pig", "cow", "rabbit", "bear", "monkey", "tiger", "panda", "fox"})
    m->animalList.push_back(animalTemplate(w, kind));
  for (const char* kind : {"apple", "carrot", "banana", "cheese", "watermelon", "cookie", "strawberry", "corn"})
    m->foodList.push_back(foodTemplate(w, kind));
  m->animalStopPos = {{-5, kFeetY, 0}, {0, kFeetY, 0}, {5, kFeetY, 0}};
  m->foodStopPos = {{-4, kFoodY, 0}, {0, kFoodY, 0}, {4, kFoodY, 0}};
  m->moveLeftOrRight = true;
  m->animalMoveAudio = kit::clip("sizesort_walk");
  m->foodMoveAudio = kit::clip("sizesort_slide");
  m->eatingSound = kit::clip("chewing");
  m->afterEatSound = kit::clips({"sizesort_yummy", "sizesort_thanks", "sizesort_delicious"});
  m->AfterEatMoveSound = kit::clip("sizesort_bye");
  m->wrongSound = kit::clip("sizesort_wrong");
  m->tapAudio = kit::clip("sizesort_pick");

  shell::addInGameNavigation(w);
}

}  // namespace animal
