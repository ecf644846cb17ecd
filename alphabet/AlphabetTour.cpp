/*
 * Lists the states of the alphabet games that the tour shows, each as a scene name, a view name
 * and a function that starts a script. The scripts play the real game with a finger up to the
 * wanted moment and then stop, leaving the game in that state. Some wait a fixed time, others wait
 * for a condition in the game's controller.
 */
#include "alphabet/AlphabetTour.h"

#include "alphabet/AlphabetScript.h"
#include "alphabet/AlphabetScenes.h"
#include "alphabet/FindAbc.h"
#include "alphabet/LetterMatching.h"
#include "alphabet/LetterRoad.h"
#include "alphabet/TouchAlphabet.h"
#include "platform/core/engine.h"
#include "shell/Constant.h"
#include "shell/TourScript.h"

namespace alphabet {

const std::vector<shell::TourView>& tourViews() {
  // Built once on the first call; the caller gets a reference to the same list each time.
  static const std::vector<shell::TourView> views{
      {Constant::ABCMATCHANDSTACK, "SlotsFilled",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // Gives the pieces time to fall before the first is picked up.
           e.stepSeconds(2.5);
           script::placeLetters(e, f, 14);
           e.stepSeconds(1);
         });
       }},
      {Constant::AFORAPPLE, "HalfSpelt",
       [](pf::World&) { shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) { script::openPage(e, f, 4, 1); }); }},
      {Constant::FINDABC, "LionAsking",
       [](pf::World&) { shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(4.5); }); }},
      {Constant::FINDABC, "CreatureAndGarbage",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           auto* game = FindAbcController::instance.get();
           // Rounds until one hides garbage, then the pile is cleared so the garbage shows.
           for (int round = 0; round < 8 && game; ++round) {
             // The kind of round is chosen just before its new pile is made, so itemType is valid
             // as soon as answer() returns true.
             if (!script::waitForQuestion(e) || !script::answer(e, f)) return;
             if (game->itemType == 1) {
               script::clearPile(e, f);
               // Leaves time for the creature's reaction to the find before the view is settled.
               e.stepSeconds(1.5);
               return;
             }
             // A round that hides the letter is played to its end, so that the next question can
             // come; at most eight rounds are tried.
             script::finishPile(e, f);
           }
         });
       }},
      {kLetterSequenceRoad, "CandidatesAboveAGap",
       [](pf::World&) { shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(5.2); }); }},
      {kLetterSequenceRoad, "CarAmongPickups",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // The car view depends on filled gaps, so the script ends here if filling them fails.
           if (!script::fillGaps(e, f)) return;
           // On until the camera follows the car past the first stop.
           auto* game = AlphabetSquenceManager::instance.get();
           auto* cam = game ? game->camerMain->get<CameraCarFollow>() : nullptr;
           // A missing camera follower makes the condition false throughout, and the wait then
           // runs out after 20 s.
           script::waitFor(e, [&] { return cam && cam->camerState == CamerStateType::full; }, 20);
           e.stepSeconds(1.2);
         });
       }},
      {kLetterMatching, "LineHalfDrawn",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(0.5);
           auto* game = SceneManagerLetterMaching::instence.get();
           // The line needs both a start and an end item.
           if (!game || game->all_spwn_Obj.size() < 2) return;
           pf::Object& from = *game->all_spwn_Obj[0];
           pf::Object& to = *game->all_spwn_Obj[1];
           pf::Vec3 a = from.transform().position(), b = to.transform().position();
           f.pressWorld(a);
           e.stepFrames(1);
           // Stops after 15 of 30 steps, where the factor is 0.5, and does not release the finger,
           // so the line stays half drawn.
           for (int i = 1; i <= 15; ++i) {
             f.moveToWorld(a + (b - a) * (static_cast<float>(i) / 30));
             e.stepFrames(1);
           }
         });
       }},
      {kTouchAlphabet, "BalloonsAndAnAnimal",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           auto* game = TouchAlphabetSceneManager::instance.get();
           if (!game) return;
           // The window board of the letter, tapped once its window has opened.
           script::waitFor(e, [&] { return game->openWindow[0]->activeSelf(); }, 5);
           f.clickWorld(game->windowGameObj[0]->transform().position());
           // Waits for both conditions together, so the animal and the third window are in view at
           // once.
           script::waitFor(e, [&] { return game->animalSpawned && game->openWindow[2]->activeSelf(); }, 10);
         });
       }},
  };
  return views;
}

}  // namespace alphabet
