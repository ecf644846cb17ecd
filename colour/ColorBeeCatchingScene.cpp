// Scene data of colour bee catching: a meadow, the bee template flying left to right across the
// middle, the lion on the grass, the jar of five places at the right, the colour splash at the top
// between the navigation buttons, and the tapping hint.
#include <string>
#include <vector>

#include "colour/ColorBeeCatching.h"
#include "colour/ColourScenes.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace colour {

namespace {

// Every bee starts here, left of the widest screen, and flies to x 13.
constexpr pf::Vec3 kBeeStart{-11.5f, 0.9f, 0};
// The lion's and the jar's feet keep above the advert band (the bottom 0.7 units).
constexpr float kFeet = -4.1f;

pf::Object* beeTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Bee");
  root->transform().setPosition(kBeeStart);
  auto* col = root->add<pf::CircleCollider2D>();
  col->setRadius(0.75f);
  auto* one = root->add<ColorBeeCatchingBee>();
  // The body flutters up and down while the root flies.
  pf::Object* body = w.create(kit::kCharacterBody, &root->transform());
  kit::WorldSprite wings = kit::worldSprite(w, "Wings", kit::spriteSpec("colorbee_wings", {-0.05f, 0.35f, 0}, 0.55f, 19), &body->transform());
  (void)wings;
  kit::WorldSprite look = kit::worldSprite(w, "Look", kit::spriteSpec("colorbee_body", {}, 0.55f, 20), &body->transform());
  one->beePartForColor.emplace_back(look.renderer);
  kit::animateCharacter(*root, {{"fly", kit::Move::FlyFlutter}}, 1.2f);
  return root;
}

}  // namespace

void buildColorBeeCatching(pf::World& w) {
  kit::mainCamera(w, {0.75f, 0.9f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "colorbee_meadow");

  pf::Object* gameObj = w.create("ColorBeeCatchingController");
  auto* game = gameObj->add<ColorBeeCatchingController>();
  game->bee = beeTemplate(w);

  // The lion starts off the left edge and walks in.
  kit::Character lion = kit::character(w, "Lion", "colorbee_lion", {-12, kFeet, 0}, 2.6f,
                                       {{"idle", kit::Move::IdleBob},
                                        {"jump", kit::Move::HappyJump},
                                        {"miss", kit::Move::SadDroop},
                                        {"fly", kit::Move::Wiggle}});
  game->lion = lion.root;
  game->lionAnim = lion.animator;
  kit::WorldSprite held = kit::worldSprite(w, "HeldBee", kit::spriteSpec("colorbee_body", {0.7f, 2.2f, 0}, 0.35f, 45), &lion.body->transform());
  held.renderer->color = {1, 1, 1, 0};
  game->beePartForColorInLion.emplace_back(held.renderer);

  // The jar's holder starts above the screen and comes down to y -3.
  pf::Object* holder = w.create("JarHolder");
  holder->transform().setPosition({6.4f, 8, 0});
  pf::Object* jar = w.create("Jar", &holder->transform());
  pf::Object* jarBody = w.create(kit::kCharacterBody, &jar->transform());
  kit::worldSprite(w, "Glass", kit::spriteSpec("colorbee_jar", {0, 0.2f, 0}, 1, 30), &jarBody->transform());
  const pf::Vec3 places[] = {{-0.45f, -0.55f, 0}, {0.45f, -0.55f, 0}, {0, 0.05f, 0}, {-0.45f, 0.65f, 0}, {0.45f, 0.65f, 0}};
  for (int i = 0; i < 5; ++i) {
    pf::Object* place = w.create("Place" + std::to_string(i), &jarBody->transform());
    place->transform().setLocalPosition(places[i]);
    kit::WorldSprite b = kit::worldSprite(w, "Bee", kit::spriteSpec("colorbee_body", {}, 0.32f, 28), &place->transform());
    game->beeInJar.emplace_back(b.renderer);
    place->setActive(false);
  }
  game->jarAnim = &kit::animateCharacter(*jar, {{"idle", kit::Move::IdleBob}, {"add", kit::Move::Wiggle},
                                                {"escape", kit::Move::HappyJump}},
                                         2.4f);

  // The splash: a world canvas at the top, between the navigation buttons, taking no taps.
  pf::Canvas* top = kit::worldCanvas(w, "SplashCanvas", {0, 3.55f, 0}, {260, 220}, 40);
  pf::Image* splash = kit::image(top->object(), "ColorSplash", "colorbee_splash", {0, 0}, {240, 200});
  splash->raycastTarget = false;
  game->colorSplash = &splash->object();

  kit::WorldSprite hand = kit::worldSprite(w, "Hand", kit::spriteSpec("hint_hand", {-1, -0.4f, 0}, 0.6f, 150));
  auto* tap = hand.object->add<HandDrag>();
  tap->startPos = {-1, -0.6f, 0};
  tap->endPos = {-1, 0.1f, 0};
  tap->animationTime = 0.6f;
  hand.object->setActive(false);
  game->handDrag = hand.object;

  shell::addInGameNavigation(w);
  kit::addButtonSounds(w);
}

}  // namespace colour
