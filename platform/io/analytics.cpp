/*
 * Appends analytics events to a log file as JSON lines, and hands dependency results, push tokens
 * and push messages to callbacks through the main-thread queue. Screen views, ad impressions and
 * uncaught errors all end in logEvent, which builds the line, remembers the name and appends to
 * the file. Callbacks are posted rather than called in place.
 */
#include "analytics.h"

#include <nlohmann/json.hpp>

#include "files.h"
#include "main_thread.h"
#include "settings.h"

namespace pf::sdk {

const char* toString(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissingDependency: return "UnavailableMissingDependency";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

Analytics& Analytics::get() { return Engine::current().ensure<Analytics>(); }

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> answer) {
  long long v = settings().getInt("analytics.dependencyStatus", 0);
  // The range test comes before the cast because the setting can hold any integer: 6 stays
  // UnavailableUpdating, while 8 or -1 becomes UnavailableOther.
  auto status = (v >= 0 && v <= 7) ? static_cast<DependencyStatus>(v) : DependencyStatus::UnavailableOther;
  MainThread::get().post([answer = std::move(answer), status] {
    if (answer) answer(status);
  });
}

std::string Analytics::logPath() const { return Engine::current().persistentDataPath() + "/analytics.jsonl"; }

void Analytics::logEvent(const std::string& name, const Params& params) {
  nlohmann::json p = nlohmann::json::object();
  // Each alternative keeps its own JSON type, so numbers are written bare and strings quoted. A
  // parameter name given twice keeps its last value.
  for (const auto& param : params) std::visit([&](const auto& v) { p[param.first] = v; }, param.second);
  nlohmann::json line = {{"time", Engine::current().clock().unscaledTime()}, {"name", name}, {"params", p}};
  // Recorded before the write, so eventNames() includes the event even when the append fails.
  names_.push_back(name);
  if (!io::appendFile(logPath(), line.dump() + "\n"))
    Engine::current().log().debug("Analytics event \"" + name + "\" not written to " + logPath());
}

void Analytics::logScreenView(const std::string& screenName) {
  logEvent(kScreenViewEvent, {{kScreenNameParam, screenName}});
}

void Analytics::logAdImpression(const std::string& currency, double value) {
  logEvent(kAdImpressionEvent, {{kCurrencyParam, currency}, {kValueParam, value}});
}

void Analytics::onTokenReceived(std::function<void(const std::string&)> fn) {
  tokenHandlers_.push_back(fn);
  MainThread::get().post([fn] { fn("stand-in-push-token"); });
}

void Analytics::onMessageReceived(std::function<void(const PushMessage&)> fn) { messageHandlers_.push_back(std::move(fn)); }

void Analytics::deliverMessage(PushMessage m) {
  // The handler list is read when the task runs, so a handler subscribed in the meantime also gets
  // the message.
  MainThread::get().post([this, m] {
    for (auto& h : messageHandlers_) h(m);
  });
}

void Analytics::reportUncaughtError(const std::string& what) {
  logEvent("app_exception", {{"fatal", static_cast<long long>(fatalUncaught_ ? 1 : 0)}, {"description", what}});
}

}  // namespace pf::sdk
