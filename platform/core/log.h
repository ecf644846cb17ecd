#pragma once
// The debug log: levels, an on/off switch and sinks that tests can read.
#include <functional>
#include <string>
#include <vector>

namespace pf {

enum class LogLevel { Debug, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  long long frame;
};

class Log {
 public:
  // Written when the switch is on; errors from the platform itself are always kept.
  void debug(const std::string& text) { write(LogLevel::Debug, text); }
  void warning(const std::string& text) { write(LogLevel::Warning, text); }
  void error(const std::string& text) { write(LogLevel::Error, text); }
  void write(LogLevel level, const std::string& text);

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  // Echo to stderr (off in tests by default).
  void setEcho(bool on) { echo_ = on; }
  const std::vector<LogEntry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  bool contains(const std::string& needle, LogLevel atLeast = LogLevel::Debug) const;
  size_t count(LogLevel level) const;
  void addSink(std::function<void(const LogEntry&)> sink) { sinks_.push_back(std::move(sink)); }
  void setFrameSource(std::function<long long()> f) { frameOf_ = std::move(f); }

 private:
  bool enabled_ = true;
  bool echo_ = false;
  std::vector<LogEntry> entries_;
  std::vector<std::function<void(const LogEntry&)>> sinks_;
  std::function<long long()> frameOf_;
};

const char* toString(LogLevel l);

// Shortcuts to the running engine's log.
namespace log {
void debug(const std::string& text);
void warning(const std::string& text);
void error(const std::string& text);
}  // namespace log

}  // namespace pf
