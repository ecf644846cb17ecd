// Messaging in its real scene: when a post is taken, the reply and its sounds, how bubbles climb and
// when they go.
#include <gtest/gtest.h>

#include <cmath>

#include "fun/MessagingGame.h"
#include "fun_harness.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/testing/tap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"

using namespace funtest;

namespace {

// Checks the chat's timing and layout by calling the key handlers or tapping the keys, then
// reading the list of bubbles. A post adds a bubble and takes the lock; a second later the reply
// adds another, and half a second after that its sound is cut and the lock freed, so about 1.5 s
// must pass between posts. Each new bubble also lifts or removes the earlier ones. The helpers
// find the controller through the running engine, so they need a started scene.
MessagingGameController& chat() { return *pf::Engine::current().world().findObjectOfType<MessagingGameController>(); }
size_t bubbleCount() { return chat().bubbles().size(); }
float y(pf::Object* o) { return o->transform().position().y; }
// The picture is on the Image of the bubble's message object. Tests compare the sprite pointer
// itself to tell which entry of a list it came from.
std::shared_ptr<pf::Sprite> shown(pf::Object* bubble) {
  return bubble->get<MessagingGameMessage>()->message->get<pf::Image>()->sprite;
}

TEST(MessagingPost, ASecondPostIsTakenOnlyOnceTheReplyHasFinished) {
  struct Case {
    double after;
    bool taken;
  } cases[] = {{0.5, false}, {1.4, false}, {1.6, true}};
  for (const Case& c : cases) {
    auto h = start(Constant::MESSAGEING);
    chat().SmilyBtnClick(0);
    EXPECT_TRUE(chat().isLock);
    h->seconds(c.after);
    // Counted after the wait, since at 1.6 s the first post's reply has already added its own
    // bubble.
    size_t before = bubbleCount();
    chat().CarBtnClick(2);
    h->step();
    EXPECT_EQ(bubbleCount(), before + (c.taken ? 1 : 0)) << c.after;
    // Locked in every case: a refused post leaves the first one's lock in place, a taken post sets
    // its own.
    EXPECT_TRUE(chat().isLock) << c.after;
  }
}

TEST(MessagingPost, TheReplyOfTheSameKindComesASecondLaterAndCutsTheSounds) {
  auto h = start(Constant::MESSAGEING, 3);
  auto& g = chat();
  const size_t base = bubbleCount();
  g.StickerBtnClick(4);
  h->step();
  ASSERT_EQ(bubbleCount(), base + 1);
  EXPECT_EQ(shown(g.bubbles().back()), g.sticker[4]);
  EXPECT_TRUE(sfxPlays(g.stickerSound[4]));
  h->seconds(0.95);
  EXPECT_EQ(bubbleCount(), base + 1);
  h->seconds(0.1);
  ASSERT_EQ(bubbleCount(), base + 2);
  auto reply = shown(g.bubbles().back());
  size_t r = 0;
  while (r < g.sticker.size() && g.sticker[r] != reply) ++r;
  ASSERT_LT(r, g.sticker.size()) << "the reply is a sticker";
  // The reply may be sticker 4 again; its sound is then playing for the reply, so silence can be
  // expected only for a different one.
  if (r != 4) {
    EXPECT_FALSE(sfxPlays(g.stickerSound[4])) << "the post's sound stops at the reply";
  }
  EXPECT_TRUE(sfxPlays(g.stickerSound[r]));
  h->seconds(0.5);
  EXPECT_FALSE(sfxPlays(g.stickerSound[r])) << "the reply's sound is cut after half a second";
  EXPECT_FALSE(g.isLock);
}

TEST(MessagingPost, AReplyCanRepeatThePostAndTheSmileyIndexFollowsTheReply) {
  bool repeated = false;
  // The reply varies with the seed, so seeds 1 to 39 are tried until one repeats smiley 1; the
  // test fails if none does.
  for (uint64_t seed = 1; seed < 40 && !repeated; ++seed) {
    auto h = start(Constant::MESSAGEING, seed);
    auto& g = chat();
    g.SmilyBtnClick(1);
    h->seconds(1.05);
    auto reply = shown(g.bubbles().back());
    EXPECT_EQ(reply, g.smily[static_cast<size_t>(g.smilyIndex)]);
    repeated = g.smilyIndex == 1;
  }
  EXPECT_TRUE(repeated);
}

TEST(MessagingBubbles, EachClimbsByOneAndAHalfPerLaterBubbleAndGoesAboveTen) {
  auto h = start(Constant::MESSAGEING);
  auto& g = chat();
  g.AlienBtnClick(0);
  h->step();
  pf::Object* first = g.bubbles().back();
  pf::Ref<pf::Object> firstRef = first;
  const float y0 = y(first);
  h->seconds(0.5);
  EXPECT_FLOAT_EQ(y(first), y0) << "unmoved at its own creation";
  h->seconds(0.8);
  EXPECT_NEAR(y(first), y0 + 1.5f, 1e-3f) << "the reply moves it";
  // Each broadcast (a post, then its reply a second later) moves it 1.5 up, until one finds it above 10.
  float want = y0 + 1.5f;
  bool removed = false;
  for (int post = 1; post < 20 && !removed; ++post) {
    // Each turn lasts 0.4 + 0.3 + 1.0 = 1.7 s, so the next post falls past the 1.5 s lock. The
    // checks come 0.3 s after the post and 0.3 s after its reply.
    h->seconds(0.4);
    g.CarBtnClick(post % 8);
    for (int broadcast = 0; broadcast < 2 && !removed; ++broadcast) {
      h->seconds(broadcast == 0 ? 0.3 : 1.0);
      // The height before the move decides: a bubble at 9.2 still climbs to 10.7, stays there, and
      // goes at the next broadcast.
      if (want > MessagingGameMessage::kTop) {
        EXPECT_FALSE(firstRef) << "removed at the broadcast after it rose above 10";
        removed = true;
      } else {
        ASSERT_TRUE(firstRef) << post;
        want += 1.5f;
        EXPECT_NEAR(y(first), want, 1e-3f) << post;
      }
    }
  }
  EXPECT_TRUE(removed);
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

TEST(MessagingReach, EveryPictureKeyPostsByATap) {
  auto h = start(Constant::MESSAGEING);
  for (const char* key : {"Key_grin", "Key_unicorn", "Key_taxi", "Key_ghost"}) {
    size_t before = bubbleCount();
    ASSERT_TRUE(pf::test::tap(*h, key));
    EXPECT_EQ(bubbleCount(), before + 1) << key;
    // Outlasts the 1.5 s lock, or the next key's post would be refused.
    h->seconds(1.6);
  }
}

TEST(MessagingReach, TheTrayLiesWhollyOnScreenClearOfTheNavigationButtons) {
  auto h = start(Constant::MESSAGEING);
  h->world().find("Tray")->get<pf::Canvas>()->layout();
  auto box = [&](const char* name) {
    pf::Vec3 c[4];
    h->find(name)->get<pf::RectTransform>()->worldCorners(c);
    return pf::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const float w = static_cast<float>(pf::Screen::width()), ht = static_cast<float>(pf::Screen::height());
  std::vector<std::string> parts{"TrayFrame"};
  for (pf::Button* b : h->world().findObjectsOfType<pf::Button>())
    if (b->object().name.rfind("Key_", 0) == 0) parts.push_back(b->object().name);
  // The frame and 32 keys. Without the count, a renamed key would just drop out of the checks.
  ASSERT_EQ(parts.size(), 33u);
  for (const std::string& name : parts) {
    SCOPED_TRACE(name);
    pf::Rect r = box(name.c_str());
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, w);
    EXPECT_LE(r.y + r.height, ht);
    for (const char* nav : {"HomeButton", "MenuButton"}) {
      pf::Rect n = box(nav);
      // Boxes overlap only if they do so on both axes. The comparisons are strict, so a key ending
      // at x 100 may touch a button starting at 100.
      EXPECT_FALSE(r.x < n.x + n.width && n.x < r.x + r.width && r.y < n.y + n.height && n.y < r.y + r.height)
          << "overlaps " << nav;
    }
  }
}

}  // namespace
