// The job in which a new studio opens: the built-in tape logged as if it had been captured into reel 1, with
// a take for each of its shots, and a title still to lay over them.
#pragma once

#include <string_view>
#include <vector>

#include "media/still_file.h"
#include "tools/ks5sv/capture_logs.h"

namespace kestrel {

constexpr std::string_view kFirstJobName = "DEMO";
constexpr int kFirstJobReel = 1;
// The tape that the reel was captured from: tapes and reels are numbered apart.
constexpr int kFirstJobTape = 100;
constexpr int kFirstJobStill = 1;

// What a capture of the whole built-in tape into the reel would have logged.
std::vector<CapturedRun> first_job_runs(int rate);
std::vector<CapturedTake> first_job_takes(int rate);

// "KESTREL" in white letters on a dark band across the lower third; the rest is clear.
StillImageFile first_job_title();

// Makes C:\DEMO (or whatever its name gives) as a complete job, with the takes, the reel's time code and the
// title. False, with nothing of it left, when it cannot.
bool first_job_create();

}  // namespace kestrel
