#pragma once
// How long a run without a user may take. The manual page is written from these at build time.
#include <chrono>

// `--screenshot`: the help window must have opened by itself within this time.
constexpr std::chrono::seconds kScreenshotLimit{15};
// Beyond that limit, the time a run may still take to write its windows before it is ended.
constexpr std::chrono::seconds kScreenshotWriteGrace{5};
