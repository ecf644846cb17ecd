// The rotation puzzle: the photo's quarters, turning pieces upright, taps while a piece turns, the
// end of a round (once, however the flashes end), upright by rounding, the list starting again
// after the last animal, and the hint.
#include <gtest/gtest.h>

#include <cmath>

#include "animal/AnimalPuzzel.h"
#include "animal/PuzzelScript.h"
#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "shell/Characters.h"

using namespace animaltest;

namespace {

// Drives the photo puzzle from its first picture to the wrap of its animal list, reading state
// from the one controller instance and from the four pieces by index. Tests usually wait until the
// pieces have spun in and unlocked, then overwrite the random angles so that the number of taps to
// the end of a round is known. From there real taps turn pieces, and stepping the clock by fixed
// amounts checks locks, flashes, sounds and the animal's exit. Setting an angle directly does not
// end a round by itself; a tapped piece has to come upright for that.
AnimalPuzzelController& puzzle() { return *AnimalPuzzelController::instence; }
AnimalPuzzelPicess& pieceAt(int i) { return *script::piece(i); }
float angle(int i) { return pieceAt(i).transform().eulerAngles().z; }
// Replaces the random angle left by the spin, so a test knows how many taps the piece needs. It
// should be called on a piece at rest, since a running turn would go on writing the angle.
void setAngle(int i, float degrees) { pieceAt(i).transform().setEulerAngles({0, 0, degrees}); }

// Degrees between two angles, the short way.
float apart(float a, float b) {
  // The wrap matters because an upright piece may read just under 360. For 359.9 and 0.2 the
  // difference is 359.7, and the smaller of 359.7 and 0.3 is 0.3. The absolute value also lets
  // callers pass a target below zero.
  const float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360 - d);
}

// The scene with its first photo split and the four pieces spun in and unlocked.
std::unique_ptr<pf::test::Harness> startPuzzle(uint64_t seed = 1) {
  auto h = start(Constant::ANIMALPUZZEL, seed);
  // A fatal gtest assertion can only stand in a function returning void, so this helper throws
  // instead, which gtest reports as a failure of the calling test.
  if (!script::waitForPieces(h->engine())) throw std::runtime_error("the pieces did not come");
  return h;
}

// Piece `i` at `degrees`, the others at `others`.
void arrange(float first, float others) {
  setAngle(0, first);
  for (int i = 1; i < 4; ++i) setAngle(i, others);
}

double now(pf::test::Harness& h) { return h.engine().clock().time(); }

// Counts the animals by the character component they carry, so a second animal made by mistake is
// seen even when the controller does not point to it.
int animalsOnStage(pf::test::Harness& h) {
  return static_cast<int>(h.world().findObjectsOfType<kit::CharacterEvents>().size());
}

TEST(PuzzelPhoto, EachPieceShowsItsQuarterOfTheCameraPicture) {
  // The test compares real pixels of the rendered photo, which needs a GL context.
  if (!pf::RenderSystem::hasGL()) GTEST_SKIP() << "no GL here";
  auto h = start(Constant::ANIMALPUZZEL);
  // A four-colour card in front of everything the photo camera frames.
  const pf::Color32 bottomLeft{220, 30, 30}, bottomRight{30, 200, 40}, topLeft{30, 60, 220}, topRight{240, 220, 20};
  auto tex = pf::Texture::create(2, 2);
  tex->setPixel(0, 0, bottomLeft);
  tex->setPixel(1, 0, bottomRight);
  tex->setPixel(0, 1, topLeft);
  tex->setPixel(1, 1, topRight);
  // Point filtering keeps the four colours flat up to their borders; blending would tint the
  // pixels read back later.
  tex->setFilterMode(pf::FilterMode::Point);
  tex->apply();
  pf::Object* card = h->world().create("FourColours");
  const pf::Vec3 framed = puzzle().screensortcam->transform().position();
  card->transform().setPosition({framed.x, framed.y, 0});
  auto* r = card->add<pf::SpriteRenderer>();
  // The second argument is pixels per unit, picked so that two pixels span the camera's full
  // height. With an orthographic size of 5 it is 2 / 10 = 0.2, and 2 pixels / 0.2 give a card 10
  // units high.
  r->sprite = pf::Sprite::create(tex, 2.f / (2 * puzzle().screensortcam->orthographicSize));
  r->setSortingOrder(15);
  // The card has to be in place before this wait, because the photo is taken during it.
  ASSERT_TRUE(script::waitForPieces(h->engine()));

  // In piece order, so index i is the colour that piece i must show.
  const pf::Color32 want[] = {bottomLeft, bottomRight, topLeft, topRight};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& s = puzzle().imagePart[static_cast<size_t>(i)]->sprite;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), AnimalPuzzelController::kPicture);
    EXPECT_EQ(s->rect().width, AnimalPuzzelController::kPicture / 2.f);
    // Reads the middle of the quarter, far from the seams, so only a wrong quarter can give a
    // wrong colour; the tolerance of 3 allows for rounding while rendering.
    const pf::Color32 mid = s->texture()->getPixel(static_cast<int>(s->rect().x + s->rect().width / 2),
                                                   static_cast<int>(s->rect().y + s->rect().height / 2));
    EXPECT_NEAR(mid.r, want[i].r, 3);
    EXPECT_NEAR(mid.g, want[i].g, 3);
    EXPECT_NEAR(mid.b, want[i].b, 3);
  }
  // The pieces lie as the picture: 0 bottom left ... 3 top right; the preview holds all of it.
  const pf::Vec3 p0 = pieceAt(0).transform().position(), p3 = pieceAt(3).transform().position();
  EXPECT_LT(p0.x, pieceAt(1).transform().position().x);
  EXPECT_LT(p0.y, pieceAt(2).transform().position().y);
  EXPECT_GT(p3.x, pieceAt(2).transform().position().x);
  EXPECT_GT(p3.y, pieceAt(1).transform().position().y);
  // The preview and the pieces share one texture. The preview's rectangle covers its full width,
  // while each piece covers half of it.
  EXPECT_EQ(puzzle().sp->sprite->texture(), puzzle().imagePart[0]->sprite->texture());
  EXPECT_EQ(puzzle().sp->sprite->rect().width, AnimalPuzzelController::kPicture);
  EXPECT_FALSE(puzzle().screensortcam->object().activeSelf()) << "the camera is off again";
  EXPECT_FALSE(puzzle().currentAnimal->activeSelf()) << "the animal hides behind its picture";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(PuzzelPhoto, PiecesSpinInToNinetyOneEightyOrTwoSeventyAndThenTakeTaps) {
  // The spin ends at a random angle, so several seeds are tried to meet more than one outcome.
  for (uint64_t seed : {1u, 2u, 3u}) {
    auto h = startPuzzle(seed);
    for (int i = 0; i < 4; ++i) {
      const float a = angle(i);
      // Zero is not among the allowed ends: a piece that came in upright would already be solved.
      EXPECT_TRUE(apart(a, 90) < 0.5f || apart(a, 180) < 0.5f || apart(a, 270) < 0.5f) << i << ": " << a;
      EXPECT_TRUE(colliderOn(&pieceAt(i).object()));
    }
  }
}

// A start angle and the number of quarter turns that bring it to 0, so the taps must equal the
// angle divided by 90.
struct TurnCase {
  float from;
  int taps;
};

class PuzzelTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(PuzzelTurns, EachTapTurnsAQuarterClockwiseUntilUpright) {
  auto h = startPuzzle();
  pf::test::PointerDriver f(h->engine());
  // The other three stay at 90, so the round cannot end when piece 0 comes upright and the piece
  // remains there to be checked.
  arrange(GetParam().from, 90);
  for (int k = 1; k <= GetParam().taps; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(AnimalPuzzelController::isUpright(angle(0)));
    script::tap(h->engine(), f, pieceAt(0).object());
    EXPECT_TRUE(pieceAt(0).isLock) << "locked while it turns";
    h->seconds(0.25);
    // From 270 the three taps lead to 180, 90 and 0. The comparison goes the short way round, so a
    // last reading of 359.99 also counts as 0.
    EXPECT_LT(apart(angle(0), GetParam().from - 90.f * static_cast<float>(k)), 0.5f);
    const bool last = k == GetParam().taps;
    // The match sound must come with the turn that ends upright and with none before it.
    EXPECT_EQ(sfxPlays(puzzle().matchSound), last);
    // Long enough for the flash that follows an upright landing, which keeps the piece locked
    // after the turn itself is over.
    h->seconds(0.5);
    EXPECT_FALSE(pieceAt(0).isLock);
  }
  EXPECT_TRUE(AnimalPuzzelController::isUpright(angle(0)));
  EXPECT_FALSE(puzzle().roundOver()) << "three pieces still stand askew";
}

INSTANTIATE_TEST_SUITE_P(FromEachStart, PuzzelTurns,
                         testing::Values(TurnCase{90, 1}, TurnCase{180, 2}, TurnCase{270, 3}),
                         [](const testing::TestParamInfo<TurnCase>& i) {
                           return "From" + std::to_string(static_cast<int>(i.param.from));
                         });

TEST(PuzzelTurns, AnUprightPieceFlashesThenTurnsOnTo270) {
  auto h = startPuzzle();
  pf::test::PointerDriver f(h->engine());
  arrange(90, 180);
  auto& look = *puzzle().imagePart[0];
  script::tap(h->engine(), f, pieceAt(0).object());
  // By now the quarter turn from 90 to 0 is done and the flash is running, so the alpha is caught
  // while it is low.
  h->seconds(0.35);
  EXPECT_LT(look.color.a, 0.6f) << "the upright piece dims";
  EXPECT_TRUE(pieceAt(0).isLock) << "and takes no tap while it flashes";
  script::tap(h->engine(), f, pieceAt(0).object());
  h->seconds(0.4);
  EXPECT_FLOAT_EQ(look.color.a, 1);
  EXPECT_TRUE(AnimalPuzzelController::isUpright(angle(0))) << "the tap during the flash did nothing";
  // With the flash over, the piece is free again, and a clockwise quarter from 0 leads to 270.
  // That is not upright, so no flash follows and the lock is gone soon after the turn.
  script::tap(h->engine(), f, pieceAt(0).object());
  h->seconds(0.3);
  EXPECT_LT(apart(angle(0), 270), 0.5f);
  EXPECT_FALSE(pieceAt(0).isLock);
}

TEST(PuzzelTurns, TapsWhileAPieceTurnsOrSpinsInAreIgnoredButHideTheHint) {
  auto h = startPuzzle();
  pf::test::PointerDriver f(h->engine());
  arrange(180, 90);
  script::tap(h->engine(), f, pieceAt(0).object());
  // Switched on by hand, because the first tap has hidden the hint and the ignored second tap must
  // be seen to hide it too.
  puzzle().TapHandShow->setActive(true);
  script::tap(h->engine(), f, pieceAt(0).object());
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf());
  h->seconds(0.5);
  // Starting from 180, one turn gives 90; had the second tap counted, the piece would stand at 0.
  EXPECT_LT(apart(angle(0), 90), 0.5f) << "one quarter turn, not two";

  // Spinning in: a fresh activation locks the piece until its spin has ended.
  pieceAt(1).object().setActive(false);
  // Set to 0, an angle the spin never ends at, so the later check proves that a new spin ran.
  pieceAt(1).transform().setEulerAngles({});
  pieceAt(1).object().setActive(true);
  puzzle().TapHandShow->setActive(true);
  script::tap(h->engine(), f, pieceAt(1).object());
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf());
  h->seconds(1.2);
  const float spun = angle(1);
  EXPECT_TRUE(apart(spun, 90) < 0.5f || apart(spun, 180) < 0.5f || apart(spun, 270) < 0.5f) << spun;
  EXPECT_FALSE(pieceAt(1).isLock);
}

TEST(PuzzelRound, TheLastPieceUprightBringsTheAnimalBackToSpeakAndSinkThenTheNextComes) {
  auto h = startPuzzle();
  pf::test::PointerDriver f(h->engine());
  // The other three are already upright, so a single tap finishes the picture.
  arrange(90, 0);
  const int n = puzzle().animalCount;
  // Turns false when the animal is destroyed, while the controller's own field moves on to the
  // next animal.
  pf::Ref<pf::Object> animal = puzzle().currentAnimal;
  script::tap(h->engine(), f, pieceAt(0).object());
  ASSERT_TRUE(h->stepUntil([] { return puzzle().roundOver(); }, 60));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pieceAt(i).object().activeSelf()) << i;
  ASSERT_TRUE(animal);
  EXPECT_TRUE(animal->activeSelf());
  // The count is already one past the animal on stage, so its sounds lie at n - 1: for the first
  // animal the count is 1 and the index 0.
  const auto& name = puzzle().animalNameSound[static_cast<size_t>(n - 1)];
  const auto& voice = puzzle().animalVoiceSound[static_cast<size_t>(n - 1)];
  // The end of the round is time zero for the checks below: voice at 1 s, sinking from 4 s, gone
  // at 5 s.
  const double t0 = now(*h);
  const float restY = animal->transform().position().y;
  EXPECT_TRUE(sfxPlays(name));
  auto* look = animal->transform().child(0)->object().get<pf::Animator>();
  EXPECT_TRUE(h->stepUntil([&] { return look->isInState("play"); }, 30)) << "it jumps";
  ASSERT_TRUE(h->stepUntil([&] { return sfxPlays(voice); }, 120));
  EXPECT_NEAR(now(*h) - t0, 1, 0.05) << "its voice 1 s after its name";
  // The small margin keeps float noise in the resting height from passing for the start of the
  // sinking.
  ASSERT_TRUE(h->stepUntil([&] { return animal->transform().position().y < restY - 1e-3f; }, 400));
  EXPECT_NEAR(now(*h) - t0, 4, 0.05) << "still for 3 s, then sinking";
  // The count must not move while the animal is still leaving; it goes up only once the animal is
  // gone.
  EXPECT_EQ(puzzle().animalCount, n);
  ASSERT_TRUE(h->stepUntil([&] { return !animal; }, 120));
  EXPECT_NEAR(now(*h) - t0, 5, 0.05) << "gone once it has sunk";
  EXPECT_EQ(puzzle().animalCount, n + 1) << "the next animal is on its way";
  EXPECT_TRUE(puzzle().currentAnimal);
  EXPECT_FALSE(puzzle().roundOver());
  EXPECT_TRUE(script::waitForPieces(h->engine())) << "and its picture falls apart";
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(PuzzelRound, TwoFlashesEndingOneAfterTheOtherEndTheRoundOnce) {
  auto h = startPuzzle();
  pf::test::PointerDriver f(h->engine());
  setAngle(0, 90);
  setAngle(1, 90);
  setAngle(2, 0);
  setAngle(3, 0);
  const int n = puzzle().animalCount;
  script::tap(h->engine(), f, pieceAt(0).object());
  // A short gap, so the second piece is tapped while the first is still busy and their flashes end
  // at different moments.
  h->step(4);
  script::tap(h->engine(), f, pieceAt(1).object());
  ASSERT_TRUE(h->stepUntil([] { return puzzle().roundOver(); }, 60));
  // Both flashes over: the second one asks again and finds all four upright.
  h->seconds(0.5);
  pf::Ref<pf::Object> animal = puzzle().currentAnimal;
  // With the half second above this is 4.2 s after the round ended, inside the sinking that runs
  // from 4 s to 5 s, so the animal still exists and its movement can be counted.
  h->seconds(3.7);
  ASSERT_TRUE(animal);
  // The empty callback is there only because the call needs one; the value used is the number of
  // tweens running on the animal's transform. Two would mean the end of the round was handled
  // twice.
  EXPECT_EQ(pf::tween::system().forTarget(&animal->transform(), [](auto&) {}), 1) << "the animal sinks once";
  ASSERT_TRUE(h->stepUntil([&] { return !animal; }, 120));
  // Leaves time for a second next animal to appear, if the round had ended twice.
  h->seconds(1.5);
  EXPECT_EQ(puzzle().animalCount, n + 1);
  EXPECT_EQ(animalsOnStage(*h), 1) << "one next animal, not two";
  EXPECT_TRUE(script::waitForPieces(h->engine()));
}

TEST(PuzzelRound, UprightIsAnAngleThatRoundsToAWholeTurn) {
  // The border lies at half a degree on either side: 0.4 rounds to 0 and 359.6 to 360, both
  // upright, while 0.6 rounds to 1 and 359.4 to 359, which are not.
  struct Case {
    float degrees;
    bool upright;
  } cases[] = {{0, true},     {0.4f, true},   {359.6f, true}, {359.99f, true}, {0.6f, false},
               {359.4f, false}, {90, false},  {180, false},   {270, false}};
  for (const Case& c : cases) EXPECT_EQ(AnimalPuzzelController::isUpright(c.degrees), c.upright) << c.degrees;

  // A piece landing a hair short of a whole turn reads back as 359.99 and still ends the round.
  for (float from : {89.996f, 90.004f}) {
    auto h = startPuzzle();
    pf::test::PointerDriver f(h->engine());
    arrange(from, 0);
    script::tap(h->engine(), f, pieceAt(0).object());
    EXPECT_TRUE(h->stepUntil([] { return puzzle().roundOver(); }, 60)) << from;
  }
}

TEST(PuzzelRound, AfterTheLastAnimalTheFirstComesAgainInTheSameOrder) {
  auto h = startPuzzle(5);
  pf::test::PointerDriver f(h->engine());
  std::vector<std::string> order;
  // The names are copied before play begins, so a list shuffled again at the wrap would be
  // noticed.
  for (const auto& a : puzzle().animal) order.push_back(a->name);
  ASSERT_EQ(order.size(), 14u);
  for (size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(puzzle().currentAnimal);
    EXPECT_EQ(puzzle().currentAnimal->name, order[k]);
    ASSERT_TRUE(script::solvePuzzle(h->engine(), f));
  }
  // After 14 solved puzzles the count is 1 again rather than 15, the same value as at the first
  // animal.
  EXPECT_EQ(puzzle().animalCount, 1);
  EXPECT_EQ(puzzle().currentAnimal->name, order[0]);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(PuzzelHint, ShowsOnce2Point5SecondsAfterTheFirstPhotoUntilATap) {
  auto h = start(Constant::ANIMALPUZZEL);
  pf::test::PointerDriver f(h->engine());
  // The hint's delay is measured from the moment the pieces appear, so the test waits for just
  // that and not for the end of their spin.
  ASSERT_TRUE(h->stepUntil([] { return pieceAt(0).object().activeSelf(); }, 600));
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf());
  // This wait and the next bracket the 2.5 s delay: still hidden at 2.4 s, shown at 2.6 s.
  h->seconds(2.4);
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf());
  h->seconds(0.2);
  EXPECT_TRUE(puzzle().TapHandShow->activeSelf());
  ASSERT_TRUE(script::solvePuzzle(h->engine(), f));
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf()) << "the first tap hid it";
  h->seconds(3);
  EXPECT_FALSE(puzzle().TapHandShow->activeSelf()) << "it does not come back with the next picture";
}

}  // namespace
