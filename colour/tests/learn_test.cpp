// Learn colours: the scene's first colour, ball colours, the lock while a ball is out, the way
// from a ball tap to the new colour and its name, the lion's hello and the two hints.
#include "games_harness.h"

using namespace gamestest;

namespace {

// Checks the learn-colours scene through its controller and its tappable objects, told apart by
// id: 0 is the lion, 1 the machine and 2 the ball. A tap on the machine draws a colour and brings
// a ball, and isLock then shuts out the lion and the machine until the ball has been eaten, the
// scene repainted and the colour's name begun. The timed steps follow that chain, so a changed
// delay in the game shifts the moments checked here.
LearnColorController& game() { return *LearnColorController::instance; }

LearnColorTapOnObject* withId(pf::test::Harness& h, int id) {
  for (auto* t : all<LearnColorTapOnObject>(h))
    if (t->id == id) return t;
  return nullptr;
}

pf::Color colour(int i) { return GameManager::instance->allColorForGame[static_cast<size_t>(i)]; }

// One sprite left in another colour is enough for false; sameColour allows for float rounding.
bool painted(pf::Color c) {
  if (!sameColour(pf::Camera::main()->backgroundColor, c)) return false;
  for (const auto& r : game().spriteForColoring)
    if (!sameColour(r->color, c)) return false;
  return true;
}

pf::Animator& animatorOf(LearnColorTapOnObject& t) {
  return *t.transform().child(0)->object().get<pf::Animator>();
}

TEST(LearnColorStart, TheSceneIsInColourNineAndTheMachineHintShows) {
  auto h = start(Constant::LEARNCOLOR);
  // The scene is painted in colour 9 while colorId is 0, so the rule against repeats keeps 0 out
  // of the first draw.
  EXPECT_EQ(game().colorId, 0);
  EXPECT_FALSE(game().isLock);
  EXPECT_GE(game().spriteForColoring.size(), 4u);
  EXPECT_TRUE(painted(colour(9)));
  EXPECT_TRUE(game().handTapOnMachine->activeSelf());
  EXPECT_FALSE(game().handTapOnBubble->activeSelf());
}

TEST(LearnColorBall, NeverColourZeroFirstAndNeverTheSameTwiceInARow) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    auto h = start(Constant::LEARNCOLOR, seed);
    pf::test::PointerDriver f(h->engine());
    ASSERT_TRUE(script::getBall(h->engine(), f));
    EXPECT_NE(game().colorId, 0) << "seed " << seed;
    LearnColorTapOnObject* ball = withId(*h, 2);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(sameColour(ball->transform().child(0)->object().get<pf::SpriteRenderer>()->color, game().nextColor));
    EXPECT_TRUE(sameColour(game().nextColor, colour(game().colorId)));
  }
  auto h = start(Constant::LEARNCOLOR);
  std::vector<int> seen(10);
  for (int k = 0; k < 300; ++k) {
    const int before = game().colorId;
    game().CreateRandomColor();
    ASSERT_NE(game().colorId, before);
    ASSERT_GE(game().colorId, 0);
    ASSERT_LT(game().colorId, 10);
    ++seen[static_cast<size_t>(game().colorId)];
  }
  // 300 draws over ten colours average 30 each; more than 10 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 10) << "all ten colours come, colour 9 too";
}

TEST(LearnColorLock, TheLionAndTheMachineIgnoreTapsWhileABallIsOut) {
  auto h = start(Constant::LEARNCOLOR);
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::getBall(h->engine(), f));
  ASSERT_TRUE(game().isLock);
  h->seconds(2.1);  // the machine's own pause is over
  LearnColorTapOnObject& lion = *withId(*h, 0);
  LearnColorTapOnObject& machine = *withId(*h, 1);
  // Needed first: were the machine still in its pause, a tap without effect would prove nothing
  // about the lock.
  ASSERT_TRUE(colliderOn(machine.object()));
  const int colourBefore = game().colorId;
  script::tapAt(f, lion.object());
  script::tapAt(f, machine.object());
  EXPECT_TRUE(colliderOn(lion.object())) << "not even the collider pause";
  EXPECT_TRUE(colliderOn(machine.object()));
  EXPECT_FALSE(animatorOf(lion).isInState("playhello"));
  EXPECT_FALSE(animatorOf(machine).isInState("play"));
  // The hello is heard by about 1.1 s after a lion tap (12 steps and 0.9 s in the lion's own
  // test), so 1.2 s of silence is long enough.
  h->seconds(1.2);
  EXPECT_FALSE(sfxPlays(sound().hi));
  EXPECT_EQ(all<LearnColorTapOnObject>(*h).size(), 3u) << "no second ball";
  EXPECT_EQ(game().colorId, colourBefore);
}

TEST(LearnColorLion, ATapWavesSaysHelloAndPausesItsCollider) {
  auto h = start(Constant::LEARNCOLOR);
  pf::test::PointerDriver f(h->engine());
  LearnColorTapOnObject& lion = *withId(*h, 0);
  script::tapAt(f, lion.object());
  EXPECT_FALSE(colliderOn(lion.object()));
  h->step(12);
  EXPECT_TRUE(animatorOf(lion).isInState("playhello"));
  h->seconds(0.9);
  EXPECT_TRUE(sfxPlays(sound().hi));
  // 0.2 + 0.9 + 1 = 2.1 s after the tap the collider is back.
  h->seconds(1);
  EXPECT_TRUE(colliderOn(lion.object()));
}

TEST(LearnColorBubble, FromTheBallTapToTheNewColourAndItsName) {
  auto h = start(Constant::LEARNCOLOR);
  pf::test::PointerDriver f(h->engine());
  LearnColorTapOnObject& machine = *withId(*h, 1);
  script::tapAt(f, machine.object());
  EXPECT_FALSE(game().handTapOnMachine->activeSelf());
  EXPECT_TRUE(sfxPlays(sound().shake));
  h->seconds(2.6);
  EXPECT_FALSE(sfxPlays(sound().shake));
  EXPECT_FALSE(game().handTapOnBubble->activeSelf()) << "the ball hint waits for the grown ball";
  h->seconds(0.5);
  ASSERT_TRUE(game().handTapOnBubble->activeSelf());
  const int id = game().colorId;
  const pf::Color next = game().nextColor;
  LearnColorTapOnObject& ball = *withId(*h, 2);
  // The Ref turns false when the object is destroyed, which the plain reference ball cannot show;
  // ball is not used after the bite.
  pf::Ref<pf::Object> ballObject = &ball.object();
  script::tapAt(f, ball.object());
  EXPECT_TRUE(sameColour(game().bubbleColor->color, next));
  h->seconds(1.05);
  EXPECT_FALSE(ballObject) << "eaten";
  EXPECT_TRUE(sfxPlays(sound().chewing));
  EXPECT_TRUE(painted(colour(9)));
  h->seconds(2.3);
  EXPECT_TRUE(sfxPlays(sound().ballonFill));
  EXPECT_GT(game().bubbleColor->transform().localScale().x, 0.05f) << "the bubble grows";
  h->seconds(1.8);
  EXPECT_TRUE(painted(next));
  // The repaint does not end the lock; it lasts until the name is due.
  EXPECT_TRUE(game().isLock);
  // About 5.7 s after the ball tap: 1.05 + 2.3 + 1.8 + 0.55.
  h->seconds(0.55);
  EXPECT_TRUE(sfxPlays(sound().colorSound[static_cast<size_t>(id)]));
  EXPECT_FALSE(game().isLock);
  EXPECT_EQ(errorLines(*h), "");
}

TEST(LearnColorHint, TheBallHintShowsForTheFirstBallOnly) {
  auto h = start(Constant::LEARNCOLOR);
  pf::test::PointerDriver f(h->engine());
  // The object being active is not enough, as it stays active for the second ball with its
  // renderer off. Passing true finds the renderer under an inactive hand too.
  auto handShows = [] {
    auto* r = game().handTapOnBubble->getInChildren<pf::SpriteRenderer>(true);
    return game().handTapOnBubble->activeInHierarchy() && r->enabled();
  };
  ASSERT_TRUE(script::getBall(h->engine(), f));
  EXPECT_TRUE(handShows());
  ASSERT_TRUE(script::feedLion(h->engine(), f));
  EXPECT_FALSE(handShows());
  ASSERT_TRUE(script::getBall(h->engine(), f));
  EXPECT_TRUE(game().handTapOnBubble->activeSelf());
  EXPECT_FALSE(handShows());
  EXPECT_FALSE(game().handTapOnMachine->activeSelf());
}

}  // namespace
