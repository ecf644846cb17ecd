// Letter match-and-stack in its real scene: where a release counts, the Z rule, the sound
// switch, the floor and the window band, and the end of a game with its reload.
#include <gtest/gtest.h>

#include "alphabet/AbcMatchAndStack.h"
#include "alphabet_harness.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"

using namespace alphabettest;
using Game = AbcMatchAndStackController;

namespace {

// Letter indices count from 0 at A. The same number serves as the position in both the piece and
// the slot list and as the id on each object.
constexpr int B = 1, C = 2, Z = 25;

// Starts the stacking scene and lets the pieces settle before each test. The raw finger pointer
// only borrows from the owning one, which is declared after the harness and so destroyed first.
// The game is looked up on each call because the scene reloads at the end of a round.
struct Stack : ::testing::Test {
  std::unique_ptr<pf::test::Harness> h;
  pf::test::PointerDriver* finger = nullptr;
  std::unique_ptr<pf::test::PointerDriver> f;
  void SetUp() override {
    h = start(Constant::ABCMATCHANDSTACK);
    f = std::make_unique<pf::test::PointerDriver>(h->engine());
    finger = f.get();
    h->seconds(3);  // the pieces fall in and settle
  }
  Game& game() { return *Game::instence; }
  // The list entry becomes empty once its piece is placed, so a test that asks whether a piece
  // still exists must look at the entry itself and not call this.
  pf::Object& piece(int i) { return *game().allDragObject[static_cast<size_t>(i)]; }
  pf::Object& slot(int i) { return *game().allDropObject[static_cast<size_t>(i)]; }
  pf::Color slotColour(int i) { return slot(i).get<pf::Image>()->color; }
  // The letter picture is the slot's first child, with a colour of its own apart from the slot's.
  pf::Color letterColour(int i) { return slot(i).transform().child(0)->object().get<pf::Image>()->color; }
  // Takes a piece out of the pile into the open, so nothing lies over it.
  void lift(int i, pf::Vec3 to = {0, -1, 0}) {
    piece(i).transform().setPosition(to);
    auto* rb = piece(i).get<pf::Rigidbody2D>();
    // A Kinematic body is not pulled down by gravity but still moves by its own velocity, so
    // whatever speed the piece had in the pile is cleared as well.
    rb->setBodyType(pf::RigidbodyType2D::Kinematic);
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    h->step(2);
  }
  // Press at `grab` (world), move the finger to `to`, let go.
  void dragFrom(pf::Vec3 grab, pf::Vec3 to) {
    finger->pressWorld(grab);
    h->step();
    // The way is cut into six equal moves with a frame after each, so the drag is seen on its way.
    // At k = 6 the factor is 1 and the finger is exactly on the target.
    for (int k = 1; k <= 6; ++k) {
      finger->moveToWorld(grab + (to - grab) * (static_cast<float>(k) / 6.f));
      h->step();
    }
    finger->release();
    h->step();
  }
};

TEST_F(Stack, SlotsStartDimmedAndThePiecesKnowTheirLetters) {
  for (int i = 0; i < 26; ++i) {
    // Alpha runs from 0 to 1 here, so 80 of 255 is about 0.31 for the slot and 100 of 255 about
    // 0.39 for its letter.
    EXPECT_NEAR(slotColour(i).a, 80.f / 255.f, 1e-4f);
    EXPECT_NEAR(letterColour(i).a, 100.f / 255.f, 1e-4f);
    EXPECT_EQ(piece(i).get<AbcMatchAndStackDrag>()->id, i);
    EXPECT_EQ(slot(i).get<AbcMatchAndStackDrop>()->id, i);
    EXPECT_FALSE(slot(i).get<pf::BoxCollider2D>()->enabled()) << "slots take part only in the release test";
  }
  EXPECT_FALSE(GameManager::instance->isReplay);
}

TEST(StackStart, PiecesHangUntouchableThenFall) {
  // The shared setup waits 3 s, by which time the pieces have fallen, so this test starts the
  // scene itself. It looks at 0.9 s, when they still hang, and at 1.9 s, when they must be
  // falling.
  auto h2 = start(Constant::ABCMATCHANDSTACK, 3);
  auto* g = Game::instence.get();
  pf::Object& a = *g->allDragObject[0];
  float y0 = a.transform().position().y;
  h2->seconds(0.9);
  EXPECT_FALSE(a.get<pf::BoxCollider2D>()->enabled());
  EXPECT_NEAR(a.transform().position().y, y0, 1e-4f);
  h2->seconds(1.0);
  EXPECT_TRUE(a.get<pf::BoxCollider2D>()->enabled());
  EXPECT_LT(a.transform().position().y, y0 - 0.1f);
}

TEST_F(Stack, TheFingerNotThePieceChoosesTheSlot) {
  // A piece twice the size, held at its left edge: over the B slot with the finger, it lies
  // mostly over C.
  pf::Object& b = piece(B);
  b.transform().setLocalScale({1.4f, 1.4f, 1});
  lift(B);
  pf::Vec3 centre = b.transform().position();
  // Half the collider's width in world units, scale included. The grab point lies 0.05 inside the
  // left edge, and as the piece keeps its offset from the finger, its centre ends up that far to
  // the right of the B slot.
  float half = b.get<pf::BoxCollider2D>()->size().x * b.transform().lossyScale().x * 0.5f;
  pf::Vec3 grab = centre - pf::Vec3{half - 0.05f, 0, 0};
  pf::Vec3 overB = slot(B).transform().position();
  finger->pressWorld(grab);
  h->step();
  EXPECT_EQ(letterColour(B).r, 1.f);
  EXPECT_EQ(letterColour(B).b, 0.f) << "the held piece lights its slot yellow";
  finger->moveToWorld(overB);
  h->step(2);
  float pieceX = b.transform().position().x;
  EXPECT_GT(std::abs(pieceX - slot(C).transform().position().x), 0.f);
  EXPECT_LT(std::abs(pieceX - slot(C).transform().position().x), std::abs(pieceX - overB.x)) << "mostly over C";
  finger->release();
  h->step(2);
  EXPECT_EQ(slotColour(B).a, 1.f);
  EXPECT_EQ(letterColour(B).a, 1.f);
  EXPECT_FALSE(game().allDragObject[B]) << "placed pieces go";
  EXPECT_NEAR(letterColour(C).a, 100.f / 255.f, 1e-4f);
  EXPECT_EQ(game().counter, 1);
}

TEST_F(Stack, AWrongSlotKeepsItsDimAndThePieceFallsToBeTakenAgain) {
  lift(B);
  // Both the finger and the piece's centre end on C, so neither way of choosing a slot could place
  // B.
  dragFrom(piece(B).transform().position(), slot(C).transform().position());
  EXPECT_NEAR(slotColour(C).a, 80.f / 255.f, 1e-4f);
  EXPECT_NEAR(letterColour(B).a, 100.f / 255.f, 1e-4f) << "the highlight ends at the release";
  EXPECT_EQ(letterColour(B).b, 1.f);
  EXPECT_EQ(game().counter, 0);
  ASSERT_TRUE(game().allDragObject[B]);
  // The lift made the body Kinematic, so Dynamic here shows that the release itself gave the piece
  // back to gravity.
  EXPECT_EQ(piece(B).get<pf::Rigidbody2D>()->bodyType(), pf::RigidbodyType2D::Dynamic);
  float y = piece(B).transform().position().y;
  h->seconds(0.5);
  EXPECT_LT(piece(B).transform().position().y, y - 0.3f) << "falls from where it was let go";
  h->seconds(2);
  lift(B);
  dragFrom(piece(B).transform().position(), slot(B).transform().position());
  EXPECT_EQ(game().counter, 1);
}

TEST_F(Stack, ZIsSaidByTheVoiceOfTheChosenEnglish) {
  struct Case {
    bool usa;
    const char* clip;
  };
  for (Case c : {Case{true, "letter_z"}, Case{false, "zuk"}}) {
    // The accent is changed with the scene already running, so the choice of clip has to be made
    // when the letter is placed.
    data().isUsaEnglish = c.usa;
    game().DropComplete(Z);
    ASSERT_TRUE(game().audioSource->clip());
    EXPECT_EQ(game().audioSource->clip(), c.usa ? game().alphabetSound[Z] : game().zuk) << c.clip;
    EXPECT_TRUE(game().audioSource->isPlaying());
  }
  // The UK voice stays chosen while A is placed, so an exception applied to other letters as well
  // would show here.
  data().isUsaEnglish = false;
  game().DropComplete(0);
  EXPECT_EQ(game().audioSource->clip(), game().alphabetSound[0]) << "the UK rule is for Z only";
}

TEST(StackStart, WithSoundOffNeitherTheNamesNorTheMonkeySpeak) {
  for (bool on : {true, false}) {
    auto h = start("", 5);
    // The switch is set before the scene is loaded, because the monkey speaks by itself 0.2 s in
    // and would be missed otherwise.
    sound()._soundToggle = on;
    h->load(Constant::ABCMATCHANDSTACK);
    h->seconds(0.3);
    Game& g = *Game::instence;
    EXPECT_EQ(g.monkeyMovement->getComponent<pf::AudioSource>()->isPlaying(), on) << "the monkey speaks at 0.2 s";
    g.DropComplete(3);
    // The clip is assigned with the sound on or off, and only the playing depends on the switch.
    EXPECT_EQ(g.audioSource->clip(), g.alphabetSound[3]);
    EXPECT_EQ(g.audioSource->isPlaying(), on);
  }
}

TEST_F(Stack, TheMonkeyPlaysOneOfItsThreeAnimationsAndGoesBackToIdle) {
  pf::Animator& m = *game().monkeyMovement;
  // The parameter rests at -1 and is 0, 1 or 2 while a move is asked for. A value of 2 leads to
  // the state named play2.
  ASSERT_TRUE(h->stepUntil([&] { return m.getInteger("play") >= 0; }, 60 * 10));
  EXPECT_LE(m.getInteger("play"), 2);
  const std::string move = "play" + std::to_string(m.getInteger("play"));
  EXPECT_TRUE(h->stepUntil([&] { return m.isInState(move); }, 20));
  // After about a second the parameter is back at -1, and the animator needs some frames more to
  // reach idle, so the state is waited for separately.
  h->seconds(1.05);
  EXPECT_EQ(m.getInteger("play"), -1);
  EXPECT_TRUE(h->stepUntil([&] { return m.isInState("idle"); }, 20));
}

TEST_F(Stack, APieceBelowTheWorldComesBackAtTheOrigin) {
  // The piece starts at x = 3, so finding it near 0 shows that it was moved sideways as well as
  // up. Three frames leave it little time to fall again.
  piece(4).transform().setPosition({3, -10.5f, 0});
  h->step(3);
  pf::Vec3 p = piece(4).transform().position();
  EXPECT_GT(p.y, -1.f);
  EXPECT_NEAR(p.x, 0, 0.3f);
}

TEST_F(Stack, TheFingerStaysFivePercentInsideTheView) {
  lift(7, {0, 0, 0});
  pf::Camera* cam = pf::Camera::main();
  struct Corner {
    pf::Vec2 screen;
    pf::Vec2 viewport;
  };
  // Each screen point lies one pixel inside a corner of a 1280 by 720 view. 1279 of 1280 is about
  // 0.999 of the width and is held at 0.95, and 1 of 1280 is held at 0.05.
  for (Corner c :
       {Corner{{1, 1}, {0.05f, 0.05f}}, Corner{{1279, 719}, {0.95f, 0.95f}}, Corner{{1279, 1}, {0.95f, 0.05f}}}) {
    pf::Vec3 start = piece(7).transform().position();
    finger->pressWorld(start);
    h->step();
    finger->moveTo(c.screen);
    h->step(4);  // the body reaches the target at the next physics step
    pf::Vec3 expect = cam->viewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
    pf::Vec3 got = piece(7).transform().position();
    EXPECT_NEAR(got.x, expect.x, 0.05f);
    EXPECT_NEAR(got.y, expect.y, 0.05f);
    // Back to the middle before the next corner.
    finger->moveToWorld({0, 0, 0});
    h->step(2);
    finger->release();
    h->step();
    // The release lets the piece fall again, so it is lifted afresh for the next corner.
    lift(7, {0, 0, 0});
  }
}

TEST_F(Stack, TheLastLetterBringsConfettiAndACheerAndTheSceneStartsAgain) {
  // A to Y are counted without dragging, so that Z, placed by the finger, is the 26th letter and
  // ends the game.
  for (int i = 0; i < 25; ++i) game().DropComplete(i);
  EXPECT_EQ(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 0u);
  // Silence first, so that a cheer found below can only come from the end of the game.
  sound().StopAllSfx();
  lift(Z);
  dragFrom(piece(Z).transform().position(), slot(Z).transform().position());
  EXPECT_EQ(game().counter, 26);
  EXPECT_EQ(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 1u) << "confetti at once";
  bool cheer = false;
  // Any one of the three cheers may be chosen, so one of them playing is enough.
  for (int i = 0; i < 3; ++i) cheer = cheer || sfxPlays(sound().expressionSound[static_cast<size_t>(i)]);
  EXPECT_TRUE(cheer);
  // The checks at 2.9 s and 3.1 s bracket the reload. The instance is read anew each time, since
  // the old controller goes with its scene.
  h->seconds(2.9);
  EXPECT_EQ(Game::instence->counter, 26) << "still the finished game";
  h->seconds(0.2);
  h->step(2);
  ASSERT_TRUE(Game::instence);
  EXPECT_EQ(Game::instence->counter, 0) << "a fresh game";
  EXPECT_EQ(h->world().activeSceneName(), Constant::ABCMATCHANDSTACK);
  EXPECT_FALSE(GameManager::instance->loadingCanvas && GameManager::instance->loadingCanvas->activeSelf())
      << "a direct load, not the road";
  EXPECT_FALSE(GameManager::instance->disableClickOnScreen);
  EXPECT_FALSE(GameManager::instance->isReplay) << "the new game clears it at start";
}

TEST_F(Stack, AllTwentySixByRealInputTwiceAcrossTheReload) {
  EXPECT_EQ(alphabet::script::placeLetters(h->engine(), *finger), 26);
  // The finished game holds 26; the reloaded one starts from 0.
  ASSERT_TRUE(h->stepUntil([&] { return Game::instence && Game::instence->counter == 0; }, 60 * 5));
  // The pieces of the new game hang and fall as before, so they get the same 3 s to settle before
  // the second round.
  h->seconds(3);
  EXPECT_EQ(alphabet::script::placeLetters(h->engine(), *finger), 26);
  EXPECT_EQ(Game::instence->counter, 26);
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

}  // namespace
