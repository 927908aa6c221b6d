// Bringing what a capture logged into the job: names become labels, time-code runs become each reel's EDL
// and its line in the destination-tape list, and logged takes become scenes. Material that a later capture
// recorded over drops out of the reel's EDL and of the scene log.
//
// A log is first renamed from ".out" to ".tak", taken in, and then deleted, so that capture never appends to
// a log that is half taken in. Taking in a whole log again gives what taking it in once gave, so a ".tak"
// that an interruption left behind is simply taken in again next time: each line counts once.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/ks5sv/capture_logs.h"

namespace kestrel {

// What went wrong, one line each; empty when everything was taken in.
std::vector<std::string> cap_take_in_logs();

// The steps, on the current job.
bool cap_take_in_names(std::span<const CapturedName> names);
// Runs in the order captured. A reel whose EDL is an edited one, not a captured reel's, is left alone.
bool cap_take_in_runs(std::span<const CapturedRun> runs, std::vector<std::string>& problems);
bool cap_take_in_takes(std::span<const CapturedTake> takes);

}  // namespace kestrel
