#pragma once
#include "options.h"

namespace playroom {

// Runs the app as the options say; returns the process exit code.
int run(const Options& options);

}  // namespace playroom
