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


#include "platform/testing/harness.h"
#include "platform/testing/loopback_server.h"

namespace iotest {

using pf::test::LoopbackServer;

using pf::test::pumpUntil;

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
