#pragma once
// Progress and cancel callback of the OFX and QIF readers. loadmode is the stage: 0 once at
// the start (progress 0), 1 before each step with the number of transactions so far (false
// stops reading; what was read is still handed out), 2 once at the end, also after an
// early stop or a failure.

#include <functional>

using TLoadCallback = std::function<bool(int loadmode, int progress)>;

// Stages of a load, as passed in loadmode.
constexpr int kLoadStart = 0;
constexpr int kLoadProgress = 1;
constexpr int kLoadEnd = 2;
