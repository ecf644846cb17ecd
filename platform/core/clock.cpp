#include "clock.h"

#include <cmath>

namespace pf {

void Clock::beginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  if (frame_ < 0) {
    frame_ = 0;
    delta_ = realDelta * timeScale_;
    unscaledDelta_ = realDelta;
    return;
  }
  ++frame_;
  unscaledDelta_ = realDelta;
  unscaledTime_ += realDelta;
  delta_ = realDelta * timeScale_;
  time_ += delta_;
}

int Clock::fixedStepsDue() {
  fixedAccum_ += delta_;
  int n = 0;
  // A small tolerance keeps 0.02 s steps from drifting a frame late on float error.
  while (fixedAccum_ + 1e-9 >= fixedStep_ && n < 8) {
    fixedAccum_ -= fixedStep_;
    ++n;
  }
  if (n == 8) fixedAccum_ = 0;  // too far behind: drop the backlog rather than spiral
  return n;
}

void Clock::beginFixedStep() {
  fixedTime_ += fixedStep_;
  inFixed_ = true;
}

DateTime Clock::localNow() const {
  if (!localSet_) return DateTime::systemLocalNow();
  return localBase_.plusSeconds(static_cast<long long>(std::floor(unscaledTime_ - localBaseAt_ + 1e-9)));
}

bool Clock::setLocalNow(const DateTime& t) {
  if (!t.valid()) return false;
  localBase_ = t;
  localBaseAt_ = unscaledTime_;
  localSet_ = true;
  return true;
}

}  // namespace pf
