#pragma once
// Game and real time. Headless runs step a fixed delta; a window feeds measured frame times.
#include <cstdint>

#include "platform/core/datetime.h"

namespace pf {

class Clock {
 public:
  // Physics and fixedUpdate run on this fixed step (seconds of game time).
  static constexpr double kDefaultFixedStep = 0.02;

  // Begins a frame that lasted `realDelta` seconds of real time. The first frame is frame 0 at
  // time 0; each later one adds realDelta * timeScale to game time.
  void beginFrame(double realDelta);

  double time() const { return time_; }
  // Inside fixed steps (fixedUpdate, physics callbacks) this is the fixed step.
  float deltaTime() const { return static_cast<float>(inFixed_ ? fixedStep_ : delta_); }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double realtimeSinceStartup() const { return unscaledTime_; }
  long long frameCount() const { return frame_; }
  float timeScale() const { return static_cast<float>(timeScale_); }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  double fixedDeltaTime() const { return fixedStep_; }
  void setFixedDeltaTime(double s) { fixedStep_ = s > 1e-4 ? s : 1e-4; }
  double fixedTime() const { return fixedTime_; }
  // True while the engine runs fixedUpdate and physics callbacks.
  bool inFixedStep() const { return inFixed_; }

  // The local date and time: the system's, or one set here that then runs on with unscaled
  // game time (so headless runs and tests see a date of their choosing, advancing frame by frame).
  DateTime localNow() const;
  // A date that is not valid() is refused (false) and changes nothing.
  bool setLocalNow(const DateTime& t);
  void useSystemLocalTime() { localSet_ = false; }
  bool localNowIsSet() const { return localSet_; }

  // How many fixed steps this frame takes; advances fixed time as they run.
  int fixedStepsDue();
  void beginFixedStep();
  void endFixedStep() { inFixed_ = false; }

 private:
  double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
  double timeScale_ = 1;
  long long frame_ = -1;
  double fixedStep_ = kDefaultFixedStep, fixedTime_ = 0, fixedAccum_ = 0;
  bool inFixed_ = false;
  DateTime localBase_;
  double localBaseAt_ = 0;  // unscaled time when localBase_ was set
  bool localSet_ = false;
};

}  // namespace pf
