/*
 * Connects the app to the analytics SDK. The first instance checks the SDK's dependencies, and a
 * good answer registers the token and message handlers. The logging methods pass events on and
 * swallow standard exceptions, so a caller needs no handling of its own.
 */
#include "shell/FirebaseManager.h"

#include <charconv>

#include "platform/core/engine.h"

void FirebaseManager::awake() {
  // A scene that brings a second copy destroys that copy here, before it can register handlers
  // again.
  if (instance) {
    object().world().destroy(&object());
    return;
  }
  Initialize();
  instance = this;
  object().world().dontDestroyOnLoad(&object());
}

void FirebaseManager::Initialize() {
  // The answer may come after this object is gone, so the callback captures a Ref and tests it
  // first.
  pf::Ref<FirebaseManager> self = this;
  pf::sdk::Analytics::get().checkAndFixDependencies([self](pf::sdk::DependencyStatus status) {
    if (!self) return;
    self->dependencyStatus = status;
    if (status == pf::sdk::DependencyStatus::Available)
      self->InitializeFirebase();
    else
      pf::log::error(std::string("Could not resolve all Firebase dependencies: ") + pf::sdk::toString(status));
  });
}

void FirebaseManager::InitializeFirebase() {
  pf::Ref<FirebaseManager> self = this;
  auto& sdk = pf::sdk::Analytics::get();
  sdk.onTokenReceived([self](const std::string& token) {
    if (self) self->OnTokenReceived(token);
  });
  sdk.onMessageReceived([self](const pf::sdk::PushMessage& m) {
    if (self) self->OnMessageReceived(m);
  });
  sdk.setReportUncaughtErrorsAsFatal(true);
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
  pf::log::debug("Received Registration Token: " + token);
}

void FirebaseManager::OnMessageReceived(const pf::sdk::PushMessage& message) {
  pf::log::debug("Received a new message from: " + message.from);
}

void FirebaseManager::LogEvent(const std::string& name) {
  try {
    pf::sdk::Analytics::get().logEvent(name);
  } catch (const std::exception&) {
    // Analytics never breaks the caller's flow.
  }
}

void FirebaseManager::LogEventSceneName() {
  try {
    pf::sdk::Analytics::get().logScreenView(pf::app::world().activeSceneName());
  } catch (const std::exception&) {
  }
}

void FirebaseManager::LogEventAdImpression(float value, const std::string& currency) {
  // The value arrives in millionths of the currency unit: 2500000 becomes 2.5.
  float quotient = value / 1000000.f;
  try {
    pf::sdk::Analytics::get().logAdImpression(currency, static_cast<double>(quotient));
  } catch (const std::exception&) {
  }
  // The shortest text that reads back to the same value (a stream would round to six digits).
  char digits[32];
  // to_chars writes no terminating zero, so the text below is built from the start and end
  // pointers.
  auto printed = std::to_chars(digits, digits + sizeof digits, quotient);
  pf::log::error("LogEventAdImpression-" + std::string(digits, printed.ptr) + "  " + currency);
}
