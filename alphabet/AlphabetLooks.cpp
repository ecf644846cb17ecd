/*
 * Builds animation clips and animator controllers in code from a breathing idle clip and one clip
 * per Move. triggered and byInteger each wire those clips into a controller that goes back to idle
 * after a move. rest is the figure's normal scale, and the scale keys and the travel of the moves
 * are multiples of it. Each move starts and ends in the rest pose, so it meets the start of idle
 * without a jump.
 */
#include "alphabet/AlphabetLooks.h"

namespace alphabet::looks {

namespace {
using P = pf::AnimProperty;
constexpr pf::Vec3 kOrigin{0, 0, 0};

pf::Vec3 s(float rest, float x, float y) { return {rest * x, rest * y, 1}; }
}  // namespace

// The last keys repeat the first, so the cycle closes smoothly. The 0.06 rise is not scaled by
// rest.
std::shared_ptr<pf::AnimationClip> idle(float rest) {
  auto c = std::make_shared<pf::AnimationClip>("idle", true);
  c->key("", P::LocalPosition, 0, kOrigin)
      .key("", P::LocalPosition, 0.8f, {0, 0.06f, 0})
      .key("", P::LocalPosition, 1.6f, kOrigin)
      .key("", P::Scale, 0, s(rest, 1, 1))
      .key("", P::Scale, 0.8f, s(rest, 1.02f, 0.98f))
      .key("", P::Scale, 1.6f, s(rest, 1, 1));
  return c;
}

std::shared_ptr<pf::AnimationClip> clip(Move m, float rest, const std::string& name) {
  auto c = std::make_shared<pf::AnimationClip>(name, false);
  auto pos = [&](float t, float x, float y) { c->key("", P::LocalPosition, t, {x, y, 0}); };
  auto rot = [&](float t, float z) { c->key("", P::Rotation, t, {0, 0, z}); };
  auto scl = [&](float t, float x, float y) { c->key("", P::Scale, t, s(rest, x, y)); };
  switch (m) {
    case Move::Jump:
      // Position holds at 0 until 0.1 s while the scale squashes, so the figure crouches before it
      // leaves the ground; it peaks at 0.35 s and squashes again on landing at 0.65 s.
      scl(0, 1, 1), scl(0.1f, 1.1f, 0.85f), scl(0.25f, 0.92f, 1.1f), scl(0.55f, 1, 1), scl(0.65f, 1.1f, 0.9f), scl(0.8f, 1, 1);
      pos(0, 0, 0), pos(0.1f, 0, 0), pos(0.35f, 0, 0.9f * rest), pos(0.65f, 0, 0), pos(0.8f, 0, 0);
      break;
    case Move::Hop:
      pos(0, 0, 0), pos(0.15f, 0, 0.4f * rest), pos(0.3f, 0, 0), pos(0.45f, 0, 0.4f * rest), pos(0.6f, 0, 0);
      break;
    case Move::Shake:
      rot(0, 0), rot(0.1f, 12), rot(0.2f, -12), rot(0.3f, 10), rot(0.4f, -10), rot(0.5f, 6), rot(0.6f, 0);
      break;
    case Move::Nod:
      rot(0, 0), rot(0.15f, -8), rot(0.3f, 4), rot(0.45f, -8), rot(0.6f, 0);
      scl(0, 1, 1), scl(0.15f, 1.03f, 0.95f), scl(0.6f, 1, 1);
      break;
    case Move::Pulse:
      scl(0, 1, 1), scl(0.15f, 1.25f, 1.25f), scl(0.3f, 0.95f, 0.95f), scl(0.45f, 1.12f, 1.12f), scl(0.6f, 1, 1);
      break;
    case Move::Spin:
      // 360 and 0 look the same, so the last key resets the angle unseen; ending at 360 would
      // leave the rest pose a full turn off.
      rot(0, 0), rot(0.35f, 180), rot(0.7f, 360), rot(0.71f, 0);
      scl(0, 1, 1), scl(0.35f, 1.15f, 1.15f), scl(0.7f, 1, 1);
      break;
    case Move::Swing:
      rot(0, 0), rot(0.25f, 20), rot(0.5f, -20), rot(0.75f, 15), rot(1.f, -10), rot(1.2f, 0);
      break;
    case Move::Squash:
      scl(0, 1, 1), scl(0.12f, 1.3f, 0.7f), scl(0.3f, 0.85f, 1.2f), scl(0.45f, 1.08f, 0.94f), scl(0.6f, 1, 1);
      break;
    case Move::Float:
      pos(0, 0, 0), pos(0.4f, 0.3f * rest, 0.5f * rest), pos(0.8f, -0.3f * rest, 0.8f * rest), pos(1.2f, 0, 0);
      rot(0, 0), rot(0.4f, -10), rot(0.8f, 10), rot(1.2f, 0);
      break;
  }
  return c;
}

std::shared_ptr<pf::AnimatorController> triggered(const std::vector<std::pair<std::string, Move>>& triggers,
                                                  float rest) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("idle", idle(rest));
  for (const auto& [name, move] : triggers) {
    ctrl->addParameter(name, pf::ParamType::Trigger);
    ctrl->addState(name, clip(move, rest, name));
    // Any state, itself included, gives way, so a second trigger restarts the move instead of
    // waiting.
    ctrl->addAnyStateTransition(name).when(name).toSelf();
    ctrl->addTransition(name, "idle").exitAt(1);
  }
  return ctrl;
}

std::shared_ptr<pf::AnimatorController> byInteger(const std::string& param, const std::vector<Move>& moves,
                                                  float rest) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  // -1 matches no state, since they count from 0, so the controller idles until the parameter is
  // set.
  ctrl->addParameter(param, pf::ParamType::Int, -1);
  ctrl->addState("idle", idle(rest));
  for (size_t i = 0; i < moves.size(); ++i) {
    std::string state = param + std::to_string(i);
    ctrl->addState(state, clip(moves[i], rest, state));
    // Moves start only from idle, so a new value waits for the running clip to end, and a value
    // left unchanged plays its move again.
    ctrl->addTransition("idle", state).whenEquals(param, static_cast<int>(i));
    ctrl->addTransition(state, "idle").exitAt(1);
  }
  return ctrl;
}

}  // namespace alphabet::looks
