/*
 * Turns a chain of bones about z until its tip is within tolerance of the target. solve restores
 * the recorded pose if asked, may stretch the root, then sweeps the bones. Each turn moves the
 * tip, so the next bone measures it anew.
 */
#include "platform/anim/ik.h"

#include <cmath>

namespace pf {

// The recorded pose is left out, so a copy records its own at its first solve.
IKChain2D::IKChain2D(const IKChain2D& o)
    : Behaviour(o), bones(o.bones), effector(o.effector), target(o.target), iterations(o.iterations),
      tolerance(o.tolerance), solveFromDefaultPose(o.solveFromDefaultPose), stretch(o.stretch) {}

void IKChain2D::recordDefaultPose() {
  defaultRotations_.clear();
  for (auto& b : bones) defaultRotations_.push_back(b ? b->localRotation() : Quat::identity());
  if (!bones.empty() && bones.front()) defaultRootScale_ = bones.front()->localScale();
  recorded_ = true;
}

float IKChain2D::reach() const {
  float len = 0;
  for (size_t i = 0; i + 1 < bones.size(); ++i)
    if (bones[i] && bones[i + 1]) len += (bones[i + 1]->position() - bones[i]->position()).xy().length();
  if (!bones.empty() && bones.back() && effector) len += (effector->position() - bones.back()->position()).xy().length();
  return len;
}

void IKChain2D::solve() {
  if (bones.empty() || !effector || !target) return;
  for (auto& b : bones)
    if (!b) return;
  if (!recorded_ || defaultRotations_.size() != bones.size()) recordDefaultPose();
  Transform& root = *bones.front();
  if (solveFromDefaultPose)
    for (size_t i = 0; i < bones.size(); ++i) bones[i]->setLocalRotation(defaultRotations_[i]);
  const Vec2 goal = target->position().xy();
  if (stretch) {
    // reach measures current positions, so last frame's stretch must go first or it would distort
    // the length. A length of 2 and a distance of 3 then give k = 1.5.
    root.setLocalScale(defaultRootScale_);
    float len = reach();
    float dist = (goal - root.position().xy()).length();
    if (len > 1e-6f && dist > len) {
      float k = dist / len;
      root.setLocalScale({defaultRootScale_.x * k, defaultRootScale_.y * k, defaultRootScale_.z});
    }
  }
  for (int it = 0; it < iterations; ++it) {
    if ((effector->position().xy() - goal).length() <= tolerance) break;
    // From the last bone back to the root.
    for (size_t i = bones.size(); i-- > 0;) {
      Transform& b = *bones[i];
      Vec2 pivot = b.position().xy();
      Vec2 toTip = effector->position().xy() - pivot, toGoal = goal - pivot;
      // A tip or goal on the pivot has no direction to turn by.
      if (toTip.sqrLength() < 1e-12f || toGoal.sqrLength() < 1e-12f) continue;
      float angle = math::deltaAngle(math::angleOf(toTip), math::angleOf(toGoal));
      if (std::fabs(angle) < 1e-5f) continue;
      b.setRotation(Quat::angleAxis(angle, Vec3{0, 0, 1}) * b.rotation());
    }
  }
}

}  // namespace pf
