// The xylophone in its scene: bars under several touches, the decoration every tenth note, the
// label button and its cascade, the sound sets, and two rounds of scale and glide by real input.
#include <gtest/gtest.h>

#include "music/MusicScript.h"
#include "music/Xylophone.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"

using namespace musictest;
namespace script = music::script;

namespace {

// From low to high; the tests step through it by index, and litBars() lists the bars in this
// order.
constexpr const char* kNotes[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};

// The tests touch the bars and read the living notes, the lit bars and the manager's
// touchRecorder, which is keyed by a touch's place in the frame's list. The sound-set and label
// tests work the buttons beside them. xylo points into the running scene and has to be fetched
// again after a reload.
class XylophoneTest : public testing::Test {
 protected:
  void SetUp() override {
    h = start(shell::kXylophone);
    xylo = XylophoneManager::instance.get();
    ASSERT_NE(xylo, nullptr);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
  }
  // Multi-touch and the platform kind are global, so a test that changes them would otherwise pass
  // them on to the next one.
  void TearDown() override {
    pf::Input::setMultiTouchEnabled(false);
    pf::app::setPlatform(pf::RuntimePlatform::Android);
  }

  pf::Vec3 bar(const std::string& note) { return script::barCentre(h->engine(), note); }
  pf::Collider2D* barCollider(const std::string& note) { return h->world().find("Bar_" + note)->get<pf::Collider2D>(); }
  bool lit(const std::string& note) { return h->world().find("Bar_" + note)->transform().child(0)->object().activeSelf(); }
  std::string litBars() {
    std::string out;
    for (const char* n : kNotes)
      if (lit(n)) out += std::string(out.empty() ? "" : " ") + n;
    return out;
  }
  // Notes vanish within two seconds, so this counts the bars sounded lately and not since the
  // start.
  int notes() { return static_cast<int>(h->world().findObjectsOfType<XylophoneMusicalNotePrefab>().size()); }
  int falling() { return static_cast<int>(h->world().findObjectsOfType<FallingDecoration>().size()); }
  int labelsShown() {
    int n = 0;
    for (const auto& l : xylo->cDE) n += l->activeSelf() ? 1 : 0;
    return n;
  }

  std::unique_ptr<pf::test::Harness> h;
  XylophoneManager* xylo = nullptr;
  std::unique_ptr<pf::test::PointerDriver> finger;
};

TEST_F(XylophoneTest, AGlideOntoABarAnotherFingerHoldsIsSilent) {
  pf::Input::setMultiTouchEnabled(true);
  finger->touchBeginWorld(1, bar("c4"));
  finger->touchBeginWorld(2, bar("e4"));
  h->step();
  ASSERT_EQ(notes(), 2);
  EXPECT_EQ(litBars(), "c4 e4");
  finger->touchMoveWorld(2, bar("c4"));
  h->step();
  EXPECT_EQ(notes(), 2) << "no note for a held bar";
  EXPECT_EQ(xylo->touchRecorder[1].get(), barCollider("e4")) << "the glider keeps its record";
  // e4 goes dark as its finger leaves, though it is still recorded; c4 is lit by finger 1.
  EXPECT_EQ(litBars(), "c4");
  // Gliding on to a free bar plays it.
  finger->touchMoveWorld(2, bar("d4"));
  h->step();
  EXPECT_EQ(notes(), 3);
  EXPECT_EQ(litBars(), "c4 d4");
  finger->touchEndWorld(1, bar("c4"));
  finger->touchEndWorld(2, bar("d4"));
  h->step(2);
  EXPECT_TRUE(xylo->touchRecorder.empty());
  EXPECT_EQ(litBars(), "");
}

// Touch ids are places in the frame's list: when the first finger lifts, the others move down
// one, and their records go with the place, not the finger.
TEST_F(XylophoneTest, TouchIdsShiftWhenAnEarlierTouchLifts) {
  pf::Input::setMultiTouchEnabled(true);
  finger->touchBeginWorld(1, bar("c4"));
  finger->touchBeginWorld(2, bar("e4"));
  finger->touchBeginWorld(3, bar("g4"));
  h->step();
  ASSERT_EQ(xylo->touchRecorder.size(), 3u);
  finger->touchEndWorld(1, bar("c4"));
  h->step();
  // The lifted finger's record is gone, while the record of e4 stays under 1 and that of g4 under
  // 2, although their fingers are now at places 0 and 1.
  EXPECT_EQ(xylo->touchRecorder.count(0), 0u);
  ASSERT_EQ(notes(), 3);
  // Finger 2 is place 0 now, which holds nothing: its glide is silent.
  finger->touchMoveWorld(2, bar("f4"));
  h->step();
  EXPECT_EQ(notes(), 3);
  // Finger 3 is place 1, which holds finger 2's bar: its glide darkens e4 and plays a4.
  finger->touchMoveWorld(3, bar("a4"));
  h->step();
  EXPECT_EQ(notes(), 4);
  EXPECT_FALSE(lit("e4"));
  EXPECT_TRUE(lit("a4"));
  // The glide has overwritten the e4 record at place 1 with a4.
  EXPECT_EQ(xylo->touchRecorder[1].get(), barCollider("a4"));
  finger->touchEndWorld(2, bar("f4"));
  finger->touchEndWorld(3, bar("a4"));
  h->step(2);
  // With no finger left down, the records that no longer match any finger are cleared too.
  EXPECT_TRUE(xylo->touchRecorder.empty());
  EXPECT_EQ(litBars(), "");
}

TEST_F(XylophoneTest, EveryTenthNoteDropsADecorationCountingGlidesToo) {
  // The index wraps at 8, so the nine clicks run d4 to c5, then c4 and d4, and no bar is clicked
  // twice in a row.
  for (int i = 1; i <= 9; ++i) finger->clickWorld(bar(kNotes[i % 8]));
  EXPECT_EQ(falling(), 0);
  finger->clickWorld(bar("c4"));
  EXPECT_EQ(falling(), 1);
  // The counter runs one ahead of the notes: 11 after ten of them, and 20 after nineteen.
  EXPECT_EQ(xylo->fallingObject, 11);
  // Nine glide notes and one tap make the twentieth.
  finger->pressWorld(bar("c4"));
  h->step();
  for (int i = 1; i <= 8; ++i) {
    // The eighth move goes from c5 to d4, so each move reaches a new bar and sounds. With the
    // press on c4 that makes 1 + 8 = 9 notes.
    finger->moveToWorld(bar(kNotes[i % 8 == 0 ? 1 : i % 8]));
    h->step();
  }
  finger->releaseWorld(bar("d4"));
  h->step();
  EXPECT_EQ(xylo->fallingObject, 20);
  // Still the first decoration alone: nineteen notes have sounded, and the next click is the
  // twentieth.
  EXPECT_EQ(falling(), 1);
  finger->clickWorld(bar("g4"));
  EXPECT_EQ(falling(), 2);
  // Decorations fall out of sight and go.
  h->engine().stepSeconds(10);
  EXPECT_EQ(falling(), 0);
}

TEST_F(XylophoneTest, TheLabelButtonWaitsForItsCascade) {
  // The labels also appear one by one when the scene opens, so the button is pressed only after
  // they are all there.
  h->engine().stepSeconds(1);
  ASSERT_EQ(labelsShown(), 8);
  auto* image = xylo->dOReMiButton->get<pf::Image>();
  ASSERT_TRUE(pf::test::tap(*h, "DoReMiButton"));
  EXPECT_FALSE(xylo->showDOREMI);
  // Picture 1 stands for showDOREMI off and picture 0 for on.
  EXPECT_EQ(image->sprite, xylo->doReMiImage[1]);
  EXPECT_FALSE(xylo->canToggleDoReMiButton);
  EXPECT_LT(labelsShown(), 8) << "the labels start again";
  ASSERT_TRUE(pf::test::tap(*h, "DoReMiButton"));
  EXPECT_FALSE(xylo->showDOREMI) << "the second press waits for the cascade";
  EXPECT_EQ(image->sprite, xylo->doReMiImage[1]);
  // The cascade: a label every 0.04 s after 0.2 s.
  h->engine().stepSeconds(0.6);
  EXPECT_EQ(labelsShown(), 8);
  EXPECT_TRUE(xylo->canToggleDoReMiButton);
  ASSERT_TRUE(pf::test::tap(*h, "DoReMiButton"));
  EXPECT_TRUE(xylo->showDOREMI);
  EXPECT_EQ(image->sprite, xylo->doReMiImage[0]);
  EXPECT_EQ(notes(), 0) << "a press on the button plays no bar";
}

TEST_F(XylophoneTest, ASoundSetReachesEveryBar) {
  finger->clickWorld(h->world().find("Set_marimba")->transform().position());
  // The click sound comes first and the set's own sample later, so the sample is checked after the
  // 0.3 s wait.
  EXPECT_TRUE(sfxPlays(xylo->tapAudio));
  h->engine().stepSeconds(0.3);
  auto* selector = h->findObjectOfType<XyloButtonOnClick>();
  EXPECT_EQ(xylo->soundId, 2);
  EXPECT_EQ(selector->selectedButtonId, 2);
  pf::Object* marimba = h->world().find("Set_marimba");
  // The selection mark is one image that moves under the chosen button.
  EXPECT_EQ(selector->selectedButtonImage->transform().parent(), &marimba->transform());
  // The chosen button has scale 1 and the one not chosen 1.2.
  EXPECT_FLOAT_EQ(marimba->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(h->world().find("Set_xylophone")->transform().localScale().x, 1.2f);
  EXPECT_TRUE(sfxPlays(marimba->get<pf::AudioSource>()->clip())) << "the set's sample follows the click";
  for (const char* n : kNotes) {
    SCOPED_TRACE(n);
    finger->clickWorld(bar(n));
    // A bar carries one audio source per sound set, and soundId is the index among them: set 2
    // must play sources[2] and leave the other two silent.
    auto sources = h->world().find(std::string("Bar_") + n)->getAll<pf::AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
  }
  // Choosing it again keeps it chosen at full size.
  script::chooseSoundSet(h->engine(), *finger, 2);
  EXPECT_EQ(xylo->soundId, 2);
  EXPECT_FLOAT_EQ(marimba->transform().localScale().x, 1);
}

// In the editor on Windows the mouse plays the bars and chooses the sets; the platform kind is
// read when the scene starts.
TEST_F(XylophoneTest, OnTheMousePathBarsAndSetsAnswerTheMouse) {
  pf::app::setPlatform(pf::RuntimePlatform::WindowsEditor);
  // A Ref shows when the old manager is destroyed. The instance alone could not tell the old one
  // from the new, so the wait asks for both: the old gone and an instance present.
  pf::Ref<XylophoneManager> old = xylo;
  GameManager::instance->LoadScene(shell::kXylophone);
  ASSERT_TRUE(h->stepUntil([&] { return !old && XylophoneManager::instance; }, 600));
  ASSERT_TRUE(kit::test::pumpRoad(*h));
  xylo = XylophoneManager::instance.get();
  // Without this check the test could pass on the touch path and prove nothing about the mouse.
  ASSERT_EQ(xylo->platform, pf::RuntimePlatform::WindowsEditor);
  script::chooseSoundSet(h->engine(), *finger, 1);
  EXPECT_EQ(xylo->soundId, 1);
  finger->pressWorld(bar("c4"));
  h->step();
  finger->moveToWorld(bar("d4"));
  h->step();
  EXPECT_EQ(litBars(), "d4");
  // Set 1 was chosen above, so the bar's second source has to play.
  EXPECT_TRUE(h->world().find("Bar_d4")->getAll<pf::AudioSource>()[1]->isPlaying());
  finger->releaseWorld(bar("d4"));
  h->step();
  EXPECT_TRUE(xylo->touchRecorder.empty());
  EXPECT_EQ(litBars(), "");
}

TEST_F(XylophoneTest, AScaleAndAGlideInTwoSoundSets) {
  // Ends on set 0, so going back to an earlier set is covered as well.
  for (int set : {1, 0}) {
    SCOPED_TRACE(set);
    script::chooseSoundSet(h->engine(), *finger, set);
    ASSERT_EQ(xylo->soundId, set);
    script::xyloScale(h->engine(), *finger);
    // The scale's notes are gone after this, and the eight or more counted next come from the
    // glide alone.
    h->engine().stepSeconds(2);
    script::xyloGlide(h->engine(), *finger);
    EXPECT_GE(notes(), 8);
    h->engine().stepSeconds(2);
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(litBars(), "");
  }
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(XylophoneTest, ANoteRisesFadesAndGoesAfterOneAndAHalfSeconds) {
  finger->pressWorld(bar("e4"));
  h->step();
  auto made = h->world().findObjectsOfType<XylophoneMusicalNotePrefab>();
  ASSERT_EQ(made.size(), 1u);
  // Held as a Ref so that the last line can see the note destroyed.
  pf::Ref<XylophoneMusicalNotePrefab> note = made[0];
  h->engine().stepSeconds(0.5);
  ASSERT_TRUE(note->noteSprite);
  EXPECT_GT(note->noteSprite->color.a, 0.3f);
  // 0.5 + 0.8 = 1.3 s: the note has faded out but is still there.
  h->engine().stepSeconds(0.8);
  EXPECT_LE(note->noteSprite->color.a, 0.01f);
  // 1.42 s, shortly before the end: the rise has brought the note to height 2. The last 0.15 s
  // takes it to 1.57 s, past its life of 1.5 s.
  h->engine().stepSeconds(0.12);
  ASSERT_TRUE(note);
  EXPECT_NEAR(note->transform().position().y, 2, 0.01f);
  h->engine().stepSeconds(0.15);
  EXPECT_FALSE(note);
}

}  // namespace
