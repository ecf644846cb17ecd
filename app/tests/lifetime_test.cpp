// Pictures and clips belong to the scenes that use them: going back and forth between the main
// menu and a game, again and again, leaves no more of them alive than the first visit did, nor
// more objects and renderers, nor (within a tenth) more bytes in use, the GL driver's included.
#include <gtest/gtest.h>
#include <malloc.h>

#include "app/tests/app_start.h"
#include "platform/audio/clip.h"
#include "platform/render/render_system.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace {

using namespace pf;

struct Held {
  int textures, clips, decodedClips;
  size_t objects, renderers;
  bool operator==(const Held&) const = default;
};

Held held(test::Harness& h) {
  return {Texture::liveCount(), AudioClip::liveCount(), AudioClip::decodedCount(), h.world().objectCount(),
          h.engine().system<RenderSystem>()->renderers().size()};
}

// Bytes in use on the heap, the GL driver's (llvmpipe's pictures, targets and queued frames) included.
double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

std::ostream& operator<<(std::ostream& os, const Held& h) {
  return os << h.textures << " textures, " << h.clips << " clips (" << h.decodedClips << " read), " << h.objects
            << " objects, " << h.renderers << " renderers";
}

// Down the loading road to `scene`, a few seconds there, and back to the main menu.
::testing::AssertionResult visit(test::Harness& h, const std::string& scene) {
  GameManager::instance->LoadScene(scene);
  if (!h.stepUntil([&] { return apptest::onScene(h, scene); }, 900))
    return ::testing::AssertionFailure() << "the road to " << scene << " ended in " << h.world().activeSceneName();
  h.seconds(3);
  GameManager::instance->LoadScene("MainMenu");
  if (!h.stepUntil([&] { return apptest::onScene(h, "MainMenu"); }, 900))
    return ::testing::AssertionFailure() << "the road home from " << scene << " ended in "
                                         << h.world().activeSceneName();
  h.step(2);
  return ::testing::AssertionSuccess();
}

TEST(AssetLifetime, FiveVisitsToAGameHoldNoMoreThanTheFirst) {
  for (const char* scene : {"AlphabetTracing", "NumberTracing", "AbcMatchAndStack", "Piano", "BallonPopAlphabet"}) {
    SCOPED_TRACE(scene);
    auto h = apptest::startAtMainMenu(std::string("lifetime-") + scene);
    // Drawn (on a small screen, to keep it quick), so pictures upload and drawn-only ones let go
    // of their CPU copies.
    Screen::setResolution(256, 144);
    h->engine().system<RenderSystem>()->setDrawEveryFrame(true);
    ASSERT_TRUE(visit(*h, scene));
    const Held first = held(*h);
    const double firstHeap = heapMiB();
    for (int i = 2; i <= 5; ++i) {
      ASSERT_TRUE(visit(*h, scene)) << "visit " << i;
      EXPECT_EQ(held(*h), first) << "after visit " << i;
      EXPECT_LE(heapMiB(), firstHeap * 1.1) << "MiB in use after visit " << i << ", " << firstHeap << " after the first";
    }
  }
}

TEST(AssetLifetime, AGameHoldsWhatItUsesAndLetsItGoOnTheWayHome) {
  auto h = apptest::startAtMainMenu("lifetime-release");
  const Held home = held(*h);
  GameManager::instance->LoadScene("AlphabetTracing");
  ASSERT_TRUE(h->stepUntil([&] { return apptest::onScene(*h, "AlphabetTracing"); }, 900));
  h->seconds(2);
  EXPECT_GT(held(*h).textures, home.textures);
  EXPECT_GT(held(*h).decodedClips, home.decodedClips);  // the letters' voices
  GameManager::instance->LoadScene("MainMenu");
  ASSERT_TRUE(h->stepUntil([&] { return apptest::onScene(*h, "MainMenu"); }, 900));
  h->step(2);
  // The sound service's own clips stay read once they have played; the game's are gone.
  EXPECT_EQ(held(*h).textures, home.textures);
  EXPECT_EQ(held(*h).clips, home.clips);
}

}  // namespace
