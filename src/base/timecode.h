// Time code: every position and duration is a count of frame labels at the nominal rate, 25 or 30 a second.
// On a drop-frame tape labels 0 and 1 of nine minutes in ten never occur, so there labels and frames differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

using TimeCode = int32_t;

constexpr int kNtscRate = 30;
constexpr int kPalRate = 25;

// What a field without a value shows.
constexpr std::string_view kNoTimeCodeText = "--:--:--:--";

struct TimeCodeFields {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    bool operator==(const TimeCodeFields&) const = default;
};

TimeCodeFields tc_split(TimeCode code, int rate);
TimeCode tc_join(const TimeCodeFields& fields, int rate);

// How the hours are written.
enum class TimeCodeHours {
    TwoDigits,    // "01:02:03:04"
    Digits,       // as many as they take: "1:02:03:04"
    WhenNotZero,  // "02:03:04" below an hour, "1:02:03:04" from one
};

// The form of a time code's text, where a screen or list wants another than "01:02:03:04".
struct TimeCodeForm {
    TimeCodeHours hours = TimeCodeHours::TwoDigits;
    bool frames = true;          // false: "01:02:03"
    char frame_separator = ':';  // ';' marks the labels of a drop-frame tape: "01:02:03;04"
};

// "01:02:03:04", or as the form says.
std::string tc_format(TimeCode code, int rate, const TimeCodeForm& form = {});
// A duration without its leading zero fields: "1:02:03:04", "2:03:04", "3:04", "0:04".
std::string tc_format_duration(TimeCode frames, int rate);
// Four numbers of one or two digits, parted by ':', ';', '.' or ','. The fields' ranges are not checked.
std::optional<TimeCode> tc_parse(std::string_view text, int rate);

// The label reached from `start` after that many real frames of a drop-frame tape (plain addition at 25).
// A result on a dropped label moves forward to label 2, also when `frames` is negative.
TimeCode tc_add_frames(TimeCode start, int32_t frames, int rate);

// `label` + `frames`, plus the labels dropped between `anchor` and `anchor` + `frames`.
TimeCode tc_add_frames_across(TimeCode anchor, TimeCode label, int32_t frames, int rate);

// Exact conversions between a drop-frame label and the count of real frames since 00:00:00;00.
int32_t tc_drop_label_to_frames(TimeCode label);
TimeCode tc_frames_to_drop_label(int32_t frames);

// The "nnn" of file names and tape keys.
std::string edl_format_num3(int number);

}  // namespace kestrel
