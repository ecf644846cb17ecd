// Five minutes of random fingers on each music scene, with a scripted round now and then: no
// crash, no error line, the scene and its controller stay.
#include <gtest/gtest.h>

#include "music/MusicScript.h"
#include "music/Piano.h"
#include "music_harness.h"
#include "shell/Constant.h"

using namespace musictest;

TEST(MusicMonkey, PianoFiveMinutesOfRandomInput) {
  auto h = start(Constant::PIANO, 7, 1.0 / 30.0);
  pf::test::PointerDriver finger(h->engine());
  kit::test::Monkey monkey;
  monkey.seed = 3;
  monkey.eachRound = [&](double) {
    music::script::scale(h->engine(), finger);
    return true;
  };
  double played = kit::test::monkey(*h, monkey);
  EXPECT_GE(played, 300);
  EXPECT_TRUE(PianoGameManager::instance);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}
