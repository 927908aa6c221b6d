// The real-time capture run: each frame is digitised into a ring of four board slots, compressed by the board
// two frames later and stored with its sound, while the user pauses, records and logs takes. Time code, when
// it is captured, is read once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "capture/capture_files.h"
#include "capture/logs.h"
#include "capture/timecode_reader.h"

namespace kestrel {

enum class RunKey { None, End, Record, Pause, LogTake, MarkIn };

// What the status screen shows.
struct RunStatus {
    std::int32_t frame = 0;        // the frame number of the record file
    std::string_view source_code;  // "01:00:00:00", or a text without code
    bool drop_frame = false;
    int breaks = 0;
    std::int32_t lost_frames = 0;
    std::int64_t frames_left = 0;
};

// Where the run meets the user. Any may be left empty.
struct RunHooks {
    std::function<RunKey()> key;                   // asked once a frame
    std::function<void(std::string_view)> status;  // "** Paused **", "  Recording ", " Finishing  "
    std::function<void(const RunStatus&)> tick;    // after each frame, for the status screen
    // The second pass's frames done of all; it stops early when this answers false.
    std::function<bool(std::uint32_t done, std::uint32_t total)> progress;
    // Before a high resolution run, the frames that fit without, after a quick and after a full compaction
    // of the disk: 0 continues, 1 and 2 ask for those compactions, -1 cancels.
    std::function<int(std::int64_t largest, std::int64_t quick, std::int64_t full)> capture_times;
    // A busy text while the files are made ready, and an empty one when that is done.
    std::function<void(std::string_view)> busy;
    // A warning beside the status, such as "Extrapolating"; an empty text clears it.
    std::function<void(std::string_view)> message;
};

struct RunOptions {
    std::optional<TimecodeReaderSettings> reader;  // when time code is captured
    char tape_code_type = ' ';                     // ' ', 'D' or 'N'; the run may lower-case it
    bool auto_log_on_pause = true;
    bool auto_log_code_breaks = false;
};

struct CaptureOutcome {
    std::int32_t lost_frames = 0;
    std::int32_t lost_fields = 0;  // of a high resolution run, which counts fields
    int trigger_error = 0;         // a cue wait's result, when a high resolution run could not start
    char tape_code_type = ' ';
    bool write_failed = false;
    bool out_of_space = false;
    std::uint32_t reduced_frames = 0;  // UltraQV frames that the size limit cost quality
    std::vector<TimecodeBreak> breaks;
};

inline constexpr std::string_view kStatusInitializing = "Initializing";
inline constexpr std::string_view kStatusPaused = "** Paused **";
inline constexpr std::string_view kStatusRecording = "  Recording ";
inline constexpr std::string_view kStatusFinishing = " Finishing  ";

// The board's input must be running and the audio processor capturing. Frames are stored from the files'
// record-from on; `files.stored` counts them.
CaptureOutcome cap_run_realtime(CaptureFiles& files, TakeLog& takes, const RunOptions& options,
                                const RunHooks& hooks);

}  // namespace kestrel
