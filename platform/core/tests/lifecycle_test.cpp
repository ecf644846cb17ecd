/*
 * Drives a small world frame by frame through a test harness to check callback order, deferred
 * destruction, template copies, scene loads, transform arithmetic and lookups. Most tests build
 * their objects inside the boot callback, advance whole frames with step, then compare a recorded
 * trace, handles or positions. Tracer components append to the vector behind g_trace, which the
 * fixture points at its own member before the test body runs and resets afterwards. Ids and fields
 * have to be set before awake runs, so objects are filled in during boot or while inactive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/harness.h"

using namespace pf;

namespace {

// Null unless a TraceFixture is alive; note tests it, so a Tracer running outside that span
// records nothing.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Behaviour<Tracer> {
  std::string id;
  bool updates = false;
  void note(const std::string& what) {
    if (g_trace) g_trace->push_back(id + ":" + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    if (updates) note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// Members are destroyed in reverse order, so the harness goes before the trace vector does.
struct TraceFixture : ::testing::Test {
  std::vector<std::string> trace;
  test::Harness h;
  TraceFixture() { g_trace = &trace; }
  // This body runs before h is destroyed, so callbacks fired while the harness shuts down find
  // null and leave the vector alone.
  ~TraceFixture() override { g_trace = nullptr; }
  // The id is assigned after add returns. An awake fired inside add would be traced with an empty
  // id, so call this during boot or on an inactive object.
  Tracer* addTracer(Object* o, const std::string& id, bool updates = false) {
    auto* t = o->add<Tracer>();
    t->id = id;
    t->updates = updates;
    return t;
  }
};

TEST_F(TraceFixture, SceneObjectsAwakeInSceneOrderThenStartBeforeFirstUpdate) {
  h.boot("S", [&](World& w) {
    Object* a = w.create("a");
    addTracer(a, "a1", true);
    addTracer(a, "a2");
    Object* b = w.create("b");
    addTracer(b, "b1");
    Object* off = w.create("off");
    // Switched off before the component is added, so "off" must appear in neither trace below.
    off->setActive(false);
    addTracer(off, "off");
  });
  // Awake and enable come as a pair for each component, not as all awakes followed by all enables.
  EXPECT_EQ(trace, (std::vector<std::string>{"a1:awake", "a1:enable", "a2:awake", "a2:enable", "b1:awake", "b1:enable"}));
  trace.clear();
  h.step();
  // All three starts precede the first update. Only a1 was made with updates set, so a2 and b1
  // update without leaving an entry.
  EXPECT_EQ(trace, (std::vector<std::string>{"a1:start", "a2:start", "b1:start", "a1:update"}));
}

TEST_F(TraceFixture, InactiveObjectAwakesWhenFirstActivated) {
  Object* off = nullptr;
  h.boot("S", [&](World& w) {
    off = w.create("off");
    off->setActive(false);
    addTracer(off, "x");
  });
  h.step(3);
  EXPECT_TRUE(trace.empty());
  off->setActive(true);
  // Both entries appear before another step: activation runs awake and enable inside the setActive
  // call, while start waits for the next frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"x:awake", "x:enable"}));
  h.step();
  EXPECT_EQ(trace.back(), "x:start");
  off->setActive(false);
  EXPECT_EQ(trace.back(), "x:disable");
}

TEST_F(TraceFixture, ObjectsMadeDuringAFrameStartInTheNextFrame) {
  struct Spawner : Behaviour<Spawner> {
    TraceFixture* fx = nullptr;
    bool done = false;
    void update() override {
      if (done) return;
      // Set before spawning so that the second step does not create another object.
      done = true;
      // Added to an inactive object so the fields are set before awake.
      Object* o = object().world().create("late");
      o->setActive(false);
      fx->addTracer(o, "late", true);
      o->setActive(true);
    }
  };
  // The back pointer is filled in during boot, ahead of the first update that reads it.
  h.boot("S", [&](World& w) { w.create("s")->add<Spawner>()->fx = this; });
  h.step();
  // The new object is active by the end of this frame, yet it gets neither start nor update until
  // the next step.
  EXPECT_EQ(trace, (std::vector<std::string>{"late:awake", "late:enable"}));
  h.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"late:awake", "late:enable", "late:start", "late:update"}));
}

TEST_F(TraceFixture, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
  struct Killer : Behaviour<Killer> {
    Ref<Object> victim;
    bool sawAliveAfterDestroy = false;
    void update() override {
      // Once the victim is gone the handle tests false, so a later frame would not ask for the
      // same destruction again.
      if (!victim) return;
      object().world().destroy(victim.get());
      // Read in the same update as the destroy call: the handle still tests true because the
      // object lasts until the frame ends.
      sawAliveAfterDestroy = static_cast<bool>(victim);
    }
  };
  Killer* k = nullptr;
  Ref<Object> victim;
  Ref<Tracer> tracer;
  h.boot("S", [&](World& w) {
    Object* v = w.create("victim");
    tracer = addTracer(v, "v");
    // Parented to the victim, so it must disappear along with it although nothing destroys it by
    // name.
    w.create("child", &v->transform());
    victim = v;
    k = w.create("killer")->add<Killer>();
    k->victim = v;
  });
  h.step();
  EXPECT_TRUE(k->sawAliveAfterDestroy);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(tracer);
  EXPECT_EQ(h.find("child"), nullptr);
  EXPECT_EQ(trace.back(), "v:destroy");
  // Access through an emptied handle throws instead of following a dangling pointer.
  EXPECT_THROW(tracer->id, NullReference);
}

TEST_F(TraceFixture, TimedDestroyWaitsItsSeconds) {
  Ref<Object> o;
  h.boot("S", [&](World& w) {
    o = w.create("o");
    // The delay counts from time 0, as the request is made during boot. The first step is frame 0,
    // so n steps reach (n - 1) / 60 seconds.
    w.destroy(o.get(), 0.5f);
  });
  h.step(30);  // frames 0..29: t = 0.483
  EXPECT_TRUE(o);
  h.step(1);  // frame 30: t = 0.5
  EXPECT_FALSE(o);
}

TEST_F(TraceFixture, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour<Thrower> {
    void update() override { throw std::runtime_error("boom"); }
  };
  h.boot("S", [&](World& w) {
    w.create("t")->add<Thrower>();
    // Created after the thrower, so its update comes later in the same frame and its trace entry
    // proves that the loop went on.
    addTracer(w.create("after"), "after", true);
  });
  h.step();
  EXPECT_TRUE(h.log().contains("boom", LogLevel::Error));
  EXPECT_EQ(trace.back(), "after:update");
}

// One handle for each case a copy must handle: a target inside the copied tree, one outside it,
// and the component itself.
struct Holder : Behaviour<Holder> {
  Ref<Object> inside;
  Ref<Object> outside;
  Ref<Holder> self;
  int value = 0;
};

TEST(Templates, CopiesKeepNamesFieldsAndPointInsideHandlesAtTheCopy) {
  test::Harness h;
  Object* tmpl = nullptr;
  Object* outsider = nullptr;
  h.boot("S", [&](World& w) {
    outsider = w.create("outsider");
    tmpl = w.createTemplate("Ball");
    // Parenting to the template's transform makes the child part of the template, so it is copied
    // with it.
    Object* child = w.create("Shine", &tmpl->transform());
    child->transform().setLocalPosition({1, 2, 0});
    auto* hd = tmpl->add<Holder>();
    hd->inside = child;
    hd->outside = outsider;
    hd->self = hd;
    hd->value = 7;
  });
  EXPECT_EQ(h.find("Ball"), nullptr) << "templates are not scene objects";
  Object* parent = h.world().create("parent");
  parent->transform().setPosition({10, 0, 0});
  Object* copy = h.world().instantiate(*tmpl, &parent->transform());
  auto* hd = copy->get<Holder>();
  ASSERT_NE(hd, nullptr);
  EXPECT_EQ(copy->name, "Ball");
  EXPECT_EQ(hd->value, 7);
  // The handle is redirected to the copy's own child; the outside handle below keeps its original
  // target.
  EXPECT_EQ(hd->inside.get(), &copy->transform().child(0)->object());
  EXPECT_EQ(hd->outside.get(), outsider);
  EXPECT_EQ(hd->self.get(), hd);
  // The parent stands at x = 10 and the child's local offset is (1, 2, 0), which adds up to (11,
  // 2, 0).
  EXPECT_EQ(copy->transform().child(0)->position(), (Vec3{11, 2, 0}));

  // The source here is a live scene object, not a template. Inside handles must be redirected
  // again, to the second copy's child and not the first's.
  Object* second = h.world().instantiate(*copy, Vec3{0, 5, 0}, Quat::identity());
  EXPECT_EQ(second->transform().position(), (Vec3{0, 5, 0}));
  EXPECT_EQ(second->get<Holder>()->inside.get(), &second->transform().child(0)->object());
}

TEST(Templates, CopiedComponentsAwakeAfterTheWholeTreeIsBuilt) {
  struct Peer : Behaviour<Peer> {
    Ref<Object> other;
    bool sawOtherReady = false;
    int marker = 0;
    void awake() override {
      marker = 1;
      // Runs on the root, whose handle leads to the child. It finds a Peer there only if the child
      // and its components were built before this awake.
      if (other) sawOtherReady = other->get<Peer>() != nullptr;
    }
  };
  test::Harness h;
  Object* tmpl = h.world().createTemplate("T");
  auto* a = tmpl->add<Peer>();
  Object* kid = h.world().create("kid", &tmpl->transform());
  kid->add<Peer>();
  a->other = kid;
  EXPECT_EQ(a->marker, 0) << "templates get no life cycle calls";
  Object* copy = h.world().instantiate(*tmpl);
  EXPECT_TRUE(copy->get<Peer>()->sawOtherReady);
}

TEST(Persistence, MarkedObjectSurvivesASceneLoadAndOthersGo) {
  test::Harness h;
  Ref<Object> keep, drop;
  h.addScene("Two", [](World& w) { w.create("fresh"); });
  h.boot("One", [&](World& w) {
    keep = w.create("keep");
    w.dontDestroyOnLoad(keep.get());
    drop = w.create("drop");
  });
  h.world().loadScene("Two");
  h.step();
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_NE(h.find("fresh"), nullptr);
  EXPECT_EQ(h.world().activeSceneName(), "Two");
}

TEST(Transforms, ZeroScaleNeverBreaksConversions) {
  test::Harness h;
  Object* p = h.world().create("p");
  // Zero on z makes the inverse scale undefined on that axis, while x and y still divide normally.
  p->transform().setLocalScale({2, 2, 0});
  Object* c = h.world().create("c", &p->transform());
  c->transform().setPosition({4, 6, 3});
  Vec3 lp = c->transform().localPosition();
  // The world position (4, 6, 3) divided by the scale (2, 2, 0) gives 2 and 3; the z part is
  // expected to be 0 rather than infinite.
  EXPECT_FLOAT_EQ(lp.x, 2);
  EXPECT_FLOAT_EQ(lp.y, 3);
  EXPECT_FLOAT_EQ(lp.z, 0);
  Vec3 back = p->transform().inverseTransformPoint({1, 1, 1});
  EXPECT_TRUE(std::isfinite(back.z));
}

TEST(Transforms, ParentingKeepsOrDropsWorldPlacement) {
  test::Harness h;
  Object* p = h.world().create("p");
  p->transform().setPosition({5, 0, 0});
  // After this turn the parent's local x axis points along world y.
  p->transform().setEulerAngles({0, 0, 90});
  Object* a = h.world().create("a");
  a->transform().setPosition({5, 1, 0});
  // With true the world position stays and the local one is worked out: (5, 1, 0) less (5, 0, 0)
  // is (0, 1, 0), which is local (1, 0, 0) after the turn.
  a->transform().setParent(&p->transform(), true);
  EXPECT_NEAR(a->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(a->transform().localPosition().x, 1, 1e-5);
  Object* b = h.world().create("b");
  b->transform().setPosition({1, 0, 0});
  // With false the local numbers stay: (1, 0, 0) turns into (0, 1, 0) and moves by the parent's
  // (5, 0, 0) to (5, 1, 0).
  b->transform().setParent(&p->transform(), false);
  EXPECT_NEAR(b->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 1, 1e-5);
}

TEST(Lookups, FindByNamePathTagAndType) {
  test::Harness h;
  h.boot("S", [](World& w) {
    Object* root = w.create("Root");
    Object* kid = w.create("Kid", &root->transform());
    kid->tag = "Player";
    kid->add<Holder>();
    Object* hidden = w.create("Hidden");
    hidden->add<Holder>();
    hidden->setActive(false);
  });
  EXPECT_EQ(h.find("Root/Kid")->name, "Kid");
  EXPECT_EQ(h.world().findWithTag("Player")->name, "Kid");
  // Lookup by name skips inactive objects. The type lookup does too unless its argument is true,
  // hence 1 and then 2 below.
  EXPECT_EQ(h.find("Hidden"), nullptr);
  EXPECT_EQ(h.world().findObjectsOfType<Holder>().size(), 1u);
  EXPECT_EQ(h.world().findObjectsOfType<Holder>(true).size(), 2u);
  Object* root = h.find("Root");
  EXPECT_EQ(root->getAllInChildren<Holder>().size(), 1u);
  EXPECT_NE(root->transform().child(0)->object().getInParent<Transform>(), nullptr);
}

}  // namespace
