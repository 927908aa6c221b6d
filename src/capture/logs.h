// The three logs that a capture leaves in the job directory for the programs after it: the names of record
// files (captname.out), the unbroken time-code runs (capttc.out) and the takes (captlog.out). Lines are only
// ever added.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/timecode.h"

namespace kestrel {

inline constexpr std::string_view kNameLogFile = "captname.out";
inline constexpr std::string_view kCodeRunLogFile = "capttc.out";
inline constexpr std::string_view kTakeLogFile = "captlog.out";

// What the writers return.
inline constexpr int kLogWritten = 0;
inline constexpr int kLogNotOpened = -1;
inline constexpr int kLogShortWrite = -2;

// The tape of a run that had no code.
inline constexpr int kNoCodeTape = 999;

// Where the source code does not follow on from the frame before.
enum class BreakType : std::int16_t { NonDrop = 0, DropFrame = 1, NoCode = 2 };
struct TimecodeBreak {
    std::int32_t position = 0;  // frame of the record file
    TimeCode code = 0;
    BreakType type = BreakType::NoCode;
};
inline constexpr std::size_t kMaxBreaks = 1500;

// The stream mask of a run: 1 video, 2 left or mono, 4 right.
struct CodeRunSource {
    int record_file = 0;
    int tape = 0;
    char tape_code_type = ' ';  // 'd' or 'n' when the run found the tape's code to be the other kind
    int stream_mask = 0;
};

int cap_write_name(int record_file, std::string_view name);
// `end` is the frame number after the last one stored: the end of the last run.
int cap_write_code_runs(const CodeRunSource& source, std::span<const TimecodeBreak> breaks, std::int32_t end);

// ---- Takes ----

struct TakeRecord {
    std::uint32_t in_point = 0;
    std::uint32_t out_point = 0;
    std::array<char, 7> scene{};
    std::array<char, 5> take{};
    std::array<char, 31> description{};
};
static_assert(sizeof(TakeRecord) == 52);

inline constexpr std::size_t kMaxTakes = 500;
inline constexpr std::size_t kSceneWidth = 6;
inline constexpr std::size_t kTakeWidth = 4;
inline constexpr std::size_t kDescriptionWidth = 30;

// The takes of one run and the log form's texts.
struct TakeLog {
    std::int32_t in_point = 0;  // -1 when no more takes can be logged
    std::vector<TakeRecord> records;
    std::string scene = "1     ";
    std::string take = "1   ";
    std::string description = std::string(kDescriptionWidth, ' ');

    // A run starts its takes at record-from, with the form's texts as they are.
    void start(std::int32_t record_from);
};

// Closes the take that is open at `frame` and opens the next; false when none could be logged.
bool cap_log_take(TakeLog& log, std::int32_t frame);
// The open take begins at `frame`.
void cap_mark_in(TakeLog& log, std::int32_t frame);

// "12a" -> "13  ", no digit -> "1   ", 9999 -> "0   ".
std::string cap_next_take(std::string_view take);

// Closes the open take at `end`, unless it would be empty, and appends every take of the run.
int cap_write_take_log(int record_file, TakeLog& log, std::int32_t end);

}  // namespace kestrel
