// Scene data of whack-a-mole: a meadow with six holes in a row, a worm template for each, the ground
// in front of the holes (so a ducked worm is out of sight), the chicken off to the upper left, the
// hint hand and the two clips.
#include <string>

#include "fun/FunScenes.h"
#include "fun/WhackMoleGame.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"

namespace fun {

namespace {

constexpr int kHoles = 6, kHoleOrder = 1, kWormOrder = 2, kGroundOrder = 3, kChickenOrder = 10, kHandOrder = 200;
constexpr float kHoleY = -2.4f, kHoleStep = 2.1f, kWormHeight = 1.7f, kChickenHeight = 1.6f;
constexpr pf::Vec3 kChickenHome{-9.5f, 4, 0};

// A root with the collider and the game's piece; its first child holds the animator, which moves the
// picture under it.
pf::Object* creature(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 at, float height,
                     int order, const std::vector<kit::CharacterState>& states) {
  pf::Object* root = w.createTemplate(name);
  root->transform().setPosition(at);
  pf::Object* look = w.create("Look", &root->transform());
  kit::worldSprite(w, kit::kCharacterBody, kit::spriteSpec(picture, {}, height / 2.56f, order), &look->transform());
  kit::animateCharacter(*look, states, height);
  return root;
}

}  // namespace

void buildWhackMole(pf::World& w) {
  kit::mainCamera(w, {0.6f, 0.85f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "fun_mole_sky");

  pf::Object* gameObj = w.create("WhackMole");
  auto* game = gameObj->add<WhackAMoleManager>();

  kit::WorldSprite ground = kit::worldSprite(w, "Ground", kit::spriteSpec("fun_mole_ground", {0, kHoleY - 1.5f, 0},
                                                                       1, kGroundOrder));
  (void)ground;
  for (int i = 0; i < kHoles; ++i) {
    pf::Vec3 at{(static_cast<float>(i) - 2.5f) * kHoleStep, kHoleY, 0};
    kit::WorldSprite hole =
        kit::worldSprite(w, "Hole" + std::to_string(i), kit::spriteSpec("fun_mole_hole", at, 0.7f, kHoleOrder));
    game->holeList.push_back(&hole.object->transform());

    pf::Object* worm = creature(w, "Worm" + std::to_string(i), "fun_mole_worm", {}, kWormHeight, kWormOrder,
                                {{"worm_idle", kit::Move::IdleBob}, {"worm_hit", kit::Move::Wiggle}});
    auto* c = worm->add<pf::CircleCollider2D>();
    c->setRadius(0.75f);
    worm->add<MoleMoving>();
    game->wormList.push_back(worm);
  }

  game->chicken = creature(w, "Chicken", "fun_mole_chicken", kChickenHome, kChickenHeight, kChickenOrder,
                           {{"chicken_idle", kit::Move::IdleBob}, {"hit", kit::Move::Eat}});

  pf::Vec3 point{kHoleStep * 0.5f + 0.2f, kHoleY + 0.2f, 0};
  kit::WorldSprite hand = kit::worldSprite(w, "TapHand", kit::spriteSpec("hint_hand", point, 0.45f, kHandOrder));
  auto* drag = hand.object->add<HandDrag>();
  drag->startPos = point + pf::Vec3{0.5f, -0.5f, 0};
  drag->endPos = point;
  drag->animationTime = 0.7f;
  hand.object->setActive(false);
  game->TapHand = hand.object;

  game->wormUpSound = kit::clip("mole_worm_up");
  game->wormSmackSound = kit::clip("mole_smack");

  shell::addInGameNavigation(w);
}

}  // namespace fun
