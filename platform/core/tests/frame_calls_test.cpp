// Which components a frame calls, in which order, and lookups of components by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/harness.h"

using namespace pf;

namespace {

std::vector<std::string>* g_calls = nullptr;

void note(const Component& c, const char* what) {
  if (g_calls) g_calls->push_back(c.object().name + ":" + what);
}

struct Updates : Behaviour<Updates> {
  void update() override { note(*this, "update"); }
};
struct LateOnly : Behaviour<LateOnly> {
  void lateUpdate() override { note(*this, "late"); }
};
struct FixedOnly : Behaviour<FixedOnly> {
  void fixedUpdate() override { note(*this, "fixed"); }
};
struct Quiet : Behaviour<Quiet> {};
// A class that adds an update below a Behaviour whose class has none.
struct QuietBase : Behaviour<QuietBase> {};
struct LoudBelow : QuietBase {
  void update() override { note(*this, "update below"); }
};

struct CallFixture : ::testing::Test {
  std::vector<std::string> calls;
  test::Harness h;
  CallFixture() { g_calls = &calls; }
  ~CallFixture() override { g_calls = nullptr; }
};

TEST(FrameCalls, AClassDeclaresTheCallsItOverrides) {
  struct Case {
    const char* name;
    const Component& c;
    unsigned want;
  };
  Updates u;
  LateOnly l;
  FixedOnly f;
  Quiet q;
  LoudBelow below;
  const Case cases[] = {
      {"update", u, Component::kUpdate},
      {"late", l, Component::kLateUpdate},
      {"fixed", f, Component::kFixedUpdate},
      {"none", q, 0},
      {"a class below a Behaviour, unseen by it", below, Component::kEveryFrameCall},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c.frameCalls(), c.want) << c.name;
}

TEST_F(CallFixture, EachCallReachesItsComponentsInObjectOrderThenComponentOrder) {
  Object* first = nullptr;
  h.boot("S", [&](World& w) {
    first = w.create("a");
    first->add<Updates>();
    first->add<Quiet>();
    Object* b = w.create("b", &first->transform());
    b->add<LateOnly>();
    b->add<Updates>();
    w.create("c")->add<LoudBelow>();
  });
  h.step();
  calls.clear();
  // Added later to the oldest object: called in that object's place, after its other components.
  first->add<LateOnly>();
  h.step();  // starts it
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:update", "b:update", "c:update below", "a:late", "b:late"}));
}

TEST_F(CallFixture, InactiveDisabledAndDestroyedComponentsAreSkipped) {
  Object *off = nullptr, *gone = nullptr;
  Updates* disabled = nullptr;
  h.boot("S", [&](World& w) {
    off = w.create("off");
    off->add<Updates>();
    disabled = w.create("disabled")->add<Updates>();
    gone = w.create("gone");
    gone->add<Updates>();
    w.create("kept")->add<Updates>();
  });
  h.step();
  off->setActive(false);
  disabled->setEnabled(false);
  h.world().destroy(gone);
  calls.clear();
  h.step();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept:update", "kept:update"}));
  off->setActive(true);
  disabled->setEnabled(true);
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"off:update", "disabled:update", "kept:update"}));
}

// Components that add, switch off or destroy others while a call goes round: none is called
// twice, and the ones added wait for their start.
TEST_F(CallFixture, ChangesDuringACallTakeEffectAsTheyWouldInAWalkOfTheScene) {
  struct Meddler : Behaviour<Meddler> {
    Ref<Object> older, younger, victim;
    bool act = false;
    void update() override {
      note(*this, "update");
      if (!act) return;
      act = false;
      older->add<Updates>();    // an object already past this frame
      younger->add<Updates>();  // one still to come
      object().world().create("new")->add<Updates>();
      younger->setActive(false);
      object().world().destroy(victim.get());
    }
  };
  Meddler* m = nullptr;
  h.boot("S", [&](World& w) {
    Object* older = w.create("older");
    older->add<Updates>();
    m = w.create("meddler")->add<Meddler>();
    Object* victim = w.create("victim");
    victim->add<Updates>();
    Object* younger = w.create("younger");
    younger->add<Updates>();
    m->older = older;
    m->younger = younger;
    m->victim = victim;
  });
  h.step();
  m->act = true;
  calls.clear();
  h.step();
  // The victim goes at the end of the frame, but an object being destroyed is not updated.
  EXPECT_EQ(calls, (std::vector<std::string>{"older:update", "meddler:update"}));
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"older:update", "older:update", "meddler:update", "new:update"}));
}

TEST_F(CallFixture, ACallThatDestroysItsOwnObjectLetsTheObjectsOtherComponentsFinishTheFrame) {
  struct SelfDestruct : Behaviour<SelfDestruct> {
    void update() override {
      note(*this, "bye");
      object().world().destroy(&object());
    }
  };
  h.boot("S", [&](World& w) {
    Object* o = w.create("o");
    o->add<SelfDestruct>();
    o->add<Updates>();
    w.create("after")->add<Updates>();
  });
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"o:bye", "o:update", "after:update"}));
  calls.clear();
  h.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"after:update"}));
}

TEST_F(CallFixture, FixedStepsCallOnlyTheirComponents) {
  h.boot("S", [&](World& w) {
    w.create("f")->add<FixedOnly>();
    w.create("u")->add<Updates>();
  });
  h.step();
  calls.clear();
  h.step();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "u:update");
  for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i], "f:fixed");
}

// ---- lookups by kind -----------------------------------------------------------------------

struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};
struct Shape : Behaviour<Shape> {
  bool wantsFrameCalls() const override { return false; }
};
struct Round : Behaviour<Round, Shape> {};
// The marker before the component: the component part does not sit at the object's start.
struct MarkedRound : Marker, Behaviour<MarkedRound, Round> {};

TEST(ComponentLookups, EveryKindIsFoundOnlyWhereItIs) {
  test::Harness h;
  Object *plain = nullptr, *round = nullptr, *marked = nullptr;
  h.boot("S", [&](World& w) {
    plain = w.create("plain");
    plain->add<Quiet>();
    round = w.create("round");
    round->add<Round>();
    marked = w.create("marked");
    marked->add<MarkedRound>();
  });
  // Twice over: the first lookups learn the classes, the second ones use what was learnt.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(plain->get<Shape>(), nullptr);
    EXPECT_EQ(plain->get<Marker>(), nullptr);
    EXPECT_EQ(plain->get<Round>(), nullptr);
    EXPECT_NE(plain->get<Quiet>(), nullptr);
    EXPECT_EQ(round->get<Shape>(), round->get<Round>());
    EXPECT_NE(round->get<Shape>(), nullptr);
    EXPECT_EQ(round->get<Marker>(), nullptr);
    EXPECT_EQ(round->get<MarkedRound>(), nullptr);
    auto* m = marked->get<MarkedRound>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(marked->get<Shape>(), static_cast<Shape*>(m));
    ASSERT_EQ(marked->get<Marker>(), static_cast<Marker*>(m));
    EXPECT_EQ(marked->get<Marker>()->mark, 7);
    EXPECT_EQ(marked->getAll<Component>().size(), 2u);  // its transform and the round
    EXPECT_EQ(marked->get<Transform>(), &marked->transform());
    EXPECT_EQ(h.world().findObjectsOfType<Shape>().size(), 2u);
    EXPECT_EQ(h.world().findObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(h.world().findObjectsOfType<Quiet>().size(), 1u);
  }
}

}  // namespace
