// The sound corner in its scene: the camera by the screen's shape, the first board drawn from the
// first two, the circle of boards and the parking place, the cars put back on leaving, the
// house's switch, bulb, radio and sofa, the key lock, and a full circle by real input.
#include <gtest/gtest.h>

#include "music/MusicScript.h"
#include "music/SoundCorner.h"
#include "music_harness.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "shell/InGameNavigation.h"

using namespace musictest;
namespace script = music::script;

namespace {

// Runs the sound corner on a stepped clock, touches it with a pointer driver and reads the outcome
// from the controller's public fields. begin() starts the scene from a seed, then takes the
// controller from its static instance and ties a new driver to the new engine, so the three must
// be renewed together. Most tests bring up a board with goTo(), let it settle for half a second,
// press, and step just past a known delay before they look. The helpers look objects up in the
// controller's lists at the moment of the call.
class CornerTest : public testing::Test {
 protected:
  void SetUp() override { begin(); }
  // The resolution is static and outlives the harness, so a shape set by one test would otherwise
  // reach the next.
  void TearDown() override { pf::Screen::setResolution(1280, 720); }

  void begin(uint64_t seed = 1) {
    h = start(shell::kSoundCorner, seed);
    m = SceneManagerSoundPortion::instance.get();
    ASSERT_NE(m, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    // The first key pictures dealt.
    h->engine().stepSeconds(1.5);
  }
  // Next until the board named `part` shows.
  void goTo(const std::string& part) {
    // The boards form a circle of five, so five presses are enough to meet any of them. No press
    // is made when the wanted board already shows.
    for (int i = 0; i < 5 && m->selectedLevel->name.find(part) == std::string::npos; ++i) script::nextBoard(h->engine(), *finger);
    ASSERT_NE(m->selectedLevel->name.find(part), std::string::npos);
  }
  pf::Object* key(int i) { return m->buttons[static_cast<size_t>(i)].get(); }
  pf::Object* thing(int i) { return m->GameObjects[static_cast<size_t>(i)].get(); }
  bool on(pf::Object* o) { return o->get<pf::Collider2D>()->enabled(); }
  // The animator sits on the first child, not on the object that carries the collider.
  bool acting(pf::Object* o) { return o->transform().child(0)->object().get<pf::Animator>()->isInState("action"); }
  bool lit(int i) { return m->buttonWhiteImage[static_cast<size_t>(i)]->activeSelf(); }

  std::unique_ptr<pf::test::Harness> h;
  SceneManagerSoundPortion* m = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

struct Shape {
  int width, height;
  float cameraSize, keysY;
};

class CornerShape : public CornerTest, public testing::WithParamInterface<Shape> {
 protected:
  // Starts nothing here: the resolution has to be set before the scene starts, so the test body
  // calls begin() itself.
  void SetUp() override {}
};

TEST_P(CornerShape, NarrowScreensSeeMoreAndLowerTheKeys) {
  pf::Screen::setResolution(GetParam().width, GetParam().height);
  begin();
  EXPECT_EQ(pf::Camera::main()->orthographicSize, GetParam().cameraSize);
  EXPECT_EQ(m->buttonParent->transform().position().y, GetParam().keysY);
  // Every key inside the view.
  for (int i = 0; i < 10; ++i) {
    const pf::Vec2 s = finger->toScreen(key(i)->transform().position());
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, static_cast<float>(GetParam().width));
  }
}

// 1540 and 1550 by 1000 are ratios 1.54 and 1.55, which close in on the point where the camera
// size goes from 7 to 5. The others lie further out: 1.33, 1.78 and 2.22.
INSTANTIATE_TEST_SUITE_P(Aspects, CornerShape,
                         testing::Values(Shape{1024, 768, 7, -2}, Shape{1540, 1000, 7, -2}, Shape{1550, 1000, 5, 0},
                                         Shape{1280, 720, 5, 0}, Shape{2400, 1080, 5, 0}));

TEST_F(CornerTest, TheFirstBoardIsOneOfTheFirstTwoAndTakesTheFirstPlace) {
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    // Drops the old scene first. The assignment in begin() alone would build the new scene while
    // the old one still stood.
    h.reset();
    begin(seed);
    const std::string first = m->levels[0]->name;
    EXPECT_TRUE(first == "house_level" || first == "car_street_level");
    EXPECT_EQ(m->selectedLevel.get(), m->levels[0].get());
    EXPECT_TRUE(m->levels[0]->activeSelf());
    EXPECT_NEAR(m->levels[0]->transform().position().x, 0, 1e-4);
    // Neighbouring boards stand 28 units apart, the distance one press of next slides their
    // parent.
    EXPECT_NEAR(m->levels[1]->transform().position().x, 28, 1e-4);
    EXPECT_EQ(m->levels[2]->name, "farm_level");
    for (size_t k = 1; k < 5; ++k) EXPECT_FALSE(m->levels[k]->activeSelf());
    // The key lock in seconds. A car needs about four to drive out and return, so the street locks
    // for longer.
    EXPECT_EQ(m->colliderDeActiveTime, first == "house_level" ? 2 : 4);
  }
}

TEST_F(CornerTest, NextOnTheFifthBringsTheFirstBackAndParksTheFifthFarRight) {
  std::vector<std::string> order;
  for (int press = 0; press < 5; ++press) {
    // The name is noted before the press, so the list starts with the opening board and ends with
    // the fifth.
    order.push_back(m->selectedLevel->name);
    script::nextBoard(h->engine(), *finger);
  }
  EXPECT_EQ(m->selectedLevel.get(), m->levels[0].get());
  EXPECT_EQ(m->nextButtonClickCount, 0);
  EXPECT_NEAR(m->levels[0]->transform().position().x, 0, 1e-3);
  EXPECT_FALSE(m->levels[4]->activeSelf());
  // 112 is 4 x 28, the fifth board's own place when the parent is back at 0.
  EXPECT_NEAR(m->levels[4]->transform().position().x, 112, 1e-3);
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(order[k], m->levels[k]->name);
  // Every key picture is this board's again.
  auto* lm = m->levels[0]->get<LevelManager>();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m->buttonImages[static_cast<size_t>(i)]->get<pf::SpriteRenderer>()->sprite, lm->buttonImages[static_cast<size_t>(i)]);
}

TEST_F(CornerTest, TheNextButtonDoesNotAnswerWhileTheBoardSlides) {
  script::tapObject(h->engine(), *finger, "NextButton");
  h->engine().stepSeconds(0.5);
  script::tapObject(h->engine(), *finger, "NextButton");
  h->engine().stepSeconds(2);
  EXPECT_EQ(m->nextButtonClickCount, 1);
  // One board's width. A second accepted press would have counted 2 and gone on towards -56.
  EXPECT_NEAR(m->levelParent->transform().position().x, -28, 1e-3);
}

TEST_F(CornerTest, ACarDrivesOffAndBackAndLeavingPutsEveryCarHome) {
  goTo("car");
  h->engine().stepSeconds(0.5);
  ASSERT_EQ(m->carGameObjectsDefaultPos.size(), 10u);
  // Key 0 leaves left, key 1 right; both come back in from the other side.
  script::pressKey(h->engine(), *finger, 0);
  script::pressKey(h->engine(), *finger, 1);
  // Just past half of the four seconds: each car has left on its own side and now waits beyond the
  // opposite edge. The next 2.1 seconds bring the total to 4.15, past the end of the drive.
  h->engine().stepSeconds(2.05);
  EXPECT_GT(thing(0)->transform().position().x, 10);
  EXPECT_LT(thing(1)->transform().position().x, -10);
  h->engine().stepSeconds(2.1);
  for (int i : {0, 1})
    EXPECT_NEAR((pf::Vec2{thing(i)->transform().position().x, thing(i)->transform().position().y} - m->carGameObjectsDefaultPos[static_cast<size_t>(i)]).length(), 0, 1e-3);
  // Out of view when the next button is pressed: home at once, no tween left.
  script::pressKey(h->engine(), *finger, 2);
  script::tapObject(h->engine(), *finger, "bus");
  h->engine().stepSeconds(1.2);
  std::vector<pf::Object*> cars;
  // Cars and home places are copied before next is pressed, because thing() reads the controller's
  // current list and the checks must stay with the board being left.
  for (int i = 0; i < 10; ++i) cars.push_back(thing(i));
  const std::vector<pf::Vec2> home = m->carGameObjectsDefaultPos;
  script::tapObject(h->engine(), *finger, "NextButton");
  for (size_t i = 0; i < cars.size(); ++i) {
    EXPECT_NEAR((pf::Vec2{cars[i]->transform().position().x, cars[i]->transform().position().y} - home[i]).length(), 0, 1e-3) << i;
    // Position alone is not enough: a tween still alive would pull the car away from home on a
    // later frame.
    EXPECT_FALSE(pf::tween::isTweening(*cars[i])) << i;
  }
}

TEST_F(CornerTest, KeySevenLightsTheHouseAndTheBulbLocksItselfTheSwitchAndTheKey) {
  goTo("house");
  h->engine().stepSeconds(0.5);
  script::pressKey(h->engine(), *finger, 7);
  EXPECT_TRUE(acting(m->switchh.get()));
  EXPECT_TRUE(acting(m->bulb.get()));
  EXPECT_FALSE(on(m->bulb.get()));
  EXPECT_TRUE(sfxPlays(m->audioClips[7]));
  h->engine().stepSeconds(2.1);
  EXPECT_TRUE(on(m->bulb.get()));
  EXPECT_TRUE(on(key(7)));

  h->engine().stepSeconds(1.5);
  script::tapObject(h->engine(), *finger, "bulb");
  EXPECT_TRUE(sfxPlays(m->bulbSound));
  EXPECT_TRUE(acting(m->switchh.get()));
  EXPECT_TRUE(lit(7));
  for (pf::Object* o : {m->bulb.get(), m->switchh.get(), key(7)}) EXPECT_FALSE(on(o)) << o->name;
  // Just past the two-second lock of this board, which holds all three colliders together.
  h->engine().stepSeconds(2.05);
  for (pf::Object* o : {m->bulb.get(), m->switchh.get(), key(7)}) EXPECT_TRUE(on(o)) << o->name;
}

TEST_F(CornerTest, ASecondPressWithinTheLockDoesNothing) {
  goTo("farm");
  h->engine().stepSeconds(0.5);
  script::pressKey(h->engine(), *finger, 2);
  EXPECT_TRUE(lit(2));
  EXPECT_TRUE(acting(thing(2)));
  EXPECT_FALSE(on(thing(2)));
  h->engine().stepSeconds(0.5);
  // The highlight ends well before the lock does. It has to be off here, or the refused presses
  // below could not be told from accepted ones.
  EXPECT_FALSE(lit(2));
  script::pressKey(h->engine(), *finger, 2);
  script::tapObject(h->engine(), *finger, "rooster");
  EXPECT_FALSE(lit(2));
  // With the half second above this makes 2.1 seconds, past the lock of 2. The rooster then
  // answers as key 2 does, lighting and locking that key.
  h->engine().stepSeconds(1.6);
  script::tapObject(h->engine(), *finger, "rooster");
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(on(key(2)));
}

TEST_F(CornerTest, TheRadioLoopsUntilPressedAgainAndTheSofaBouncesEveryTap) {
  goTo("house");
  h->engine().stepSeconds(0.5);
  // The background must be heard first, or its silence after the key would prove nothing.
  ASSERT_TRUE(sound().asForBackground->isPlaying());
  script::pressKey(h->engine(), *finger, 5);
  EXPECT_FALSE(m->offBgMusic);
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  EXPECT_TRUE(sfxPlays(m->audioClips[5]));
  EXPECT_TRUE(acting(thing(5)));
  h->engine().stepSeconds(2.1);
  script::tapObject(h->engine(), *finger, "radio");
  EXPECT_TRUE(m->offBgMusic);
  EXPECT_FALSE(sfxPlays(m->audioClips[5]));
  EXPECT_FALSE(acting(thing(5)));

  pf::Object* sofa = h->world().find("sofa");
  const pf::Vec3 rest = sofa->transform().localScale();
  // Taps 0.3 seconds apart fall well inside the usual lock, so this passes only if the sofa never
  // takes it.
  for (int tap = 0; tap < 3; ++tap) {
    script::tapObject(h->engine(), *finger, "sofa");
    EXPECT_TRUE(on(sofa));
    h->engine().stepSeconds(0.3);
  }
  EXPECT_TRUE(pf::tween::isTweening(sofa->transform()));
  h->engine().stepSeconds(2.1);
  // The scale was noted before the first tap, so bounces that overlap must not add up or leave the
  // sofa at a size in between.
  EXPECT_NEAR((sofa->transform().localScale() - rest).length(), 0, 1e-4);
}

TEST_F(CornerTest, AFullCircleOfTheBoardsByRealInputTwice) {
  const std::string first = m->selectedLevel->name;
  for (int round = 0; round < 2; ++round) {
    script::soundCorner(h->engine(), *finger);
    EXPECT_EQ(m->selectedLevel->name, first) << round;
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
