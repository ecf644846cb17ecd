/*
 * Drives a pf::IKChain2D through whole frames and checks where its bones end up. The fixture
 * builds a chain of three unit bones with a tip and a free target; a test moves the target, steps
 * one frame so that the chain solves, then reads the transforms. Covered are targets in reach,
 * targets too far away with and without stretching, and whether a solve depends on the pose before
 * it.
 */
#include "platform/anim/ik.h"

#include <gtest/gtest.h>

#include "platform/testing/harness.h"

namespace {

using pf::Vec3;

class IKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.boot("IK", [](pf::World&) {});
    h.step();
    // Three bones of length 1 along +x from (2, 1), the tip at the end of the third.
    pf::Object* root = h.world().create("bone0");
    root->transform().setPosition({2, 1, 0});
    pf::Transform* parent = &root->transform();
    bones.push_back(parent);
    for (int i = 1; i < 3; ++i) {
      pf::Object* b = h.world().create("bone" + std::to_string(i), parent);
      b->transform().setLocalPosition({1, 0, 0});
      parent = &b->transform();
      bones.push_back(parent);
    }
    tip = &h.world().create("tip", parent)->transform();
    tip->setLocalPosition({1, 0, 0});
    target = &h.world().create("target")->transform();
    chain = root->add<pf::IKChain2D>();
    // Bones go in from root to tip. The effector is the end of the last bone and not a bone
    // itself, so three bones give a reach of 3.
    for (auto* b : bones) chain->bones.push_back(b);
    chain->effector = tip;
    chain->target = target;
  }
  float gap() const { return (tip->position() - target->position()).length(); }

  pf::test::Harness h;
  std::vector<pf::Transform*> bones;
  pf::Transform* tip = nullptr;
  pf::Transform* target = nullptr;
  pf::IKChain2D* chain = nullptr;
};

TEST_F(IKTest, ThreeBonesReachATargetAndFollowIt) {
  EXPECT_NEAR(chain->reach(), 3, 1e-5f);
  // The goals lie about 2.12, 2.2, 1.8 and 1.12 from the root at (2, 1), all within the reach of
  // 3.
  for (Vec3 goal : {Vec3{3.5f, 2.5f, 0}, Vec3{2, 3.2f, 0}, Vec3{0.5f, 0, 0}, Vec3{3, 1.5f, 0}}) {
    target->setPosition(goal);
    h.step();
    EXPECT_LT(gap(), 0.01f) << goal.x << "," << goal.y;
    // Bones keep their lengths.
    EXPECT_NEAR((bones[1]->position() - bones[0]->position()).length(), 1, 1e-4f);
    EXPECT_NEAR((tip->position() - bones[2]->position()).length(), 1, 1e-4f);
    EXPECT_EQ(bones[0]->position(), (Vec3{2, 1, 0}));  // the root stays put
  }
}

TEST_F(IKTest, FarTargetStretchesTheChainOrPointsAtIt) {
  target->setPosition({8, 1, 0});
  h.step();
  EXPECT_NEAR(gap(), 3, 1e-3f);  // out of reach: straight toward it
  EXPECT_EQ(bones[0]->localScale(), (Vec3{1, 1, 1}));

  chain->stretch = true;
  h.step();
  EXPECT_LT(gap(), 0.01f);
  // The target is 6 away and the reach is 3, so the scale along the bone is 6 / 3 = 2.
  EXPECT_NEAR(bones[0]->localScale().x, 2, 1e-3f);
  EXPECT_EQ(bones[0]->localScale().z, 1);

  target->setPosition({3, 2, 0});  // back in reach: the scale returns
  h.step();
  EXPECT_LT(gap(), 0.01f);
  EXPECT_EQ(bones[0]->localScale(), (Vec3{1, 1, 1}));
}

// Three bones can reach one point in many poses, so without a fixed starting pose the detour to
// (1, -1) could leave a different bend for the same target.
TEST_F(IKTest, SolvingFromTheDefaultPoseGivesTheSamePoseForTheSameTarget) {
  target->setPosition({3, 2.5f, 0});
  h.step();
  pf::Quat first = bones[1]->localRotation();
  target->setPosition({1, -1, 0});
  h.step();
  target->setPosition({3, 2.5f, 0});
  h.step();
  EXPECT_TRUE(bones[1]->localRotation() == first);

  // Switched off, each solve goes on from the last pose.
  chain->solveFromDefaultPose = false;
  pf::Quat before = bones[0]->localRotation();
  h.step();
  EXPECT_TRUE(bones[0]->localRotation() == before);  // already there: nothing moves
  EXPECT_LT(gap(), 0.01f);
}

}  // namespace
