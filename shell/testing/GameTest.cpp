/*
 * Boots the app for a game's test and plays it with simulated fingers. startGame loads the start
 * scene, which creates the services, and then asks the GameManager for the wanted scene; pumpRoad
 * steps frames until the loading canvas is down and input is open. The monkey functions and the
 * menu helpers then act on that running harness. State is shared through the singletons
 * GameManager::instance and SoundManager::instance, so most helpers check that these exist before
 * using them.
 */
#include "shell/testing/GameTest.h"

#include "platform/audio/source.h"
#include "shell/SoundManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/core/world.h"
#include "platform/host/host.h"
#include "platform/physics/physics2d.h"
#include "platform/input/testing/input_harness.h"
#include "platform/testing/tap.h"
#include "platform/ui/widgets.h"
#include "shell/GameManager.h"
#include "shell/InGameNavigation.h"
#include "shell/ShellScenes.h"

namespace kit::test {

std::string assetsDir() { return PLAYROOM_TEST_ASSETS; }

// Returns a path and does not create the folder. The process id keeps parallel processes apart,
// but a second call with the same name in one process deletes what the first run saved. A test
// that restarts the app on its old data must pass its own dataDir.
std::string freshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("playroom-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(dir);
  return dir.string();
}

bool pumpRoad(pf::test::Harness& h, double maxSeconds) {
  // A missing GameManager counts as not done, while a manager without a loading canvas counts as
  // having it down.
  auto done = [] {
    GameManager* gm = GameManager::instance.get();
    return gm && !gm->disableClickOnScreen && !(gm->loadingCanvas && gm->loadingCanvas->activeSelf());
  };
  // The limit uses unscaled time, so a game that pauses or slows its time scale cannot stretch the
  // wait. The condition is tested before the first step, so a finished road costs no frame.
  const double end = h.clock().unscaledTime() + maxSeconds;
  while (!done()) {
    if (h.clock().unscaledTime() >= end) return false;
    h.step();
  }
  return true;
}

std::unique_ptr<pf::test::Harness> startGame(const std::string& scene, const SceneRegistrar& registerScenes,
                                             const GameStart& options) {
  // One process start of the app: the per-process counters begin at zero.
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  cfg.persistentDataPath = options.dataDir.empty() ? freshDataDir("game-" + scene) : options.dataDir;
  cfg.readOnlyDataPath = assetsDir();
  cfg.fixedFrameDelta = options.frameDelta;
  auto h = std::make_unique<pf::test::Harness>(options.seed, cfg);
  // The host is connected before any scene is registered or loaded, so that the start scene is
  // built on a connected engine.
  pf::host::connect(h->engine());
  shell::registerScenes(h->world());
  if (registerScenes) registerScenes(h->world());
  h->load(shell::kStartScene);
  h->step();
  if (!GameManager::instance) {
    ADD_FAILURE() << "the start scene made no app object\n" << h->logText();
    return h;
  }
  GameManager::instance->LoadScene(scene);
  // Gives the road a frame to begin. pumpRoad tests before it steps and could otherwise take the
  // idle start scene for an arrival; the scene name is compared afterwards for the same reason.
  h->step();
  // The failure is recorded but does not throw, and the harness is still returned, so the caller
  // can go on to inspect it.
  if (!pumpRoad(*h) || h->world().activeSceneName() != scene)
    ADD_FAILURE() << "the scene road did not bring up \"" << scene << "\" (now \"" << h->world().activeSceneName()
                  << "\")\n"
                  << h->logText();
  return h;
}

std::string errorLines(pf::test::Harness& h) {
  // The stand-ins' own lines: the advert start, and each impression's price and analytics echo.
  static const std::regex advert(R"(loading ads |\d+/[A-Z]{3}|LogEventAdImpression-.*)");
  std::string out;
  for (auto& e : h.engine().log().entries()) {
    // The whole text must match the pattern. An error that merely contains "loading ads " within a
    // longer line is still reported.
    if (e.level != pf::LogLevel::Error || std::regex_match(e.text, advert)) continue;
    out += std::to_string(e.frame) + " " + e.text + "\n";
  }
  return out;
}

double monkey(pf::test::Harness& h, const Monkey& m) {
  const std::string scene = h.world().activeSceneName();
  if (pf::Object* nav = h.find("InGameNavigation")) nav->setActive(false);
  pf::test::PointerDriver finger(h.engine());
  double played = 0;
  // Time advances in whole rounds, so the total can pass the limit: 25 seconds in rounds of 10
  // plays 30.
  for (int k = 0; played < m.seconds; ++k) {
    if (m.eachRound && !m.eachRound(played)) break;
    // The seed moves with the time played, giving 1, 11, 21 and so on by default. Rounds differ
    // from each other, yet a run repeats exactly.
    auto stats = finger.monkey(m.round, m.seed + static_cast<uint64_t>(played));
    EXPECT_GT(stats.presses, 0) << "round " << k;
    played += m.round;
    if (h.world().activeSceneName() != scene) {
      ADD_FAILURE() << "the monkey left \"" << scene << "\" for \"" << h.world().activeSceneName() << "\" after "
                    << played << " s";
      break;
    }
  }
  return played;
}

pf::Vec3 at(const pf::Object& o) { return o.transform().position(); }

bool colliderOn(const pf::Object& o) {
  auto* c = o.get<pf::Collider2D>();
  return c && c->enabled();
}

bool colliderOn(const pf::Object* o) { return o && colliderOn(*o); }

// The service must exist, so call this after a successful start; sfxSources and cheering make that
// check themselves.
SoundManager& sound() { return *SoundManager::instance; }

std::vector<pf::AudioSource*> sfxSources() {
  if (!SoundManager::instance) return {};
  SoundManager& s = *SoundManager::instance;
  std::vector<pf::AudioSource*> out;
  for (auto* src : {s.asForAnySFX1.get(), s.asForAnySFX2.get(), s.asForAnySFX3.get(), s.asForAnySFX4.get(),
                    s.asForAnySFX5.get(), s.asForAnySFX6.get(), s.asForAnySFX7.get()})
    if (src) out.push_back(src);
  return out;
}

int sfxPlaying(const pf::AudioClipPtr& clip) {
  int n = 0;
  // Both tests are needed, as a source that has stopped can still hold its clip. Each match adds
  // 1.
  for (pf::AudioSource* src : sfxSources()) n += src->isPlaying() && src->clip() == clip;
  return n;
}

bool sfxPlays(const pf::AudioClipPtr& clip) { return sfxPlaying(clip) > 0; }

bool cheering() {
  if (!SoundManager::instance) return false;
  const auto& e = SoundManager::instance->expressionSound;
  // The second bound covers a list with fewer than three clips.
  for (size_t i = 0; i < 3 && i < e.size(); ++i)
    if (sfxPlays(e[i])) return true;
  return false;
}

void monkeyPlays(pf::test::Harness& h, const MonkeyScene& s) {
  pf::test::PointerDriver finger(h.engine());
  Monkey m;
  // Runs before each round, since a scene reloaded during the last round has an active navigation
  // again.
  m.eachRound = [&](double played) {
    // A reload brings its own navigation: keep it off, so nothing leaves the scene.
    if (pf::Object* nav = h.find("InGameNavigation")) nav->setActive(false);
    if (!s.alive()) return false;
    // With rounds of 10 seconds, played is 30, 90, 150, 210 and 270 here, so a full run has five
    // stretches of proper play. A round length that skips those values, such as 20, would leave
    // them out.
    if (static_cast<int>(played) % 60 == 30) s.play(h.engine(), finger);
    return true;
  };
  // A run cut short because alive() turned false returns less than 300, so this line reports it
  // too.
  EXPECT_GE(monkey(h, m), 300);
  EXPECT_EQ(h.world().activeSceneName(), *s.scene);
  EXPECT_TRUE(s.alive());
  EXPECT_EQ(errorLines(h), "");
}

bool onScene(pf::test::Harness& h, const std::string& scene) {
  return h.world().activeSceneName() == scene && GameManager::instance && !GameManager::instance->disableClickOnScreen;
}

::testing::AssertionResult reachByMenuAndSubMenu(pf::test::Harness& h, const std::string& scene,
                                                 const std::string& other) {
  // Ten seconds at the default frame of 1/60 s; a longer frameDelta stretches the wait.
  const int kFrames = 600;
  h.step(2);
  if (!pf::test::tap(h, scene + "Button")) return ::testing::AssertionFailure() << "no tap on " << scene << "Button";
  if (!GameManager::instance || !GameManager::instance->disableClickOnScreen)
    return ::testing::AssertionFailure() << "the road leaves input open after the tap on " << scene << "Button";
  if (!h.stepUntil([&] { return onScene(h, scene); }, kFrames))
    return ::testing::AssertionFailure() << scene << " not reached from its menu button";
  // The way to the other game is taken directly through the manager, because only the menu button
  // and the sub-menu button of the scene are under test.
  GameManager::instance->LoadScene(other);
  if (!h.stepUntil([&] { return onScene(h, other); }, kFrames))
    return ::testing::AssertionFailure() << other << " not reached";
  h.step(2);
  if (auto tapped = tapInSubMenu(h, scene); !tapped) return tapped;
  if (!h.stepUntil([&] { return onScene(h, scene); }, kFrames))
    return ::testing::AssertionFailure() << scene << " not reached from the sub-menu of " << other;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult tapInSubMenu(pf::test::Harness& h, const std::string& scene) {
  // The search includes inactive objects, because the sub-menu may be closed and is opened just
  // below.
  auto* menu = h.findObjectOfType<Submenu>(true);
  if (!menu) return ::testing::AssertionFailure() << "no sub-menu in " << h.world().activeSceneName();
  menu->object().setActive(true);
  h.step(2);
  pf::Object* button = pf::test::findIncludingInactive(h.world(), "InGameNavigation/Submenu/Games/Content/" + scene);
  pf::Object* grid = pf::test::findIncludingInactive(h.world(), "InGameNavigation/Submenu/Games");
  if (!button || !grid) return ::testing::AssertionFailure() << "no sub-menu button for " << scene;
  // A finger pushes the grid up, from a button it shows, until the button wanted shows.
  pf::test::PointerDriver finger(h.engine());
  ::testing::AssertionResult last = pf::test::tappable(*button);
  pf::Transform& content = *grid->transform().child(0);
  // Up to eight drags of 300 units each. Every pass looks for a fresh starting button, because the
  // one used before may have scrolled out of reach.
  for (int i = 0; i < 8 && !last; ++i) {
    std::optional<pf::Vec2> from;
    for (int c = 0; c < content.childCount() && !from; ++c)
      if (pf::test::tappable(content.child(c)->object())) from = pf::test::screenCentre(content.child(c)->object());
    // With no reachable button there is nothing to drag from, and the last reason for failure is
    // returned.
    if (!from) break;
    finger.drag(*from, *from + pf::Vec2{0, 300}, 20);
    // Sixty frames let the grid come to rest, so the next check does not judge a moving button.
    h.step(60);
    last = pf::test::tappable(*button);
  }
  if (!last) return last;
  return pf::test::tap(h, *button);
}

}  // namespace kit::test
