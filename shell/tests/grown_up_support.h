#pragma once
// Helpers for the shell's grown-up and content tests: a start with settings, taps on named UI
// objects, and a loopback HTTP server that can send a body slowly.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/input/testing/input_harness.h"
#include "platform/io/settings.h"
#include "platform/io/web.h"
#include "platform/ui/rect_transform.h"
#include "shell_harness.h"

namespace shelltest {

// One process start with settings applied before the start scene is built.
inline std::unique_ptr<pf::test::Harness> startAppWith(const std::string& dataDir,
                                                       const std::function<void()>& configure) {
  GameManager::gameLoadTimes = 0;
  pf::EngineConfig cfg;
  cfg.persistentDataPath = dataDir;
  cfg.readOnlyDataPath = PLAYROOM_TEST_ASSETS;
  auto h = std::make_unique<pf::test::Harness>(1, cfg);
  pf::host::connect(h->engine());
  configure();
  shell::registerScenes(h->world());
  h->load(shell::kStartScene);
  return h;
}

// Screen point at the middle of a UI object.
inline pf::Vec2 centreOf(pf::Object& o) {
  pf::Vec3 c[4];
  pf::ui::rect(o).worldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

inline void tap(pf::test::Harness& h, const std::string& name) {
  pf::Object* o = h.find(name);
  ASSERT_NE(o, nullptr) << name;
  pf::test::PointerDriver pointer(h.engine());
  pointer.click(centreOf(*o));
  h.step();
}

// Steps frames with a short real pause between them until `done` holds or `seconds` pass.
inline bool pumpUntil(pf::test::Harness& h, const std::function<bool()>& done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Serves fixed bodies by path on 127.0.0.1; paths marked slow are sent in small timed pieces.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string body;
      bool slow = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[req.path];
        auto it = bodies_.find(req.path);
        if (it == bodies_.end()) {
          res.status = 404;
          res.set_content("<html>no such page</html>", "text/html");
          return;
        }
        body = it->second;
        slow = slow_.count(req.path) > 0;
      }
      if (!slow) {
        res.set_content(body, "application/octet-stream");
        return;
      }
      res.set_content_provider(body.size(), "application/octet-stream",
                               [body, this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (stopping_) return false;
                                 std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                 size_t n = std::min<size_t>(std::max<size_t>(body.size() / 8, 1), body.size() - offset);
                                 sink.write(body.data() + offset, n);
                                 return true;
                               });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() { stop(); }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }
  void put(const std::string& path, std::string body, bool slow = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    bodies_[path] = std::move(body);
    if (slow) slow_[path] = true;
  }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, bool> slow_;
  std::map<std::string, int> hits_;
};

}  // namespace shelltest
