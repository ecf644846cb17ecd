// Scene data of touch the alphabet: the wall with three windows (open and shut) and their letter
// boards, five balloons under one parent, the monkey with its board, the window animals, the pop
// burst and the hint hand.
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/TouchAlphabet.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace alphabet {

namespace {
using kit::Move;

// The windows stand 3 units apart, and the middle one also gives the wall its centre.
const float kWindowX[3] = {-4.6f, -1.6f, 1.4f};
constexpr float kWindowY = 2.1f;
// Balloon slots under the parent; it rises to (3, 2.5).
const pf::Vec3 kBalloonSlots[5] = {{0.4f, -0.2f, 0}, {2.4f, -0.9f, 0}, {4.3f, -0.6f, 0}, {1.4f, -3.4f, 0}, {3.7f, -3.3f, 0}};
// Window animals with their voices.
const char* kAnimals[] = {"cat", "dog", "lion", "owl", "rabbit", "tiger", "goat", "elephant"};

// Builds a picture with its letter as first child, which the tap behaviour and the scene builder
// both fetch as child 0. The letter is drawn one order above the picture, and its capital_a is
// replaced when letters are dealt.
TouchAlphabetTap* tappable(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           float scale, int order, float letterScale, pf::Vec3 letterAt, bool onBalloon) {
  pf::SpriteRenderer* r = scene::sprite(w, name, parent, picture, order, {}, scale);
  scene::sprite(w, "Letter", &r->transform(), "capital_a", order + 1, letterAt, letterScale);
  auto* box = r->object().add<pf::BoxCollider2D>();
  kit::fitCollider(*box, *r->sprite);
  auto* tap = r->object().add<TouchAlphabetTap>();
  tap->IsOnBaloon = onBalloon;
  return tap;
}

// One kind names both picture and voice: "cat" gives the picture "animal_cat" and the clip "cat".
// Order 2 puts the face above the open window at 0 and below the shut one at 20.
pf::Object* animal(pf::World& w, const std::string& kind) {
  pf::Object* t = w.createTemplate(std::string("Animal_") + kind);
  scene::sprite(w, "Face", &t->transform(), "animal_" + kind, 2, {}, 0.62f);
  t->add<pf::BoxCollider2D>()->setSize({1.6f, 1.6f});
  t->add<TouchAlphabetAniamlSound>()->animalSound = kit::clip(kind);
  return t;
}
}  // namespace

// The manager is created first so that the later steps can fill its lists. They must be filled in
// the same order, since the manager pairs windows, boards, balloons and letters by index.
void buildTouchAlphabet(pf::World& w) {
  kit::mainCamera(w, {0.75f, 0.9f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "abc_background_touch");

  pf::Object* gameObj = w.create("TouchAlphabet");
  auto* game = gameObj->add<TouchAlphabetSceneManager>();
  game->allAlphabetSprit = scene::letterSprites(true);
  game->alphabetAudioClip = scene::letterNames();
  game->allBaloonSprit = scene::balloonPictures();
  game->allBaloonColors = scene::balloonTints();

  // The wall and its windows: each place holds an open window behind its contents and a shut one
  // over them; the shut one takes taps, so nothing behind it can be found.
  scene::sprite(w, "Wall", nullptr, "abc_wall", -10, {kWindowX[1], kWindowY, 0}, 1.1f);
  for (int i = 0; i < 3; ++i) {
    pf::Vec3 at{kWindowX[i], kWindowY, 0};
    pf::SpriteRenderer* open = scene::sprite(w, "OpenWindow" + std::to_string(i), nullptr, "abc_window_open", 0, at, 1.1f);
    // Windows start shut; the manager's loop swaps the two pictures.
    open->object().setActive(false);
    pf::SpriteRenderer* shut = scene::sprite(w, "ShutWindow" + std::to_string(i), nullptr, "abc_window_shut", 20, at, 1.1f);
    kit::fitCollider(*shut->object().add<pf::BoxCollider2D>(), *shut->sprite);
    game->openWindow.emplace_back(&open->object());
    game->closeWindow.emplace_back(&shut->object());
    // The board is at order 5 and its letter at 6, between the open picture and the shut one.
    TouchAlphabetTap* board = tappable(w, "WindowBoard" + std::to_string(i), nullptr, "abc_window_board", 0.55f, 5,
                                       0.4f, {0, 0.28f, 0}, false);
    board->transform().setPosition(at);
    game->windowGameObj.emplace_back(board->object().get<pf::SpriteRenderer>());
    game->alphabetWindowSpriteRenderers.emplace_back(board->transform().child(0)->object().get<pf::SpriteRenderer>());
  }

  pf::Object* balloons = w.create("Balloons");
  // Below the scene, where ClearBallonsOnScrene also returns it before the next rise.
  balloons->transform().setPosition({1.5f, -9, 0});
  game->ballonParent = balloons;
  for (int i = 0; i < 5; ++i) {
    // Slots are objects apart from the balloons because balloons bob and change places, while the
    // slots stay fixed under the parent.
    pf::Object* slot = w.create("BalloonSlot" + std::to_string(i), &balloons->transform());
    slot->transform().setLocalPosition(kBalloonSlots[i]);
    game->allBaloonGameObjectPosition.emplace_back(&slot->transform());
    // Orders go up by two to leave room for the letter: balloon 0 uses 10 and 11, balloon 4 uses
    // 18 and 19. A letter thus does not show through a balloon in front of it.
    TouchAlphabetTap* b = tappable(w, "Balloon" + std::to_string(i), &balloons->transform(), "balloon_red", 0.62f,
                                   10 + 2 * i, 0.4f, {0, 0.28f, 0}, true);
    b->transform().setLocalPosition(kBalloonSlots[i]);
    game->allBaloonGameObj.emplace_back(b->object().get<pf::SpriteRenderer>());
    game->alphabetOnBaloonSpriteRenderers.emplace_back(b->transform().child(0)->object().get<pf::SpriteRenderer>());
    game->allBallonscript.emplace_back(b);
  }

  // The state names are the triggers the manager sets. Appearing and refusing name "idle" as the
  // state to follow, while going back names none.
  kit::Character monkey = kit::character(w, "Monkey", "abc_monkey", {-6.4f, -4.1f, 0}, 3.f,
                                         {{"idle", Move::IdleBob},
                                          {"monkey_appear", Move::Appear, "idle"},
                                          {"monkey_goback", Move::Disappear},
                                          {"monkey_no", Move::Wiggle, "idle"}});
  monkey.body->get<pf::SpriteRenderer>()->setSortingLayerName("Character");
  pf::SpriteRenderer* board =
      scene::sprite(w, "Board", &monkey.body->transform(), "abc_monkey_board", 1, {1.05f, -0.1f, 0}, 0.5f, "Character");
  // This is the letter on the board and not the board itself; right taps are judged by comparing
  // with its sprite.
  game->instanceOnBode =
      scene::sprite(w, "Letter", &board->transform(), "capital_a", 2, {0, 0.05f, 0}, 0.9f, "Character");
  auto* col = monkey.root->add<pf::BoxCollider2D>();
  // The box reaches from x -1.2 to 2.4 and from y 0 to 3 around the root, so it covers the board
  // held at the side as well as the monkey.
  col->setSize({3.6f, 3});
  col->setOffset({0.6f, 1.5f});
  // Off until AlphabetOnMonkey has shown the first letter for a second.
  col->setEnabled(false);
  monkey.root->add<TouchAlphabetMonkey>();
  game->monkeyCol = col;
  game->monkeyAnim = monkey.animator;

  // These are templates; AnimalSpawn makes copies for the windows and the clearing destroys the
  // copies.
  for (const char* a : kAnimals) game->allAnimalsPrefab.emplace_back(animal(w, a));
  pf::Object* pop = w.createTemplate("BalloonPop");
  pf::ParticleSystem* ps = pop->add<pf::ParticleSystem>();
  scene::setUpBurst(*ps, "dot_white", 26);
  // AfterMatched keeps no reference to the burst, so each copy has to remove itself.
  ps->stopAction = pf::ParticleStopAction::Destroy;
  game->baloonPopPartical = pop;

  // Balloon 0 ends its first rise at (3 + 0.4, 2.5 - 0.2) = (3.4, 2.3), so the hand lies just
  // below and to the right of it. That balloon has the right letter, and places are not shuffled
  // until a right tap has hidden the hand.
  pf::SpriteRenderer* hand = scene::sprite(w, "HintHand", nullptr, "abc_hand", 200, {3.9f, 1.6f, 0}, 1.2f, "UI");
  hand->object().setActive(false);
  game->hand = &hand->object();

  game->touchClip = kit::clip("touchTheLetter");
  game->oh_no = kit::clip("oh_no");
  game->ohooo = kit::clip("ohooo");
  game->amazing = kit::clip("amazing");
  game->awsome = kit::clip("awsome");
  game->very_good = kit::clip("very_good");
  game->you_are_the_best = kit::clip("you_are_the_best");
  game->lets_try_another = kit::clip("lets_try_another");

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
