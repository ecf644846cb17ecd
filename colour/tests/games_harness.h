#pragma once
// Rocket caps, colour sorting, learn colours and tap-tap colouring as a child reaches them (the
// shared game-test start), with the scripted finger and a few looks into their controllers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "colour/ColorSorting.h"
#include "colour/ColorfulFireWork.h"
#include "colour/ColourScenes.h"
#include "colour/GamesScript.h"
#include "colour/LearnColor.h"
#include "colour/TapTapColoring.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace gamestest {

namespace script = colour::script;
using kit::test::errorLines;
using kit::test::sfxPlays;

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, colour::registerScenes, {seed, frameDelta});
}

using kit::test::sound;
using kit::test::at;
using kit::test::colliderOn;
inline bool sameColour(pf::Color a, pf::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

template <class T>
std::vector<T*> all(pf::test::Harness& h) {
  return h.world().template findObjectsOfType<T>();
}

}  // namespace gamestest
