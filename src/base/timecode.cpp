/*
 * Converts between frame labels, their hour, minute, second and frame fields, and text, and does
 * the arithmetic of drop-frame tape. Formatting goes through tc_split and parsing ends in tc_join,
 * both plain arithmetic at the given rate that knows nothing of dropped labels. The drop-frame
 * functions rest on dropped_before, whose constants hold for 30 labels a second; the two adding
 * functions therefore leave it out at 25.
 */
#include "base/timecode.h"

#include <array>

#include "base/text.h"

namespace kestrel {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int32_t kLabelsPerMinute = 1800;
constexpr int32_t kLabelsPerTenMinutes = 18000;
constexpr int32_t kDroppedPerMinute = 2;

// Wide, so that the wild values of a damaged table cannot overflow.
int64_t dropped_before(int64_t label) {
    // Two for each minute begun, less two for each tenth: label 1800 gives 2, and 18000 gives 2 *
    // (10 - 1) = 18.
    return kDroppedPerMinute * (label / kLabelsPerMinute - label / kLabelsPerTenMinutes);
}

int64_t step_over_dropped(int64_t label) {
    // Rising order matters: label 1800 becomes 1801 in the first pass and 1802 in the second.
    // 18000 stays, as a tenth minute drops nothing.
    for (int dropped = 0; dropped < kDroppedPerMinute; ++dropped) {
        if (label % kLabelsPerMinute == dropped && label % kLabelsPerTenMinutes != dropped) ++label;
    }
    return label;
}

}  // namespace

TimeCodeFields tc_split(TimeCode code, int rate) {
    const int seconds = code / rate;
    const int minutes = seconds / kSecondsPerMinute;
    return {minutes / kMinutesPerHour, minutes % kMinutesPerHour, seconds % kSecondsPerMinute, code % rate};
}

TimeCode tc_join(const TimeCodeFields& fields, int rate) {
    const int minutes = fields.hours * kMinutesPerHour + fields.minutes;
    // Fields beyond their range carry over: 75 seconds count as a minute and 15 seconds.
    return (minutes * kSecondsPerMinute + fields.seconds) * rate + fields.frames;
}

std::string tc_format(TimeCode code, int rate, const TimeCodeForm& form) {
    const TimeCodeFields t = tc_split(code, rate);
    std::string text;
    if (form.hours == TimeCodeHours::TwoDigits) {
        text = format_text("%02d:", t.hours);
    } else if (form.hours == TimeCodeHours::Digits || t.hours != 0) {
        text = format_text("%d:", t.hours);
    }
    text += format_text("%02d:%02d", t.minutes, t.seconds);
    if (form.frames) text += format_text("%c%02d", form.frame_separator, t.frames);
    return text;
}

// The first field shown has no leading zero and the seconds are shown even when 0: 95 frames at 30
// give "3:05".
std::string tc_format_duration(TimeCode frames, int rate) {
    const TimeCodeFields t = tc_split(frames, rate);
    if (t.hours != 0) return format_text("%d:%02d:%02d:%02d", t.hours, t.minutes, t.seconds, t.frames);
    if (t.minutes != 0) return format_text("%d:%02d:%02d", t.minutes, t.seconds, t.frames);
    return format_text("%d:%02d", t.seconds, t.frames);
}

std::optional<TimeCode> tc_parse(std::string_view text, int rate) {
    std::array<int, 4> numbers{};
    std::size_t field = 0;
    int digits = 0;
    for (const char c : trim(text)) {
        const bool separator = std::string_view(":;.,").find(c) != std::string_view::npos;
        if (is_digit(c) && digits < 2) {
            numbers[field] = numbers[field] * 10 + (c - '0');
            // A third digit in a field matches neither branch and ends in failure, as does a
            // separator with no digit before it or a fourth separator, which also keeps `field`
            // inside the array.
            ++digits;
        } else if (separator && digits > 0 && field + 1 < numbers.size()) {
            ++field;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (field + 1 != numbers.size() || digits == 0) return std::nullopt;
    return tc_join({numbers[0], numbers[1], numbers[2], numbers[3]}, rate);
}

TimeCode tc_add_frames(TimeCode start, int32_t frames, int rate) {
    const int64_t estimate = int64_t{start} + frames;
    if (rate == kPalRate) return static_cast<TimeCode>(estimate);
    // From 0, 3598 frames give 3598 + 2 = 3600 here. That has reached the next minute, so the
    // second correction adds 2 more, giving 3602.
    int64_t label = estimate + dropped_before(estimate) - dropped_before(start);
    // The correction can itself cross a minute.
    label += dropped_before(label) - dropped_before(estimate);
    return static_cast<TimeCode>(step_over_dropped(label));
}

TimeCode tc_add_frames_across(TimeCode anchor, TimeCode label, int32_t frames, int rate) {
    // Minutes are counted from the anchor's place, not the label's: anchor 1790, label 0 and 20
    // frames cross 1800 and give 22.
    const int64_t dropped =
        rate == kPalRate ? 0 : dropped_before(int64_t{anchor} + frames) - dropped_before(anchor);
    return static_cast<TimeCode>(dropped + label + frames);
}

int32_t tc_drop_label_to_frames(TimeCode label) {
    // Label 1802 is frame 1800, and label 18000 is frame 17982.
    return static_cast<int32_t>(label - dropped_before(label));
}

TimeCode tc_frames_to_drop_label(int32_t frames) {
    constexpr int32_t kDroppedPerTenMinutes = 9 * kDroppedPerMinute;
    constexpr int32_t kFramesPerTenMinutes = kLabelsPerTenMinutes - kDroppedPerTenMinutes;
    constexpr int32_t kFramesPerShortMinute = kLabelsPerMinute - kDroppedPerMinute;
    // The first of ten minutes has 1800 frames and the others 1798, so taking off 2 makes the
    // division step at 1800, 3598 and so on. Frame 1799 gives 0 and keeps its label; 1800 gives 1
    // and becomes 1802. For frame 0, -2 / 1798 truncates to 0.
    const int32_t short_minutes = (frames % kFramesPerTenMinutes - kDroppedPerMinute) / kFramesPerShortMinute;
    return frames + frames / kFramesPerTenMinutes * kDroppedPerTenMinutes + short_minutes * kDroppedPerMinute;
}

std::string edl_format_num3(int number) {
    // Three is the least width, not a limit: 7 gives "007", 1000 gives "1000".
    return format_text("%03d", number);
}

}  // namespace kestrel
