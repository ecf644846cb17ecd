// Scene data of the cake and insects game: the cupcake template with its four looks, the spider on its
// threads, three insects (one without a head), their squashed remains, the colours and the voices.
#include <optional>

#include "fun/CakeAndInsects.h"
#include "fun/FunScenes.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr int kCakeOrder = 10, kSpiderOrder = 40, kInsectOrder = 50;

// The cupcake: "cupcake" (trigger, CakeTap) > "Look" (animator) > "Picture" (the bite look).
pf::Object* cakeTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("cupcake");
  root->transform().setPosition({0, CakeInsectController::kCakeRestY, 0});
  root->add<CakeTap>();
  auto* trigger = root->add<pf::BoxCollider2D>();
  trigger->setSize({2.2f, 2.2f});
  trigger->setTrigger(true);
  pf::Object* pose = w.create("Look", &root->transform());
  kit::worldSprite(w, "Picture", kit::spriteSpec("fun_cupcake_0", {}, 1, kCakeOrder), &pose->transform());
  kit::animateCharacter(*pose,
                        {{"cupcake_idle", kit::Move::IdleBob},
                         {"cupcake_happy", kit::Move::HappyJump},
                         {"cupcake_scared", kit::Move::Wiggle}},
                        2.56f, "Picture");
  return root;
}

pf::Object* spiderTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("Spider");
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({1.4f, 1.4f});
  box->setEnabled(false);
  pf::Object* pose = w.create("Look", &root->transform());
  kit::worldSprite(w, "Body", kit::spriteSpec("fun_spider", {}, 0.6f, kSpiderOrder), &pose->transform());
  kit::animateCharacter(*pose, {{"SpiderIdle", kit::Move::FlyFlutter}, {"spider", kit::Move::IdleBob}}, 1.5f, "Body");
  // The long thread up out of the screen and the short silk on the spider's back.
  auto net1 = kit::worldSprite(w, "Thread", kit::spriteSpec("fun_thread", {0, 5.6f, 0}, 1, kSpiderOrder - 1),
                               &root->transform());
  auto net2 = kit::worldSprite(w, "Silk", kit::spriteSpec("fun_silk", {0, 0.7f, 0}, 0.5f, kSpiderOrder - 1),
                               &root->transform());
  auto* s = root->add<Spider>();
  s->net1 = net1.object;
  s->net2 = net2.object;
  return root;
}

pf::Object* remainsTemplate(pf::World& w) {
  pf::Object* root = w.createTemplate("SquashedInsect");
  pf::Object* scale = w.create("Scale", &root->transform());
  auto splat =
      kit::worldSprite(w, "Splat", kit::spriteSpec("fun_splat", {}, 0.55f, kInsectOrder - 5), &scale->transform());
  auto* s = root->add<SmashInsect>();
  s->smashBody = splat.renderer;
  s->smashScale = scale;
  return root;
}

// An insect facing left: its body picture, a coloured cap on its head when it has one, and the piece of cake
// it carries off (hidden).
pf::Object* insectTemplate(pf::World& w, const std::string& picture, std::optional<pf::Vec3> head,
                           pf::Object* remains) {
  pf::Object* root = w.createTemplate("Insect_" + picture);
  auto* box = root->add<pf::BoxCollider2D>();
  box->setSize({1.3f, 1.0f});
  auto body = kit::worldSprite(w, "Body", kit::spriteSpec(picture, {}, 0.55f, kInsectOrder), &root->transform());
  auto* insect = root->add<Insect>();
  insect->body = body.renderer;
  if (head) {
    auto cap =
        kit::worldSprite(w, "Head", kit::spriteSpec("dot_white", *head, 0.5f, kInsectOrder + 1), &root->transform());
    insect->head = cap.renderer;
  }
  auto piece = kit::worldSprite(
      w, "CakePiece", kit::spriteSpec("fun_cake_piece", {0.1f, 0.45f, 0}, 0.35f, kInsectOrder + 2), &root->transform());
  piece.object->setActive(false);
  insect->cakePiece = piece.object;
  insect->insectSmash = remains;
  return root;
}

}  // namespace

void buildCakeAndInsects(pf::World& w) {
  kit::mainCamera(w, {0.95f, 0.9f, 0.8f, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_kitchen");

  pf::Object* gameObj = w.create("CakeAndInsects");
  // The advert overlay the controller hides when the device is offline.
  pf::Canvas* adCanvas = kit::canvas(w, "AdOverlay", 50);
  kit::image(adCanvas->object(), "AdCorner", "fun_ad_corner", {0, -318}, {1280, 84})->raycastTarget = false;

  auto* game = gameObj->add<CakeInsectController>();
  game->adOverlay = &adCanvas->object();
  game->cake = cakeTemplate(w);
  game->spider = spiderTemplate(w);
  for (int k = 0; k < 4; ++k) game->cakeShape.push_back(pf::sprites::load("fun_cupcake_" + std::to_string(k)));
  pf::Object* remains = remainsTemplate(w);
  game->insectList = {insectTemplate(w, "fun_ant", pf::Vec3{-0.37f, 0.13f, 0}, remains),
                      insectTemplate(w, "fun_beetle", pf::Vec3{-0.48f, 0, 0}, remains),
                      insectTemplate(w, "fun_ladybird", std::nullopt, remains)};
  // Light body tints keep the pictures readable; the caps are bright.
  game->allColor = {{255, 255, 255, 255}, {255, 205, 225, 255}, {205, 255, 205, 255},
                    {205, 225, 255, 255}, {255, 245, 190, 255}, {230, 210, 255, 255}};
  game->headColor = {{230, 60, 60, 255},  {235, 70, 170, 255}, {60, 190, 80, 255},
                     {60, 120, 230, 255}, {250, 170, 30, 255}, {150, 80, 220, 255}};
  game->smashSound = kit::clips({"fx_pop", "cake_squish"});
  game->fleeSound = kit::clips({"swipe", "cake_run_away"});
  game->cakeCrySound = kit::clips({"cake_oh_no", "cake_help"});
  game->cakeSmileSound = kit::clips({"cake_thank_you", "cake_hooray", "cake_yay"});
  game->cakeEndSound = kit::clip("cake_all_gone");

  shell::addInGameNavigation(w);
}

}  // namespace fun
