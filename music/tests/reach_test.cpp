// The piano is reached by the scene road from its Music menu button and from another game's
// in-game sub-menu.
#include <gtest/gtest.h>

#include "alphabet/AlphabetScenes.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"

using namespace musictest;

namespace {
bool onScene(pf::test::Harness& h, const std::string& name) {
  return h.world().activeSceneName() == name && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}
}  // namespace

TEST(MusicReach, PianoByTheMenuButtonAndByTheSubMenu) {
  // With a second family's scenes, so the piano is reached from another game's sub-menu.
  auto h = kit::test::startGame(shell::kMusicMenu, [](pf::World& w) {
    music::registerScenes(w);
    alphabet::registerScenes(w);
  });
  h->step(2);
  ASSERT_TRUE(pf::test::tap(*h, Constant::PIANO + "Button"));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::PIANO); }, 600));

  GameManager::instance->LoadScene(Constant::FINDABC);
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::FINDABC); }, 600));
  h->step(2);
  ASSERT_TRUE(kit::test::tapSubMenuGame(*h, Constant::PIANO));
  ASSERT_TRUE(h->stepUntil([&] { return onScene(*h, Constant::PIANO); }, 600));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}
