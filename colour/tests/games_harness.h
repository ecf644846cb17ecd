#pragma once
// The half-colour game, pop colour and colour bee catching as a child reaches them (the shared
// game-test start), with their controllers at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "colour/ColorBeeCatching.h"
#include "colour/ColourGamesScript.h"
#include "colour/ColourScenes.h"
#include "colour/ColourScript.h"
#include "colour/HalfColor.h"
#include "colour/PopColor.h"
#include "platform/input/testing/input_harness.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace colourgames {

namespace script = colour::script;
using kit::test::errorLines;
using kit::test::sfxPlays;

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                 double frameDelta = 1.0 / 60.0) {
  kit::test::GameStart options;
  options.seed = seed;
  options.frameDelta = frameDelta;
  return kit::test::startGame(scene, colour::registerScenes, options);
}

inline SceneManagerHalfColor& half() { return *SceneManagerHalfColor::instance; }
inline HalfColorColorFill& fill() { return *half().colorFill; }
inline PopColorController& pop() { return *PopColorController::instence; }
inline ColorBeeCatchingController& bees() { return *ColorBeeCatchingController::instance; }
inline SoundManager& sound() { return *SoundManager::instance; }

// How many effect sources play `clip` now.
inline int sourcesPlaying(const pf::AudioClipPtr& clip) {
  int n = 0;
  SoundManager& s = sound();
  for (auto* src : {s.asForAnySFX1.get(), s.asForAnySFX2.get(), s.asForAnySFX3.get(), s.asForAnySFX4.get(),
                    s.asForAnySFX5.get(), s.asForAnySFX6.get(), s.asForAnySFX7.get()})
    n += src && src->isPlaying() && src->clip() == clip;
  return n;
}

}  // namespace colourgames
