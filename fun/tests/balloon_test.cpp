// The balloon game in its three scenes: the modes, the rounds, what a balloon shows and says,
// which touches pop it, the birds and the skies.
#include <gtest/gtest.h>

#include <set>

#include "fun/Decorations.h"
#include "fun_harness.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/particles.h"
#include "shell/Constant.h"

using namespace funtest;

namespace {

// Compares shared pointers, so a sprite counts as a face only if it is the very object in the
// controller's list.
bool isFace(const std::shared_ptr<pf::Sprite>& s) {
  for (const auto& f : game().balloonFaces)
    if (f == s) return true;
  return false;
}
// The last two entries of balloonSprites are the air balloons; the order of that list matters here
// and in the mode test.
bool isAir(BalloonTouch& b) {
  const auto& bodies = game().balloonSprites;
  auto sprite = b.object().get<pf::SpriteRenderer>()->sprite;
  return sprite == bodies[bodies.size() - 1] || sprite == bodies[bodies.size() - 2];
}

// The celebration is recognised by its component being in the world, apart from cheering(), so the
// round test checks both.
bool celebrating(pf::test::Harness& h) {
  return !h.world().findObjectsOfType<BalloonGameDefault>().empty();
}

// ---- Modes ----

struct ModeCase {
  // A pointer to the scene constant, which the test follows when it starts the scene.
  const std::string* scene;
  int gametype;  // a value other than the scene's: a second controller of that type joins it
  size_t buttons, voices;
  int currentObjectNumber, counter, track;  // track -1: none started
};

// Two rows share the vehicle scene with different game types, so at least one of them runs on the
// added controller.
const ModeCase kModes[] = {
    {&Constant::BALLONPOPALPHABET, 1, 26, 26, 26, 0, 0},
    {&Constant::BALLONPOPNUMBER, 2, 20, 20, 21, 1, 1},
    {&Constant::VEHICALSBALLONPOP, 7, 0, 20, 0, 0, -1},
    {&Constant::VEHICALSBALLONPOP, 5, 0, 0, 0, 0, -1},
};

class BalloonModes : public testing::TestWithParam<ModeCase> {};

TEST_P(BalloonModes, StartAndFacesOfEachMode) {
  const ModeCase& c = GetParam();
  auto h = start(*c.scene);
  BalloonGame* g = &game();
  if (c.gametype != g->gametype) {
    // Another mode on the same data: a later controller does not take the instance.
    auto* other = h->world().create("OtherGame")->add<BalloonGame>();
    // The second controller borrows the first one's prefabs and sprites before the step, so they
    // are in place when it starts up.
    other->gametype = c.gametype;
    other->balloonPrefab = g->balloonPrefab;
    other->balloonSprites = g->balloonSprites;
    other->balloonFaces = g->balloonFaces;
    other->blastPrefabs = g->blastPrefabs;
    other->birdPrefabs = g->birdPrefabs;
    other->languagePrefabs = g->languagePrefabs;
    other->learnSprites = g->learnSprites;
    h->step();
    // The first controller must still hold the instance. The checks below go through g, since
    // game() would give the wrong one.
    ASSERT_EQ(BalloonGame::instance.get(), g);
    g = other;
    g->cancelInvoke();
  }
  EXPECT_EQ(g->topAlphabetImage.size(), c.buttons);
  EXPECT_EQ(g->allAudio.size(), c.voices);
  EXPECT_EQ(g->currentObjectNumber, c.currentObjectNumber);
  EXPECT_EQ(g->counter, c.counter);
  auto* bg = SoundManager::instance->asForBackground.get();
  if (c.track >= 0) {
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(bg->clip(), SoundManager::instance->bgClips[static_cast<size_t>(c.track)]);
  }

  // Plain balloons: a third faced in the letter and number modes, none in mode 7; air balloons
  // always faced, the face raised.
  int plain = 0, faced = 0, air = 0;
  // Many draws are needed because body and face are picked at random: both kinds must turn up, and
  // the share of faced balloons must settle.
  for (int i = 0; i < 600; ++i) {
    g->GenerateRandomBalloon();
    BalloonTouch& b = *g->balloon->get<BalloonTouch>();
    pf::SpriteRenderer* face = b.transform().child(0)->object().get<pf::SpriteRenderer>();
    const auto& bodies = g->balloonSprites;
    auto body = b.object().get<pf::SpriteRenderer>()->sprite;
    if (body == bodies.back() || body == bodies[bodies.size() - 2]) {
      ++air;
      EXPECT_TRUE(isFace(face->sprite));
      pf::Vec3 p = face->transform().localPosition();
      EXPECT_NEAR(p.x, 0, 1e-5);
      EXPECT_NEAR(p.y, 0.45f, 1e-5);
      EXPECT_NEAR(p.z, 1, 1e-5);
    } else {
      ++plain;
      if (isFace(face->sprite)) ++faced;
    }
    if (c.gametype > 2) EXPECT_EQ(g->charName, "00");
    // Switches off the balloon's parent, which takes the whole balloon out of play before the next
    // draw.
    g->balloon->transform().parent()->object().setActive(false);
  }
  EXPECT_GT(air, 0);
  if (c.gametype == 7) {
    EXPECT_EQ(faced, 0);
  } else {
    // For 600 plain balloons the standard deviation of the share would be about 0.019, so 0.06
    // allows some three of them. Fewer plain balloons widen the spread, so a lower loop count
    // would make this check unsteady.
    EXPECT_NEAR(static_cast<double>(faced) / plain, 1.0 / 3, 0.06);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BalloonModes, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& i) { return "gametype" + std::to_string(i.param.gametype); });

// ---- Rounds ----

const pf::Vec3 kHere{0, -1, 0};
// Three units to the side of kHere, so two balloons can be out at once and a tap on one does not
// land on the other.
const pf::Vec3 kThere{3, -1, 0};

// Id -1 marks a balloon that carries no item. Six of them are popped in a row, and neither counter
// nor lastCounter may leave its starting value.
TEST(BalloonRounds, FaceAndAirBalloonsNeverStep) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  for (int i = 0; i < 6; ++i) {
    BalloonTouch& b = spawnWithId(*h, -1, kHere);
    fun::script::pop(h->engine(), finger, b);
    ASSERT_TRUE(popped(b));
    b.object().transform().parent()->object().setActive(false);
  }
  EXPECT_EQ(game().counter, 0);
  EXPECT_EQ(game().lastCounter, -1);
}

// Both balloons carry id 0. The first pop moves counter from 0 to 1, which makes the second one an
// older item by the time it is popped.
TEST(BalloonRounds, OlderItemSpeaksAndRelightsWithoutStep) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  BalloonTouch& first = spawnWithId(*h, 0, kHere);
  BalloonTouch& second = spawnWithId(*h, 0, kThere);
  fun::script::pop(h->engine(), finger, first);
  EXPECT_EQ(game().counter, 1);
  EXPECT_TRUE(game().topAlphabetImage[0]->interactable());
  // Switched off by hand, so that finding it on again can only be due to the second pop.
  game().topAlphabetImage[0]->setInteractable(false);

  fun::script::pop(h->engine(), finger, second);
  EXPECT_TRUE(popped(second));
  EXPECT_EQ(game().counter, 1) << "an older letter does not move the round on";
  EXPECT_TRUE(game().topAlphabetImage[0]->interactable());
  EXPECT_EQ(second.buttonSound, game().allAudio[0]->clip());
}

TEST(BalloonRounds, StaleBalloonOfTheLastRoundDoesNotStopTheNext) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  // Puts the round at its last letter: counter 25 with lastCounter 24 just behind it. Two balloons
  // are then made for z, one to end the round and one to outlive it.
  game().counter = 25;
  game().lastCounter = 24;
  BalloonTouch& z1 = spawnWithId(*h, 25, kHere);
  BalloonTouch& z2 = spawnWithId(*h, 25, kThere);
  fun::script::pop(h->engine(), finger, z1);
  // Longer than the 8 seconds before the restart, so z2 is popped when the new round is already at
  // 0.
  h->seconds(8.5);
  ASSERT_EQ(game().counter, 0);
  fun::script::pop(h->engine(), finger, z2);
  EXPECT_EQ(game().counter, 0);
  // lastCounter must stay at -1; if the old z left 25 there, the new round would not be at its
  // start.
  EXPECT_EQ(game().lastCounter, -1);
  EXPECT_TRUE(game().topAlphabetImage[25]->interactable()) << "its button still lights";
  // The new round goes on at a.
  ASSERT_TRUE(fun::script::popCurrent(h->engine(), finger));
  EXPECT_EQ(game().counter, 1);
}

// last is the counter value of the round's final item, restart the value the next round begins
// with: 25 and 0 for letters, 20 and 1 for numbers.
struct EndCase {
  const std::string* scene;
  int last, restart;
};

class BalloonRoundEnd : public testing::TestWithParam<EndCase> {};

TEST_P(BalloonRoundEnd, LastItemPausesCheersAndStartsOver) {
  const EndCase& c = GetParam();
  auto h = start(*c.scene);
  pf::test::PointerDriver finger(h->engine());
  // Spawning is left running here, unlike in most tests, because its pause and return are what is
  // being checked.
  h->seconds(1);
  game().counter = c.last;
  // lastCounter is set to one below the current id, as if the items before had been popped in
  // order, so the next pop counts as a step.
  game().lastCounter = game().currentId() - 1;
  ASSERT_TRUE(fun::script::popCurrent(h->engine(), finger));
  const double popAt = h->engine().clock().time();
  // Popping the last item brings counter up to currentObjectNumber, 26 for letters and 21 for
  // numbers, where it stays until the restart.
  ASSERT_EQ(game().counter, game().currentObjectNumber);
  size_t before = balloonCount();
  // The cheer is pinned between two looks: nothing yet at 2.9 seconds after the pop, and both
  // signs of it 0.2 seconds later.
  h->seconds(2.9);
  // At most, not equal: balloons already out may leave during the wait, but none may be added.
  EXPECT_LE(balloonCount(), before) << "no new balloons after the last item";
  EXPECT_FALSE(cheering());
  EXPECT_FALSE(celebrating(*h));
  h->seconds(0.2);
  EXPECT_TRUE(cheering());
  EXPECT_TRUE(celebrating(*h));
  // Steps to just short of the restart. About 3.1 seconds have passed since the pop, so this waits
  // 8 - 3.1 - 0.1 = 4.8 and ends near 7.9; the half second after it crosses the 8 second mark.
  h->seconds(8.0 - (h->engine().clock().time() - popAt) - 0.1);
  EXPECT_EQ(game().counter, game().currentObjectNumber);
  size_t quiet = balloonCount();
  h->seconds(0.5);
  EXPECT_EQ(game().counter, c.restart);
  EXPECT_GT(balloonCount(), quiet) << "spawning again 8 s after";
  for (const auto& b : game().topAlphabetImage) EXPECT_FALSE(b->interactable());
}

// The scene's name becomes part of the test's name, so it has to be made of characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Modes, BalloonRoundEnd,
                         testing::Values(EndCase{&Constant::BALLONPOPALPHABET, 25, 0},
                                         EndCase{&Constant::BALLONPOPNUMBER, 20, 1}),
                         [](const testing::TestParamInfo<EndCase>& i) { return *i.param.scene; });

// ---- Looks ----

TEST(BalloonLooks, OneDigitToNineTwoFromTen) {
  auto h = start(Constant::BALLONPOPNUMBER);
  game().cancelInvoke();
  for (int n = 1; n <= 20; ++n) {
    game().counter = n;
    // The id is one below the number, since the numbers begin at 1 and the ids at 0; counter holds
    // the number itself.
    BalloonTouch& b = spawnWithId(*h, n - 1, kHere);
    pf::SpriteRenderer* first = pictureOn(b, 0);
    pf::SpriteRenderer* second = pictureOn(b, 1);
    SCOPED_TRACE(n);
    EXPECT_EQ(b.charName, std::to_string(n));
    if (n < 10) {
      EXPECT_EQ(first->sprite, game().learnSprites[static_cast<size_t>(n)]);
      EXPECT_EQ(second->sprite, nullptr);
      EXPECT_NEAR(first->transform().localScale().x, 1, 1e-5);
    } else {
      // The tens digit goes on the first picture and the units on the second: 10 gives sprites 1
      // and 0, 20 gives 2 and 0. The first picture is also shrunk and moved left to make room,
      // while a single digit keeps full size.
      EXPECT_EQ(first->sprite, game().learnSprites[static_cast<size_t>(n / 10)]);
      EXPECT_EQ(second->sprite, game().learnSprites[static_cast<size_t>(n % 10)]);
      EXPECT_NEAR(first->transform().localScale().x, 0.6f, 1e-5);
      EXPECT_NEAR(first->transform().localPosition().x, -0.36f, 1e-5);
      EXPECT_NEAR(first->transform().localPosition().y, 0.47f, 1e-5);
    }
    b.object().transform().parent()->object().setActive(false);
  }
}

TEST(BalloonLooks, SortingOrdersCycleOverSixBalloons) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  // The order counter is static and outlives a single game, so it is set to a known start before
  // the orders are compared.
  BalloonGame::layerOrder = 1;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 6; ++i) {
      BalloonTouch& b = spawn(*h);
      // Each balloon takes two orders, body then picture: the first has 1 and 2, the sixth 11 and
      // 12. The second pass must begin at 1 again, which proves the cycle.
      EXPECT_EQ(b.object().get<pf::SpriteRenderer>()->sortingOrder(), 1 + 2 * i);
      EXPECT_EQ(pictureOn(b, 0)->sortingOrder(), 2 + 2 * i);
    }
}

TEST(BalloonLooks, LetterZByTheEnglishSetting) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  game().counter = 25;
  for (bool us : {true, false}) {
    data().isUsaEnglish = us;
    BalloonTouch& z = spawnWithId(*h, 25, kHere);
    EXPECT_EQ(z.charName, "z");
    // Only the sound depends on the setting: the usual voice with isUsaEnglish on, the separate
    // zuk clip with it off. The name stays z in both cases.
    EXPECT_EQ(z.buttonSound, us ? game().allAudio[25]->clip() : game().zuk) << us;
    EXPECT_NE(z.buttonSound, nullptr);
  }
}

TEST(BalloonLooks, VoiceSoftHighAndAfterThePop) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  BalloonTouch& b = spawnWithId(*h, 0, kHere);
  fun::script::pop(h->engine(), finger, b);
  auto sources = b.object().getAll<pf::AudioSource>();
  // The test relies on the order of the two sources on the balloon: the pop first, the voice
  // second.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying()) << "the pop at once";
  pf::AudioSource* voice = sources[1];
  EXPECT_EQ(voice->clip(), game().allAudio[0]->clip());
  EXPECT_FLOAT_EQ(voice->volume(), 0.8f);
  EXPECT_FLOAT_EQ(voice->pitch(), 1.23f);
  h->seconds(0.2);
  // The voice's clip is set but its position is still 0. By the second look, 0.2 seconds later, it
  // must have moved, so the delay lies between the two.
  EXPECT_EQ(voice->time(), 0) << "the voice waits";
  h->seconds(0.2);
  EXPECT_GT(voice->time(), 0);
}

// ---- Touch ----

enum class Gesture { Began, MovedOnto, StationaryUnder, MouseDownDesktop, MouseSlideDesktop };
// One gesture and whether it pops the balloon; name becomes the test's suffix.
struct TouchCase {
  const char* name;
  Gesture gesture;
  bool pops;
};

const TouchCase kTouches[] = {
    {"Began", Gesture::Began, true},
    {"Moved", Gesture::MovedOnto, true},
    {"Stationary", Gesture::StationaryUnder, false},
    {"DesktopMouseDown", Gesture::MouseDownDesktop, true},
    {"DesktopSlide", Gesture::MouseSlideDesktop, false},
};

class BalloonTouches : public testing::TestWithParam<TouchCase> {};

TEST_P(BalloonTouches, WhichTouchesPop) {
  const TouchCase& c = GetParam();
  bool desktop = c.gesture == Gesture::MouseDownDesktop || c.gesture == Gesture::MouseSlideDesktop;
  auto h = start(Constant::VEHICALSBALLONPOP);
  game().cancelInvoke();
  // Set before any input, because the same slide must pop a balloon on Android and leave it alone
  // in the desktop editor.
  pf::app::setPlatform(desktop ? pf::RuntimePlatform::WindowsEditor : pf::RuntimePlatform::Android);
  pf::test::PointerDriver finger(h->engine());
  BalloonTouch& b = spawn(*h, &kHere);
  const pf::Vec3 away{-5, -1, 0};
  switch (c.gesture) {
    case Gesture::Began:
    case Gesture::MouseDownDesktop:
      finger.pressWorld(kHere);
      break;
    case Gesture::MovedOnto:
    case Gesture::MouseSlideDesktop:
      // The finger goes down on empty space first, so the balloon can only be reached by the
      // movement and not by the press.
      finger.pressWorld(away);
      h->step();
      finger.moveToWorld(kHere);
      break;
    case Gesture::StationaryUnder:
      // Here the touch stays still and the balloon is moved beneath it. Two steps pass first, so
      // the touch is past its beginning when they meet.
      finger.touchBeginWorld(1, away);
      h->step(2);
      b.transform().setPosition(away);
      break;
  }
  h->step(2);
  EXPECT_EQ(popped(b), c.pops);
  finger.release();
  h->step();
  // The platform is a global setting, so it is put back for the tests that follow.
  pf::app::setPlatform(pf::RuntimePlatform::Android);
}

INSTANTIATE_TEST_SUITE_P(Gestures, BalloonTouches, testing::ValuesIn(kTouches),
                         [](const testing::TestParamInfo<TouchCase>& i) { return i.param.name; });

TEST(BalloonTouch, SlideOverThreePopsEach) {
  auto h = start(Constant::VEHICALSBALLONPOP);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  std::vector<BalloonTouch*> row;
  for (float x : {-4.f, 0.f, 4.f}) {
    pf::Vec3 at{x, -1, 0};
    row.push_back(&spawn(*h, &at));
  }
  finger.pressWorld({-7, -1, 0});
  h->step();
  // 28 moves of half a unit take the finger from x -7 to 7 in one stroke, passing over the
  // balloons at -4, 0 and 4 without lifting.
  for (int i = 1; i <= 28; ++i) {
    finger.moveToWorld({-7 + i * 0.5f, -1, 0});
    h->step();
  }
  finger.release();
  h->step();
  for (auto* b : row) EXPECT_TRUE(popped(*b));
}

TEST(BalloonTouch, OverlappingBalloonsPopOnlyTheOneFound) {
  auto h = start(Constant::VEHICALSBALLONPOP);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  BalloonTouch& a = spawn(*h, &kHere);
  BalloonTouch& b = spawn(*h, &kHere);
  h->step();
  // Asked before the click, while both balloons still stand: the collider this query finds names
  // the one that should pop, whichever of the two it is.
  pf::Collider2D* found = pf::Physics2D::overlapPoint({kHere.x, kHere.y});
  ASSERT_NE(found, nullptr);
  finger.clickWorld(kHere);
  h->step(2);
  // The two results must differ, which rules out both popping as well as neither.
  EXPECT_NE(popped(a), popped(b)) << "one pops, not both";
  EXPECT_TRUE(popped(&found->object() == &a.object() ? a : b));
}

TEST(BalloonTouch, NothingPopsUnderTheItemButtons) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  pf::Object& button = game().topAlphabetImage[6]->object();
  pf::Vec3 p = button.transform().position();
  // The button's position is taken as a screen point and turned into a world point, so the balloon
  // lies exactly beneath the button. The click then hits both, and the button must keep the
  // balloon from popping.
  pf::Vec3 at = pf::Input::screenToWorld({p.x, p.y});
  at.z = 0;
  BalloonTouch& b = spawn(*h, &at);
  finger.click({p.x, p.y});
  h->step(2);
  EXPECT_FALSE(popped(b));
}

// ---- Birds and skies ----

TEST(BalloonBirds, PictureTenAlwaysReleasesABirdNeverTheLast) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  int tens = 0;
  std::set<const pf::Object*> used;
  for (int i = 0; i < 600; ++i) {
    game().GenerateRandomBalloon();
    BalloonTouch& b = *game().balloon->get<BalloonTouch>();
    // Body number 10 must carry a bird each time. Other bodies may carry one too, and those birds
    // also go into the set below.
    if (b.object().get<pf::SpriteRenderer>()->sprite == game().balloonSprites[10]) {
      ++tens;
      EXPECT_TRUE(b.otherPrefab);
    }
    if (b.otherPrefab) used.insert(b.otherPrefab.get());
    game().balloon->transform().parent()->object().setActive(false);
  }
  // Guards the check inside the loop, which would pass without testing anything if body 10 hardly
  // ever came up.
  EXPECT_GT(tens, 10);
  EXPECT_EQ(used.count(game().birdPrefabs.back().get()), 0u);
  // Exactly two different birds were seen, and the line above shows that the last prefab is not
  // one of them.
  EXPECT_EQ(used.size(), 2u);
}

TEST(BalloonBirds, FlyStraightUpFasterAndFaster) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  pf::test::PointerDriver finger(h->engine());
  BalloonTouch* withBird = nullptr;
  // Whether a balloon carries a bird is up to chance, so up to 200 are drawn until one does; those
  // without are switched off.
  for (int i = 0; i < 200 && !withBird; ++i) {
    BalloonTouch& b = spawn(*h, &kHere);
    if (b.otherPrefab) withBird = &b;
    else b.object().transform().parent()->object().setActive(false);
  }
  ASSERT_NE(withBird, nullptr);
  fun::script::pop(h->engine(), finger, *withBird);
  auto* bird = withBird->transform().parent()->object().getInChildren<BirdSmiling>();
  ASSERT_NE(bird, nullptr);
  MoveObject& mover = *bird->moveBird;
  // The bird's target has the same x as the place where the balloon was popped, so it does not
  // drift sideways.
  EXPECT_NEAR(mover.newPosition.x, kHere.x, 1e-4) << "straight up";
  float speed = mover.speed;
  h->seconds(0.8);
  h->seconds(1.0);
  // The speed is expected to grow by 0.8 about five times in these 1.8 seconds, some 4 in all. The
  // tolerance of 0.81 lets the count be one off either way, depending on when the pop falls
  // between two steps.
  EXPECT_NEAR(mover.speed, speed + 0.8f * 5, 0.81f);
}

TEST(BalloonSkies, NextIsNeverTheShowingOne) {
  auto h = start(Constant::BALLONPOPALPHABET);
  game().cancelInvoke();
  // The next sky may be drawn at random, so a single change would prove little; thirty in a row
  // make a repeat likely to show.
  for (int i = 0; i < 30; ++i) {
    int before = game().backGroundNum;
    game().ChangeBackground();
    EXPECT_NE(game().backGroundNum, before);
    EXPECT_LT(game().backGroundNum, 3);
    // Gives the change time to finish, after which only the chosen sky may still be active.
    h->seconds(1.2);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(game().Backgrounds[static_cast<size_t>(k)]->activeSelf(), k == game().backGroundNum);
  }
  // Also requires that the thirty changes left no error in the log.
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
