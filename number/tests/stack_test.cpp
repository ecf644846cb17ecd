// Number match-and-stack in its real scene: what differs from the letter game (voices whatever
// the sound switch says, pieces taken while they hang, the second digit of a slot from index 10)
// and a whole game by real input, twice across the reload.
#include <gtest/gtest.h>

#include "number/OneTwoThreeMatchAndStack.h"
#include "number_harness.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"

using namespace numbertest;
using Game = OneTwoThreeMatchAndStackController;

namespace {

// Checks the number stacking game both by calling its controller directly, which skips the
// dragging, and by moving pieces with a simulated finger. Pieces and slots sit in two lists paired
// by index, and a slot's digits are child images whose colour tells whether they are dim,
// highlighted or filled. Ten placements finish a game, after which the scene loads again with a
// new controller. Anything taken from the old scene is then stale and has to be fetched again
// through Game::instence.
pf::Color childColour(pf::Object& slot, int c) { return slot.transform().child(c)->object().get<pf::Image>()->color; }

// Indices start at 0, so piece(0) is the number 1. The references last only until the scene is
// loaded again.
struct NumberStack : SceneTest<Constant::MATCHANDSTACK123> {
  Game& game() { return *Game::instence; }
  pf::Object& piece(int i) { return *game().allDragObject[static_cast<size_t>(i)]; }
  pf::Object& slot(int i) { return *game().allDropObject[static_cast<size_t>(i)]; }
};

TEST_F(NumberStack, TenSlotsAndPiecesKnowTheirNumbersAndTheirVoices) {
  ASSERT_EQ(game().allDropObject.size(), 10u);
  ASSERT_EQ(game().allDragObject.size(), 10u);
  ASSERT_EQ(game().alphabetSound.size(), 10u);
  // Ids count from 0 but voices from 1: index 3 must carry "number_4". The alphas are the dim look
  // of an unfilled slot, about 0.31 for the slot and 0.39 for its digit.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(piece(i).get<OneTwoThreeMatchAndStackDrag>()->id, i);
    EXPECT_EQ(slot(i).get<OneTwoThreeMatchAndStackDrop>()->id, i);
    EXPECT_NEAR(slot(i).get<pf::Image>()->color.a, 80.f / 255.f, 1e-4f);
    EXPECT_NEAR(childColour(slot(i), 0).a, 100.f / 255.f, 1e-4f);
    ASSERT_TRUE(game().alphabetSound[static_cast<size_t>(i)]);
    EXPECT_EQ(game().alphabetSound[static_cast<size_t>(i)]->name(), "number_" + std::to_string(i + 1));
  }
  EXPECT_EQ(sound().asForBackground->clip(), sound().bgClips[1]) << "the number track";
}

// The banner advert covers the bottom 50 of 720 px while it shows: a settled pile stays above it.
TEST_F(NumberStack, TheSettledPileStaysAboveTheBannerBand) {
  // The pieces start falling within the first second; the rest of the time lets them settle.
  h->seconds(4);
  pf::Camera* cam = pf::Camera::main();
  for (int i = 0; i < 10; ++i) {
    // The lowest corner of the collider is what counts, not the centre. Viewport height runs from
    // 0 to 1, so the limit is 50 / 720, about 0.069.
    pf::Vec3 low = piece(i).get<pf::BoxCollider2D>()->bounds().min();
    EXPECT_GT(cam->worldToViewportPoint(low).y, 50.f / 720.f) << "piece " << i + 1;
  }
}

TEST_F(NumberStack, WithSoundOffTheNumberAndTheMonkeyStillSpeak) {
  sound()._soundToggle = false;
  // Loaded again with the switch already off, so the monkey's opening words are tested under it
  // too. The controller is fetched only afterwards, as the load replaces it.
  h->world().loadScene(Constant::MATCHANDSTACK123);
  h->seconds(0.3);
  Game& g = game();
  EXPECT_TRUE(g.monkeyMovement->getComponent<pf::AudioSource>()->isPlaying()) << "the monkey speaks at 0.2 s";
  g.DropComplete(3);
  EXPECT_EQ(g.audioSource->clip(), g.alphabetSound[3]);
  EXPECT_TRUE(g.audioSource->isPlaying());
}

TEST_F(NumberStack, AHangingPieceCanBeHeldAndPlaced) {
  // A fresh load starts the hang anew, so the times below count from here.
  h->world().loadScene(Constant::MATCHANDSTACK123);
  h->step(2);
  pf::Object& p = piece(0);
  const pf::Vec3 y0 = p.transform().position();
  EXPECT_TRUE(p.get<pf::BoxCollider2D>()->enabled()) << "the collider stays on while the piece hangs";
  EXPECT_EQ(p.get<pf::Rigidbody2D>()->gravityScale(), 0.f);
  // Still hanging at 0.4 s: taken and let go over its slot.
  h->seconds(0.3);
  // An unchanged height shows the piece has not begun to fall, so the placement that follows
  // really takes a hanging one.
  EXPECT_NEAR(p.transform().position().y, y0.y, 1e-4f);
  ASSERT_TRUE(number::script::placeNumber(h->engine(), *finger, 0));
  EXPECT_EQ(game().counter, 1);
  EXPECT_EQ(slot(0).get<pf::Image>()->color, pf::Color::white());
}

TEST_F(NumberStack, ThePiecesFallAfterAtMostASecond) {
  h->seconds(1.1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(piece(i).get<pf::Rigidbody2D>()->gravityScale(), 1.f) << i;
}

// A slot lights its second digit (child 1) with the first only from index 10 on.
TEST_F(NumberStack, OnlySlotsFromIndexTenLightTheirSecondDigit) {
  // Both slots get a second digit image: the tenth (index 9) keeps it dim, an eleventh takes it.
  pf::Transform& board = *slot(0).transform().parent();
  // The alpha is 100 / 255, the same dim value the scene gives its own digits.
  auto addDigit = [&](pf::Object& s) {
    pf::Object* d = h->world().create("Digit", &s.transform());
    d->add<pf::Image>()->color = {1, 1, 1, 0.39215687f};
  };
  // With a second digit present at index 9, its staying dim is down to the index and not to a
  // missing child.
  addDigit(slot(9));
  pf::Object* eleventh = h->world().create("Slot11", &board);
  eleventh->add<pf::Image>();
  for (int c = 0; c < 2; ++c) h->world().create("Digit", &eleventh->transform())->add<pf::Image>();
  eleventh->add<OneTwoThreeMatchAndStackDrop>();
  // Appended after the scene's ten slots, so it lands at index 10, the first one that lights two
  // digits.
  game().allDropObject.emplace_back(eleventh);

  struct Case {
    int index;
    bool secondLit;
  };
  // Each case goes through both looks, yellow while highlighted and white once placed. For index 9
  // the second digit keeps its dim white, which equals neither colour because the alpha differs.
  for (Case c : {Case{9, false}, Case{10, true}}) {
    game().HilightTextOnTap(c.index);
    EXPECT_EQ(childColour(slot(c.index), 0), (pf::Color{1, 1, 0, 1})) << c.index;
    EXPECT_EQ(childColour(slot(c.index), 1) == (pf::Color{1, 1, 0, 1}), c.secondLit) << c.index;
    game().DisableHilightTextOnTapOver(c.index);
    game().DropComplete(c.index);
    EXPECT_EQ(childColour(slot(c.index), 0), pf::Color::white()) << c.index;
    EXPECT_EQ(childColour(slot(c.index), 1) == pf::Color::white(), c.secondLit) << c.index;
  }
}

TEST_F(NumberStack, TheTenthPlacementEndsTheGameAndAnEleventhSlotIsNeverNeeded) {
  // With eleven slots in the list, an end on the tenth placement shows that the list's size does
  // not decide it.
  pf::Object* extra = h->world().create("Slot11");
  extra->add<pf::Image>();
  game().allDropObject.emplace_back(extra);
  for (int i = 0; i < 9; ++i) game().DropComplete(i);
  EXPECT_EQ(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 0u);
  game().DropComplete(9);
  EXPECT_EQ(h->world().findObjectsOfType<pf::ParticleSystem>().size(), 1u) << "confetti on the tenth";
  // The two waits bracket the reload: at 2.9 s the old controller still counts 10, and by 3.1 s
  // plus two steps a new one counts 0.
  h->seconds(2.9);
  EXPECT_EQ(Game::instence->counter, 10) << "still the finished game";
  h->seconds(0.2);
  h->step(2);
  ASSERT_TRUE(Game::instence);
  EXPECT_EQ(Game::instence->counter, 0) << "a fresh game";
  EXPECT_EQ(h->world().activeSceneName(), Constant::MATCHANDSTACK123);
  EXPECT_FALSE(GameManager::instance->loadingCanvas && GameManager::instance->loadingCanvas->activeSelf())
      << "a direct load, not the road";
}

TEST_F(NumberStack, AllTenByRealInputTwiceAcrossTheReload) {
  EXPECT_EQ(number::script::placeNumbers(h->engine(), *finger), 10);
  // The singleton is tested first because it may be empty during the reload. A counter of 0 tells
  // the new game from the finished one, which stands at 10.
  ASSERT_TRUE(h->stepUntil([&] { return Game::instence && Game::instence->counter == 0; }, 60 * 5));
  EXPECT_EQ(number::script::placeNumbers(h->engine(), *finger), 10);
  EXPECT_EQ(Game::instence->counter, 10);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
