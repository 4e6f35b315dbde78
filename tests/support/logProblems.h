#pragma once
#include "support/cLogCapture.h"
#include <string>

// The error and warning lines the log caught, each followed by a line break; empty when
// there are none.
std::string logProblems(const cLogCapture& log);
