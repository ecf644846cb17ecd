#pragma once
// Animator set-ups of the alphabet games' characters and pictures: an idle loop, and a short
// move for each trigger or integer value that ends back in the idle loop. Every move animates
// the animator's own object around a rest pose at its local origin with scale `rest`.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"

namespace alphabet::looks {

enum class Move { Jump, Hop, Shake, Nod, Pulse, Spin, Swing, Squash, Float };

std::shared_ptr<pf::AnimationClip> clip(Move m, float rest = 1, const std::string& name = {});
std::shared_ptr<pf::AnimationClip> idle(float rest = 1);

// Idle, and one state per trigger that plays its move once and goes back to idle.
std::shared_ptr<pf::AnimatorController> triggered(const std::vector<std::pair<std::string, Move>>& triggers,
                                                  float rest = 1);
// Idle while the integer parameter is -1 (or any value without a move); value i plays moves[i].
std::shared_ptr<pf::AnimatorController> byInteger(const std::string& param, const std::vector<Move>& moves,
                                                  float rest = 1);

}  // namespace alphabet::looks
