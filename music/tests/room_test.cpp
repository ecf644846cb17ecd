// The music room in its scene: the opening, the pan and its clamp, instruments given to the pig
// or dropped elsewhere (over the in-game navigation too), the pig tap, the objects' lock, the box
// sounds in turn, the radio, and two rounds by real input.
#include <gtest/gtest.h>

#include "music/MusicRoom.h"
#include "music/MusicScript.h"
#include "music_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"

using namespace musictest;
namespace script = music::script;

namespace {

// Each test begins after the opening pan, with the camera back at the middle and the pig singing
// its first song. The tests then drag the room, the instruments or tap objects, and read the
// outcome from the pig's animator state, the clips that play and which instruments are shown.
class RoomTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(Constant::MUSICROOM);
    c = MusicRoomController::instance.get();
    ASSERT_NE(c, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    // The opening pan and the first song.
    h->engine().stepSeconds(3.2);
  }

  pf::Transform& camera() { return pf::Camera::main()->transform(); }
  pf::Object* instrument(int id) { return h->world().find("Instrument" + std::to_string(id)); }
  // An instrument the pig holds is inactive, and this lookup finds it all the same.
  pf::Object* instrumentAnyState(int id) { return pf::test::findIncludingInactive(h->world(), "Instrument" + std::to_string(id)); }
  bool pigIn(const std::string& state) { return c->pig->isInState(state); }
  // Five while the pig holds nothing, four while it holds one.
  int shownInstruments() {
    int n = 0;
    for (const auto& o : c->musicItem) n += o->activeSelf() ? 1 : 0;
    return n;
  }
  // The half-width the camera sees and the room's edges.
  float halfView() { return pf::Camera::main()->orthographicSize * pf::Camera::main()->aspect(); }
  // Together with halfView() this gives the camera's limits: its x may run from min + half view to
  // max - half view, where the edge of the view meets the edge of the room.
  pf::Bounds room() { return c->bg->get<pf::Renderer>()->bounds(); }
  MusicRoomTapOnItem* item(const std::string& name) { return h->world().find(name)->get<MusicRoomTapOnItem>(); }
  bool colliderOn(const std::string& name) { return h->world().find(name)->get<pf::BoxCollider2D>()->enabled(); }

  std::unique_ptr<pf::test::Harness> h;
  MusicRoomController* c = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(RoomTest, TheRoomOpensWithAPanThereAndBackASongAndTheHint) {
  EXPECT_NEAR(camera().position().x, 0, 1e-3);
  EXPECT_TRUE(c->dragHand->activeSelf());
  ASSERT_TRUE(c->pigPrevClip);
  EXPECT_TRUE(sfxPlays(c->pigPrevClip));
  // A song's place in pigSound is also the name of the pig's animator state, so the clip at place
  // 3 goes with the state "3".
  const auto song = std::find(c->pigSound.begin(), c->pigSound.end(), c->pigPrevClip) - c->pigSound.begin();
  EXPECT_TRUE(pigIn(std::to_string(song)));
  EXPECT_FALSE(sound().asForBackground->isPlaying());
}

TEST_F(RoomTest, ThePanStaysInsideTheRoomAndBringsTheCameraToHeightZero) {
  // Lifted off height 0 on purpose, to show that a pan brings y back to 0 while z keeps its -10.
  camera().setPosition({0, 0.7f, -10});
  script::panRoom(h->engine(), *finger, 5);
  EXPECT_NEAR(camera().position().x, 5, 0.05);
  EXPECT_EQ(camera().position().y, 0);
  EXPECT_EQ(camera().position().z, -10);
  // Six pans of 8 ask for 48 units more, beyond the room's edge, so the camera must end exactly on
  // the limit. The twelve pans back ask for 96 to cross the whole room.
  for (int i = 0; i < 6; ++i) script::panRoom(h->engine(), *finger, 8);
  EXPECT_NEAR(camera().position().x, room().max().x - halfView(), 1e-3);
  for (int i = 0; i < 12; ++i) script::panRoom(h->engine(), *finger, -8);
  EXPECT_NEAR(camera().position().x, room().min().x + halfView(), 1e-3);
}

TEST_F(RoomTest, AnInstrumentDroppedOffThePigGoesHomeSilently) {
  const pf::Vec3 home = instrument(4)->transform().position();
  const pf::Vec3 cameraBefore = camera().position();
  finger->dragWorld(home, {4, 1.5f, 0}, 30);
  EXPECT_FALSE(c->backgroundMovementBlock);
  // An instrument and the room are dragged by the same gesture, so the camera's x must be
  // untouched.
  EXPECT_EQ(camera().position().x, cameraBefore.x);  // the drag did not pan
  // The instrument travels home over some time, so its place is checked only after this wait.
  h->engine().stepSeconds(1.5);
  EXPECT_NEAR((instrument(4)->transform().position() - home).length(), 0, 1e-3);
  // dragClip is set when the pig takes an instrument; still empty, it shows that the drop was
  // refused, and the pig's song plays on.
  EXPECT_FALSE(c->dragClip);
  EXPECT_FALSE(sfxPlays(c->pompom));
  EXPECT_TRUE(sfxPlays(c->pigPrevClip));
  EXPECT_TRUE(instrument(4)->get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(instrument(4)->get<pf::SpriteRenderer>()->sortingLayerName(), "Default");
  EXPECT_FALSE(c->dragHand->activeSelf());
}

TEST_F(RoomTest, GivingASecondInstrumentSwapsTheLoopAndShowsTheFirstAgain) {
  // Kept to check that this very song stops when the pig takes the instrument.
  const pf::AudioClipPtr song = c->pigPrevClip;
  script::giveInstrument(h->engine(), *finger, 1);
  EXPECT_FALSE(instrumentAnyState(1)->activeSelf());
  EXPECT_TRUE(pigIn("sing"));
  EXPECT_TRUE(sfxPlays(c->singSound));
  EXPECT_FALSE(sfxPlays(song));
  EXPECT_EQ(c->dragClip, c->singSound);

  script::giveInstrument(h->engine(), *finger, 2);
  // The pig holds one instrument at a time: taking the second puts the first back on show and ends
  // its loop, so 5 - 1 = 4 remain visible.
  EXPECT_TRUE(instrumentAnyState(1)->activeSelf());
  EXPECT_FALSE(instrumentAnyState(2)->activeSelf());
  EXPECT_TRUE(pigIn("dram"));
  EXPECT_FALSE(sfxPlays(c->singSound));
  EXPECT_TRUE(sfxPlays(c->dram));
  EXPECT_EQ(shownInstruments(), 4);
}

TEST_F(RoomTest, APigTapStopsTheInstrumentAndShowsEveryInstrument) {
  script::giveInstrument(h->engine(), *finger, 3);
  ASSERT_TRUE(sfxPlays(c->guiter));
  script::tapPig(h->engine(), *finger);
  EXPECT_FALSE(sfxPlays(c->guiter));
  // dragClip still names the guitar's clip after it has stopped, so it tells what was given last
  // and not what is playing.
  EXPECT_EQ(c->dragClip, c->guiter);
  EXPECT_EQ(shownInstruments(), 5);
  const auto song = std::find(c->pigSound.begin(), c->pigSound.end(), c->pigPrevClip) - c->pigSound.begin();
  // The search gives the list's size when the clip is not in it, so the place is checked before it
  // is used as a state name.
  ASSERT_LT(song, 7);
  EXPECT_TRUE(pigIn(std::to_string(song)));
  EXPECT_TRUE(sfxPlays(c->pigPrevClip));
}

TEST_F(RoomTest, AnObjectIgnoresTapsForThreeSecondsAndBoxSoundsComeInTurn) {
  // Asks for far more than the room is wide; the clamp leaves the camera at the left edge, where
  // the box can be clicked.
  script::panRoom(h->engine(), *finger, -100);
  MusicRoomTapOnItem* box = item("Box2");
  pf::Vec3 at = box->transform().position();
  finger->clickWorld(at);
  // The counter moves on as the sound is played, so after sound 0 it reads 1 and names the next
  // one.
  EXPECT_EQ(box->boxsoundcount, 1);
  EXPECT_TRUE(sfxPlays(c->boxSound[0]));
  h->engine().stepSeconds(1);
  finger->clickWorld(at);
  EXPECT_EQ(box->boxsoundcount, 1);
  // 1 + 2.1 = 3.1 s after the first tap, so the lock is over and the collider is back.
  h->engine().stepSeconds(2.1);
  EXPECT_TRUE(colliderOn("Box2"));
  // Three sounds take turns: the counter goes from 1 to 2, wraps to 0, and reaches 1 again.
  const int expected[] = {2, 0, 1};
  for (int want : expected) {
    finger->clickWorld(at);
    EXPECT_EQ(box->boxsoundcount, want);
    h->engine().stepSeconds(3.1);
  }
}

TEST_F(RoomTest, TheRadioTogglesOnEveryTap) {
  pf::Vec3 at = h->world().find("Radio")->transform().position();
  MusicRoomTapOnItem* radio = item("Radio");
  for (int tap = 0; tap < 4; ++tap) {
    finger->clickWorld(at);
    h->step();
    // The radio starts silent, so taps 0 and 2 turn it on and taps 1 and 3 turn it off.
    const bool on = tap % 2 == 0;
    EXPECT_TRUE(radio->animator->isInState(on ? "radioanimation" : "radioidel")) << tap;
    EXPECT_EQ(sfxPlays(c->Radio), on) << tap;
    // The radio is free of the three-second lock: its collider stays on, and 0.3 s between taps is
    // enough.
    EXPECT_TRUE(colliderOn("Radio"));
    h->engine().stepSeconds(0.3);
  }
}

// Released over a UI element, an instrument is refused like a miss: home, collider back, the pan
// free and the layer "Default" again.
TEST_F(RoomTest, AnInstrumentReleasedOverTheNavigationGoesHomeAndThePanStaysFree) {
  pf::Object* home = pf::test::findIncludingInactive(h->world(), "InGameNavigation/BtnPanel/HomeButton");
  ASSERT_NE(home, nullptr);
  const std::optional<pf::Vec2> overUI = pf::test::screenCentre(*home);
  ASSERT_TRUE(overUI);
  const pf::Vec3 start = instrument(2)->transform().position();
  // Dragged in screen points, because the button's centre is known only on the screen; the
  // instrument's world position is converted to match.
  finger->drag(finger->toScreen(start), *overUI, 30);
  EXPECT_FALSE(c->backgroundMovementBlock);
  EXPECT_TRUE(instrument(2)->get<pf::BoxCollider2D>()->enabled());
  EXPECT_EQ(instrument(2)->get<pf::SpriteRenderer>()->sortingLayerName(), "Default");
  h->engine().stepSeconds(1.5);
  EXPECT_NEAR((instrument(2)->transform().position() - start).length(), 0, 1e-3);
  EXPECT_FALSE(c->dragClip);
  // A pan block left behind by the refused drop would hold the camera at 0 here.
  script::panRoom(h->engine(), *finger, 4);
  EXPECT_NEAR(camera().position().x, 4, 0.05);
}

TEST_F(RoomTest, TwoRoundsOfInstrumentsPansAndPigTapsByRealInput) {
  for (int round = 0; round < 2; ++round) {
    script::musicRoom(h->engine(), *finger);
    // The round ends with the pig holding the "dram" instrument, so the second round begins with
    // one already given and must reach the same end.
    EXPECT_TRUE(pigIn("dram")) << round;
    EXPECT_TRUE(sfxPlays(c->dram)) << round;
    EXPECT_EQ(shownInstruments(), 4) << round;
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

}  // namespace
