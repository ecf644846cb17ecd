#pragma once
// The start every game's tests share: the app's persistent services as the splash makes them,
// the generated assets, a data folder of this process's own, then the game scene through the
// scene road, as a child reaches it. With the frame pump that waits out the road, the log's
// error lines less the advert stand-ins' own, and a monkey that keeps to one scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/clip.h"
#include "platform/core/math.h"
#include "platform/testing/harness.h"

class SoundManager;

namespace pf {
class Engine;
class AudioSource;
class Object;
class World;
namespace test {
class PointerDriver;
}
}  // namespace pf

namespace kit::test {

// The generated assets: the read-only data folder of the tests' engines.
std::string assetsDir();

// A fresh, empty data folder for this process: ctest runs the cases of one binary in parallel
// processes.
std::string freshDataDir(const std::string& name);

struct GameStart {
  uint64_t seed = 1;
  double frameDelta = 1.0 / 60.0;
  std::string dataDir;  // empty: a fresh folder named after the scene
};

// Adds a game family's scenes to the build (`tracing::registerScenes`, say).
using SceneRegistrar = std::function<void(pf::World&)>;

// Boots the app and takes the scene road to `scene`; returns once the scene is running and the
// road has let go of input. A scene that does not come up fails the calling test.
std::unique_ptr<pf::test::Harness> startGame(const std::string& scene, const SceneRegistrar& registerScenes,
                                             const GameStart& options = {});

// Steps frames until the scene road has finished (loading canvas down, input open), for at
// most `maxSeconds` of game time; true when it has.
bool pumpRoad(pf::test::Harness& h, double maxSeconds = 10);

// The log's error lines, one per line, but for the advert stand-ins' own (they log their
// loading and each impression as errors).
std::string errorLines(pf::test::Harness& h);

struct Monkey {
  double seconds = 300;
  double round = 10;  // seconds of random fingers between calls of `eachRound`
  uint64_t seed = 1;  // a round that starts after t seconds draws from seed + t
  // Runs before each round with the seconds played so far: close a panel that would leave the
  // scene, play properly now and then. False ends the run.
  std::function<bool(double played)> eachRound;
};

// Random fingers over the current scene with its in-game navigation switched off, so nothing
// leaves it. Fails the calling test when the scene changes or a round gets no press. Returns the
// seconds played.
double monkey(pf::test::Harness& h, const Monkey& m);

// A game scene for `monkeyPlays`: whether its controller is still there, and a stretch of proper
// play for between the random fingers.
struct MonkeyScene {
  const std::string* scene = nullptr;
  std::function<bool()> alive;
  std::function<void(pf::Engine&, pf::test::PointerDriver&)> play;
};

// Five minutes of random fingers on the running game with its navigation kept off, ended early
// when its controller goes, and `s.play` with a finger of its own half a minute into each
// minute. Then the game, its controller and a log without error lines are expected.
void monkeyPlays(pf::test::Harness& h, const MonkeyScene& s);

// Whether `scene` is running and the scene road has let go of input.
bool onScene(pf::test::Harness& h, const std::string& scene);

// Reaches `scene` as a child does: by its button in the menu now showing, then, once the road
// has taken `other`, by its button in other's sub-menu. The road blocks input from the tap on;
// each arrival is waited for at most ten seconds. Fails with the step that did not come.
::testing::AssertionResult reachByMenuAndSubMenu(pf::test::Harness& h, const std::string& scene,
                                                 const std::string& other);

// Opens the current game's sub-menu and taps the button of `scene` in its game grid, scrolling
// the grid from the top until the button shows; fails with the reason the last try gave.
::testing::AssertionResult tapInSubMenu(pf::test::Harness& h, const std::string& scene);

// An object's world position.
pf::Vec3 at(const pf::Object& o);
// Whether the object has an enabled collider (false for no object).
bool colliderOn(const pf::Object& o);
bool colliderOn(const pf::Object* o);

// The sound service the start made.
SoundManager& sound();
// The sound service's effect sources (none without the service).
std::vector<pf::AudioSource*> sfxSources();
// How many of the effect sources are playing `clip` now.
int sfxPlaying(const pf::AudioClipPtr& clip);
// Whether one of the effect sources is playing `clip` now.
bool sfxPlays(const pf::AudioClipPtr& clip);
// Whether one of the cheers (the first three expression sounds) is playing now.
bool cheering();

}  // namespace kit::test
