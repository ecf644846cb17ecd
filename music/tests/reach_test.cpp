// Each music game is reached by the scene road from its Music menu button and from another
// game's in-game sub-menu.
#include <gtest/gtest.h>

#include "alphabet/AlphabetScenes.h"
#include "music_harness.h"
#include "platform/testing/tap.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"

using namespace musictest;

namespace {
class MusicReach : public testing::TestWithParam<std::string> {};

TEST_P(MusicReach, ByTheMenuButtonAndByTheSubMenu) {
  const std::string& scene = GetParam();
  // With a second family's scenes, so the game is reached from another game's sub-menu.
  auto h = kit::test::startGame(shell::kMusicMenu, [](pf::World& w) {
    music::registerScenes(w);
    alphabet::registerScenes(w);
  });
  ASSERT_TRUE(kit::test::reachByMenuAndSubMenu(*h, scene, Constant::FINDABC));
  ASSERT_TRUE(pf::test::findIncludingInactive(h->world(), "InGameNavigation/BtnPanel/HomeButton"));
  EXPECT_EQ(kit::test::errorLines(*h), "");
}

INSTANTIATE_TEST_SUITE_P(Games, MusicReach,
                         testing::Values(Constant::PIANO, Constant::HOTAIRBALLON, shell::kFireworkLines,
                                         shell::kXylophone, shell::kDanceParty, Constant::MUSICPARTY,
                                         Constant::MUSICROOM, shell::kSoundCorner),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
