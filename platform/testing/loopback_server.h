#pragma once
// A loopback HTTP server for tests: fixed bodies by path on 127.0.0.1 at a free port, 404 for the
// rest. A body put with `slow` is sent in eight timed pieces; "/slow" answers after 5 s (or at
// stop); "/chunked/N" streams N bytes in timed pieces; "/drip/N/MS" sends N small pieces MS ms
// apart; "/stall/N" sends N bytes and then nothing; "/endless" never ends. Link PkgConfig::HTTPLIB.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pf::test {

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
    // N pieces of 256 bytes, one every MS milliseconds, with no length given.
    server_.Get(R"(/drip/(\d+)/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      size_t pieces = std::stoul(req.matches[1]);
      int ms = std::stoi(req.matches[2]);
      auto sent = std::make_shared<size_t>(0);
      res.set_chunked_content_provider("application/octet-stream", [this, pieces, ms, sent](size_t, httplib::DataSink& sink) {
        if (*sent == pieces) {
          sink.done();
          return true;
        }
        if (*sent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (stopping_) return false;
        std::string part(256, 'd');
        ++*sent;
        return sink.write(part.data(), part.size());
      });
    });
    // N bytes, then nothing more until the server stops.
    server_.Get(R"(/stall/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      size_t first = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("application/octet-stream", [this, first](size_t offset, httplib::DataSink& sink) {
        if (offset < first) {
          std::string part(first, 's');
          return sink.write(part.data(), part.size());
        }
        while (!stopping_ && sink.is_writable()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
      });
    });
    // Bytes as fast as they are taken, with no length given, until the client gives up.
    server_.Get(R"(/endless)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        static const std::string part(1 << 16, 'e');
        return !stopping_ && sink.write(part.data(), part.size());
      });
    });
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
  int port() const { return port_; }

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

}  // namespace pf::test
