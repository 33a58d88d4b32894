#pragma once
// How long a run that reads a card, or runs without a user, may take. The manual page is written
// from these at build time.
#include <chrono>

// Reading a card and starting with it (--check, --card) and a --screenshot run's wait for its
// help window: so long by default that only a card made to stall reaches it; --time-limit
// lengthens it for slow runs, such as under valgrind.
constexpr std::chrono::seconds kDefaultTimeLimit{15};
constexpr std::chrono::seconds kMaxTimeLimit{3600};
// Beyond its limit, the time a --screenshot run may still take to write its windows before it
// is ended.
constexpr std::chrono::seconds kScreenshotWriteGrace{5};
