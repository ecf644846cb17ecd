// Number dot-to-dot in its real scene: each toy opens its own picture and sound, dots go in
// order, the last returns to the start, every toy once a round, the hint hand.
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "number/DotToDot.h"
#include "number_harness.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line.h"
#include "platform/ui/text_mesh.h"

using namespace numbertest;

namespace {

// Plays the dot-to-dot game with simulated taps and engine steps, then reads the manager's public
// fields to see what each move did. The fixture's helpers have an order: openPicture brings a
// picture up, and only then do picture and tapDot have something to work on. When a picture is
// finished the manager's tempDotPrefab empties, and openPicture can be used again for the next
// toy. Waits are counted in frames of the harness's default 1/60 s, so 60 * 5 is five simulated
// seconds.
const std::string kScene = number::kNumberDotToDot;

// SceneTest takes the scene name as a reference template argument, so kScene has to be an object
// with static storage, not a literal or a temporary.
struct Dots : SceneTest<kScene> {
  ConnectTheDotNumberManager& game() { return *ConnectTheDotNumberManager::instance; }
  // Waits for the pile and opens a toy; the picture is in place on return.
  void openPicture() {
    // The tap itself is the condition: openToy is tried again until it reports success, for up to
    // 900 frames.
    ASSERT_TRUE(h->stepUntil([&] { return number::script::openToy(h->engine(), *finger); }, 60 * 15));
    // The prefab alone is not enough, since a tap needs the dots' colliders to be on.
    ASSERT_TRUE(h->stepUntil([&] { return game().tempDotPrefab && dotsOn(); }, 60 * 5));
  }
  // An empty list counts as not ready; without the last line the loop would pass with no dot
  // checked.
  bool dotsOn() {
    for (auto& d : game().tempCircle)
      if (!d || !d->get<pf::Collider2D>()->enabled()) return false;
    return !game().tempCircle.empty();
  }
  ConnectTheDot& picture() { return *game().tempDotPrefab->get<ConnectTheDot>(); }
  // The toys left, where they lie, for a failure message.
  std::string pile() {
    std::string out;
    for (auto& t : game().tempToyList)
      if (t) {
        const pf::Vec3 p = t->transform().position();
        out += " " + t->name + "@" + std::to_string(p.x) + "," + std::to_string(p.y);
      }
    return out;
  }
  // k indexes the picture's dot list, where 0 is the start dot, so tapDot(1) hits the dot labelled
  // 1. The step afterwards lets the game handle the click.
  void tapDot(int k) {
    finger->clickWorld(picture().dot[static_cast<size_t>(k)]->transform().position());
    h->step(1);
  }
};

// Cuts at the first underscore: "a_b_c" gives "b_c". Without one, npos + 1 wraps to 0 and the
// whole name comes back.
std::string suffix(const std::string& name) { return name.substr(name.find('_') + 1); }

TEST_F(Dots, EveryShuffleKeepsToyPictureAndSoundTogether) {
  h->step(2);
  // Each toy's picture and sound as the scene made them.
  std::map<std::string, std::pair<const pf::Object*, const pf::AudioClip*>> own;
  // Keyed by name because a shuffle changes the indices; this relies on toy names being distinct.
  for (size_t i = 0; i < game().toyList.size(); ++i)
    own[game().toyList[i]->name] = {game().dotPrefabList[i].get(), game().toySoundList[i].get()};
  // The map is taken once, before the first shuffle, so a pairing that slips in one round still
  // shows in the later ones.
  for (int round = 0; round < 6; ++round) {
    game().ShuffleToys();
    for (size_t i = 0; i < game().toyList.size(); ++i) {
      const auto& [picture, sound] = own.at(game().toyList[i]->name);
      EXPECT_EQ(game().dotPrefabList[i].get(), picture) << round << " " << i;
      EXPECT_EQ(game().toySoundList[i].get(), sound) << round << " " << i;
    }
  }
}

TEST_F(Dots, TheOpenedPictureIsTheTappedToysAndItsStartDotHasNoLabelNorCollider) {
  openPicture();
  const std::string toy = suffix(game().toyList[static_cast<size_t>(game().currentToyId)]->name);
  // rfind from position 0 is a prefix test: for a toy "ball" a picture "ball(Clone)" passes and
  // "football" does not.
  EXPECT_EQ(suffix(game().tempDotPrefab->name).rfind(toy, 0), 0u) << game().tempDotPrefab->name;
  ConnectTheDot& pic = picture();
  EXPECT_FALSE(pic.dot[0]->get<pf::Collider2D>()->enabled());
  EXPECT_EQ(game().tempCircle.size(), pic.dot.size() - 1);
  int labels = 0;
  std::vector<std::string> texts;
  // Children without a TextMesh are skipped. With 12 dots there must be 11 labels, running from
  // "1" to "11" in child order.
  for (int c = 0; c < pic.circleparent->transform().childCount(); ++c)
    if (auto* t = pic.circleparent->transform().child(c)->object().get<pf::TextMesh>()) ++labels, texts.push_back(t->text);
  EXPECT_EQ(labels, static_cast<int>(pic.dot.size()) - 1);
  EXPECT_EQ(texts.front(), "1");
  EXPECT_EQ(texts.back(), std::to_string(pic.dot.size() - 1));
  // Dot 1 is circleparent's second child.
  EXPECT_EQ(&pic.circleparent->transform().child(1)->object(), pic.dot[1].get());
}

TEST_F(Dots, WrongDotsAndASecondTapOnTheRightDotChangeNothing) {
  openPicture();
  // Dot 2 before dot 1 is out of order, so the connector must not appear.
  tapDot(2);
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongAudio));
  EXPECT_FALSE(picture().connector->activeSelf());
  tapDot(1);
  EXPECT_TRUE(picture().connector->activeSelf());
  h->step(2);
  auto* dot1 = picture().dot[1]->get<ConnectTheDotDotTap>();
  EXPECT_FALSE(dot1->tapThis) << "the connector is moving: a second tap is wrong";
  tapDot(1);
  EXPECT_TRUE(kit::test::sfxPlays(game().wrongAudio));
  h->engine().stepSeconds(0.8);
  EXPECT_TRUE(picture().dot[2]->get<ConnectTheDotDotTap>()->tapThis);
}

TEST_F(Dots, TheLastDotReturnsToTheStartAndShowsTheColouredPicture) {
  openPicture();
  ConnectTheDot& pic = picture();
  pf::Ref<pf::Object> image(&pic.image->object());
  const pf::Vec3 start = pic.dot[0]->transform().position();
  auto* line = pic.connector->get<pf::LineRenderer>();
  // Dot 0 is where the line starts, so the taps begin at 1. Each waits until its dot accepts a
  // tap, because one made while the connector still moves counts as wrong.
  for (size_t k = 1; k < pic.dot.size(); ++k) {
    ASSERT_TRUE(h->stepUntil([&] { return pic.dot[k]->get<ConnectTheDotDotTap>()->tapThis; }, 120)) << k;
    tapDot(static_cast<int>(k));
  }
  ASSERT_TRUE(h->stepUntil([&] { return image->activeSelf(); }, 120));
  ASSERT_GE(line->positionCount(), static_cast<int>(pic.dot.size()));
  // The trail is recorded on physics steps: it ends within a step of the start.
  EXPECT_LT(pf::Vec3::distance(line->getPosition(line->positionCount() - 1), start), 0.15f);
  EXPECT_FALSE(pic.circleparent->activeSelf());
  EXPECT_EQ(game().currentTempToy.get(), image.get());
  // Into the basket; the pile can be tapped again.
  ASSERT_TRUE(h->stepUntil([&] { return !game().tempDotPrefab; }, 60 * 8));
  // Toys already opened leave empty entries in the list, hence the null test.
  for (auto& t : game().tempToyList)
    if (t) {
      EXPECT_TRUE(t->get<pf::CircleCollider2D>()->enabled());
    }
}

TEST_F(Dots, EachToyOnceARoundThenTheToysFallAgain) {
  const size_t n = 5;
  ASSERT_TRUE(h->stepUntil([&] { return game().tempToyList.size() == n; }, 60 * 5));
  for (size_t k = 0; k < n; ++k) {
    ASSERT_TRUE(number::script::playToy(h->engine(), *finger)) << k << pile();
  }
  EXPECT_EQ(game().toyCount, 0);
  for (auto& t : game().tempToyList) EXPECT_FALSE(t) << "every toy of the round was opened";
  // Opened toys stay as empty entries instead of being erased, so the second round brings the size
  // to 10, not back to 5.
  ASSERT_TRUE(h->stepUntil([&] { return game().tempToyList.size() == 2 * n; }, 60 * 10));
  EXPECT_FALSE(game().onClickDisable) << "taps wait while the new round falls";
  for (size_t k = 0; k < n; ++k) ASSERT_TRUE(number::script::playToy(h->engine(), *finger)) << "round 2, toy " << k;
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST_F(Dots, OnlyTheFirstPicturesHandGoesWithTheTapOnDotOne) {
  openPicture();
  auto* dot1 = picture().dot[1]->get<ConnectTheDotDotTap>();
  ASSERT_TRUE(dot1->tempHand);
  // A Ref tests false once its object is destroyed, which lets the test watch the hand after the
  // tap.
  pf::Ref<pf::Object> hand = dot1->tempHand;
  tapDot(1);
  h->step(1);
  EXPECT_FALSE(hand) << "first picture: the tap takes the hand";
  // The comma operator drops tapNextDot's result: every step taps, and the wait ends only when the
  // picture is gone.
  ASSERT_TRUE(h->stepUntil([&] { return number::script::tapNextDot(h->engine(), *finger), !game().tempDotPrefab; }, 60 * 20));
  openPicture();
  dot1 = picture().dot[1]->get<ConnectTheDotDotTap>();
  ASSERT_TRUE(dot1->tempHand);
  hand = dot1->tempHand;
  tapDot(1);
  h->step(1);
  EXPECT_TRUE(hand) << "later pictures keep the hand after the tap";
  h->engine().stepSeconds(5);
  EXPECT_FALSE(hand) << "and it goes by itself";
}

}  // namespace
