#pragma once
// A loopback HTTP server for tests and helpers to pump an engine in real time.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/testing/harness.h"

namespace iotest {

// Serves fixed bodies by path on 127.0.0.1 at a free port; "/slow" answers after 5 s (or stop).
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get(R"(/slow)", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 100 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      res.set_content("late", "text/plain");
    });
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      size_t size = std::stoul(req.matches[1]);
      res.set_content_provider(size, "application/octet-stream",
                               [size](size_t offset, size_t, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                 size_t n = std::min<size_t>(16384, size - offset);
                                 std::string part(n, 'x');
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hits_[req.path];
      auto it = bodies_.find(req.path);
      if (it == bodies_.end()) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
        return;
      }
      res.set_content(it->second, "application/octet-stream");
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
  void put(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    bodies_[path] = std::move(body);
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
  std::map<std::string, int> hits_;
};

// Steps frames, with a short real pause between them, until `done` holds or `seconds` pass.
inline bool pumpUntil(pf::test::Harness& h, const std::function<bool()>& done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

template <class R> bool pump(pf::test::Harness& h, const R& request, double seconds = 10) {
  return pumpUntil(h, [&] { return request->isDone(); }, seconds);
}

// A folder removed at the end of the test.
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/io-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// An engine config with the shipped settings, and a fixed persistent folder when given.
inline pf::EngineConfig configFor(const std::string& data = "", const std::string& assets = PLAYROOM_SOURCE_DATA) {
  pf::EngineConfig c;
  c.persistentDataPath = data;
  c.readOnlyDataPath = assets;
  return c;
}

}  // namespace iotest
