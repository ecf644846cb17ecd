// A frame of screen cleaning with the sponge held still on the dirt for a minute (3,600 soap bubbles
// at 60 frames a second): the sponge's ray finds the dirt under the pile and adds one bubble more.
//
//   build/bench/bench/bench_fun
#include <benchmark/benchmark.h>

#include "fun/FunScenes.h"
#include "fun/ScreenCleaningGame.h"
#include "platform/input/testing/input_harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/testing/GameTest.h"

namespace {

void BM_ScreenCleaningFrameWithBubbles(benchmark::State& state) {
  kit::test::GameStart options;
  options.dataDir = kit::test::freshDataDir("bench_fun");
  auto h = kit::test::startGame(Constant::SCREENCLEANING, fun::registerScenes, options);
  ScreenCleaningManager* game = ScreenCleaningManager::instance.get();
  if (!h || !game) {
    state.SkipWithError("no screen cleaning scene");
    return;
  }
  pf::test::PointerDriver finger(h->engine());
  finger.pressWorld(game->spong->transform().position());
  h->step();
  const int pile = static_cast<int>(state.range(0));
  while (game->bubblecount < pile) h->step();
  for (auto _ : state) h->step();
  state.counters["bubbles"] = game->bubblecount;
}
BENCHMARK(BM_ScreenCleaningFrameWithBubbles)->Arg(3600)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
