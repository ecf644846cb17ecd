/*
 * Runs the share manager under a simulated clock and checks that overlapping requests open one
 * sheet, that the share event comes after the sheet, and that the shared file carries the
 * invitation with the store address.
 */
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/io/analytics.h"
#include "platform/io/share.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/FirebaseManager.h"
#include "shell/ShareManager.h"

using namespace pf;

namespace {

TEST(Share, OneSheetPerShareWindowWithTheInvitationAndTheEventASecondLater) {
  test::Harness h;
  Constant::RATEUSANDROID = "market://details?id=org.example.playroom";
  ShareManager* share = nullptr;
  h.boot("S", [&](World& w) {
    w.create("FirebaseManager")->add<FirebaseManager>();
    share = w.create("ShareManager")->add<ShareManager>();
  });
  h.step();
  auto shares = [] { return sdk::ShareSheet::get().records().size(); };
  auto userShares = [] {
    auto& n = sdk::Analytics::get().eventNames();
    return std::count(n.begin(), n.end(), "User_share");
  };
  share->ShareImage();
  h.seconds(0.3);
  share->ShareImage();  // a share is running: ignored
  // The refused request is only 0.4 s old here, so the one sheet counted below belongs to the
  // first.
  h.seconds(0.4);       // 0.7 s: the sheet is open
  EXPECT_EQ(shares(), 1u);
  EXPECT_EQ(userShares(), 0);
  h.seconds(1.0);  // 1.7 s
  EXPECT_EQ(userShares(), 1);
  EXPECT_TRUE(share->isShareEnable);
  // An unreadable file becomes an empty string, so the text checks below fail on it without a
  // crash.
  auto text = pf::fs::readFile(sdk::ShareSheet::get().records().front()).value_or("");
  EXPECT_NE(text.find("MARINDEL FOR KIDS"), std::string::npos);
  EXPECT_NE(text.find("TRY THIS AWESOME MARINDEL GAME. GET IT ON THE PLAYSTORE AT -"), std::string::npos);
  EXPECT_NE(text.find("market://details?id=org.example.playroom"), std::string::npos);
  EXPECT_TRUE(h.logged("Share result: "));
  // The first share has finished, so this request is accepted.
  share->ShareImage();
  h.seconds(0.7);
  EXPECT_EQ(shares(), 2u);
}

}  // namespace
