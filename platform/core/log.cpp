/*
 * Stores log entries in memory, then echoes them to stderr if asked and passes them to the sinks
 * in the order they were added. The free functions forward to the log of whichever engine is
 * current at the call.
 */
#include "log.h"

#include <cstdio>

#include "engine.h"

namespace pf {

const char* toString(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, const std::string& text) {
  if (!enabled_) return;
  // Without a frame source, entries carry frame 0.
  LogEntry e{level, text, frameOf_ ? frameOf_() : 0};
  entries_.push_back(e);
  if (echo_) std::fprintf(stderr, "[%lld] %s: %s\n", e.frame, toString(level), text.c_str());
  for (auto& s : sinks_) s(e);
}

// The comparison relies on LogLevel being declared from least to most severe.
bool Log::contains(const std::string& needle, LogLevel atLeast) const {
  for (auto& e : entries_)
    if (e.level >= atLeast && e.text.find(needle) != std::string::npos) return true;
  return false;
}

size_t Log::count(LogLevel level) const {
  size_t n = 0;
  for (auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

namespace log {
void debug(const std::string& text) { Engine::current().log().debug(text); }
void warning(const std::string& text) { Engine::current().log().warning(text); }
void error(const std::string& text) { Engine::current().log().error(text); }
}  // namespace log

}  // namespace pf
