// The high resolution run. While paused it reads the source's code once a frame; on F2 it waits for the tape
// to reach a start point a little ahead, then records a burst of two-frame units of raw fields and their
// sound into one run of free sectors, until Esc, F3 or the end of the room. The second pass compresses them.
#pragma once

#include <string_view>

#include "capture/raw_capture.h"
#include "capture/realtime_run.h"

namespace kestrel {

// Shown while the source's code is counted on from an earlier reading rather than read.
inline constexpr std::string_view kExtrapolating = "Extrapolating";

// Frames of lead from the code read to a burst's start point, and of the cue wait before it.
inline constexpr int kBurstStartLead = 25;
inline constexpr int kBurstCueLead = 2;

// The board's input must be running and the audio processor capturing. The outcome's trigger_error is set
// when a burst could not find its start point; what earlier bursts recorded stays in the area.
CaptureOutcome cap_run_raw(CaptureFiles& files, TakeLog& takes, RawArea& area, const RunOptions& options,
                           const RunHooks& hooks);

}  // namespace kestrel
