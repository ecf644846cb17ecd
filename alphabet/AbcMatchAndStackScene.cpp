// Scene data of letter match-and-stack: the board of 26 slots, 26 pieces hanging above a walled
// floor, the monkey on its branch and the confetti.
#include "alphabet/AbcMatchAndStack.h"
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/StackScenery.h"
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace alphabet {

namespace {
// Board units: 100 to a world unit.
constexpr float kSlot = 95;
constexpr float kSlotStep = 105;
constexpr float kPieceScale = 0.7f;

}  // namespace

void buildAbcMatchAndStack(pf::World& w) {
  kit::mainCamera(w, {0.9f, 0.97f, 0.85f, 1});
  kit::eventSystem(w);
  kit::background(w, "abc_background_stack");

  pf::Object* gameObj = w.create("AbcMatchAndStack");
  auto* game = gameObj->add<AbcMatchAndStackController>();
  gameObj->add<pf::AudioSource>();
  game->alphabetSound = kit::clipList("alphabetSound");
  game->zuk = kit::clip("zuk");
  game->confatiPartical = stack::confetti(w);

  // The board: a world-space canvas on the game layer, so the UI test lets releases through.
  pf::Canvas* board = kit::worldCanvas(w, "Board", {0, 2.85f, 0}, {1460, 270});
  kit::image(board->object(), "Panel", "abc_board", {0, 0}, {1460, 270})->raycastTarget = false;
  for (int i = 0; i < 26; ++i) {
    float col = static_cast<float>(i % 13) - 6.f, row = static_cast<float>(i / 13);
    std::string letter(1, static_cast<char>('a' + i));
    pf::Image* slot = kit::image(board->object(), "Slot" + std::string(1, static_cast<char>('A' + i)), "abc_slot",
                                 {col * kSlotStep, 55 - row * 110}, {kSlot, kSlot});
    slot->raycastTarget = false;
    kit::image(slot->object(), "Letter", "capital_" + letter, {0, 0}, {82, 82})->raycastTarget = false;
    auto* box = slot->object().add<pf::BoxCollider2D>();
    box->setSize({kSlot, kSlot});
    box->setEnabled(false);
    slot->object().add<AbcMatchAndStackDrop>();
    game->allDropObject.emplace_back(&slot->object());
  }

  // The pieces hang in three rows over the floor, shuffled so neighbours are not in order.
  static constexpr int kOrder[26] = {7,  19, 2,  24, 11, 0,  15, 22, 5,  13, 9,  25, 3,
                                     17, 1,  20, 8,  14, 23, 6,  12, 18, 4,  21, 10, 16};
  std::vector<pf::Ref<pf::Object>> pieces(26);
  for (int slotIndex = 0; slotIndex < 26; ++slotIndex) {
    int i = kOrder[slotIndex];
    float col = static_cast<float>(slotIndex % 9) - 4.f, row = static_cast<float>(slotIndex / 9);
    pf::SpriteRenderer* tile =
        scene::sprite(w, "Piece" + std::string(1, static_cast<char>('A' + i)), nullptr, "abc_tile", 10 + 2 * i,
                      {col * 1.45f + (row == 1 ? 0.7f : 0.f), 0.9f - row * 1.05f, 0}, kPieceScale);
    scene::sprite(w, "Letter", &tile->transform(), "capital_" + std::string(1, static_cast<char>('a' + i)), 11 + 2 * i,
                  {}, 0.42f / kPieceScale);
    auto* rb = tile->object().add<pf::Rigidbody2D>();
    rb->setAngularDrag(2);
    tile->object().add<pf::BoxCollider2D>()->setSize({1.2f, 1.2f});
    tile->object().add<AbcMatchAndStackDrag>();
    pieces[static_cast<size_t>(i)] = &tile->object();
  }
  game->allDragObject = pieces;

  // The floor and the walls keep the pile in view, below the board and clear of the navigation.
  stack::walledFloor(w, -4.7f, 9.1f, "abc_ground");

  // The monkey on its branch, left of the pieces.
  game->monkeyMovement = stack::monkeyOnBranch(w, {-7.75f, 0.78f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
