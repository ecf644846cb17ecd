// Every scene of the build, drawn offscreen frame by frame: how long a scene takes to load, how
// long its frames take (median and 99th percentile) and how many GL draws they make, the texels
// its textures hold (CPU copies and GPU storage), and what the process holds each time it is back
// at the main menu. Then every panel the tour opens inside a scene: the longest frame while it
// opens, and its frames once open. One benchmark each, in tour order, sharing one app process.
//
//   build/bench/bench/bench_tour [--benchmark_filter=Tour/Piano]
//   PLAYROOM_PLAIN_QUADS=1 build/bench/bench/bench_tour   (quads drawn whole and blended, to compare)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "platform/audio/clip.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/testing/harness.h"
#include "shell/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double mib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key) {
    if (key == field) {
      status >> kb;
      return static_cast<double>(kb) / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

pf::test::Harness* app = nullptr;

void step() {
  app->step();
  pf::RenderSystem::finish();  // the frame's pixels, not just its commands
}

void atMainMenu() {
  playroom::loadTourScene(app->world(), "MainMenu");
  for (int i = 0; i < 30; ++i) step();
}

// Times the benchmark's frames, then reports them with what the scene holds and goes home.
void timeFrames(benchmark::State& state) {
  std::vector<double> frames;
  const long long draws0 = pf::RenderSystem::drawCalls();
  for (auto _ : state) {
    auto f0 = Clock::now();
    step();
    frames.push_back(ms(Clock::now() - f0));
  }
  const double drawsPerFrame =
      static_cast<double>(pf::RenderSystem::drawCalls() - draws0) / static_cast<double>(std::max<size_t>(1, frames.size()));
  const pf::Texture::Bytes inScene = pf::Texture::liveBytes();
  atMainMenu();
  const pf::Texture::Bytes home = pf::Texture::liveBytes();
  state.counters["draws"] = drawsPerFrame;
  state.counters["tex_MiB"] = static_cast<double>(inScene.cpu + inScene.gpu) / (1 << 20);
  state.counters["home_tex_MiB"] = static_cast<double>(home.cpu + home.gpu) / (1 << 20);
  state.counters["median_ms"] = percentile(frames, 0.5);
  state.counters["p99_ms"] = percentile(frames, 0.99);
  state.counters["home_rss_MiB"] = mib("VmRSS:");
  state.counters["peak_rss_MiB"] = mib("VmHWM:");
  state.counters["textures"] = pf::Texture::liveCount();
  state.counters["clips_read"] = pf::AudioClip::decodedCount();
}

void BM_Scene(benchmark::State& state, const std::string& scene) {
  auto t0 = Clock::now();
  playroom::loadTourScene(app->world(), scene);
  step();
  const double load = ms(Clock::now() - t0);
  for (int i = 0; i < 30; ++i) step();  // past the opening slides
  timeFrames(state);
  state.counters["load_ms"] = load;
}

// A panel opened as the tour opens it: the longest frame of its first second (the open itself
// counted in the first), then its frames once open.
void BM_View(benchmark::State& state, const shell::TourView& view) {
  playroom::loadTourScene(app->world(), view.scene);
  for (int i = 0; i < 30; ++i) step();
  double worst = 0;
  for (int i = 0; i < 60; ++i) {
    auto f0 = Clock::now();
    if (i == 0) view.open(app->world());
    step();
    worst = std::max(worst, ms(Clock::now() - f0));
  }
  timeFrames(state);
  state.counters["open_ms"] = worst;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pf::EngineConfig cfg;
  cfg.headless = true;
  cfg.readOnlyDataPath = PLAYROOM_BENCH_ASSETS;
  cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "playroom-bench-tour").string();
  std::filesystem::remove_all(cfg.persistentDataPath);
  pf::test::Harness harness(1, cfg);
  app = &harness;
  pf::host::connect(harness.engine());
  playroom::registerScenes(harness.world());
  harness.engine().system<pf::RenderSystem>()->setDrawEveryFrame(true);
  if (std::getenv("PLAYROOM_PLAIN_QUADS")) pf::RenderSystem::setCutQuads(false);
  harness.load(playroom::kStartScene);
  harness.stepUntil([] { return app->world().activeSceneName() == "MainMenu"; }, 2000);
  for (int i = 0; i < 30; ++i) step();

  auto timed = [](benchmark::internal::Benchmark* b) {
    b->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
  };
  const std::vector<shell::TourView> views = playroom::tourViews();
  for (int i = 0; i < harness.world().sceneCountInBuild(); ++i) {
    std::string name = std::filesystem::path(harness.world().scenePathByBuildIndex(i)).stem().string();
    if (name == playroom::kStartScene || name == playroom::kServicesScene) continue;
    timed(benchmark::RegisterBenchmark(("Tour/" + name).c_str(), BM_Scene, name));
    for (const auto& view : views)
      if (view.scene == name)
        timed(benchmark::RegisterBenchmark(("Tour/" + name + ":" + view.name).c_str(), BM_View, view));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  app = nullptr;
  return 0;
}
