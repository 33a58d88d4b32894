#pragma once
// The statuses the program ends with. The manual page is written from these at build time.

// It did what it was asked.
constexpr int kExitSuccess = 0;
// It could not: no display or a display lost, a card description with problems, a picture that
// could not be written, a run without a user that ran out of time, a failed start.
constexpr int kExitFailure = 1;
// The command line was wrong.
constexpr int kExitUsage = 2;
