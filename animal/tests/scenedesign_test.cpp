// Scene design: a held piece's shadow and size, drops that miss, a right drop, taps on placed
// pieces, the buttons of a finished level, the level order, the hint, a level with fewer pieces
// than slots and a piece let go over the in-game buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "animal/AnimalSceneDesign.h"
#include "animal/FeedJoinBuildScript.h"
#include "animal_harness.h"
#include "platform/anim/animator.h"
#include "platform/render/particles.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

using namespace animaltest;
namespace script = animal::script;

namespace {

// Checks the building game piece by piece: a press shows the matching spot as a shadow, a drop on
// it colours the spot and refills the tray slot, and another drop sends the piece home. Pieces and
// spots are paired by id, and the level counts the placed ones until its total brings up the
// replay and next buttons. The tests act through a scripted pointer, then read colour, scale,
// sorting order and collider state from the live objects. Most take copies of positions, sizes and
// names before acting, because the action changes or destroys what they came from.
AnimalSceneDesignSceneManager& design() { return *AnimalSceneDesignSceneManager::instance; }
// Looked up afresh on each call, because replay and next destroy the level together with its
// controller; a reference kept across them would dangle.
AnimalSceneDesignLevelController& level() { return *design().level_controller; }

// The two steps let the new level settle before a test reads its tray and spots.
std::unique_ptr<pf::test::Harness> startDesign(uint64_t seed = 1) {
  auto h = start(animal::kAnimalSceneDesign, seed);
  h->step(2);
  return h;
}

// The true argument also searches inactive children, so a spot that is switched off can still be
// read.
float alphaOf(pf::Object& o) { return o.getInChildren<pf::SpriteRenderer>(true)->color.a; }
pf::Color colourOf(pf::Object& o) { return o.getInChildren<pf::SpriteRenderer>(true)->color; }
// Reads the renderer on the object itself, not on a child, so it suits the tray pieces it is used
// for.
int orderOf(pf::Object& o) { return o.get<pf::SpriteRenderer>()->sortingOrder(); }

AnimalSceneDesignDrag& firstPiece() { return *script::trayPieces().front(); }

// Finds a spot by its state and kind, or returns null if there is none yet. Two of the spot's
// flags are negative, so they are compared with != : asking for animated = true matches a spot
// whose has_no_animation is false.
AnimalSceneDesignDrop* spotWith(bool placed, bool animated, bool ownSound) {
  for (auto* d : pf::Engine::current().world().findObjectsOfType<AnimalSceneDesignDrop>())
    if (d->is_animate == placed && d->has_no_animation != animated && d->dont_have_Sound != ownSound) return d;
  return nullptr;
}

TEST(SceneDesignStart, FourPiecesInTheTrayAndEverySpotHidden) {
  auto h = startDesign();
  EXPECT_EQ(script::trayPieces().size(), 4u);
  // The list holds only the pieces still waiting; the four already in the tray have been taken
  // from it, so they are added to get the total.
  EXPECT_EQ(level().totalnumberobj, static_cast<int>(level().all_menu_obj_prefab.size()) + 4);
  for (auto* d : h->world().findObjectsOfType<AnimalSceneDesignDrop>()) {
    EXPECT_EQ(alphaOf(d->object()), 0) << d->object().name;
    // A spot without animation may have no animator, so the pointer is tested before it is read.
    EXPECT_FALSE(d->anim && d->anim->enabled());
  }
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(script::trayPieces()[k]->defaualtPos, level().allPosition[k]);
  EXPECT_TRUE(design().hand->activeSelf());
}

TEST(SceneDesignHold, APressShowsThePulsingShadowAndThePieceTakesItsSize) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  AnimalSceneDesignDrag& piece = firstPiece();
  AnimalSceneDesignDrop& spot = *script::spotFor(piece);
  // Copied before the press, since the spot's own scale starts to pulse as soon as the piece is
  // held.
  const pf::Vec3 spotScale = spot.transform().localScale();
  const int order = orderOf(piece.object());
  f.press(script::screenPoint(piece.object()));
  h->step(2);
  // A held piece is raised by 2000 in sorting order, which keeps it in front of the scene while it
  // is dragged.
  EXPECT_EQ(orderOf(piece.object()), order + 2000);
  EXPECT_EQ(alphaOf(spot.object()), 1);
  // No red at full alpha: the spot shows as a dark shape, and its true colours come only with a
  // right drop.
  EXPECT_EQ(colourOf(spot.object()).r, 0);
  EXPECT_EQ(level().default_scale_obj, spotScale);
  EXPECT_FALSE(design().hand->activeSelf());
  float biggest = 0;
  // The loop checks the upper limit at each step and keeps the largest growth seen, so the check
  // after it can also tell that the pulse really reaches 0.15 and does not merely stay below it.
  for (int i = 0; i < 60; ++i) {
    h->step(1);
    biggest = std::max(biggest, spot.transform().localScale().x - spotScale.x);
    EXPECT_LE(spot.transform().localScale().x, spotScale.x + 0.15f + 1e-4f);
  }
  EXPECT_NEAR(biggest, 0.15f, 0.01f);
  // The piece takes the spot's resting size and does not follow the pulse.
  EXPECT_EQ(piece.transform().localScale(), spotScale);
  f.release();
  h->step(1);
}

enum class Miss { OtherSpot, PlacedSpot, Ground };
// gtest finds this by its name and uses it to print the parameter in words when a case fails.
void PrintTo(Miss m, std::ostream* os) {
  *os << (m == Miss::OtherSpot ? "another spot" : m == Miss::PlacedSpot ? "a placed spot" : "the ground");
}
class SceneDesignMiss : public testing::TestWithParam<Miss> {};

TEST_P(SceneDesignMiss, ThePieceGoesBackInHalfASecondAndTheShadowHides) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  AnimalSceneDesignDrop* placed = nullptr;
  if (GetParam() == Miss::PlacedSpot) {
    AnimalSceneDesignDrag& first = firstPiece();
    // Looked up before the drop, while the piece is still in the tray to be matched.
    placed = script::spotFor(first);
    ASSERT_TRUE(script::placePiece(h->engine(), f, first));
    h->seconds(1);
  }
  AnimalSceneDesignDrag& piece = *script::trayPieces().back();
  AnimalSceneDesignDrop& own = *script::spotFor(piece);
  AnimalSceneDesignDrop* other = nullptr;
  // Takes an unfilled spot that belongs to a different piece; the last match wins, which is enough
  // as any wrong spot will do.
  for (auto* d : h->world().findObjectsOfType<AnimalSceneDesignDrop>())
    if (d->id != piece.id && !d->is_animate) other = d;
  // Only the chosen branch is evaluated, so the placed pointer, null in two of the three cases, is
  // used only when it was set.
  const pf::Vec3 to = GetParam() == Miss::Ground     ? pf::Vec3{0, -2.3f, 0}
                      : GetParam() == Miss::OtherSpot ? other->transform().position()
                                                      : placed->transform().position();
  const pf::Vec3 home = piece.transform().position(), size = piece.transform().localScale();
  const int order = orderOf(piece.object());
  script::drag(h->engine(), f, piece.object(), {to}, 31);
  // Halfway through the return the piece must still be away from its slot, which shows that it
  // glides back rather than jumps.
  h->seconds(0.25);
  EXPECT_GT((piece.transform().position() - home).length(), 0.05f);
  // Adds up to 0.52 s, just past the half second the return takes. The piece must then be exactly
  // in its slot, with its old size and order, and able to take a press again.
  h->seconds(0.27);
  EXPECT_EQ(piece.transform().position(), home);
  EXPECT_EQ(piece.transform().localScale(), size);
  EXPECT_EQ(orderOf(piece.object()), order);
  EXPECT_TRUE(colliderOn(&piece.object()));
  EXPECT_FALSE(own.is_animate);
  h->step(2);
  EXPECT_EQ(alphaOf(own.object()), 0);
  EXPECT_EQ(own.transform().localScale(), own.default_Scale);
  // A miss adds nothing: the single count in the placed case comes from the piece put down at the
  // start.
  EXPECT_EQ(level().count, GetParam() == Miss::PlacedSpot ? 1 : 0);
  // It can be taken again and placed.
  ASSERT_TRUE(script::placePiece(h->engine(), f, piece));
}

INSTANTIATE_TEST_SUITE_P(Drops, SceneDesignMiss, testing::Values(Miss::OtherSpot, Miss::PlacedSpot, Miss::Ground),
                         [](const testing::TestParamInfo<Miss>& i) {
                           return i.param == Miss::OtherSpot ? "OtherSpot" : i.param == Miss::PlacedSpot ? "PlacedSpot" : "Ground";
                         });

TEST(SceneDesignPlace, ARightDropColoursAndAnimatesTheSpotAndRefillsTheSlot) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  AnimalSceneDesignDrag* piece = nullptr;
  // Picks a piece whose spot has an animation, because the check on the animator below would have
  // nothing to read otherwise.
  for (auto* p : script::trayPieces())
    if (!script::spotFor(*p)->has_no_animation) piece = p;
  ASSERT_TRUE(piece);
  AnimalSceneDesignDrop& spot = *script::spotFor(*piece);
  // Slot, number left and next name are read before the drop, which takes the front entry off the
  // waiting list and may do away with the piece.
  const pf::Vec3 slot = piece->defaualtPos;
  const size_t left = level().all_menu_obj_prefab.size();
  const std::string nextName = level().all_menu_obj_prefab.front()->name;
  ASSERT_TRUE(script::placePiece(h->engine(), f, *piece));
  EXPECT_TRUE(spot.is_animate);
  const pf::Color c = colourOf(spot.object());
  // Red goes from 0 in the shadow to 1, so the spot now shows its own colours.
  EXPECT_EQ(c.r, 1);
  EXPECT_EQ(c.a, 1);
  EXPECT_TRUE(spot.anim->enabled());
  EXPECT_EQ(level().count, 1);
  EXPECT_EQ(level().all_menu_obj_prefab.size(), left - 1);
  EXPECT_TRUE(sfxPlays(design().match_sound));
  h->step(2);
  AnimalSceneDesignDrag* refill = nullptr;
  for (auto* p : script::trayPieces())
    if (p->defaualtPos == slot) refill = p;
  ASSERT_TRUE(refill);
  EXPECT_EQ(refill->object().name, nextName);
  EXPECT_EQ(refill->transform().position(), slot);
  EXPECT_TRUE(refill->object().getInChildren<pf::ParticleSystem>());
  // The pulse of the shadow has ended and left the spot at its own size.
  EXPECT_EQ(spot.transform().localScale(), spot.default_Scale);
}

struct TapCase {
  // What kind of placed spot to tap: whether it has an animation, and whether it has a sound of
  // its own or falls back on one of the shared ones.
  const char* name;
  bool animated, ownSound;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
class SceneDesignTap : public testing::TestWithParam<TapCase> {};

TEST_P(SceneDesignTap, APlacedPieceMovesAndSounds) {
  const TapCase& c = GetParam();
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  // Place pieces until one of the kind asked for is in place.
  AnimalSceneDesignDrop* spot = nullptr;
  // The search result is assigned within the condition, so the loop ends as soon as a fitting spot
  // is in place. It gives up after 8 pieces, and the check after the loop then names the kind not
  // found.
  for (int i = 0; i < 8 && !(spot = spotWith(true, c.animated, c.ownSound)); ++i) {
    std::vector<AnimalSceneDesignDrag*> tray = script::trayPieces();
    ASSERT_FALSE(tray.empty());
    ASSERT_TRUE(script::placePiece(h->engine(), f, *tray.front()));
    h->seconds(0.6);
  }
  ASSERT_TRUE(spot) << c.name;
  h->seconds(1.2);  // the buttons of a finished level may grow in meanwhile
  // Silences what the placing started, so a sound heard below can only come from the tap.
  if (SoundManager::instance) SoundManager::instance->StopAllSfx();
  const pf::Vec3 size = spot->default_Scale;
  script::tap(h->engine(), f, spot->object());
  if (c.ownSound) {
    EXPECT_TRUE(sfxPlays(spot->tap_sound));
  } else {
    bool any = false;
    // Any one of the shared sounds will do, so the whole list is searched.
    for (auto& b : design().boing) any = any || sfxPlays(b);
    EXPECT_TRUE(any);
  }
  if (c.animated) {
    EXPECT_TRUE(spot->anim->isInState("tap"));
  } else {
    // A spot without animation answers by changing its size: different at 0.2 s, and exactly back
    // at 0.6 s.
    h->seconds(0.2);
    EXPECT_NE(spot->transform().localScale(), size);
    h->seconds(0.4);
    EXPECT_EQ(spot->transform().localScale(), size);
  }
}

INSTANTIATE_TEST_SUITE_P(Taps, SceneDesignTap,
                         testing::Values(TapCase{"OwnSound", true, true}, TapCase{"Boing", true, false},
                                         TapCase{"NoAnimationShakes", false, false}),
                         [](const testing::TestParamInfo<TapCase>& i) { return i.param.name; });

TEST(SceneDesignLevelEnd, ReplayAtSlotTwoNextAtSlotFourGrowingIn) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  const int total = level().totalnumberobj;
  // One piece short of the total, so the next check shows that the buttons do not come early.
  for (int i = 0; i < total - 1; ++i) ASSERT_TRUE(script::placePiece(h->engine(), f, *script::trayPieces().front()));
  EXPECT_TRUE(design().buttList.empty());
  ASSERT_TRUE(script::placePiece(h->engine(), f, *script::trayPieces().front()));
  ASSERT_EQ(design().buttList.size(), 2u);
  auto* replay = design().buttList[0]->get<AnimalSceneDesignLodingScene>();
  auto* next = design().buttList[1]->get<AnimalSceneDesignLodingScene>();
  EXPECT_TRUE(replay->replay);
  EXPECT_FALSE(next->replay);
  // The slots count from 0, so index 1 is the second slot and index 3 the fourth.
  EXPECT_EQ(replay->transform().position(), level().allPosition[1]);
  EXPECT_EQ(next->transform().position(), level().allPosition[3]);
  h->step(1);
  EXPECT_FALSE(replay->col->enabled());
  h->seconds(0.5);
  EXPECT_GT(replay->transform().localScale().x, 0.1f);
  // The button is already visible here but takes no press until it has grown fully, about 1 s
  // after it appears.
  EXPECT_FALSE(replay->col->enabled());
  h->seconds(0.55);
  EXPECT_TRUE(replay->col->enabled());
  EXPECT_TRUE(next->col->enabled());
  EXPECT_TRUE(h->logged("completet_level"));
}

TEST(SceneDesignLevelEnd, ReplayThenNextActsOnceAndReplaysTheSameLevel) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  ASSERT_TRUE(script::buildLevel(h->engine(), f));
  const int count = design().level_count;
  const std::string name = design().level_obj->name;
  // These references outlive their objects and turn false when those are destroyed, which is how
  // the checks below see that the old level and both buttons are gone.
  pf::Ref<pf::Object> old = design().level_obj;
  pf::Ref<pf::Object> replay = design().buttList[0], next = design().buttList[1];
  script::tap(h->engine(), f, *replay);
  // The first press has already switched off the other button's collider, so this tap must do
  // nothing; otherwise the level number checked below would have gone up.
  script::tap(h->engine(), f, *next);
  EXPECT_FALSE(colliderOn(next.get()));
  h->seconds(0.85);
  EXPECT_FALSE(old);
  EXPECT_FALSE(replay);
  EXPECT_FALSE(next);
  EXPECT_EQ(design().buttList.size(), 2u);  // the list keeps its (now empty) entries
  h->seconds(1);
  EXPECT_EQ(design().level_count, count);
  EXPECT_EQ(design().level_obj->name, name);
  // A scale of 0 means the loading screen has closed again.
  EXPECT_EQ(design().loading_Screen->transform().localScale().x, 0);
  EXPECT_EQ(h->world().findObjectsOfType<AnimalSceneDesignLevelController>().size(), 1u);
  EXPECT_EQ(level().count, 0);
  EXPECT_EQ(script::trayPieces().size(), 4u);
  EXPECT_TRUE(h->logged("lode same lavel"));
}

TEST(SceneDesignLevelEnd, AfterTheLastLevelNextShowsTheFirstOfTheSameOrder) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  std::vector<std::string> order;
  // The names are copied at the start, so the order can be compared while levels come and go.
  for (auto& l : design().all_level) order.push_back(l->name);
  const size_t n = order.size();
  ASSERT_GE(n, 4u);
  for (size_t k = 0; k < n; ++k) {
    EXPECT_EQ(design().level_obj->name, order[k]);
    ASSERT_TRUE(script::buildLevel(h->engine(), f)) << k;
    ASSERT_TRUE(script::pressDesignButton(h->engine(), f, false)) << k;
  }
  // The level number wraps from the last index to 0, and the order is not shuffled anew.
  EXPECT_EQ(design().level_count, 0);
  EXPECT_EQ(design().level_obj->name, order[0]);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SceneDesignMend, ALevelWithFewerPiecesThanSlotsFillsOnlyThoseSlots) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  // Every level template offers two pieces only.
  for (auto& l : design().all_level) l->get<AnimalSceneDesignLevelController>()->all_menu_obj_prefab.resize(2);
  ASSERT_TRUE(script::buildLevel(h->engine(), f));
  ASSERT_TRUE(script::pressDesignButton(h->engine(), f, true));
  EXPECT_EQ(script::trayPieces().size(), 2u);
  // Both pieces went straight to the tray, so none are waiting and the total is 0 + 2.
  EXPECT_EQ(level().totalnumberobj, 2);
  ASSERT_TRUE(script::buildLevel(h->engine(), f));
  // Two buttons are added at each level end and the list is not emptied, so two finished levels
  // give 2 + 2 = 4 entries.
  EXPECT_EQ(design().buttList.size(), 4u);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(SceneDesignMend, APieceLetGoOverTheButtonsGoesBackAndAPressThereMovesNothing) {
  auto h = startDesign();
  pf::test::PointerDriver f(h->engine());
  AnimalSceneDesignDrag& piece = firstPiece();
  pf::Object* home = h->find("InGameNavigation/BtnPanel/HomeButton");
  ASSERT_TRUE(home);
  const pf::Vec2 button = script::screenPoint(*home);
  const pf::Vec3 slot = piece.transform().position();
  f.press(script::screenPoint(piece.object()));
  h->step(1);
  for (int i = 1; i <= 10; ++i) {
    // Each step covers i tenths of the distance still left: first 1/10, then 2/10 of the remaining
    // 0.9, which leaves 0.72, and so on. The tenth covers all that is left, so the pointer ends
    // exactly on the button.
    f.moveTo(f.position() + (button - f.position()) * (static_cast<float>(i) / 10.f));
    h->step(1);
  }
  f.release();
  h->seconds(0.6);
  EXPECT_EQ(piece.transform().position(), slot);
  EXPECT_TRUE(colliderOn(&piece.object()));
  EXPECT_EQ(alphaOf(script::spotFor(piece)->object()), 0);
  // Letting go over the home button must not count as a press on it, so the scene stays.
  EXPECT_EQ(h->world().activeSceneName(), animal::kAnimalSceneDesign);

  // A piece under the button is not taken by a press there.
  const pf::Vec3 w = pf::Camera::main()->screenToWorldPoint({button.x, button.y, 10});
  // The converted point is used for x and y only; z is set to 0 so the piece lies in the plane of
  // the game, right under the button.
  piece.transform().setPosition({w.x, w.y, 0});
  h->step(1);
  const pf::Vec3 under = piece.transform().position();
  f.press(button);
  h->step(1);
  EXPECT_FALSE(piece.held());
  // The pointer then moves away and lets go elsewhere. A piece taken by mistake would follow it,
  // so the unchanged position shows that the press was kept from the scene.
  f.moveToWorld({0, 0, 0});
  h->step(5);
  f.releaseWorld({0, 0, 0});
  h->seconds(0.6);
  EXPECT_EQ(piece.transform().position(), under);
  EXPECT_TRUE(colliderOn(&piece.object()));
  EXPECT_EQ(h->world().activeSceneName(), animal::kAnimalSceneDesign);
}

}  // namespace
