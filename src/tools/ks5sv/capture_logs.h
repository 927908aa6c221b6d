// The three logs that a capture leaves in the job, line by line:
//
//     captname.out   "007 Harbour             "                      the name given to a record file
//     capttc.out     "007 012 000000000 000000450 000108000 0 7"    a run of continuous time code
//     captlog.out    "007 000000000 000000120 |1      |1    |Wide" a logged take
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/timecode.h"

namespace kestrel {

constexpr std::string_view kCaptureNameLog = "captname.out";
constexpr std::string_view kCaptureCodeLog = "capttc.out";
constexpr std::string_view kCaptureTakeLog = "captlog.out";

constexpr int kNoCodeTape = 999;

struct CapturedName {
    int record_file = 0;
    std::string name;  // without its padding
};

// Frames of the record file; the end is exclusive.
struct CapturedRun {
    int record_file = 0;
    int tape = kNoCodeTape;
    int32_t start = 0;
    int32_t end = 0;
    TimeCode code = 0;
    bool drop_frame = false;
    int streams = 0;  // 1 video, 2 left or mono audio, 4 right audio
};

struct CapturedTake {
    int record_file = 0;
    int32_t in = 0;
    int32_t out = 0;
    std::string scene;
    std::string take;
    std::string description;
};

// Nothing for a line that is damaged, such as the last one of a capture that was cut off.
std::optional<CapturedName> cap_parse_name_line(std::string_view line);
std::optional<CapturedRun> cap_parse_code_line(std::string_view line);
std::optional<CapturedTake> cap_parse_take_line(std::string_view line);

}  // namespace kestrel
