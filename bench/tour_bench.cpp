// Every scene of the build and every panel the tour opens in it, drawn offscreen frame by frame:
// how long a scene takes to load (or a panel to open, its first frame included), how long its
// frames take (median and 99th percentile; the CPU column is the whole process's CPU time a
// frame, renderer threads included) and how many GL draws they make, the texels its textures
// hold (CPU copies and GPU storage), and what the process holds each time it is back at the main
// menu, also as a share of the first visit's. One benchmark per scene and panel, in build order,
// sharing one app process.
//
//   build/bench/bench/bench_tour [--benchmark_filter=Tour/Piano]
#include <benchmark/benchmark.h>
#include <malloc.h>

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
#include "platform/ui/fonts.h"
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
double firstHomeRss = 0;   // MiB at the first visit of the main menu
double firstHomeAnon = 0;  // of which the process's own pages

void step() {
  app->step();
  pf::RenderSystem::finish();  // the frame's pixels, not just its commands
}

void atMainMenu() {
  playroom::loadTourScene(app->world(), "MainMenu");
  for (int i = 0; i < 30; ++i) step();
}

// Loads the scene, or loads it and opens the panel, and gives how long that took in ms.
double open(const std::string& scene, const shell::TourView* view) {
  auto t0 = Clock::now();
  playroom::loadTourScene(app->world(), scene);
  step();
  if (view) {
    for (int i = 0; i < 30; ++i) step();  // as the tour does: half a second in, then the panel
    t0 = Clock::now();
    view->open(app->world());
    step();
  }
  return ms(Clock::now() - t0);
}

void BM_Scene(benchmark::State& state, const std::string& scene, const shell::TourView* view) {
  const double opened = open(scene, view);
  for (int i = 0; i < 30; ++i) step();  // past the opening slides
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
  const double sceneClips = static_cast<double>(pf::AudioClip::bytesHeld()) / 1024;
  const auto* renderSystem = app->engine().system<pf::RenderSystem>();
  state.counters["objects"] = static_cast<double>(app->world().objectCount());
  state.counters["renderers"] = static_cast<double>(renderSystem->renderers().size());
  atMainMenu();
  state.counters["home_objects"] = static_cast<double>(app->world().objectCount());
  state.counters["home_renderers"] = static_cast<double>(renderSystem->renderers().size());
  const pf::Texture::Bytes atHome = pf::Texture::liveBytes();
  state.counters[view ? "open_ms" : "load_ms"] = opened;
  state.counters["draws"] = drawsPerFrame;
  state.counters["tex_MiB"] = static_cast<double>(inScene.cpu + inScene.gpu) / (1 << 20);
  state.counters["home_tex_MiB"] = static_cast<double>(atHome.cpu + atHome.gpu) / (1 << 20);
  state.counters["median_ms"] = percentile(frames, 0.5);
  state.counters["p99_ms"] = percentile(frames, 0.99);
  const double home = mib("VmRSS:");
  state.counters["home_rss_MiB"] = home;
  state.counters["home_vs_first"] = firstHomeRss > 0 ? home / firstHomeRss : 0;
  // Of which: the process's own pages (heap, driver memory) and pages of mapped files (the
  // libraries' code, LLVM's among them, touched as new shaders compile).
  state.counters["home_anon_MiB"] = mib("RssAnon:");
  state.counters["anon_vs_first"] = firstHomeAnon > 0 ? mib("RssAnon:") / firstHomeAnon : 0;
  state.counters["home_file_MiB"] = mib("RssFile:");
  state.counters["peak_rss_MiB"] = mib("VmHWM:");
  state.counters["textures"] = pf::Texture::liveCount();
  state.counters["clips_read"] = pf::AudioClip::decodedCount();
  state.counters["scene_clip_KiB"] = sceneClips;  // samples and streamed bytes held in the scene
  state.counters["home_clip_KiB"] = static_cast<double>(pf::AudioClip::bytesHeld()) / 1024;
  const struct mallinfo2 heap = mallinfo2();
  state.counters["heap_in_use_MiB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
  state.counters["texts"] = static_cast<double>(pf::ui::textCacheSize());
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
  harness.load(playroom::kStartScene);
  harness.stepUntil([] { return app->world().activeSceneName() == "MainMenu"; }, 2000);
  for (int i = 0; i < 30; ++i) step();

  firstHomeRss = mib("VmRSS:");
  firstHomeAnon = mib("RssAnon:");

  static const std::vector<shell::TourView> views = playroom::tourViews();
  auto add = [](const std::string& label, const std::string& scene, const shell::TourView* view) {
    benchmark::RegisterBenchmark(("Tour/" + label).c_str(), BM_Scene, scene, view)
        ->Iterations(120)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
  };
  for (int i = 0; i < harness.world().sceneCountInBuild(); ++i) {
    std::string name = std::filesystem::path(harness.world().scenePathByBuildIndex(i)).stem().string();
    if (name == playroom::kStartScene || name == playroom::kServicesScene) continue;
    add(name, name, nullptr);
    for (const auto& v : views)
      if (v.scene == name) add(name + "/" + v.name, name, &v);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  app = nullptr;
  return 0;
}
