// A for Apple in its real scene: the capital/small switch, the silly button and its wake-up,
// the song, the word pages' lesson, spelling layout and the tappable pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "alphabet/AForApple.h"
#include "alphabet_harness.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/render/sprite.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"
#include "shell/PressandHold.h"
#include "shell/SceneKit.h"

using namespace alphabettest;
using Board = AForAppleController;
namespace script = alphabet::script;

namespace {

// Gives each test a freshly started game with the board already loaded and two frames run. The
// helpers look objects up again at every call, because pages are replaced while a test runs.
struct Apple : ::testing::Test {
  // Declared before the finger, so it is destroyed after it; the finger is built on this harness's
  // engine.
  std::unique_ptr<pf::test::Harness> h;
  std::unique_ptr<pf::test::PointerDriver> finger;
  void SetUp() override {
    h = start(Constant::AFORAPPLE);
    finger = std::make_unique<pf::test::PointerDriver>(h->engine());
    h->step(2);
  }
  Board& board() { return *Board::instance; }
  // A failed assertion here leaves only this helper, so the test itself runs on after a missing
  // button.
  void tap(const std::string& name) { ASSERT_TRUE(pf::test::tap(*h, name)); }
  // Takes the letter's index, 0 for A to 25 for Z, and presses the key through the real pointer
  // path.
  void key(int letter) { script::tapUi(h->engine(), *finger, *board().allKeys[static_cast<size_t>(letter)]); }
  std::shared_ptr<pf::Sprite> keyLetter(int i) {
    return board().allKeys[static_cast<size_t>(i)]->transform().child(0)->object().get<pf::Image>()->sprite;
  }
  ReadSpelling& page() { return *board().objectHolder->get<ReadSpelling>(); }
  // Spelt letters are the page's children with a name of one character, which tells them from the
  // pictures and the big letter. They come back in child order, which the tests read as spelling
  // order.
  std::vector<pf::Object*> spelt() {
    std::vector<pf::Object*> out;
    for (pf::Transform* t : board().objectHolder->transform().children())
      if (t->object().name.size() == 1) out.push_back(&t->object());
    return out;
  }
  bool bgPlaysTrack0() {
    return sound().asForBackground->isPlaying() && sound().asForBackground->clip() == sound().bgClips[0];
  }
};

// Checks both directions of the switch, the keys as well as the button, and that the static hook
// does not outlive the board.
TEST_F(Apple, TheSwitchTwiceRestoresKeysAndButton) {
  // With the long press off, a plain tap is enough to switch.
  data().isLongPress = false;
  ASSERT_TRUE(PressandHold::aForAppleChangeCaps) << "the board fills the hook while it lives";
  auto button = board().capsSmallBtn->sprite;
  EXPECT_EQ(button, board().smallImage) << "pictures the mode the next press selects";
  tap("CapsSmallButton");
  EXPECT_FALSE(board().isCaps);
  EXPECT_EQ(board().capsSmallBtn->sprite, board().capsImage);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(keyLetter(i), board().smallAlphabetSprite[static_cast<size_t>(i)]);
  tap("CapsSmallButton");
  EXPECT_TRUE(board().isCaps);
  EXPECT_EQ(board().capsSmallBtn->sprite, button);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(keyLetter(i), board().capsAlphabetSprite[static_cast<size_t>(i)]);
  // Leaving the scene destroys the board, after which a hook still set would point at an object
  // that is gone.
  h->load(Constant::MAINMENU);
  h->step();
  EXPECT_FALSE(PressandHold::aForAppleChangeCaps) << "and empties it when it goes";
}

// The finger stays down throughout: at 1.5 seconds nothing has changed, and at 1.5 + 0.6 = 2.1 the
// two-second mark is passed.
TEST_F(Apple, WithTheHoldOnTheSwitchNeedsTwoSeconds) {
  data().isLongPress = true;
  pf::Vec3 p = h->find("CapsSmallButton")->transform().position();
  finger->press({p.x, p.y});
  h->seconds(1.5);
  EXPECT_TRUE(board().isCaps);
  h->seconds(0.6);
  EXPECT_FALSE(board().isCaps);
  finger->release();
  h->step();
}

TEST_F(Apple, AKeyOpensItsPageInPlaceOfTheLastOne) {
  key(0);
  ASSERT_TRUE(board().objectHolder);
  EXPECT_EQ(page().audioWord, "apple");
  pf::Object* first = board().objectHolder.get();
  key(2);
  // The frame lets the replaced page go before pages are counted.
  h->step();
  EXPECT_EQ(page().audioWord, "cat");
  EXPECT_EQ(h->world().findObjectsOfType<ReadSpelling>().size(), 1u);
  EXPECT_NE(board().objectHolder.get(), first);
}

// Reads the templates directly, so the 26 pages are checked without waiting for their lessons.
TEST_F(Apple, EveryPageSpellsAWordOfItsLetterWithAPictureOfIt) {
  ASSERT_EQ(board().wordPrefabs.size(), 26u);
  for (int i = 0; i < 26; ++i) {
    const pf::Object& t = *board().wordPrefabs[static_cast<size_t>(i)];
    auto* rs = t.get<ReadSpelling>();
    ASSERT_TRUE(rs);
    // Index 0 must give a word in 'a' and index 25 one in 'z', which ties the template order to
    // the keys.
    EXPECT_EQ(rs->audioWord[0], 'a' + i);
    EXPECT_TRUE(t.get<pf::AudioSource>()->clip()) << rs->audioWord;
    auto pictures = t.getAllInChildren<TapOnItemAForApple>(true);
    ASSERT_FALSE(pictures.empty()) << rs->audioWord;
    // The picture's id is the letter index too, because it selects the sound made on a tap.
    EXPECT_EQ(pictures[0]->objectId, i) << rs->audioWord;
    // A page is a plain container at the origin and scale one, so local positions and sizes on it
    // can be compared with world ones.
    EXPECT_EQ(t.transform().position(), pf::Vec3::zero());
    EXPECT_EQ(t.transform().localScale(), pf::Vec3::one());
  }
}

// The second press comes at 1 second and is ignored. At 1 + 1.1 = 2.1 the lock has ended and the
// third press makes another object.
TEST_F(Apple, TwoSillyPressesWithinTwoSecondsMakeOne) {
  tap("SillyButton");
  EXPECT_TRUE(board().isLock);
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtnSleep);
  h->seconds(1);
  tap("SillyButton");
  EXPECT_EQ(h->world().findObjectsOfType<DestroySillyObject>().size(), 1u);
  h->seconds(1.1);
  EXPECT_FALSE(board().isLock);
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtn);
  tap("SillyButton");
  auto sillies = h->world().findObjectsOfType<DestroySillyObject>();
  ASSERT_EQ(sillies.size(), 2u);
  // Starting values beyond the expected range, so the first renderer replaces them in both
  // searches.
  int oldTop = -1, newBottom = 1 << 30;
  for (auto* r : sillies[0]->object().getAllInChildren<pf::SpriteRenderer>(true))
    oldTop = std::max(oldTop, r->sortingOrder());
  for (auto* r : sillies[1]->object().getAllInChildren<pf::SpriteRenderer>(true))
    newBottom = std::min(newBottom, r->sortingOrder());
  EXPECT_GT(newBottom, oldTop) << "the newer one is drawn above";
}

// Checks that each renderer keeps its own order and gets a rising offset on top, and that inactive
// renderers are counted as well.
TEST_F(Apple, SillyRenderersAreRaisedFromFiveHundredParentsFirst) {
  // A fixture template: a root with two renderers below it, one of them inactive.
  pf::Object* t = h->world().createTemplate("SillyFixture");
  t->add<pf::SpriteRenderer>()->setSortingOrder(1);
  pf::Object* child = h->world().create("Child", &t->transform());
  child->add<pf::SpriteRenderer>()->setSortingOrder(2);
  pf::Object* grandchild = h->world().create("Grandchild", &child->transform());
  grandchild->add<pf::SpriteRenderer>()->setSortingOrder(3);
  grandchild->setActive(false);
  // With a single entry in the list, the button has no other object to choose.
  board().sillyPrefabs = {t};
  board().SillyBtn();
  auto* silly = h->world().findObjectsOfType<pf::SpriteRenderer>().back();
  // The search may return a renderer from inside the new object, so climb to its root before
  // reading the whole tree.
  pf::Object* made = &silly->object();
  while (made->transform().parent()) made = &made->transform().parent()->object();
  auto rs = made->getAllInChildren<pf::SpriteRenderer>(true);
  ASSERT_EQ(rs.size(), 3u);
  // The offset is 500 plus the place in the tree: 1 + 500, 2 + 501 and 3 + 502.
  EXPECT_EQ(rs[0]->sortingOrder(), 1 + 500);
  EXPECT_EQ(rs[1]->sortingOrder(), 2 + 501);
  EXPECT_EQ(rs[2]->sortingOrder(), 3 + 502);
  // Three renderers and a gap of 100 move the base to 603, which keeps the next object above this
  // one.
  EXPECT_EQ(board().layer, 500 + 3 + 100);
}

// Only time passes here; nothing in the test removes the object.
TEST_F(Apple, SillyObjectsRemoveThemselvesAtTheEndOfTheirAnimation) {
  tap("SillyButton");
  ASSERT_EQ(h->world().findObjectsOfType<DestroySillyObject>().size(), 1u);
  h->seconds(4.5);
  EXPECT_EQ(h->world().findObjectsOfType<DestroySillyObject>().size(), 0u);
}

// Follows one song from the press to its own end, with a second press on the way that must not
// restart it.
TEST_F(Apple, TheSongStopsTheMusicLocksSillyAndEndsByItself) {
  // A page is opened first so that the test can see the song remove it.
  key(1);
  tap("SongButton");
  EXPECT_FALSE(board().objectHolder) << "the page goes";
  EXPECT_TRUE(board().songTimeline->activeSelf());
  EXPECT_TRUE(board().isLock);
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtnSleep);
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  auto* tune = board().songTimeline->transform().child(0)->object().get<pf::AudioSource>();
  EXPECT_TRUE(tune->isPlaying());
  // Pressed again while it shows: it runs on and the music is stopped again.
  h->seconds(3);
  // The music is started by hand, since otherwise the second press would have nothing to stop.
  sound().PlayBackgroundMusic(0);
  tap("SongButton");
  EXPECT_TRUE(board().songTimeline->activeSelf());
  EXPECT_FALSE(sound().asForBackground->isPlaying());
  EXPECT_TRUE(tune->isPlaying());
  // About 3 seconds have been played; a restart would have put the time back near 0.
  EXPECT_GT(tune->time(), 2.5f) << "not restarted";
  // The sequence hides it at its end.
  h->seconds(22);
  EXPECT_FALSE(board().songTimeline->activeSelf());
  EXPECT_FALSE(board().isLock);
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtn);
  EXPECT_TRUE(bgPlaysTrack0());
}

// Ending the song early has to undo what it changed: the music returns, the silly button unlocks
// and the pressed key still opens its page.
TEST_F(Apple, AKeyDuringTheSongEndsItAndOpensThePage) {
  tap("SongButton");
  h->seconds(2);
  key(3);
  EXPECT_FALSE(board().songTimeline->activeSelf());
  EXPECT_TRUE(bgPlaysTrack0());
  EXPECT_FALSE(board().isLock);
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtn);
  ASSERT_TRUE(board().objectHolder);
  EXPECT_EQ(page().audioWord, "dog");
  // Shown again, the song starts from its beginning.
  tap("SongButton");
  h->step(2);
  // "L0" being hidden shows that the sequence was set back and did not go on from where the key
  // stopped it.
  auto* letterA = board().songTimeline->transform().child(0)->find("L0");
  EXPECT_TRUE(letterA && !letterA->object().activeSelf());
}

// The song does not cancel the wake-up of the silly button. Pressed at 0, with the song at 1
// second, it unlocks by 2.05 although the song is still showing.
TEST_F(Apple, ThePendingWakeUpStillComesDuringTheSong) {
  tap("SillyButton");
  h->seconds(1);
  tap("SongButton");
  EXPECT_TRUE(board().isLock);
  h->seconds(1.05);
  EXPECT_FALSE(board().isLock) << "two seconds after the silly press";
  EXPECT_EQ(board().sillyBtnImage->sprite, board().sillyBtn);
  EXPECT_TRUE(board().songTimeline->activeSelf()) << "the song goes on";
}

// ---- word pages ----

TEST_F(Apple, TheLessonKeepsItsBeat) {
  data().isUsaEnglish = true;
  key(25);  // zebra, d = 1
  const double t0 = h->clock().time();
  ReadSpelling& p = page();
  auto* word = board().objectHolder->get<pf::AudioSource>();
  pf::Object& big = *p.firstAlphabet;
  std::vector<double> letters, words;
  bool wasSaying = false;
  float bigAt085 = -1, bigAt255 = -1;
  // Runs past 15 seconds so that the last repeat of the word is seen.
  while (h->clock().time() - t0 < 15.5) {
    h->step();
    double t = h->clock().time() - t0;
    // Adds one time per frame while the list is behind the page's count, so the list index is the
    // letter's place in the word.
    if (static_cast<int>(letters.size()) < p.characterCount) letters.push_back(t);
    bool saying = word->isPlaying();
    // Notes only the change from silent to playing; a word that lasts many frames counts once.
    if (saying && !wasSaying) words.push_back(t);
    wasSaying = saying;
    // Takes the first frame at or after 0.85 seconds, just after the growth should have ended.
    if (bigAt085 < 0 && t >= 0.85) bigAt085 = big.transform().localScale().x;
    if (bigAt255 < 0 && t >= 2.55) bigAt255 = big.transform().localScale().x;
  }
  EXPECT_EQ(big.get<pf::AudioSource>()->clip(), board().alphabetAudio[25]);
  EXPECT_NEAR(bigAt085, 1.6f, 0.01f) << "the big Z grows in 0.8 s";
  EXPECT_NEAR(bigAt255, 0.f, 0.01f) << "and shrinks away from 2 s to 2.5 s";
  // Five letters one second apart from 5 put the repeat at 5 + 5 x 1 = 10 and the last one five
  // seconds later.
  const double wantLetters[] = {5, 6, 7, 8, 9}, wantWords[] = {2, 10, 15};
  ASSERT_EQ(letters.size(), 5u);
  // The 0.05 seconds allowed are three frames at the default 60 a second.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(letters[i], wantLetters[i], 0.05) << "letter " << i;
  ASSERT_EQ(words.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(words[i], wantWords[i], 0.05) << "word " << i;
}

// The setting is changed before the page opens, and both the letter's name and the whole word must
// follow it.
TEST_F(Apple, ZebraFollowsTheChosenEnglish) {
  struct Case {
    bool usa;
  };
  for (Case c : {Case{true}, Case{false}}) {
    data().isUsaEnglish = c.usa;
    key(25);
    // Waits for the first spelt letter, because its voice is one of the things compared.
    script::waitFor(
        h->engine(), [&] { return page().characterCount >= 1; }, 10);
    auto* bigVoice = page().firstAlphabet->get<pf::AudioSource>();
    auto* z = spelt().front()->get<pf::AudioSource>();
    auto want = c.usa ? board().alphabetAudio[25] : board().zuk;
    EXPECT_EQ(bigVoice->clip(), want) << c.usa;
    EXPECT_EQ(z->clip(), want) << c.usa;
    auto* word = board().objectHolder->get<pf::AudioSource>();
    EXPECT_EQ(word->clip(), c.usa ? kit::clip("word_zebra") : board().zebraUk) << c.usa;
  }
  // Only zebra has a UK word.
  data().isUsaEnglish = false;
  // Opens yacht with UK English still chosen, to show that the ordinary word clip is used there.
  // The word is due at 2 seconds, so 2.1 is late enough.
  key(24);
  h->seconds(2.1);
  EXPECT_EQ(board().objectHolder->get<pf::AudioSource>()->clip(), kit::clip("word_yacht"));
}

// breakLineAtChar counts letters from 1. With 4, letters 1 to 3 stay on the first line and 4 to 6
// go to the second; 0 and numbers past the word give no break.
TEST_F(Apple, LineBreaks) {
  struct Case {
    int breakAt;
    int firstLine;  // letters on the anchor's line
  };
  // "monkey": six letters.
  for (Case c : {Case{0, 6}, Case{1, 0}, Case{4, 3}, Case{7, 6}}) {
    // Set on the template, because the key press makes a new page from it.
    board().wordPrefabs[12]->get<ReadSpelling>()->breakLineAtChar = c.breakAt;
    key(12);
    script::waitFor(
        h->engine(), [&] { return page().characterCount == 6; }, 15);
    auto letters = spelt();
    ASSERT_EQ(letters.size(), 6u);
    pf::Vec3 anchor = page().originalSpritePosition;
    int onFirst = 0;
    // Adds 1 for each letter at the anchor's height, within a small tolerance.
    for (pf::Object* l : letters) onFirst += std::fabs(l->transform().localPosition().y - anchor.y) < 1e-4f;
    EXPECT_EQ(onFirst, c.firstLine) << "break at " << c.breakAt;
    for (size_t i = 0; i < letters.size(); ++i) {
      pf::Vec3 p = letters[i]->transform().localPosition();
      // The loop index starts at 0 and the break at 1, hence the + 1: for a break at 4, index 3 is
      // the first letter on the second line.
      bool second = static_cast<int>(i) + 1 >= c.breakAt && c.breakAt > 0 && c.breakAt <= 6;
      EXPECT_NEAR(p.y, second ? anchor.y - 1.6f : anchor.y, 1e-4f) << c.breakAt << " letter " << i;
      if (static_cast<int>(i) + 1 == c.breakAt) {
        EXPECT_NEAR(p.x, anchor.x, 1e-4f) << "the second line starts at the anchor's x";
      }
    }
    if (c.breakAt == 0) {
      EXPECT_NEAR(letters[0]->transform().localPosition().x, anchor.x, 1e-4f);
    }
  }
}

// Checks that spacing uses the reduced size of the small letters and that an open page is not
// changed by a later switch.
TEST_F(Apple, SmallLettersAreSpacedByTheirScaledWidths) {
  data().isLongPress = false;
  tap("CapsSmallButton");
  key(3);  // dog
  script::waitFor(
      h->engine(), [&] { return page().characterCount == 3; }, 15);
  auto letters = spelt();
  ASSERT_EQ(letters.size(), 3u);
  for (size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(letters[i]->transform().localScale(), pf::Vec3(0.55f, 0.55f, 1));
    EXPECT_EQ(letters[i]->get<pf::SpriteRenderer>()->sprite,
              board().smallAlphabetSpriteForScreen[static_cast<size_t>(letters[i]->name[0] - 'a')]);
  }
  for (size_t i = 1; i < letters.size(); ++i) {
    // These bounds include the 0.55 scale, so half widths can be added to local distances.
    float w0 = letters[i - 1]->get<pf::SpriteRenderer>()->bounds().size().x;
    float w1 = letters[i]->get<pf::SpriteRenderer>()->bounds().size().x;
    float gap = letters[i]->transform().localPosition().x - letters[i - 1]->transform().localPosition().x;
    // The gap runs from centre to centre: for widths of 0.6 and 0.8 it would be 0.3 + 0.4 + 0.08 =
    // 0.78.
    EXPECT_NEAR(gap, w0 / 2 + w1 / 2 + 0.08f, 1e-4f);
  }
  // The page keeps its mode when the board switches.
  tap("CapsSmallButton");
  EXPECT_FALSE(page().isCaps);
  EXPECT_EQ(spelt()[0]->transform().localScale(), pf::Vec3(0.55f, 0.55f, 1));
}

// The toggle is off before the page opens, so the letters must still appear on time without a
// voice to wait for.
TEST_F(Apple, WithSoundOffTheLessonShowsAllAndSaysNothing) {
  sound()._soundToggle = false;
  key(2);
  h->seconds(9);
  EXPECT_EQ(page().characterCount, 3);
  for (auto* src : board().objectHolder->getAllInChildren<pf::AudioSource>()) EXPECT_FALSE(src->isPlaying());
}

// Uses the page with two pictures to compare one that grows in and animates with one that does
// neither, while both make a sound at each tap.
TEST_F(Apple, PicturesGrowInAndAnswerEveryTap) {
  key(1);  // ball, and a second ball that does not grow
  auto pics = board().objectHolder->getAllInChildren<TapOnItemAForApple>();
  ASSERT_EQ(pics.size(), 2u);
  TapOnItemAForApple& grows = *pics[0];
  TapOnItemAForApple& still = *pics[1];
  ASSERT_TRUE(grows.willAnimateInScale);
  ASSERT_FALSE(still.willAnimateInScale);
  // The full size is read from the template, since the picture on the open page starts from zero.
  pf::Vec3 full = board().wordPrefabs[1]->transform().find(grows.object().name)->localScale();
  h->step();
  EXPECT_EQ(grows.transform().localScale(), pf::Vec3::zero());
  EXPECT_EQ(still.transform().localScale(),
            board().wordPrefabs[1]->transform().find(still.object().name)->localScale());
  h->seconds(2.05);
  EXPECT_NEAR(grows.transform().localScale().x, full.x, 1e-3f);

  auto* look = &grows.transform().child(0)->object();
  finger->clickWorld(grows.transform().position());
  EXPECT_TRUE(sfxPlays(sound().boing));
  EXPECT_TRUE(h->stepUntil([&] { return look->get<pf::Animator>()->isInState("play"); }, 20));
  // Clears the last sound, so the checks below can pass only on a new one.
  sound().StopAllSfx();
  for (int i = 0; i < 2; ++i) {
    finger->clickWorld(still.transform().position());
    EXPECT_TRUE(sfxPlays(sound().boing)) << "sounds on every tap";
    sound().StopAllSfx();
  }
  // Two frames give a wrongly triggered animation the chance to start before the state is checked.
  h->step(2);
  EXPECT_TRUE(still.transform().child(0)->object().get<pf::Animator>()->isInState("idle")) << "never animates";
}

// The same screen point is clicked twice, and only the cover differs, so the UI must be what
// blocked the first click.
TEST_F(Apple, APressUnderTheUIIsIgnored) {
  key(2);
  // The picture grows in for about two seconds and needs its full size to be hit.
  h->seconds(2.1);
  auto* cat = board().objectHolder->getInChildren<TapOnItemAForApple>();
  pf::Vec3 at = cat->transform().position();
  pf::Vec2 screen = finger->toScreen(at);
  pf::Canvas* cover = kit::canvas(h->world(), "Cover", 50);
  pf::Image* img = kit::image(cover->object(), "Cover", "", {0, 0}, {2000, 2000});
  // Nearly clear but still active, so it covers the picture as UI while hardly being seen.
  img->color = {1, 1, 1, 0.01f};
  h->step(2);
  sound().StopAllSfx();
  finger->click(screen);
  EXPECT_FALSE(sfxPlays(sound().cat));
  cover->object().setActive(false);
  h->step();
  finger->click(screen);
  EXPECT_TRUE(sfxPlays(sound().cat));
}

// The behaviour is put on a bare object and called directly, so the table is tested apart from
// pages and pointers.
TEST_F(Apple, EachPictureMakesTheSoundOfItsLetter) {
  SoundManager& s = sound();
  const std::pair<int, pf::AudioClipPtr> table[] = {
      {0, s.boing},       {1, s.boing},   {2, s.cat},    {3, s.dog},     {4, s.elephant}, {5, s.fish},   {6, s.goat},
      {7, s.boing},       {8, s.iceball}, {9, s.fish},   {10, s.kite},   {11, s.lion},    {12, s.boing}, {13, s.bird},
      {14, s.owl},        {15, s.boing},  {16, s.queen}, {17, s.rabbit}, {18, s.boing},   {19, s.tiger}, {20, s.boing},
      {21, s.carRunning}, {22, s.fish},   {23, s.xylo},  {24, s.yacht},  {25, s.zebra}};
  pf::Object* o = h->world().create("Picture");
  auto* tap = o->add<TapOnItemAForApple>();
  for (const auto& [id, clip] : table) {
    // Several ids share a clip, and one left over from the previous id would let a wrong entry
    // pass.
    s.StopAllSfx();
    tap->objectId = id;
    tap->ObjectSoundOnTap();
    EXPECT_TRUE(sfxPlays(clip)) << id;
  }
  s.StopAllSfx();
  // The first id past Z must stay silent, so none of the known clips may be playing.
  tap->objectId = 26;
  tap->ObjectSoundOnTap();
  for (const auto& [id, clip] : table) EXPECT_FALSE(sfxPlays(clip)) << "no sound for 26";
}

// Plays a longer stretch of the scene in one go and then requires a log without error or warning
// lines.
TEST_F(Apple, TwoPagesSpeltToTheirRepeatASillyAndTheSongToItsEnd) {
  // Index 0 is A and index 11 is L.
  for (int letter : {0, 11}) {
    script::openPage(h->engine(), *finger, letter);
    auto* word = board().objectHolder->get<pf::AudioSource>();
    // Stopped by hand, so if the voice is heard at the end of the wait it must be the repeat.
    word->stop();
    h->seconds(1.1 + 5);
    EXPECT_TRUE(word->isPlaying()) << "the repeat";
  }
  tap("SillyButton");
  EXPECT_EQ(h->world().findObjectsOfType<DestroySillyObject>().size(), 1u);
  tap("SongButton");
  // Long enough for the song to finish and hide itself without another press.
  h->seconds(25);
  EXPECT_FALSE(board().songTimeline->activeSelf());
  EXPECT_EQ(h->world().activeSceneName(), Constant::AFORAPPLE);
  EXPECT_EQ(errorLines(*h), "");
  EXPECT_EQ(warningLines(*h), "");
}

}  // namespace
