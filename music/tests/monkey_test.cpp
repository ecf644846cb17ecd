// Five minutes of random fingers on each music scene, with a scripted round now and then: no
// crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "music/DanceParty.h"
#include "music/FireworkLines.h"
#include "music/HotAirBallon.h"
#include "music/MusicParty.h"
#include "music/MusicRoom.h"
#include "music/MusicScript.h"
#include "music/Piano.h"
#include "music/SoundCorner.h"
#include "music/Xylophone.h"
#include "music_harness.h"
#include "shell/Constant.h"
#include "shell/InGameNavigation.h"

using namespace musictest;
namespace script = music::script;

namespace {

// Plays a music scene with random input for at least five minutes, broken up by scripted rounds,
// and then checks that it still stands. Each test fills a Run with a scene, the round to play and
// a look at the controller's static instance, and hands it to monkeyRun(), which does the rest.
struct Run {
  std::string scene;
  std::function<void(pf::Engine&, pf::test::PointerDriver&, int round)> play;
  std::function<bool()> controllerStays;
};

void monkeyRun(const Run& run) {
  // The seeds here and on the monkey are fixed, so a failing run can be repeated.
  auto h = start(run.scene, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey monkey;
  monkey.seed = 3;
  int round = 0;
  monkey.eachRound = [&](double) {
    // The round number starts at 0 and rises with each call, which lets a scene vary its script
    // from round to round.
    run.play(h->engine(), finger, round++);
    return true;
  };
  double played = kit::test::monkey(*h, monkey);
  // Five minutes in seconds. Falling short means the run stopped early.
  EXPECT_GE(played, 300);
  EXPECT_TRUE(run.controllerStays());
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace

TEST(MusicMonkey, PianoFiveMinutesOfRandomInput) {
  monkeyRun({Constant::PIANO, [](pf::Engine& e, pf::test::PointerDriver& f, int) { script::scale(e, f); },
             [] { return bool(PianoGameManager::instance); }});
}

TEST(MusicMonkey, HotAirBallonFiveMinutesOfRandomInput) {
  monkeyRun({Constant::HOTAIRBALLON,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // A whole tune now and then, else a few taps.
               if (round % 6 == 0) {
                 // Rounds 0, 6, 12 and so on.
                 script::balloonTune(e, f);
               } else {
                 // Four taps at x -6, -2, 2 and 6, alternately low at -3.5 and high at 2.5.
                 for (int i = 0; i < 4; ++i) f.clickWorld({-6.f + 4.f * static_cast<float>(i), i % 2 ? 2.5f : -3.5f, 0});
               }
             },
             [] { return bool(HotAirBallonManager::instance); }});
}

TEST(MusicMonkey, FireworkLinesFiveMinutesOfRandomInput) {
  monkeyRun({shell::kFireworkLines, [](pf::Engine& e, pf::test::PointerDriver& f, int) { script::fireworkLines(e, f); },
             [] { return bool(FireWorkSceneManager::instance); }});
}

TEST(MusicMonkey, XylophoneFiveMinutesOfRandomInput) {
  monkeyRun({shell::kXylophone,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // Goes through sets 0, 1 and 2 in turn, choosing before the scale is played.
               script::chooseSoundSet(e, f, round % 3);
               script::xyloScale(e, f);
             },
             [] { return bool(XylophoneManager::instance); }});
}

TEST(MusicMonkey, DancePartyFiveMinutesOfRandomInput) {
  monkeyRun({shell::kDanceParty,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // Takes the four bubble kinds in turn. The result is dropped, since a round that
               // finds no such bubble is no failure here.
               script::tapDanceBubble(e, f, static_cast<script::Bubble>(round % 4), 5);
             },
             [] { return bool(DanceMusicalSceneManager::instance); }});
}

TEST(MusicMonkey, MusicPartyFiveMinutesOfRandomInput) {
  monkeyRun({Constant::MUSICPARTY,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // The stage is opened only once, and later rounds go straight to the band.
               if (round == 0) script::openStage(e, f);
               script::tapBand(e, f);
             },
             [] { return bool(MusicPartyController::instance); }});
}

TEST(MusicMonkey, MusicRoomFiveMinutesOfRandomInput) {
  monkeyRun({Constant::MUSICROOM,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // Puts the camera back to a fixed place, wherever the random input left it, before
               // the script gives an instrument. The numbers given run from 1 to 5.
               if (pf::Object* cam = e.world().find("Main Camera")) cam->transform().setPosition({0, 0, -10});
               script::giveInstrument(e, f, 1 + round % 5);
             },
             [] { return bool(MusicRoomController::instance); }});
}

TEST(MusicMonkey, SoundCornerFiveMinutesOfRandomInput) {
  monkeyRun({shell::kSoundCorner,
             [](pf::Engine& e, pf::test::PointerDriver& f, int round) {
               // Four keys, three apart and shifted by the round: 0, 3, 6, 9, then 1, 4, 7, 0.
               // Wrapping at 10 keeps the index on the board.
               for (int i = 0; i < 10; i += 3) script::pressKey(e, f, (i + round) % 10);
               // Rounds 2, 5, 8 and so on, so the script plays three rounds between its own board
               // changes.
               if (round % 3 == 2) script::nextBoard(e, f);
             },
             [] { return bool(SceneManagerSoundPortion::instance); }});
}
