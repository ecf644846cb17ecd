#pragma once
// Plays size sorting, star connect-the-dot and scene design with a scripted finger, as a child
// would: foods dragged to the animal of their size (or to the wrong one), stars tapped in turn,
// pieces dragged to their spots and the replay and next buttons. The tests and the tour use it.
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"

class AnimalSizeSortingAnimal;
class AnimalSizeSortingDrag;
class StarConnectTheDot;
class AnimalSceneDesignDrag;
class AnimalSceneDesignDrop;
class AnimalSceneDesignLodingScene;

namespace animal::script {

// ---- size sorting ----

// The round's animal (or food) of size id 1 to 3, null when there is none.
AnimalSizeSortingAnimal* animalOfSize(int id);
AnimalSizeSortingDrag* foodOfSize(int id);
// Waits until the round's foods can be picked up (up to `seconds`).
bool waitForFeeding(pf::Engine& e, double seconds = 15);
// Drags the food of size `food` onto the animal of size `animal` and lets go there.
bool dropFood(pf::Engine& e, pf::test::PointerDriver& f, int food, int animal);
// The food of size id fed to its animal; true once it has been eaten.
bool feed(pf::Engine& e, pf::test::PointerDriver& f, int id);
// The food of size id dropped on another animal; true once it is back and the foods take a finger.
bool feedWrong(pf::Engine& e, pf::test::PointerDriver& f, int id);
// One round: a wrong drop, then all three fed; true once the next round's foods can be taken.
bool feedRound(pf::Engine& e, pf::test::PointerDriver& f);

// ---- star connect-the-dot ----

// The star to tap next, once it takes a finger (up to `seconds`); null when none came.
StarConnectTheDot* waitForStar(pf::Engine& e, double seconds = 10);
// Taps the next star and waits for the pencil to reach it.
bool joinStar(pf::Engine& e, pf::test::PointerDriver& f);
// Joins every star of the picture; true once the next picture's first star takes a finger.
bool finishPicture(pf::Engine& e, pf::test::PointerDriver& f);

// ---- scene design ----

// The spot of a piece's id that still waits for its piece.
AnimalSceneDesignDrop* spotFor(const AnimalSceneDesignDrag& piece);
// The tray's pieces that take a finger now.
std::vector<AnimalSceneDesignDrag*> trayPieces();
// Drags `piece` to its spot and lets go there.
bool placePiece(pf::Engine& e, pf::test::PointerDriver& f, AnimalSceneDesignDrag& piece);
// Places every piece of the level; true once the replay and next buttons take a finger.
bool buildLevel(pf::Engine& e, pf::test::PointerDriver& f, int pieces = 1000);
// The grown replay (or next) button.
AnimalSceneDesignLodingScene* designButton(bool replay);
// Taps replay or next; true once the new level's tray is filled and the cover has gone.
bool pressDesignButton(pf::Engine& e, pf::test::PointerDriver& f, bool replay);

}  // namespace animal::script
