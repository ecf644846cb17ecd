// Scene data of number match-and-stack: a board of ten slots (1 to 10, the 10 one picture), ten
// number pieces hanging over a walled floor, the monkey on its branch and the confetti.
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/StackScenery.h"
#include "number/NumberScenes.h"
#include "number/OneTwoThreeMatchAndStack.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"

namespace number {

namespace {
// Board units: 100 to a world unit.
constexpr float kSlot = 110;
constexpr float kSlotStep = 120;
constexpr float kPieceScale = 0.8f;
constexpr float kFloorY = -4.f;
}  // namespace

void buildMatchAndStack123(pf::World& w) {
  kit::mainCamera(w, {0.85f, 0.93f, 0.98f, 1});
  kit::eventSystem(w);
  kit::background(w, "number_background_stack");

  pf::Object* gameObj = w.create("MatchAndStack123");
  auto* game = gameObj->add<OneTwoThreeMatchAndStackController>();
  gameObj->add<pf::AudioSource>();
  game->alphabetSound = kit::clipList("numberSound");
  game->alphabetSound.resize(OneTwoThreeMatchAndStackController::kNumbers);
  game->confatiPartical = stack::confetti(w);

  // The board: a world-space canvas on the game layer, so the UI test lets releases through.
  pf::Canvas* board = kit::worldCanvas(w, "Board", {0, 3.0f, 0}, {1240, 170});
  kit::image(board->object(), "Panel", "number_board", {0, 0}, {1240, 170})->raycastTarget = false;
  for (int i = 0; i < OneTwoThreeMatchAndStackController::kNumbers; ++i) {
    std::string n = std::to_string(i + 1);
    pf::Image* slot = kit::image(board->object(), "Slot" + n, "abc_slot",
                                 {(static_cast<float>(i) - 4.5f) * kSlotStep, 0}, {kSlot, kSlot});
    slot->raycastTarget = false;
    kit::image(slot->object(), "Number", "numeral_" + n, {0, 0}, {96, 96})->raycastTarget = false;
    auto* box = slot->object().add<pf::BoxCollider2D>();
    box->setSize({kSlot, kSlot});
    box->setEnabled(false);
    slot->object().add<OneTwoThreeMatchAndStackDrop>();
    game->allDropObject.emplace_back(&slot->object());
  }

  // The pieces hang in two rows over the floor, shuffled so neighbours are not in order.
  static constexpr int kOrder[10] = {6, 2, 9, 0, 4, 7, 1, 8, 3, 5};
  std::vector<pf::Ref<pf::Object>> pieces(10);
  for (int place = 0; place < 10; ++place) {
    int i = kOrder[place];
    std::string n = std::to_string(i + 1);
    float col = static_cast<float>(place % 5) - 2.f, row = static_cast<float>(place / 5);
    pf::SpriteRenderer* tile =
        alphabet::scene::sprite(w, "Piece" + n, nullptr, "abc_tile", 10 + 2 * i,
                                {col * 1.9f + (row == 1 ? 0.95f : 0.f), 0.9f - row * 1.2f, 0}, kPieceScale);
    // The two digits of 10 fit the tile a little smaller.
    alphabet::scene::sprite(w, "Number", &tile->transform(), "numeral_" + n, 11 + 2 * i, {},
                            (i == 9 ? 0.4f : 0.5f) / kPieceScale);
    auto* rb = tile->object().add<pf::Rigidbody2D>();
    rb->setAngularDrag(2);
    tile->object().add<pf::BoxCollider2D>()->setSize({1.2f, 1.2f});
    tile->object().add<OneTwoThreeMatchAndStackDrag>();
    pieces[static_cast<size_t>(i)] = &tile->object();
  }
  game->allDragObject = pieces;

  // The floor and the walls keep the pile in view, below the board, clear of the navigation and
  // above the banner advert's band (the bottom 50 px, 0.7 units).
  stack::walledFloor(w, kFloorY, 9.1f, "abc_ground");
  game->monkeyMovement = stack::monkeyOnBranch(w, {-7.75f, 0.78f, 0});

  shell::addInGameNavigation(w);
}

}  // namespace number
