#pragma once
// The persistent analytics service: starts the SDK once its dependencies are there, reports
// uncaught errors as fatal, logs push tokens and messages, and logs events for the app.
#include <string>

#include "platform/core/object.h"
#include "platform/io/analytics.h"

class FirebaseManager : public pf::Behaviour<FirebaseManager> {
 public:
  static inline pf::Ref<FirebaseManager> instance;

  // 7 (unavailable, other) until the dependency check answers; 0 means available.
  pf::sdk::DependencyStatus dependencyStatus = pf::sdk::DependencyStatus::UnavailableOther;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;

  void Initialize();
  void InitializeFirebase();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const pf::sdk::PushMessage& message);
  void LogEvent(const std::string& name);
  void LogEventSceneName();
  void LogEventAdImpression(float value, const std::string& currency);
};
