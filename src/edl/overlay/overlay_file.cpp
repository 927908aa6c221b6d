/*
 * Writes overlay events as lines of text, reads them back, and loads the track that belongs to an
 * EDL number. Loading reads the file, parses it line by line and inserts the events into an empty
 * list, which cuts long holds and normalises. The writer and the line parser share one order of
 * numbers, so a change to one needs the same change in the other. Only the loader shows messages;
 * the functions below it hand up a fault instead.
 */
#include "edl/overlay/overlay_file.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "job/messages.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

constexpr std::size_t kNumbersPerLine = 14;
constexpr int kStillCatalogueBase = 3500;
// 594 events of 32767 frames make 19463598, so a record time and a hold at this limit still add up
// within 32 bits.
constexpr TimeCode kLongestTrack = kMaxOverlayEvents * std::numeric_limits<int16_t>::max();

// Punctuation becomes spaces, so the brackets and commas in a line are optional. The fourteenth
// number ends the reading, and whatever follows it is ignored; a bad word before that, or too few
// numbers, gives nothing.
std::optional<std::vector<int32_t>> line_numbers(std::string_view line) {
    std::string plain(line);
    const auto is_punctuation = [](char c) { return c == ':' || c == '(' || c == ',' || c == ')'; };
    std::replace_if(plain.begin(), plain.end(), is_punctuation, ' ');
    std::vector<int32_t> numbers;
    for (std::string_view word : split_words(plain)) {
        const std::optional<int32_t> number = parse_int(word);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (numbers.size() == kNumbersPerLine) return numbers;
    }
    return std::nullopt;
}

// A hold that is negative or long is judged by the list's reader.
bool is_in_range(const OverlayEvent& event) {
    constexpr int kLimit = std::numeric_limits<int16_t>::max();
    for (int coordinate :
         {event.start.x, event.start.y, event.home.x, event.home.y, event.end.x, event.end.y}) {
        if (coordinate < -kLimit || coordinate > kLimit) return false;
    }
    for (int count :
         {event.in_travel, event.out_travel, event.transition, event.in_length, event.out_length}) {
        if (count < 0 || count > kLimit) return false;
    }
    return event.still >= 0 && event.still <= kNoStill && event.record_in >= 0 &&
           event.record_in <= kLongestTrack && event.hold >= -kLongestTrack && event.hold <= kLongestTrack;
}

}  // namespace

std::string ed_overlay_file_name(int edl_number) {
    return format_text("REEL%03d.OVL", edl_number);
}

std::string ed_overlay_text(std::span<const OverlayEvent> events) {
    std::string text;
    for (const OverlayEvent& event : events) {
        // record_out is not written, because the parser derives it from the lengths. The still
        // goes out as a remainder: 3507 is written as 7, while kNoStill stays 999.
        text += format_text("%d: %d (%d, %d) %d (%d, %d) %d %d (%d, %d) %d %d %d\n", event.record_in,
                            event.still % kStillCatalogueBase, event.start.x, event.start.y, event.in_travel,
                            event.home.x, event.home.y, event.hold, event.out_travel, event.end.x,
                            event.end.y, event.transition, event.in_length, event.out_length);
    }
    return text;
}

std::optional<OverlayEvent> ed_overlay_parse_line(std::string_view line) {
    const std::optional<std::vector<int32_t>> numbers = line_numbers(line);
    if (!numbers) return std::nullopt;
    OverlayEvent event;
    auto number = numbers->begin();
    for (int* field : {&event.record_in, &event.still, &event.start.x, &event.start.y, &event.in_travel,
                       &event.home.x, &event.home.y, &event.hold, &event.out_travel, &event.end.x,
                       &event.end.y, &event.transition, &event.in_length, &event.out_length}) {
        *field = *number++;
    }
    if (!is_in_range(event)) return std::nullopt;
    // Added up only after the range check, so the sum cannot overflow.
    event.record_out = event.record_in + event.length();
    return event;
}

OverlayFile ed_overlay_parse(std::string_view text) {
    const auto failure = [](OverlayFault fault) { return OverlayFile{{}, fault}; };
    std::vector<OverlayEvent> events;
    TimeCode end = 0;
    for (std::string_view line : split_lines(text)) {
        if (trim(line).empty()) continue;
        const std::optional<OverlayEvent> event = ed_overlay_parse_line(line);
        if (!event) return failure(OverlayFault::Malformed);
        // An event may start exactly where the last one ended, but not before. A negative hold is
        // refused here because it could pull record_out back.
        if (event->record_in < end || event->hold < 0) return failure(OverlayFault::IllegalStart);
        // An event without a still is black: if the last one ended at 100 and this one starts at
        // 130, a black hold of 30 goes between.
        if (event->record_in > end) events.push_back({.hold = event->record_in - end});
        events.push_back(*event);
        end = event->record_out;
    }
    OverlayFile file;
    return ed_overlay_insert(file.list, 0, events) ? file : failure(OverlayFault::TooLong);
}

OverlayFile ed_overlay_read(std::string_view path) {
    if (const std::optional<std::string> text = dos_read_text(path)) return ed_overlay_parse(*text);
    return {{},
            dos_last_error() == DosError::FileNotFound ? OverlayFault::Missing : OverlayFault::Unreadable};
}

std::optional<OverlayList> ed_overlay_list_load(int edl_number) {
    constexpr std::string_view kCleared = "Warning: Overlays Cleared";
    const std::string name = ed_overlay_file_name(edl_number);
    OverlayFile file = ed_overlay_read(name);
    switch (file.fault) {
        case OverlayFault::None:
        // A missing file is the normal case of an EDL without overlays, so it gives an empty list
        // without a message.
        case OverlayFault::Missing: break;
        case OverlayFault::Unreadable:
            job_message("Cannot Load EDL", name + " cannot be read");
            return std::nullopt;
        case OverlayFault::Malformed: job_message(kCleared, name + " is damaged"); break;
        case OverlayFault::IllegalStart: job_message(kCleared, name + ": illegal overlay start!!!!"); break;
        case OverlayFault::TooLong: job_message(kCleared, name + ": Too many overlays"); break;
    }
    return std::move(file.list);
}

}  // namespace kestrel
