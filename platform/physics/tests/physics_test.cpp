/*
 * Builds small scenes in a test harness, advances them by frames, seconds or single physics steps,
 * and compares transforms, query results and message counts with values worked out by hand. Scenes
 * are filled by the lambda passed to boot, which stores object pointers in locals of the test so
 * they can be read after stepping. Contact behaviour is mostly observed through a recording
 * component that the box helper attaches, while the query tests call the static Physics2D
 * functions directly. Those calls often come straight after a change with no step between, so they
 * also check that pending changes are applied first.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/drawing.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/testing/harness.h"

using namespace pf;

namespace {

// Counts contact and trigger messages and remembers the last partner.
class Recorder : public Behaviour<Recorder> {
 public:
  // The plain names count messages between solid colliders, the t-prefixed ones count trigger
  // messages. Keeping them apart lets a test prove that the wrong kind was not sent.
  int enter = 0, stay = 0, exit = 0, tEnter = 0, tStay = 0, tExit = 0;
  // Overwritten by enter and exit of both kinds but not by stay, so it names the partner of the
  // latest beginning or ending.
  std::string lastOther;
  Vec2 lastNormal;
  // Starts at -1, which no real time step can equal, so a match with the fixed step also proves
  // that the enter handler ran.
  float deltaInCallback = -1;
  bool wantsFrameCalls() const override { return false; }
  void onCollisionEnter2D(const Collision2D& c) override {
    ++enter;
    lastOther = c.gameObject().name;
    // The contact array has a fixed size and may hold fewer valid points, so the first is read
    // only when the count says it exists. Without points the earlier normal stays.
    if (c.contactCount > 0) lastNormal = c.contacts[0].normal;
    deltaInCallback = time::deltaTime();
  }
  void onCollisionStay2D(const Collision2D&) override { ++stay; }
  void onCollisionExit2D(const Collision2D& c) override {
    ++exit;
    lastOther = c.gameObject().name;
  }
  void onTriggerEnter2D(Collider2D& o) override {
    ++tEnter;
    lastOther = o.object().name;
  }
  void onTriggerStay2D(Collider2D&) override { ++tStay; }
  void onTriggerExit2D(Collider2D& o) override {
    ++tExit;
    lastOther = o.object().name;
  }
};

// A stand-in renderer with a sort key and a sprite.
class FakeSprite : public Behaviour<FakeSprite>, public Sorted, public SpriteDisplay {
 public:
  // Compared field by field from the first: {2, 0} ranks above {1, 50}, as the point query test
  // expects.
  SortKey key;
  bool wantsFrameCalls() const override { return false; }
  SortKey sortKey() const override { return key; }
  // Gives no sprite at all. The capsule test gets its size from the bounds source it installs, not
  // from here.
  std::shared_ptr<Sprite> displayedSprite() const override { return nullptr; }
  void setDisplayedSprite(std::shared_ptr<Sprite>) override {}
};

// Moves its object by a fixed step every frame, like a tween would.
class Mover : public Behaviour<Mover> {
 public:
  Vec3 perFrame;
  // Writes the transform directly, once per frame and not per fixed step. Physics hears of the
  // move only through the transform, which is the path these tests want to exercise.
  void update() override { transform().setPosition(transform().position() + perFrame); }
};

// The object has a collider and a Recorder but no Rigidbody2D, so it stands still unless the
// caller adds a body or moves its transform. The world owns it, and the returned pointer is good
// only until the object is destroyed or its scene unloaded.
Object* box(World& w, const std::string& name, Vec3 pos, Vec2 size, bool trigger = false) {
  Object* o = w.create(name);
  o->transform().setPosition(pos);
  auto* c = o->add<BoxCollider2D>();
  c->setSize(size);
  c->setTrigger(trigger);
  o->add<Recorder>();
  return o;
}

Object* ground(World& w, std::vector<Vec2> pts, const std::string& name = "ground") {
  Object* g = w.create(name);
  g->add<EdgeCollider2D>()->setPoints(std::move(pts));
  return g;
}

// Dereferences without a check, so the object must carry a Recorder. Those from box have one;
// others, such as the floor, need it added by the test.
Recorder& rec(Object* o) { return *o->get<Recorder>(); }

}  // namespace

// The crate lands on the chain's middle vertex with two colliders, so several fixture pairs can
// touch at once. Messages are counted per pair of objects, so both sides must still hear a single
// enter.
TEST(Physics, DynamicBoxFallsOntoChainAndGetsOneEnterPerObjectPair) {
  test::Harness h;
  Object *crate = nullptr, *floor = nullptr;
  h.boot("s", [&](World& w) {
    floor = ground(w, {{-10, 0}, {0, 0}, {10, 0}});
    floor->add<Recorder>();
    crate = box(w, "crate", {0, 2, 0}, {1, 1});
    crate->add<CircleCollider2D>()->setRadius(0.5f);  // two colliders, one object
    crate->add<Rigidbody2D>();
  });
  h.seconds(2);
  // Box and circle both reach 0.5 below the centre, so the crate rests at y = 0.5. The tolerance
  // leaves room for the small gap or overlap of a resting contact.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(rec(crate).enter, 1);
  EXPECT_EQ(rec(floor).enter, 1);
  EXPECT_EQ(rec(crate).lastOther, "ground");
  EXPECT_GT(rec(crate).stay, 10);
  EXPECT_EQ(rec(crate).exit, 0);
  // The receiver's normal points from the other collider toward it: up for the crate.
  EXPECT_NEAR(rec(crate).lastNormal.y, 1, 1e-3);
  // Contact messages are sent from within the fixed step, so the delta time read in a handler must
  // be the fixed one and not the frame's.
  EXPECT_FLOAT_EQ(rec(crate).deltaInCallback, static_cast<float>(h.clock().fixedDeltaTime()));
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST(Physics, ChainIsSolidFromBelowToo) {
  test::Harness h;
  Object* ball = nullptr;
  h.boot("s", [&](World& w) {
    ground(w, {{-5, 0}, {0, 0.2f}, {5, 0}});
    ball = w.create("ball");
    ball->transform().setPosition({0, -2, 0});
    ball->add<CircleCollider2D>()->setRadius(0.25f);
    ball->add<Rigidbody2D>()->setVelocity({0, 8});
    ball->get<Rigidbody2D>()->setGravityScale(0);
  });
  h.seconds(1);
  // With no gravity and a speed of 8, an unhindered ball would be near y = 6 after one second.
  // Staying below 0 means that the chain stopped it from underneath.
  EXPECT_LT(ball->transform().position().y, 0);
  // at x = 2 the line is at y = 0.12; rays from either side hit it once
  auto up = Physics2D::raycast({2, -1}, {0, 1}, 5);
  auto down = Physics2D::raycast({2, 1}, {0, -1}, 5);
  ASSERT_TRUE(up);
  ASSERT_TRUE(down);
  EXPECT_NEAR(up.distance, 1.12f, 1e-3);
  EXPECT_NEAR(down.distance, 0.88f, 1e-3);
  // The chain is one collider made of two segments, and the list must hold it once.
  EXPECT_EQ(Physics2D::raycastAll({2, -1}, {0, 1}, 5).size(), 1u);
}

TEST(Physics, PointQueriesFollowTheDocumentedOrder) {
  test::Harness h;
  h.boot("s", [&](World& w) {
    // a: nearest the camera; b and c share z, c has the higher sort key; d is later than e.
    auto add = [&](const std::string& n, float z, SortKey k) {
      Object* o = box(w, n, {0, 0, z}, {2, 2});
      o->add<FakeSprite>()->key = k;
    };
    // Creation order differs from the expected order on purpose, so a query that returned boxes as
    // they were made would fail. In the pair at z = 1 the keys tie and "d", made after "e", comes
    // first.
    add("c", 0, {2, 0});
    add("b", 0, {1, 50});
    add("a", -1, {0, 0});
    add("e", 1, {0, 0});
    add("d", 1, {0, 0});
    // Has the lowest z and would lead the list if it were hit, but it spans x 4.5 to 5.5 and the
    // queried point lies at 0.2.
    box(w, "far", {5, 0, -5}, {1, 1});
  });
  std::vector<std::string> names;
  // A ray with zero direction acts as a point query: it returns what covers the origin, at
  // distance 0, in the z, sort key and creation order.
  for (auto& hit : Physics2D::raycastAll({0.2f, 0.3f}, {0, 0}, 0)) {
    names.push_back(hit.collider->object().name);
    EXPECT_EQ(hit.distance, 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "b", "d", "e"}));
  EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.3f})->object().name, "a");
  // A zero length with a real direction must give the same answer as the zero direction above.
  EXPECT_EQ(Physics2D::raycast({0.2f, 0.3f}, {1, 0}, 0).collider->object().name, "a");
  EXPECT_EQ(Physics2D::overlapPointAll({0.2f, 0.3f}).size(), 5u);
  EXPECT_EQ(Physics2D::overlapPoint({3, 3}), nullptr);
}

TEST(Physics, RaysHitByDistanceWithLayerMasks) {
  test::Harness h;
  h.boot("s", [&](World& w) {
    box(w, "near", {2, 0, 0}, {1, 1});
    box(w, "far", {5, 0, 0}, {1, 1});
    box(w, "other", {3.5f, 0, 0}, {1, 1})->setLayer(3);
    box(w, "start", {0, 0, 0}, {1, 1});
  });
  auto all = Physics2D::raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].collider->object().name, "start");
  // The ray starts inside this box, which counts as a hit at distance 0 and not as a miss.
  EXPECT_EQ(all[0].distance, 0);
  EXPECT_EQ(all[1].collider->object().name, "near");
  // The box is centred at 2 with half width 0.5, so its near face lies at 1.5 and the normal
  // points back along the ray.
  EXPECT_NEAR(all[1].distance, 1.5f, 1e-4);
  EXPECT_NEAR(all[1].normal.x, -1, 1e-4);
  EXPECT_EQ(all[2].collider->object().name, "other");
  EXPECT_EQ(all[3].collider->object().name, "far");
  // Masks hold one bit per layer. Bit 0 keeps the three boxes on the default layer and drops
  // "other", which was moved to layer 3.
  uint32_t onlyDefault = 1u << 0;
  auto masked = Physics2D::raycastAll({0, 0}, {1, 0}, 10, onlyDefault);
  EXPECT_EQ(masked.size(), 3u);
  auto only3 = Physics2D::raycast({0, 0}, {1, 0}, 10, 1u << 3);
  ASSERT_TRUE(only3);
  EXPECT_EQ(only3.collider->object().name, "other");
  // The near face of "other" is at 3.5 - 0.5 = 3, beyond the ray's end at 1.4, so even the right
  // mask finds nothing.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {1, 0}, 1.4f, 1u << 3));
  // A length of 2 covers the starting box and the face at 1.5, but stops short of the next face at
  // 3.
  EXPECT_EQ(Physics2D::raycastAll({0, 0}, {1, 0}, 2).size(), 2u);
}

TEST(Physics, OverlapAndShapeCasts) {
  test::Harness h;
  h.boot("s", [&](World& w) {
    box(w, "under", {0, 0, 0}, {1, 1});
    box(w, "right", {4, 0, 0}, {1, 1});
    Object* c = w.create("disc");
    c->transform().setPosition({0, 3, 0});
    c->add<CircleCollider2D>()->setRadius(0.5f);
  });
  // zero-length cast: everything overlapping the circle at the start, at distance 0
  auto z = Physics2D::circleCastAll({0.9f, 0}, 0.5f, {0, 0}, 5);
  // The circle reaches left to 0.9 - 0.5 = 0.4 and the box ends at 0.5, so they overlap. The
  // distance of 5 is ignored because the direction is zero.
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].collider->object().name, "under");
  EXPECT_EQ(z[0].distance, 0);
  EXPECT_EQ(Physics2D::circleCastAll({0.9f, 0}, 0.5f, {1, 0}, 0).size(), 1u);
  // moving cast: starts overlapping "under" (distance 0), then reaches "right"
  auto moving = Physics2D::circleCastAll({0.9f, 0}, 0.5f, {1, 0}, 10);
  ASSERT_EQ(moving.size(), 2u);
  EXPECT_EQ(moving[1].collider->object().name, "right");
  // Gap between the circle's leading edge and the box's near face: 3.5 - 1.4 = 2.1. The wide
  // tolerance allows for the approximate stop of a shape cast.
  EXPECT_NEAR(moving[1].distance, 4 - 0.5f - 0.5f - 0.9f, 0.01f);
  EXPECT_NEAR(moving[1].normal.x, -1, 1e-3);
  // Half the query box is 0.25 and the bottom of "under" is at y = -0.5, so travel from y = -3
  // ends after 2.25. The disc lies further along and must not be returned instead.
  auto b = Physics2D::boxCast({0, -3}, {0.5f, 0.5f}, 0, {0, 1}, 10);
  ASSERT_TRUE(b);
  EXPECT_EQ(b.collider->object().name, "under");
  EXPECT_NEAR(b.distance, 3 - 0.5f - 0.25f, 0.01f);
  // The circle spans x 0.4 to 3.6, just past the facing sides at 0.5 and 3.5, so both boxes are
  // caught by 0.1.
  EXPECT_EQ(Physics2D::overlapCircleAll({2, 0}, 1.6f).size(), 2u);
  // The tall box spans y 0.4 to 2.6 and so touches the top of "under" at 0.5 and the bottom of the
  // disc at 2.5.
  EXPECT_EQ(Physics2D::overlapBoxAll({0, 1.5f}, {0.2f, 2.2f}, 0).size(), 2u);
  // exact shapes: boxes 0.01 apart do not overlap (no collision skin)
  EXPECT_EQ(Physics2D::overlapBox({1.01f, 0}, {1, 1}, 0), nullptr);
  EXPECT_NE(Physics2D::overlapBox({0.99f, 0}, {1, 1}, 0), nullptr);
  // a query box turned 45 degrees reaches further
  EXPECT_EQ(Physics2D::overlapBox({0.8f, 0}, {0.5f, 0.5f}, 0), nullptr);
  // Unturned, the box reaches left to 0.8 - 0.25 = 0.55 and misses the face at 0.5. Turned, its
  // corner reaches about 0.8 - 0.354 = 0.446 and overlaps.
  EXPECT_NE(Physics2D::overlapBox({0.8f, 0}, {0.5f, 0.5f}, 45), nullptr);
}

// After the first step no further step runs, so each query must itself bring the Box2D fixtures up
// to date with the latest switch, size, position or scale.
TEST(Physics, QueriesSeeChangesMadeEarlierInTheFrame) {
  test::Harness h;
  Object* o = nullptr;
  h.boot("s", [&](World& w) {
    o = box(w, "late", {0, 0, 0}, {1, 1});
    o->get<BoxCollider2D>()->setEnabled(false);
  });
  h.step();
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  auto* c = o->get<BoxCollider2D>();
  c->setEnabled(true);
  EXPECT_EQ(Physics2D::raycast({-3, 0}, {1, 0}).collider, c);
  EXPECT_EQ(Physics2D::circleCast({-3, 0}, 0.1f, {1, 0}).collider, c);
  c->setSize({4, 1});
  EXPECT_EQ(Physics2D::overlapPoint({1.8f, 0}), c);
  o->transform().setPosition({10, 0, 0});
  EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({10, 0}), c);
  // Half of the width 4 is 2, scaled to 1, so the collider now spans x 9 to 11. Points at 11.2 and
  // 10.9 lie on either side of the new edge.
  o->transform().setLocalScale({0.5f, 1, 1});
  EXPECT_EQ(Physics2D::overlapPoint({11.2f, 0}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({10.9f, 0}), c);
  c->setEnabled(false);
  EXPECT_EQ(Physics2D::overlapPoint({10, 0}), nullptr);
  // A collider is found only while both it and its object are on. Enabling it on an inactive
  // object must not bring it back into queries.
  o->setActive(false);
  c->setEnabled(true);
  EXPECT_EQ(Physics2D::overlapPoint({10, 0}), nullptr);
}

// Box2D makes no contact unless at least one of the two bodies is dynamic. Neither object here is,
// so these messages show that such pairs are found all the same.
TEST(Physics, TransformMovedCollidersWithoutDynamicBodiesMeet) {
  // Solid and trigger, a static one moved by its transform against a fixed one, and a
  // kinematic body against a moved static one.
  struct Case {
    const char* name;
    bool trigger;
    bool kinematic;
  };
  for (Case k : {Case{"solid", false, false}, Case{"trigger", true, false}, Case{"kinematic", true, true}}) {
    SCOPED_TRACE(k.name);
    test::Harness h;
    Object *a = nullptr, *b = nullptr;
    h.boot("s", [&](World& w) {
      a = box(w, "a", {-3, 0, 0}, {1, 1}, k.trigger);
      a->add<Mover>()->perFrame = {0.05f, 0, 0};
      if (k.kinematic) a->add<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
      b = box(w, "b", {0, 0, 0}, {1, 1});
    });
    h.seconds(0.5);  // a at about -1.5: apart
    EXPECT_EQ(rec(a).tEnter + rec(a).enter, 0);
    // Touch begins when the centre of "a" reaches -1. At 0.05 per frame and about 1.5 units per
    // half second it is near 3 by now, well past "b".
    h.seconds(1.5);  // passes through b
    int enters = k.trigger ? rec(a).tEnter : rec(a).enter;
    int benters = k.trigger ? rec(b).tEnter : rec(b).enter;
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(benters, 1);
    EXPECT_EQ(rec(b).lastOther, "a");
    h.seconds(2);
    EXPECT_EQ(k.trigger ? rec(a).tExit : rec(a).exit, 1);
    EXPECT_EQ(k.trigger ? rec(b).tExit : rec(b).exit, 1);
    // The opposite kind must stay silent: a trigger on either side turns the whole pair into a
    // trigger pair, and two solids send no trigger messages.
    EXPECT_EQ(k.trigger ? rec(a).enter : rec(a).tEnter, 0);
  }
}

TEST(Physics, TriggerEnterForAMovedObjectAgainstADynamicBody) {
  test::Harness h;
  Object *mover = nullptr, *ball = nullptr;
  h.boot("s", [&](World& w) {
    mover = box(w, "mover", {-6, 0, 0}, {1, 1}, true);
    mover->add<Mover>()->perFrame = {0.05f, 0, 0};
    ball = w.create("ball");
    ball->add<CircleCollider2D>()->setRadius(0.3f);
    ball->add<Rigidbody2D>()->setGravityScale(0);
    ball->add<Recorder>();
  });
  h.seconds(1);
  // The mover has come about 3 units, to x = -3, so its right side at -2.5 is still clear of the
  // ball's edge at -0.3. The ball has had a second at rest to fall asleep.
  EXPECT_EQ(rec(ball).tEnter, 0);
  EXPECT_TRUE(ball->get<Rigidbody2D>()->isSleeping());  // still found: the moved collider wakes it
  h.seconds(1.5);
  EXPECT_EQ(rec(mover).tEnter, 1);
  EXPECT_EQ(rec(ball).tEnter, 1);
  EXPECT_EQ(rec(ball).lastOther, "mover");
}

TEST(Physics, SwitchingAColliderOffEndsContactsAndOnAgainBegins) {
  test::Harness h;
  Object *a = nullptr, *b = nullptr;
  h.boot("s", [&](World& w) {
    a = box(w, "a", {0, 0, 0}, {1, 1}, true);
    b = box(w, "b", {0.5f, 0, 0}, {1, 1});
  });
  h.step(3);
  EXPECT_EQ(rec(a).tEnter, 1);
  a->get<BoxCollider2D>()->setEnabled(false);
  // Read with no step after the switch: turning a collider off delivers the exit from within the
  // call, to both sides.
  EXPECT_EQ(rec(a).tExit, 1);
  EXPECT_EQ(rec(b).tExit, 1);
  h.step(3);
  EXPECT_EQ(rec(a).tEnter, 1);
  a->get<BoxCollider2D>()->setEnabled(true);
  h.step(3);
  EXPECT_EQ(rec(a).tEnter, 2);
  EXPECT_EQ(rec(b).tEnter, 2);
  // a second collider keeps the pair touching when one goes off
  auto* extra = a->add<CircleCollider2D>();
  extra->setRadius(0.5f);
  // Set before the next step, so the new circle takes part as a trigger from its first one and the
  // existing pair stays a trigger pair.
  extra->setTrigger(true);
  h.step(3);
  a->get<BoxCollider2D>()->setEnabled(false);
  h.step(3);
  // Touch belongs to the object pair, not to single colliders. The circle still overlaps "b", so
  // losing the box gives no exit, and the count stays at the one from the earlier switch.
  EXPECT_EQ(rec(a).tExit, 1);
  // an object switched off ends its contacts; only the active side hears of it
  a->setActive(false);
  EXPECT_EQ(rec(a).tExit, 1);
  // The exit goes to "b" alone, taking it from 1 to 2, because the Recorder on the inactive object
  // no longer receives messages.
  EXPECT_EQ(rec(b).tExit, 2);
}

TEST(Physics, DisablingTheOtherColliderInsideTriggerEnter) {
  // The car switches a brake trigger off in its enter message: it gets one enter and one exit.
  class Braker : public Behaviour<Braker> {
   public:
    int enters = 0, exits = 0;
    bool wantsFrameCalls() const override { return false; }
    void onTriggerEnter2D(Collider2D& o) override {
      ++enters;
      // Ends the pair while its own enter is being delivered. The exit has to follow that enter,
      // and must not be sent again when the car would have left the area.
      o.setEnabled(false);
    }
    void onTriggerExit2D(Collider2D&) override { ++exits; }
  };
  test::Harness h;
  Object* car = nullptr;
  h.boot("s", [&](World& w) {
    car = w.create("car");
    car->add<BoxCollider2D>();
    car->add<Rigidbody2D>()->setVelocity({3, 0});
    car->get<Rigidbody2D>()->setGravityScale(0);
    car->add<Braker>();
    box(w, "left", {2, 0, 0}, {0.5f, 3}, true);
  });
  h.seconds(2);
  EXPECT_EQ(car->get<Braker>()->enters, 1);
  EXPECT_EQ(car->get<Braker>()->exits, 1);
  EXPECT_EQ(h.errorCount(), 0u);
}

// Whichever side switches a collider off in its enter message, each side hears enter then exit.
TEST(Physics, ContactEndedInsideTheFirstEnterStillReachesTheOtherSide) {
  struct Log : Behaviour<Log> {
    std::vector<std::string>* lines = nullptr;
    Collider2D* switchOff = nullptr;  // switched off in this side's enter
    bool wantsFrameCalls() const override { return false; }
    // Both sides append to one shared list as "a:enter" or "b:exit". The split below relies on
    // one-letter object names: it tests the first character and cuts off two.
    void note(const char* what) { lines->push_back(object().name + ":" + what); }
    void onTriggerEnter2D(Collider2D&) override { enter(); }
    void onTriggerExit2D(Collider2D&) override { note("exit"); }
    void onCollisionEnter2D(const Collision2D&) override { enter(); }
    void onCollisionExit2D(const Collision2D&) override { note("exit"); }
    void enter() {
      note("enter");
      if (switchOff) switchOff->setEnabled(false);
    }
  };
  struct Case {
    bool trigger;
    bool onFirst;  // the switching handler is on the earlier-made object
    bool own;      // it switches its own collider off, else the other's
  };
  // The trigger cases cover both sides switching either collider. The two solid cases both switch
  // off the collider of "a", once from its own handler and once from the handler of "b".
  for (Case c : {Case{true, true, true}, Case{true, true, false}, Case{true, false, true}, Case{true, false, false},
                 Case{false, true, true}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << " first " << c.onFirst << " own " << c.own);
    test::Harness h;
    std::vector<std::string> lines;
    Object *a = nullptr, *b = nullptr;
    h.boot("s", [&](World& w) {
      a = box(w, "a", {0, 0, 0}, {1, 1}, c.trigger);
      b = box(w, "b", {0.5f, 0, 0}, {1, 1});
      // A dynamic body on one side makes this a pair Box2D can report. Without gravity the
      // overlapping boxes do not fall away from each other.
      b->add<Rigidbody2D>()->setGravityScale(0);
      for (Object* o : {a, b}) o->add<Log>()->lines = &lines;
      Object* self = c.onFirst ? a : b;
      Object* other = c.onFirst ? b : a;
      self->get<Log>()->switchOff = (c.own ? self : other)->get<BoxCollider2D>();
    });
    h.step(4);
    std::vector<std::string> ofA, ofB;
    for (auto& l : lines) (l[0] == 'a' ? ofA : ofB).push_back(l.substr(2));
    // Compares whole sequences, so a missing enter, a doubled exit or an exit sent first would
    // fail. How the lines of the two sides interleave is left open.
    EXPECT_EQ(ofA, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(ofB, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(h.errorCount(), 0u);
  }
}

TEST(Physics, CapsuleSizedToTheSpriteAndExactBounds) {
  test::Harness h;
  // Every object is given the same rectangle, from (-0.4, -1) with size 0.8 by 2.4. Its centre is
  // 0.2 above the object's origin, so a fitted collider needs an offset as well as a size.
  setSpriteBoundsSource([](const Object&) { return std::optional<Rect>(Rect{-0.4f, -1, 0.8f, 2.4f}); });
  Object* balloon = nullptr;
  h.boot("s", [&](World& w) {
    balloon = w.create("balloon");
    balloon->transform().setPosition({3, 1, 0});
    balloon->add<FakeSprite>();
  });
  h.step();
  // Added after the sprite display, since the size is taken from the sprite when the collider is
  // added. The shape is taller than wide, hence the vertical direction.
  auto* cap = balloon->add<CapsuleCollider2D>();
  EXPECT_EQ(cap->direction(), CapsuleDirection2D::Vertical);
  EXPECT_FLOAT_EQ(cap->size().x, 0.8f);
  EXPECT_FLOAT_EQ(cap->size().y, 2.4f);
  Bounds b = cap->bounds();
  // The object stands at (3, 1), so the rectangle starts at 3 - 0.4 = 2.6 and 1 - 1 = 0, and ends
  // at 3.4 and 2.4.
  EXPECT_NEAR(b.min().x, 2.6f, 1e-5);
  EXPECT_NEAR(b.max().x, 3.4f, 1e-5);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5);
  EXPECT_NEAR(b.max().y, 2.4f, 1e-5);
  // the round ends are round: a corner of the bounding box is outside
  EXPECT_EQ(Physics2D::overlapPoint({2.62f, 0.02f}), nullptr);
  // The lower cap has radius 0.4 around (3, 0.4). This point is 0.35 from that centre and inside;
  // the corner point above is about 0.54 away and outside.
  EXPECT_EQ(Physics2D::overlapPoint({3, 0.05f}), cap);
  EXPECT_EQ(Physics2D::overlapPoint({3.39f, 1.2f}), cap);
  // an explicit size wins; copies keep their size
  auto* other = balloon->add<BoxCollider2D>();
  EXPECT_FLOAT_EQ(other->size().y, 2.4f);
  Object* copy = h.world().instantiate(*balloon);
  EXPECT_FLOAT_EQ(copy->get<CapsuleCollider2D>()->size().y, 2.4f);
  // a box's bounds carry no polygon skin
  Object* plain = h.world().create("plain");
  plain->add<BoxCollider2D>()->setSize({2, 1});
  // Extents are half sizes. Box2D widens a polygon's bounding box by its skin radius, which this
  // tight tolerance would notice.
  EXPECT_NEAR(plain->get<BoxCollider2D>()->bounds().extents.x, 1, 1e-6);
  // without a sprite, the default size stays
  EXPECT_FLOAT_EQ(plain->add<CircleCollider2D>()->radius(), 0.5f);
  // The source was installed through a free function and not on the harness, so it is cleared here
  // to keep later tests from getting these sprite bounds.
  setSpriteBoundsSource(nullptr);
}

// Box2D polygons are convex, so an L must be built from several pieces. The point in the notch at
// (1.5, 1.5) lies inside the outline's bounding box but must not hit.
TEST(Physics, PolygonColliderConcaveAndMirrored) {
  test::Harness h;
  Object* o = nullptr;
  h.boot("s", [&](World& w) {
    o = w.create("L");
    // an L shape
    o->add<PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  });
  EXPECT_NE(Physics2D::overlapPoint({0.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({1.5f, 1.5f}), nullptr);
  o->transform().setLocalScale({-1, 1, 1});
  // Mirrored on x, the upper arm moves from 0..1 to -1..0, so the hit and the miss at y = 1.5
  // change sides.
  EXPECT_NE(Physics2D::overlapPoint({-0.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::overlapPoint({0.5f, 1.5f}), nullptr);
  // Undone first, since a half turn about y also flips x and the two would cancel out. The turn
  // alone takes (1.5, 0.5) in the lower arm to (-1.5, 0.5).
  o->transform().setLocalScale({1, 1, 1});
  o->transform().setEulerAngles({0, 180, 0});
  EXPECT_NE(Physics2D::overlapPoint({-1.5f, 0.5f}), nullptr);
}

namespace {
// Plain pointers into the world, which owns the objects and joints. The wheels are reached through
// each joint's connected body.
struct Car {
  Object* body;
  WheelJoint2D* back;
  WheelJoint2D* front;
};

// The wheels are children of the car in the transform tree but have bodies of their own, tied to
// it by joints. Both joints sit on the car's object, so moving or copying that object takes the
// whole car along.
Car makeCar(World& w, Vec3 at) {
  Car car;
  car.body = w.create("car");
  car.body->transform().setPosition(at);
  car.body->add<BoxCollider2D>()->setSize({2, 0.5f});
  car.body->add<Rigidbody2D>()->setMass(2);
  auto wheel = [&](float dx) {
    Object* wo = w.create("wheel");
    wo->transform().setParent(&car.body->transform());
    // Set after the parent, so it is relative to the car. With the car at y = 0.75 the wheel
    // centre is at 0.35, and its radius of 0.3 leaves it 0.05 above ground at 0.
    wo->transform().setLocalPosition({dx, -0.4f, 0});
    auto* c = wo->add<CircleCollider2D>();
    c->setRadius(0.3f);
    c->setFriction(1);
    wo->add<Rigidbody2D>()->setMass(0.5f);
    auto* j = car.body->add<WheelJoint2D>();
    j->setConnectedBody(wo->get<Rigidbody2D>());
    // Same local point as the wheel's centre, so the joint starts out with nothing to pull
    // together.
    j->setAnchor({dx, -0.4f});
    return j;
  };
  car.back = wheel(-0.7f);
  car.front = wheel(0.7f);
  return car;
}
}  // namespace

TEST(Physics, CarDrivesAlongAChainAndStopsOnASlope) {
  test::Harness h;
  Car car{};
  h.boot("s", [&](World& w) {
    ground(w, {{-20, 0}, {5, 0}, {15, 3}, {30, 3}});
    car = makeCar(w, {0, 0.75f, 0});
  });
  h.seconds(1);
  float x0 = car.body->transform().position().x;
  EXPECT_NEAR(x0, 0, 0.1f);
  // negative motor speed drives toward growing x
  for (auto* j : {car.back, car.front}) j->setMotor({-720, 10000});
  h.seconds(1.5);
  float x1 = car.body->transform().position().x;
  EXPECT_GT(x1, x0 + 2);
  EXPECT_LT(car.back->jointSpeed(), -100);
  // up the slope, then the motor stops and holds
  h.stepUntil([&] { return car.body->transform().position().x > 8; }, 2000);
  // The wait also has a limit of 2000, so its end alone does not prove arrival. Past x = 8 the car
  // is on the slope, which runs from x = 5 to 15, and the holding check below means something.
  ASSERT_GT(car.body->transform().position().x, 8);
  for (auto* j : {car.back, car.front}) j->setMotor({0, 10000});
  h.seconds(1.5);
  // Taken after 1.5 seconds of braking so that the remaining roll and suspension movement are not
  // counted as slipping.
  float held = car.body->transform().position().x;
  h.seconds(2);
  EXPECT_NEAR(car.body->transform().position().x, held, 0.05f);
  EXPECT_GT(held, 7);
  // wheels stay on their anchors while driving
  Vec3 wheelPos = car.back->connectedBody()->transform().position();
  // The anchor is about 0.81 from the car's centre, from offsets 0.7 and 0.4. The limit of 1.2
  // leaves room for suspension travel but not for a wheel that has come loose.
  EXPECT_LT(Vec3::distance(wheelPos, car.body->transform().position()), 1.2f);
  // positive speed backs the car down
  for (auto* j : {car.back, car.front}) j->setMotor({720, 10000});
  h.seconds(1);
  EXPECT_LT(car.body->transform().position().x, held - 1);
}

TEST(Physics, BodyTypesSwitchAndSettingsApply) {
  test::Harness h;
  Object* o = nullptr;
  h.boot("s", [&](World& w) {
    o = w.create("o");
    o->transform().setPosition({0, 5, 0});
    o->add<BoxCollider2D>();
    o->add<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
  });
  auto* rb = o->get<Rigidbody2D>();
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(o->transform().position().y, 5);
  rb->setBodyType(RigidbodyType2D::Dynamic);
  // Box2D treats static bodies as having no mass, so the body's own mass must be in force again
  // after the switch to dynamic.
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  h.seconds(0.5);
  EXPECT_LT(o->transform().position().y, 4.5f);
  rb->setGravityScale(0);
  // Replaces the velocity gained while falling, so with gravity off the body moves purely along x
  // from here.
  rb->setVelocity({2, 0});
  rb->setAngularVelocity(90);
  float x = o->transform().position().x;
  h.seconds(1);
  EXPECT_NEAR(o->transform().position().x - x, 2 * (1 - 0.0f), 0.2f);
  EXPECT_NEAR(rb->angularVelocity(), 90, 5);
  rb->setConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  x = o->transform().position().x;
  // On a body of mass 1 this would give a speed of 100, so a freeze that leaked even slightly
  // would show within the 1e-4 tolerance.
  rb->addForce({100, 0}, ForceMode2D::Impulse);
  rb->addTorque(10, ForceMode2D::Impulse);
  float rot = o->transform().eulerAngles().z;
  h.seconds(0.5);
  EXPECT_NEAR(o->transform().position().x, x, 1e-4);
  EXPECT_NEAR(o->transform().eulerAngles().z, rot, 1e-3);
  // The freeze is lifted first, so that the missing spin below comes from the zero inertia and not
  // from the rotation constraint.
  rb->setConstraints(0);
  rb->setInertia(0);
  rb->setAngularVelocity(0);
  rb->addTorque(10, ForceMode2D::Impulse);
  h.seconds(0.2);
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4);
  // Drag of 5 for one second shrinks a speed of 4 by roughly e to the power -5, to about 0.03,
  // well under the limit of 0.1.
  rb->setLinearDrag(5);
  rb->setVelocity({4, 0});
  h.seconds(1);
  EXPECT_LT(rb->velocity().x, 0.1f);
  // a moved dynamic body is teleported, keeps simulating
  o->transform().setPosition({-7, 2, 0});
  // Read with no step in between: the body must report the new transform position at once.
  EXPECT_NEAR(rb->position().x, -7, 1e-5);
}

TEST(Physics, KinematicMovePositionPushesDynamicBodies) {
  test::Harness h;
  Object *pusher = nullptr, *ball = nullptr;
  h.boot("s", [&](World& w) {
    pusher = box(w, "pusher", {-2, 0, 0}, {1, 1});
    pusher->add<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    ball = w.create("ball");
    ball->add<CircleCollider2D>()->setRadius(0.4f);
    ball->add<Rigidbody2D>()->setGravityScale(0);
  });
  class Push : public Behaviour<Push> {
   public:
    void fixedUpdate() override {
      auto* rb = getComponent<Rigidbody2D>();
      // Each fixed step aims 0.06 beyond the body's current position. From x = -2 it takes 75 such
      // steps to reach the 2.5 checked below.
      rb->movePosition(rb->position() + Vec2{0.06f, 0});
    }
  };
  pusher->add<Push>();
  h.seconds(2);
  EXPECT_GT(ball->transform().position().x, 0.5f);
  EXPECT_GT(rec(pusher).enter, 0);
  EXPECT_GT(pusher->transform().position().x, 2.5f);
}

TEST(Physics, ChildCollidersMoveWithTheirParentBody) {
  test::Harness h;
  Object *parent = nullptr, *child = nullptr;
  h.boot("s", [&](World& w) {
    parent = w.create("p");
    parent->add<Rigidbody2D>()->setGravityScale(0);
    child = w.create("c");
    child->transform().setParent(&parent->transform());
    child->transform().setLocalPosition({2, 0, 0});
    child->add<BoxCollider2D>();
  });
  // The child has no body of its own, so its collider belongs to the nearest one above it. Its
  // fixture then moves with the parent, from x = 2 to about 3.
  EXPECT_EQ(child->get<BoxCollider2D>()->attachedRigidbody(), parent->get<Rigidbody2D>());
  parent->get<Rigidbody2D>()->setVelocity({1, 0});
  h.seconds(1);
  EXPECT_NEAR(child->transform().position().x, 3, 0.05f);
  EXPECT_NEAR(parent->get<Rigidbody2D>()->position().x, 1, 0.05f);
  EXPECT_NE(Physics2D::overlapPoint(child->transform().position().xy()), nullptr);
  // removing the body leaves the collider standing where it is
  h.world().destroy(parent->get<Rigidbody2D>());
  h.step();
  EXPECT_EQ(child->get<BoxCollider2D>()->attachedRigidbody(), nullptr);
  // The collider must stay in the physics world without the body that carried it, still at the
  // place its transform shows.
  EXPECT_NE(Physics2D::overlapPoint(child->transform().position().xy()), nullptr);
}

TEST(Physics, DestroyedObjectsAndSceneChangesAreClean) {
  test::Harness h;
  h.addScene("next", [](World& w) { box(w, "n", {0, 0, 0}, {1, 1}); });
  Object *a = nullptr, *b = nullptr;
  h.boot("s", [&](World& w) {
    a = box(w, "a", {0, 0, 0}, {1, 1}, true);
    b = box(w, "b", {0.2f, 0, 0}, {1, 1});
    b->add<Rigidbody2D>()->setGravityScale(0);
  });
  h.step(3);
  h.world().destroy(a);
  h.step(3);
  // The partner is gone, yet the remaining side must hear that the touch ended, once. This is read
  // before the scene change, which takes "b" away too.
  EXPECT_EQ(rec(b).tExit, 1);
  h.world().loadScene("next");
  h.step(3);
  // Only the new scene's box may remain registered. A leftover entry from the old scene would
  // raise the count.
  EXPECT_EQ(Physics2DSystem::get().colliderCount(), 1u);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST(Physics, CarTemplateCopiesDriveAndThrowingHandlersAreLogged) {
  class Thrower : public Behaviour<Thrower> {
   public:
    bool wantsFrameCalls() const override { return false; }
    // Thrown while contact messages are being delivered. The copy must drive on regardless, and
    // the error must end up in the log.
    void onCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
  };
  test::Harness h;
  Object* copy = nullptr;
  h.boot("s", [&](World& w) {
    ground(w, {{-20, 0}, {20, 0}})->add<Thrower>();
    Car car = makeCar(w, {0, 0.75f, 0});
    for (auto* j : {car.back, car.front}) j->setMotor({-720, 10000});
    Object* tmpl = w.createTemplate("carTemplate");
    car.body->transform().setParent(&tmpl->transform(), false);
    copy = w.instantiate(*tmpl, {-5, 0, 0}, Quat::identity());
  });
  h.seconds(2);
  ASSERT_EQ(copy->transform().childCount(), 1);
  Object* body = &copy->transform().child(0)->object();
  auto joints = body->getAll<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_NE(joints[0]->connectedBody(), nullptr);
  // A copied joint must point to the wheel inside the copy. If it kept the template's wheel, the
  // copied car would have no driven wheels of its own.
  EXPECT_TRUE(joints[0]->connectedBody()->transform().isChildOf(&body->transform()));
  EXPECT_GT(body->transform().position().x, -3);
  EXPECT_TRUE(h.logged("boom"));
}

TEST(Physics, MaterialsMassAndGravity) {
  test::Harness h;
  Object *bouncy = nullptr, *dull = nullptr, *slick = nullptr, *rough = nullptr, *heavy = nullptr;
  h.boot("s", [&](World& w) {
    ground(w, {{-30, 0}, {30, 0}});
    auto ball = [&](float x, float bounce) {
      Object* o = w.create("ball");
      o->transform().setPosition({x, 3, 0});
      auto* c = o->add<CircleCollider2D>();
      c->setRadius(0.25f);
      c->setBounciness(bounce);
      o->add<Rigidbody2D>();
      return o;
    };
    bouncy = ball(-20, 1);
    dull = ball(-18, 0);
    auto slider = [&](float x, float friction) {
      Object* o = w.create("slider");
      o->transform().setPosition({x, 0.25f, 0});
      auto* c = o->add<BoxCollider2D>();
      c->setSize({0.5f, 0.5f});
      c->setFriction(friction);
      o->add<Rigidbody2D>()->setVelocity({4, 0});
      return o;
    };
    slick = slider(0, 0);
    rough = slider(10, 1);
    heavy = w.create("heavy");
    heavy->transform().setPosition({25, 5, 0});
    heavy->add<BoxCollider2D>();
    heavy->add<Rigidbody2D>()->setMass(4);
    heavy->get<Rigidbody2D>()->setGravityScale(0);
  });
  heavy->get<Rigidbody2D>()->addForce({8, 0}, ForceMode2D::Impulse);
  // Read before the next step, so the impulse must change the velocity at once: 8 / 4 = 2.
  EXPECT_NEAR(heavy->get<Rigidbody2D>()->velocity().x, 2, 1e-4);  // impulse / mass
  // Steps the simulation 30 times while it looks for the peak, so it moves time on for every
  // object. The slider checks below count on that extra time.
  auto maxY = [&](Object* o) {
    float m = 0;
    for (int i = 0; i < 30; ++i) {
      h.step();
      m = std::max(m, o->transform().position().y);
    }
    return m;
  };
  h.seconds(0.9);  // both have landed once
  float bouncyTop = maxY(bouncy);
  EXPECT_GT(bouncyTop, 1.5f);
  EXPECT_LT(dull->transform().position().y, 0.3f);
  EXPECT_GT(slick->transform().position().x - 0, 5);
  EXPECT_LT(rough->transform().position().x - 10, 2);
  // gravity is settable
  Physics2D::setGravity({0, 9.81f});
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, 9.81f);
  h.seconds(1);
  // The ball was lying on the ground, and Box2D does not move sleeping bodies when the gravity
  // vector changes. Rising above 2 shows that it takes part again if it had fallen asleep.
  EXPECT_GT(dull->transform().position().y, 2);
}

namespace {
class Quiet : public Behaviour<Quiet> {
 public:
  void update() override {}
};
class HearsExit : public Behaviour<HearsExit> {
 public:
  void onTriggerExit2D(Collider2D&) override {}
};
class HearsPrivately : public Behaviour<HearsPrivately> {
  // Private because of the class default. Access must not affect whether the handler is noticed.
  void onCollisionStay2D(const Collision2D&) override {}
};
class InheritsHearing : public Behaviour<InheritsHearing, HearsExit> {};
// Skips Behaviour below a quiet class: its own handler must not go unseen.
class HearsBelowQuiet : public Quiet {
 public:
  // Behaviour was given Quiet as its type here, and Quiet has no contact handler, so looking at
  // that type alone would give the wrong answer.
  void onCollisionEnter2D(const Collision2D&) override {}
};
}  // namespace

TEST(Physics, ComponentsTellWhetherTheyHearContacts) {
  struct Case {
    const char* name;
    std::unique_ptr<Component> c;
    bool hears;
  };
  Case cases[] = {{"frame calls only", std::make_unique<Quiet>(), false},
                  {"a collider", std::make_unique<BoxCollider2D>(), false},
                  {"a rigid body", std::make_unique<Rigidbody2D>(), false},
                  {"one handler", std::make_unique<HearsExit>(), true},
                  {"a private handler", std::make_unique<HearsPrivately>(), true},
                  {"a base's handler", std::make_unique<InheritsHearing>(), true},
                  {"a handler below Behaviour", std::make_unique<HearsBelowQuiet>(), true},
                  {"every handler", std::make_unique<Recorder>(), true}};
  // By reference, because the cases own their components through unique pointers and cannot be
  // copied. The components belong to no object, so the answer must depend on their type alone.
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.c->hearsContacts(), k.hears);
  }
}

// Forty boxes on one spot form 780 pairs among themselves that nobody hears. Leaving those out
// must not lose the 40 pairs that include the listener.
TEST(Physics, APileOfCollidersNobodyHearsStillMeetsTheOnesThatDo) {
  // Forty static boxes on one spot with no handler, and a listener on them: it hears each once,
  // every step, and each parting; a pile box that starts listening hears the rest of the pile begin
  // (its touch with the listener goes on).
  constexpr int kPile = 40;
  test::Harness h;
  Object* ear = nullptr;
  std::vector<Object*> pile;
  h.boot("s", [&](World& w) {
    for (int i = 0; i < kPile; ++i) {
      Object* o = w.create("pile" + std::to_string(i));
      o->add<BoxCollider2D>()->setSize({1, 1});
      o->add<Quiet>();
      pile.push_back(o);
    }
    ear = box(w, "ear", {0.2f, 0, 0}, {1, 1});
  });
  h.step();
  auto& physics = Physics2DSystem::get();
  physics.step(0.02f);  // one physics step at a time from here
  EXPECT_EQ(rec(ear).enter, kPile);
  // Used as a baseline because the harness step before may already have run physics, which makes
  // the absolute number of stays uncertain.
  const int stays = rec(ear).stay;
  physics.step(0.02f);
  EXPECT_EQ(rec(ear).stay, stays + kPile);
  pile[5]->add<Recorder>();
  physics.step(0.02f);
  // The 39 pairs with the other pile boxes begin for this listener now, while its pair with "ear"
  // already existed and so gives a stay instead.
  EXPECT_EQ(rec(pile[5]).enter, kPile - 1);
  EXPECT_EQ(rec(pile[5]).stay, 1);
  EXPECT_EQ(rec(ear).enter, kPile);  // each pair once, though both sides hear it now
  EXPECT_EQ(rec(ear).stay, stays + 2 * kPile);
  physics.step(0.02f);
  // One stay from the step before, plus 39 from the pile and one from "ear".
  EXPECT_EQ(rec(pile[5]).stay, 1 + kPile);
  ear->transform().setPosition({5, 0, 0});
  physics.step(0.02f);
  EXPECT_EQ(rec(ear).exit, kPile);
  // Just the pair with "ear" ends; the pile boxes still lie on each other.
  EXPECT_EQ(rec(pile[5]).exit, 1);
  EXPECT_EQ(h.errorCount(), 0u);
}

TEST(Physics, TheFirstHitAtAPointIsTheFirstOfAllHits) {
  // The single queries pick without sorting: they must agree with the sorted lists.
  struct Case {
    const char* name;
    // Runs in parallel with the keys below: box i takes entry i of both, so the two lists must be
    // equally long.
    std::vector<float> z;            // one box each, made in this order
    std::vector<SortKey> keys;
    uint32_t mask;
  };
  const Case cases[] = {{"nearest z last made", {0, 0, 0, -1}, {{}, {}, {}, {}}, Physics2D::kAllLayers},
                        {"nearest z first made", {-2, 0, 0, 1}, {{}, {}, {}, {}}, Physics2D::kAllLayers},
                        {"one z, sort keys decide", {0, 0, 0}, {{0, 1}, {2, 0}, {1, 9}}, Physics2D::kAllLayers},
                        {"one z and key, the later wins", {3, 3, 3}, {{}, {}, {}}, Physics2D::kAllLayers},
                        {"nearest masked out", {0, -1, 0}, {{}, {}, {1, 0}}, ~(1u << 3)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::Harness h;
    h.boot("s", [&](World& w) {
      for (size_t i = 0; i < k.z.size(); ++i) {
        Object* o = box(w, "b" + std::to_string(i), {0, 0, k.z[i]}, {2, 2});
        o->add<FakeSprite>()->key = k.keys[i];
        // The second box is on layer 3 in all cases, but only the last mask leaves that layer out.
        // There it hides the nearest box, and the third wins by its key.
        if (i == 1) o->setLayer(3);
      }
    });
    auto all = Physics2D::overlapPointAll({0.1f, 0.2f}, k.mask);
    // Stops the test on an empty list, since taking the front of one is undefined.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(Physics2D::overlapPoint({0.1f, 0.2f}, k.mask), all.front());
    // The infinite length has no effect with a zero direction; this is still a point query.
    EXPECT_EQ(Physics2D::raycast({0.1f, 0.2f}, {0, 0}, Physics2D::kInfinity, k.mask).collider, all.front());
    EXPECT_EQ(Physics2D::raycastAll({0.1f, 0.2f}, {0, 0}, Physics2D::kInfinity, k.mask).front().collider,
              all.front());
  }
}

#include "platform/anim/tween.h"

namespace {

TEST(PhysicsWithTweens, TriggerEnterBetweenTwoTweenMovedCollidersWithNoDynamicBody) {
  test::Harness h;
  Object *a = nullptr, *b = nullptr;
  h.boot("s", [&](World& w) {
    a = box(w, "a", {-4, 0, 0}, {1, 1}, true);
    b = box(w, "b", {4, 0, 0}, {1, 1}, true);
  });
  h.step();
  // Linear easing makes the meeting time predictable. The centres start 8 apart and close by 8.4
  // per second, so at 0.5 s they are 3.8 apart, and the unit boxes touch at about 0.83 s.
  tween::move(a->transform(), {0.2f, 0, 0}, 1.f).setEase(Ease::Linear);
  tween::move(b->transform(), {-0.2f, 0, 0}, 1.f).setEase(Ease::Linear);
  h.seconds(0.5);
  EXPECT_EQ(rec(a).tEnter, 0);
  h.seconds(0.6);
  // By now both tweens have ended with the centres 0.4 apart, so the boxes still overlap and the
  // single enter is not followed by a second.
  EXPECT_EQ(rec(a).tEnter, 1);
  EXPECT_EQ(rec(b).tEnter, 1);
  EXPECT_EQ(rec(b).lastOther, "a");
}

}  // namespace
