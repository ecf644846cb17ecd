#include "shell/Characters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "shell/CharacterDemo.h"
#include "shell/DragDemo.h"

namespace {

using kit::Move;
using pf::Vec3;

void expectNear(Vec3 got, Vec3 want, float tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

float wrapped(float degrees) { return std::remainder(degrees, 360.f); }

// A character's root with a "Body" child at a pose that is not the identity (flipped, turned,
// scaled, off the root's origin), so nothing can pass by resetting to zeros.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.boot("T", [](pf::World&) {});
    h.step();
    root = h.world().create("Monster");
    root->transform().setPosition({2, -1, 0});
    body = h.world().create("Body");
    body->transform().setParent(&root->transform(), false);
    body->transform().setLocalPosition(kRestPos);
    body->transform().setLocalEulerAngles({0, 0, kRestTurn});
    body->transform().setLocalScale(kRestScale);
  }

  pf::Animator& animate(const std::vector<kit::CharacterState>& states) {
    bt().setLocalPosition(kRestPos);  // a previous animator may have left it mid-move
    bt().setLocalEulerAngles({0, 0, kRestTurn});
    bt().setLocalScale(kRestScale);
    animator = &kit::animateCharacter(*root, states, kHeight);
    events = root->get<kit::CharacterEvents>();
    return *animator;
  }
  pf::Transform& bt() { return body->transform(); }
  void expectAtRest(const std::string& what, float tol = 1e-5f) {
    expectNear(bt().localPosition(), kRestPos, tol, what + " position");
    expectNear(bt().localScale(), kRestScale, tol, what + " scale");
    EXPECT_NEAR(wrapped(bt().localEulerAngles().z - kRestTurn), 0, 1e-3f) << what << " turn";
  }
  // Frames to play a move's length at 60 frames a second (after the frame that shows its start).
  static int framesOf(Move m) {
    return static_cast<int>(std::ceil(kit::moveData(m).keys.back().time * 60 - 1e-3f));
  }

  static constexpr Vec3 kRestPos{0.3f, 0.9f, 0};
  static constexpr float kRestTurn = 15;
  static constexpr Vec3 kRestScale{-0.8f, 0.8f, 1};
  static constexpr float kHeight = 1.8f;

  pf::test::Harness h;
  pf::Object* root = nullptr;
  pf::Object* body = nullptr;
  pf::Animator* animator = nullptr;
  kit::CharacterEvents* events = nullptr;
};

TEST_F(CharacterTest, EveryMoveEndsWhereItFoundTheTransform) {
  for (Move m : kit::allMoves()) {
    const kit::MoveData& data = kit::moveData(m);
    SCOPED_TRACE(data.name);
    // The clip itself: it starts on the rest pose (Appear grows out of nothing there) and ends on
    // it bit for bit (Disappear leaves nothing there).
    auto clip = kit::makeClip(m, kit::Rest::of(bt(), kHeight), "Body");
    for (const auto& track : clip->vec3Tracks) {
      ASSERT_FALSE(track.keys.empty());
      EXPECT_EQ(track.keys.back().time, clip->length());
      const Vec3 rest = track.property == pf::AnimProperty::Scale         ? kRestScale
                        : track.property == pf::AnimProperty::LocalPosition ? kRestPos
                                                                           : bt().localEulerAngles();
      // Appear starts as a point at the feet.
      const bool grows = m == Move::Appear && track.property != pf::AnimProperty::Rotation;
      if (!grows) {
        EXPECT_EQ(track.keys.front().value, rest);
      }
      if (data.endsAtRest) {
        EXPECT_EQ(track.keys.back().value, rest);
      }
    }
    EXPECT_EQ(clip->vec3Tracks.size(), 3u);  // position, rotation and scale: cross-fades mix all three
  }
  // Played by the animator, a one-shot move ten times over and a loop for whole cycles.
  for (Move m : kit::allMoves()) {
    const kit::MoveData& data = kit::moveData(m);
    if (!data.endsAtRest) continue;
    SCOPED_TRACE(data.name);
    pf::Object* o = h.world().create(std::string("Repeat") + data.name);
    pf::Object* b = h.world().create("Body");
    b->transform().setParent(&o->transform(), false);
    b->transform().setLocalPosition(kRestPos);
    b->transform().setLocalEulerAngles({0, 0, kRestTurn});
    b->transform().setLocalScale(kRestScale);
    pf::Animator& a = kit::animateCharacter(*o, {{"m", m}}, kHeight);
    h.step();  // shows its start
    for (int i = 0; i < 10; ++i) {
      if (data.loop) {
        h.step(framesOf(m));  // whole cycles
      } else {
        a.play("m", 0, true);
        h.step(2 + framesOf(m));
      }
    }
    const float tol = data.loop ? 1e-3f : 1e-5f;  // a loop's clock is a sum of frame times
    expectNear(b->transform().localPosition(), kRestPos, tol, "position");
    expectNear(b->transform().localScale(), kRestScale, tol, "scale");
    EXPECT_NEAR(wrapped(b->transform().localEulerAngles().z - kRestTurn), 0, 0.05f);
  }
}

TEST_F(CharacterTest, StatesAreNamedByTheGameAndTriggersCrossFadeToThem) {
  pf::Animator& a = animate({{"play", Move::IdleBob}, {"happy", Move::HappyJump}, {"bye", Move::Disappear}});
  h.step();
  EXPECT_TRUE(a.isInState("play"));
  a.setTrigger("happy");
  h.step();
  EXPECT_TRUE(a.inTransition());
  h.seconds(0.2);
  EXPECT_TRUE(a.isInState("happy"));
  h.step(framesOf(Move::HappyJump));
  EXPECT_TRUE(a.isInState("play"));  // a one-shot goes back to the first state

  a.play("bye");
  h.seconds(2);
  EXPECT_TRUE(a.isInState("bye"));  // gone, and it stays gone
  EXPECT_EQ(bt().localScale(), (Vec3{0, 0, kRestScale.z}));

  a.setTrigger("wave");  // not a state of this character
  EXPECT_TRUE(h.logged("no parameter \"wave\""));
}

TEST_F(CharacterTest, AOneShotGoesOnToTheStateItNames) {
  pf::Animator& a = animate({{"play", Move::IdleBob},
                             {"walk", Move::WalkBounce},
                             {"happy", Move::HappyJump, "walk"},
                             {"oops", Move::Wiggle, "nowhere"},
                             {"play", Move::Talk}});
  EXPECT_TRUE(h.logged("Characters: a second state \"play\" is left out"));
  EXPECT_TRUE(h.logged("\"oops\" goes on to \"nowhere\", which is no state"));
  h.step();
  a.play("happy");
  h.step(2 + framesOf(Move::HappyJump));
  EXPECT_TRUE(a.isInState("walk"));
  a.play("oops");
  h.step(2 + framesOf(Move::Wiggle));
  EXPECT_TRUE(a.isInState("oops"));  // held at its end, at rest
  expectAtRest("after oops");
}

TEST_F(CharacterTest, EndEventsFireOnceAtTheEndOfMovesThatDoNotLoop) {
  pf::Animator& a = animate({{"play", Move::IdleBob}, {"happy", Move::HappyJump}, {"bye", Move::Disappear},
                             {"talk", Move::Talk}});
  std::vector<std::string> ended;
  events->ended.subscribe([&](const std::string& s) { ended.push_back(s); });
  h.step();
  h.seconds(5);  // idle loops: no end
  EXPECT_TRUE(ended.empty());

  a.play("happy");
  h.step(framesOf(Move::HappyJump) - 1);
  EXPECT_TRUE(ended.empty());  // not before its end
  h.step(3);
  EXPECT_EQ(ended, std::vector<std::string>{"happy"});
  h.seconds(3);
  EXPECT_EQ(ended.size(), 1u);

  a.play("talk");
  h.seconds(3);
  a.play("bye");
  h.seconds(3);  // held at its end: still once
  EXPECT_EQ(ended, (std::vector<std::string>{"happy", "bye"}));

  pf::Object* copy = h.world().instantiate(*root);  // a copy does not call the original's handlers
  h.step();
  copy->get<pf::Animator>()->play("happy");
  h.seconds(1.5);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(CharacterTest, LoopingMovesRepeatCycleForCycle) {
  for (Move m : {Move::IdleBob, Move::Talk, Move::WalkBounce, Move::DriveBounce, Move::FlyFlutter}) {
    const kit::MoveData& data = kit::moveData(m);
    SCOPED_TRACE(data.name);
    ASSERT_TRUE(data.loop);
    pf::Animator& a = animate({{"loop", m}});
    const int cycle = framesOf(m);
    h.step(cycle / 3 + 1);
    const Vec3 pos = bt().localPosition(), scale = bt().localScale();
    EXPECT_NE(pos, kRestPos);  // it moves
    h.step(3 * cycle);
    EXPECT_TRUE(a.isInState("loop"));
    EXPECT_GT(a.currentState().normalizedTime, 3.f);
    expectNear(bt().localPosition(), pos, 2e-3f, "same place in a later cycle");
    expectNear(bt().localScale(), scale, 2e-3f, "same squash in a later cycle");
    h.world().destroy(a.object().get<kit::CharacterEvents>());
    h.world().destroy(&a);
    h.step();
  }
}

TEST_F(CharacterTest, SquashesAndStretchesKeepTheFeetOnTheGround) {
  // Feet: the body's pivot less its height below the pivot, as scaled now.
  auto feet = [&] { return bt().localPosition().y - 0.5f * kHeight * (bt().localScale().y / kRestScale.y); };
  const float restFeet = feet();
  for (Move m : kit::allMoves()) {
    SCOPED_TRACE(kit::moveData(m).name);
    pf::Animator& a = animate({{"m", m}});
    float lowest = restFeet;
    for (int f = 0; f < framesOf(m) + 2; ++f) {
      h.step();
      lowest = std::min(lowest, feet());
    }
    EXPECT_NEAR(lowest, restFeet, 1e-4f);
    h.world().destroy(a.object().get<kit::CharacterEvents>());
    h.world().destroy(&a);
    h.step();
  }
}

TEST_F(CharacterTest, MissingBodyIsReportedAndAnimatesNothing) {
  pf::Object* lone = h.world().create("Lone");
  pf::Animator& a = kit::animateCharacter(*lone, {{"play", Move::IdleBob}}, 1, "Nope");
  h.seconds(1);
  EXPECT_TRUE(h.logged("Characters: nothing to animate under \"Lone\""));
  EXPECT_EQ(lone->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(a.isInState("play"));
}

TEST(Characters, CharacterStandsOnItsFeetAtTheHeightAsked) {
  pf::test::Harness h;
  h.boot("T", [](pf::World&) {});
  h.step();
  kit::Character c = kit::character(h.world(), "Lion", "no_such_picture", {1, -2, 0}, 3,
                                    {{"play", Move::IdleBob}, {"happy", Move::HappyJump}});
  ASSERT_NE(c.root, nullptr);
  ASSERT_NE(c.animator, nullptr);
  ASSERT_NE(c.events, nullptr);
  EXPECT_EQ(c.root->transform().position(), (Vec3{1, -2, 0}));
  EXPECT_EQ(&c.body->transform(), c.root->transform().find(kit::kCharacterBody));
  EXPECT_EQ(c.body->transform().localPosition(), (Vec3{0, 1.5f, 0}));  // pivot halfway up
  h.step();
  EXPECT_TRUE(c.animator->isInState("play"));
}

}  // namespace

namespace {

// The sheet of moves on the generated pictures.
struct CharacterDemo : ::testing::Test {
  void SetUp() override {
    pf::EngineConfig cfg;
    cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
    h = std::make_unique<pf::test::Harness>(1, cfg);
    shell::registerDemoScenes(h->world());
    h->load(shell::kCharacterDemoScene);
    h->step(2);
  }
  pf::Transform& body(const std::string& move, int frame) {
    pf::Object* root = h->find(move + std::to_string(frame));
    EXPECT_NE(root, nullptr) << move << frame;
    return *root->transform().find(kit::kCharacterBody);
  }
  std::unique_ptr<pf::test::Harness> h;
};

TEST_F(CharacterDemo, ShowsEveryMoveAsAStripOfHeldFrames) {
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();
  auto sprites = h->world().findObjectsOfType<pf::SpriteRenderer>();
  EXPECT_EQ(sprites.size(), static_cast<size_t>(CharacterSheet::kMovesPerPage * 10));  // the first page
  for (auto* r : sprites) ASSERT_TRUE(r->sprite) << r->object().name;

  // A frame at rest is as tall as asked, its feet on its row's ground.
  pf::Bounds rest = body("IdleBob", 0).object().get<pf::SpriteRenderer>()->bounds();
  EXPECT_NEAR(rest.size().y, 1.0f, 1e-3f);
  EXPECT_NEAR(rest.min().y, h->find("IdleBob0")->transform().position().y, 1e-3f);

  EXPECT_GT(body("HappyJump", 4).position().y, body("HappyJump", 0).position().y + 0.3f);  // in the air
  const pf::Vec3 top = body("HappyJump", 4).position();
  h->seconds(2);
  EXPECT_EQ(body("HappyJump", 4).position(), top);  // held still

  // The tour turns to the next page: the rest of the moves.
  const auto& views = shell::characterDemoViews();
  ASSERT_EQ(views.size(), static_cast<size_t>(CharacterSheet::pageCount() - 1));
  views[0].open(h->world());
  h->step(2);
  EXPECT_EQ(h->find("IdleBob0"), nullptr);
  EXPECT_EQ(body("Appear", 0).localScale().x, 0.f);     // not there yet
  EXPECT_NEAR(body("Disappear", 9).localScale().x, 0.f, 1e-4f);  // gone
  EXPECT_EQ(body("Appear", 9).localScale(), body("Wiggle", 0).localScale());
  EXPECT_EQ(h->errorCount(), 0u) << h->logText();
}

}  // namespace
