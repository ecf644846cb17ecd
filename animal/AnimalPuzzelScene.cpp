// Scene data of the rotation puzzle: the photo card the animals stand on, the second camera framing
// it, the four quarter pieces over it, the small preview, the fourteen animals with their names and
// calls, the hint hand and the clips.
#include <string>

#include "animal/AnimalPuzzel.h"
#include "animal/AnimalScenes.h"
#include "animal/SpeakingAnimals.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace animal {

namespace {

// The photo card: 5 x 5 units (the 500 px picture at 100 px a unit), centred here.
constexpr pf::Vec3 kRest{0, 0.2f, 0};
constexpr float kQuarter = 2.5f;
constexpr int kCardOrder = 1, kAnimalOrder = 10, kPieceOrder = 20, kHandOrder = 100;

}  // namespace

void buildAnimalPuzzel(pf::World& w) {
  kit::mainCamera(w, {0.99f, 0.93f, 0.8f, 1});
  kit::eventSystem(w);
  kit::background(w, "puzzel_background");
  kit::worldSprite(w, "Board", kit::spriteSpec("puzzel_board", kRest, 1, 0));
  kit::worldSprite(w, "PhotoCard", kit::spriteSpec("puzzel_card", kRest, 1, kCardOrder));

  pf::Object* game = w.create("AnimalPuzzelController");
  auto* c = game->add<AnimalPuzzelController>();

  // The second camera sees the card and the animal on it, nothing else.
  pf::Object* camObject = w.create("PhotoCamera");
  camObject->transform().setPosition(kRest + pf::Vec3{0, 0, -10});
  auto* cam = camObject->add<pf::Camera>();
  cam->orthographicSize = kQuarter;
  cam->depth = -1;
  cam->backgroundColor = {1, 1, 1, 1};
  camObject->setActive(false);
  c->screensortcam = cam;

  // Pieces: 0 bottom left, 1 bottom right, 2 top left, 3 top right; they spin one after another.
  const pf::Vec2 at[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    pf::Object* piece = w.create("Piece" + std::to_string(i));
    piece->transform().setPosition(kRest + pf::Vec3{at[i].x, at[i].y, 0} * (kQuarter / 2));
    auto* r = piece->add<pf::SpriteRenderer>();
    r->setSortingOrder(kPieceOrder);
    auto* box = piece->add<pf::BoxCollider2D>();
    box->setSize({kQuarter, kQuarter});
    box->setEnabled(false);
    piece->add<AnimalPuzzelPicess>()->delay = 0.15f * static_cast<float>(i);
    piece->setActive(false);
    c->imagePart.push_back(r);
  }

  // The whole picture, small, at the left.
  kit::worldSprite(w, "PreviewFrame", kit::spriteSpec("puzzel_preview_frame", {-6.1f, -1.2f, 0}, 1, 4));
  c->sp = kit::worldSprite(w, "Preview", kit::spriteSpec("", {-6.1f, -1.2f, 0}, 0.4f, 5)).renderer;

  for (const std::string& kind : speakingAnimals()) {
    c->animal.push_back(speakingAnimal(w, kind, kRest, {0, -2.2f, 0}, 3.8f, kAnimalOrder));
    c->animalNameSound.push_back(kit::clip("animal_name_" + kind));
    c->animalVoiceSound.push_back(kit::clip("animal_call_" + kind));
  }

  c->TapHandShow = hintHand(w, "TapHandShow", kRest + pf::Vec3{1.25f, 1.25f, 0}, {0, -0.7f, 0}, kHandOrder);
  c->puzzleSound = kit::clip("puzzel_turn");
  c->matchSound = kit::clip("puzzel_match");
  c->puzzleSplitSound = kit::clip("puzzel_split");
  c->AnimalAppearSound = kit::clip("puzzel_appear");

  shell::addInGameNavigation(w);
}

}  // namespace animal
