#pragma once
// Stand-in for the analytics, crash-reporting and push-messaging SDK. Events are appended as
// JSON lines to "analytics.jsonl" in the persistent data folder:
//   {"time":1.5,"name":"screen_view","params":{"screen_name":"MainMenu"}}
// Every answer and callback arrives on the main thread during a frame.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/engine.h"

namespace pf::sdk {

// Result of the dependency check; 0 is available.
enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissingDependency = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
const char* toString(DependencyStatus s);

using ParamValue = std::variant<std::string, long long, double>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

struct PushMessage {
  std::string from;
  std::string body;
};

class Analytics : public System {
 public:
  // The running engine's stand-in.
  static Analytics& get();

  static constexpr const char* kScreenViewEvent = "screen_view";
  static constexpr const char* kScreenNameParam = "screen_name";
  static constexpr const char* kAdImpressionEvent = "ad_impression";
  static constexpr const char* kCurrencyParam = "currency";
  static constexpr const char* kValueParam = "value";

  // Answers on a later frame with the "analytics.dependencyStatus" setting (0 by default).
  void checkAndFixDependencies(std::function<void(DependencyStatus)> answer);

  void logEvent(const std::string& name, const Params& params = {});
  void logScreenView(const std::string& screenName);
  void logAdImpression(const std::string& currency, double value);

  // Push: the token arrives on a later frame after subscribing; messages when delivered.
  void onTokenReceived(std::function<void(const std::string&)> fn);
  void onMessageReceived(std::function<void(const PushMessage&)> fn);
  // Delivers a push message to the subscribers on a later frame (tests, tools).
  void deliverMessage(PushMessage m);

  // Crash reporting: with the option on, reportUncaughtError records a fatal "app_exception".
  void setReportUncaughtErrorsAsFatal(bool on) { fatalUncaught_ = on; }
  bool reportUncaughtErrorsAsFatal() const { return fatalUncaught_; }
  void reportUncaughtError(const std::string& what);

  std::string logPath() const;
  // Names of the events logged by this engine, in order.
  const std::vector<std::string>& eventNames() const { return names_; }

 private:
  std::vector<std::function<void(const std::string&)>> tokenHandlers_;
  std::vector<std::function<void(const PushMessage&)>> messageHandlers_;
  std::vector<std::string> names_;
  bool fatalUncaught_ = false;
};

}  // namespace pf::sdk
