#pragma once
// A 2D inverse-kinematics chain: bones turn about the view (z) axis so that the chain's tip
// reaches a target, solved after the frame's animation (cyclic coordinate descent).
#include <vector>

#include "platform/core/object.h"

namespace pf {

class IKChain2D final : public Behaviour<IKChain2D> {
 public:
  // Root first; each bone turns about its own position. Any number of bones.
  std::vector<Ref<Transform>> bones;
  // The tip that should reach the target (usually a child of the last bone).
  Ref<Transform> effector;
  Ref<Transform> target;
  int iterations = 10;
  float tolerance = 0.001f;
  // Start every solve from the pose recorded first, rather than from the last solution.
  bool solveFromDefaultPose = true;
  // When the target is out of reach, grow the root bone's local scale (x and y) to reach it.
  bool stretch = false;

  IKChain2D() = default;
  IKChain2D(const IKChain2D& o);

  void lateUpdate() override { solve(); }
  void solve();
  // Takes the bones' current local rotations (and the root's scale) as the default pose.
  void recordDefaultPose();
  // Sum of the bone lengths to the tip, in world units, at the default root scale.
  float reach() const;

 private:
  std::vector<Quat> defaultRotations_;
  Vec3 defaultRootScale_ = Vec3::one();
  bool recorded_ = false;
};

}  // namespace pf
