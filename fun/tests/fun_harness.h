#pragma once
// Starts a fun scene as a child reaches it; helpers that make balloons where a test wants them
// and read what the sound service plays.
#include <memory>
#include <string>

#include "fun/BalloonGame.h"
#include "fun/FunScenes.h"
#include "fun/FunScript.h"
#include "platform/audio/source.h"
#include "platform/input/testing/input_harness.h"
#include "platform/physics/physics2d.h"
#include "platform/render/renderer.h"
#include "shell/GameManager.h"
#include "shell/Movers.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace funtest {

inline std::unique_ptr<pf::test::Harness> start(const std::string& scene, uint64_t seed = 1,
                                                  double frameDelta = 1.0 / 60.0) {
  return kit::test::startGame(scene, fun::registerScenes, {seed, frameDelta});
}

inline BalloonGame& game() { return *BalloonGame::instance; }
inline GameData& data() { return GameManager::instance->gameData; }

// A new balloon of the spawner, started (one frame), held still at `at` when given.
inline BalloonTouch& spawn(pf::test::Harness& h, const pf::Vec3* at = nullptr) {
  game().GenerateRandomBalloon();
  pf::Object& b = *game().balloon;
  h.step();
  if (at) {
    b.get<MoveObject>()->setEnabled(false);
    b.transform().setPosition(*at);
  }
  return *b.get<BalloonTouch>();
}
// Spawns until a balloon carries `id` (-1: one without item).
inline BalloonTouch& spawnWithId(pf::test::Harness& h, int id, pf::Vec3 at) {
  for (int i = 0; i < 200; ++i) {
    BalloonTouch& b = spawn(h, &at);
    if (b.balloonId == id) return b;
    b.object().transform().parent()->object().setActive(false);
  }
  throw std::runtime_error("no balloon with that id");
}

inline pf::SpriteRenderer* pictureOn(BalloonTouch& b, int child) {
  return b.transform().child(child)->object().get<pf::SpriteRenderer>();
}
inline bool popped(BalloonTouch& b) { return b.blasted && !b.object().get<pf::SpriteRenderer>()->enabled(); }

using kit::test::sfxPlays;
using kit::test::cheering;
inline double now(pf::test::Harness& h) { return h.engine().clock().time(); }

// When the effect source now playing `clip` started it; negative when none plays it.
inline double startedAt(pf::test::Harness& h, const pf::AudioClipPtr& clip) {
  for (pf::AudioSource* src : kit::test::sfxSources())
    if (src->isPlaying() && src->clip() == clip) return now(h) - src->time();
  return -1;
}

inline size_t balloonCount() { return game().object().getAllInChildren<BalloonTouch>().size(); }

}  // namespace funtest
