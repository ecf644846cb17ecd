/*
 * Stages the moments of the fun games that the tour pictures. Each entry pairs a scene with a view
 * name and a setup function that hands shell::playScript a script; the script steps the engine and
 * works the pointer until the wanted moment is on screen. Most scripts end in hold(), which all
 * but stops the clock, while the four balloon scripts let time run on. Most scripts that wait for
 * something end without holding when it does not come.
 */
#include "fun/BalloonGame.h"
#include "fun/CakeAndInsects.h"
#include "fun/FireworksGame.h"
#include "fun/FishBubbleGame.h"
#include "fun/HedgeHogGame.h"
#include "fun/HitTheFlyGame.h"
#include "fun/ChatMoleScript.h"
#include "fun/FunScenes.h"
#include "fun/FunScript.h"
#include "fun/HippoGame.h"
#include "fun/ScreenCleaningGame.h"
#include "fun/ScreenCleaningScript.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"
#include "shell/TourScript.h"

namespace fun {

namespace {
// Holds the moment for the tour's picture, taken a few seconds of frames after the view: time runs
// at a fiftieth until the tour loads the next scene.
void hold(pf::Engine& e) { e.clock().setTimeScale(0.02f); }
}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const std::vector<shell::TourView>& tourViews() {
  static const std::vector<shell::TourView> views{
      {Constant::BALLONPOPALPHABET, "LettersLit",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3);
           script::playRound(e, f, 6);
           e.stepSeconds(0.5);
         });
       }},
      {Constant::BALLONPOPALPHABET, "Shower",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3);
           // Straight to the last letter: its pop ends the round, and the cheer brings the shower.
           if (BalloonGame* g = BalloonGame::instance.get()) {
             g->counter = 25;
             g->lastCounter = 24;
           }
           script::popCurrent(e, f);
           e.stepSeconds(5);
         });
       }},
      {Constant::BALLONPOPNUMBER, "TwoDigits",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(3);
           script::playRound(e, f, 11);
           e.stepSeconds(2.5);
         });
       }},
      {Constant::VEHICALSBALLONPOP, "VehicleBalloons",
       [](pf::World&) { shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) { e.stepSeconds(6); }); }},
      {shell::kFireworks, "SpecialFirework",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(2);
           // Rockets until the special one rises into reach, then a tap bursts it.
           for (int i = 0; i < 120; ++i) {
             // One look every half second: 120 looks give the special rocket 60 s to come, after
             // which the script ends without a hold.
             e.stepSeconds(0.5);
             for (auto* r : e.world().findObjectsOfType<RocketController>()) {
               pf::Vec3 p = r->transform().position();
               // The window is 4.5 units tall, so a rocket rising slower than 9 units per second
               // cannot pass it unseen between two looks.
               if (r->isSpecial && p.y > -2 && p.y < 2.5f) {
                 f.clickWorld(p);
                 e.stepSeconds(0.6);
                 // At a scale of 0.02, three seconds of frames move the scene on by only 0.06 s,
                 // so the burst must already be open here.
                 hold(e);
                 return;
               }
             }
           }
         });
       }},
      {Constant::HIPPOGAME, "HippoEating",
       [](pf::World&) {
         // startMeal returns at the tap, where feedHippo would wait the meal out and miss the
         // moment.
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // The thing on its way into the mouth.
           if (script::startMeal(e, f, true)) hold(e);
         });
       }},
      {Constant::HIPPOGAME, "HippoFullBar",
       [](pf::World&) {
         // The filling loop relies on each ProgressBarFn call raising foodCount; it would not end
         // otherwise.
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // Nine meals' worth on the bar; the tenth fills it.
           if (HippoGmaeManger* g = HippoGmaeManger::instance.get())
             while (g->foodCount < HippoGmaeManger::kFullBar - 1) g->ProgressBarFn();
           if (script::startMeal(e, f, true)) {
             e.stepSeconds(1.8);
             hold(e);
           }
         });
       }},
      {Constant::CAKEANDINSECTS, "InsectsAtBittenCake",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver&) {
           // Read once, before the wait: with no controller at this point the condition stays
           // false and the wait runs its full 60 s.
           auto* g = CakeInsectController::instense.get();
           if (script::waitFor(e, [g] { return g && g->insectCount >= 2 && g->insectObj.size() >= 4; }, 60)) hold(e);
         });
       }},
      {Constant::CAKEANDINSECTS, "FallingSpider",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // A tap lifts the spider or drops it: tap until one drops.
           for (int i = 0; i < 8; ++i) {
             Spider* s = nullptr;
             if (!script::waitFor(e, [&] { return (s = script::hangingSpider()) != nullptr; }, 10)) return;
             // The spider may be gone after the tap and the 0.8 s, so the Ref is tested before its
             // position is read.
             pf::Ref<Spider> spider = s;
             script::tapSpider(e, f, 1);
             e.stepSeconds(0.8);
             if (spider && spider->transform().position().y < 2) {
               hold(e);
               return;
             }
           }
         });
       }},
      {Constant::HEDGEHOG, "SpikeInFlight",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // By the manager's constants the arrival takes 1.5 + 2 + 0.5 + 2 + 1.5 = 7.5 s before
           // shooting opens, within the default wait of 15 s.
           if (!script::waitForHedgehog(e)) return;
           // Both turns stay inside kMaxTilt (35), past which HedgeHog::update stops following the
           // pointer.
           script::shootSpike(e, f, -15);
           script::shootSpike(e, f, 20);
           e.stepSeconds(0.1);
           hold(e);
         });
       }},
      {Constant::HITTHEFLY, "TailAtAFly",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           HitTheFlyBee* fly = nullptr;
           if (!script::waitFor(e, [&] { return (fly = script::flyInReach()) != nullptr; }, 40)) return;
           f.clickWorld(fly->transform().position());
           e.stepFrames(2);
           hold(e);
         });
       }},
      {Constant::FISHBUBBLEPOP, "BubbledFish",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           // Five fish in their bubbles, the shark still waiting.
           for (int i = 0; i < 5; ++i) {
             FishPos* fish = nullptr;
             // Asking for a fish without a bubble makes each of the five taps go to a fish not yet
             // wrapped; the half second after a tap gives the bubble time to form before the next
             // search.
             if (!script::waitFor(e, [&] { return (fish = script::fishInReach(false)) != nullptr; }, 20)) return;
             f.clickWorld(fish->transform().position());
             e.stepSeconds(0.5);
           }
           hold(e);
         });
       }},
      {Constant::SCREENCLEANING, "HalfScrubbed",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(1);
           script::scrub(e, f, 50, true);
           hold(e);
         });
       }},
      {Constant::SCREENCLEANING, "GermsInFlight",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           e.stepSeconds(1);
           script::scrub(e, f, 80);
           ScreenCleaningManager* g = ScreenCleaningManager::instance.get();
           if (!g || !script::waitFor(e, [g] { return !g->germs().empty() && g->germs().front()->get<pf::Collider2D>()->enabled(); }, 6)) return;
           // A copy, so the loop keeps its own list should a tap change the manager's.
           auto germs = g->germs();
           // Leaves the last two germs untapped: of five, 0, 1 and 2 are tapped. Adding to i
           // instead of taking 2 from size() keeps the unsigned count from wrapping when there are
           // fewer than two.
           for (size_t i = 0; i + 2 < germs.size(); ++i) {
             f.clickWorld(germs[i]->transform().position());
             e.stepFrames(2);
           }
           e.stepSeconds(0.5);
           hold(e);
         });
       }},
      {Constant::MESSAGEING, "Chat",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           script::chat(e, f, 8);
           e.stepSeconds(1.2);
           hold(e);
         });
       }},
      {Constant::WHACKMOLE, "ChickenPecking",
       [](pf::World&) {
         shell::playScript([](pf::Engine& e, pf::test::PointerDriver& f) {
           if (!script::peckWorm(e, f, 15)) return;
           e.stepSeconds(0.1);
           hold(e);
         });
       }},
  };
  return views;
}

}  // namespace fun
