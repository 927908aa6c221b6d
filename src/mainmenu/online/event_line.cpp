/*
 * Turns one event of a list into text by joining number, reel, track, transition and four time
 * codes in the columns that the chosen format's tables give. EventLineWriter::line is the entry
 * point: it decides which frame-code and remark lines go first, then has columns and times build
 * the rest. The writer remembers the last frame-code mode, so events must be passed in the order
 * in which they are listed. The header states the record mode, which is also the mode a new writer
 * starts from.
 */
#include "mainmenu/online/event_line.h"

#include "base/text.h"
#include "mainmenu/online/online_formats.h"

namespace kestrel {
namespace {

constexpr std::string_view kEnd = "\r\n";
constexpr int kBothChannels = 7;
// Wipe codes from 50 upwards are written 50 higher, so 49 stays 049 but 62 becomes 112.
constexpr int kReversedWipes = 50;
constexpr int kListHours = 100;  // a list's time codes have two digits of hours
constexpr int kSecondsPerHour = 3600;

std::string fcm_line(bool drop) {
    return std::string(drop ? "FCM: DROP FRAME" : "FCM: NON-DROP FRAME").append(kEnd);
}

// The channel's number in place of the '#'.
std::string track_text(std::string_view text, int channel) {
    std::string track(text);
    // Only the first '#' is replaced, and a text without one is returned as it is.
    if (const std::size_t mark = track.find('#'); mark != std::string::npos)
        track.replace(mark, 1, std::to_string(channel));
    return track;
}

std::string channel_track(const OnlineTrackTexts& texts, int channel) {
    // Channels 1 to 7 have a text of their own in the table. Any other value uses entry 0, and its
    // number still goes into a '#' there.
    const std::size_t index = channel > 0 && channel <= kBothChannels ? static_cast<std::size_t>(channel) : 0;
    return track_text(texts[index], channel);
}

std::string number_and_reel(const EdlEvent& event, const EventLineSettings& settings) {
    const OnlineReelColumns& columns = onl_format_columns(settings.format).reel;
    // Brings numbers past 999 back to three digits: 1005 is written as 5, or 005 in a three-digit
    // column.
    const int number = event.number > 999 ? event.number - 1000 : event.number;
    const std::string text = format_text("%0*d", columns.number_digits, number);
    const bool black = onl_is_black(event.roll);
    // A format with text for black uses it for everything between the number and the track, so the
    // reel and its separators are skipped.
    if (black && !columns.black_columns.empty()) return text + std::string(columns.black_columns);
    const std::string reel = black ? std::string(columns.black_reel)
                             : event.roll == kPreReadReel
                                 ? std::string(columns.pre_read_reel)
                                 : format_text("%0*d", columns.reel_digits, event.roll % 1000);
    // The reel itself is written modulo 1000, so with this option the text after it is what tells
    // a referenced reel apart.
    const bool reference =
        event.roll > kBRollReferenceOffset && settings.effects == SpecialEffectOption::ReferenceBRolls;
    return text + std::string(columns.before_reel) + reel +
           std::string(reference ? columns.after_referenced_reel : columns.after_reel);
}

std::string track(const EdlEvent& event, const OnlineTrackColumns& columns) {
    switch (event.mode) {
        case EventMode::Video: return std::string(columns.video);
        case EventMode::Audio: return channel_track(columns.audio, event.channel);
        case EventMode::Both: return channel_track(columns.both, event.channel);
    }
    std::string text(columns.other);
    // The mode's character overwrites the first one of the text, which must therefore not be
    // empty.
    if (columns.other_shows_mode) text[0] = static_cast<char>(event.mode);
    return text;
}

// Gives nine characters while the numbers fit in three digits. Blanks stand in for a missing wipe
// code or length, so the time codes after it stay in their columns.
std::string transition(const EdlEvent& event) {
    std::string text(1, static_cast<char>(event.transition));
    const bool wipe = event.transition == Transition::Wipe;
    const int code = event.wipe >= kReversedWipes ? event.wipe + kReversedWipes : event.wipe;
    text += wipe ? format_text("%03d", code) : "   ";
    text += " ";
    text += event.dissolves_or_wipes() ? format_text("%03d", event.length) : "   ";
    return text + " ";
}

}  // namespace

// Negative times become 0 and times of 100 hours or more wrap round. At 30 frames a second the
// wrap is at 10,800,000 frames, which still fits in 32 bits.
std::string onl_time_text(TimeCode code, int rate, bool drop_separator) {
    const int32_t list_day = kListHours * rate * kSecondsPerHour;
    return tc_format(std::max(code, 0) % list_day, rate, {.frame_separator = drop_separator ? ';' : ':'});
}

std::string onl_list_header(const std::string& title, const EventLineSettings& settings) {
    std::string text = title + std::string(kEnd);
    const bool drop = settings.record_drop;
    text += fcm_line(drop) + fcm_line(drop);
    text += std::string(drop ? "REM   RECORD TIMES ARE DROP FRAME" : "REM   RECORD TIMES ARE NON-DROP") +
            std::string(kEnd);
    text += std::string(drop ? "REM   SYSTEM TIMECODE FLAG MUST BE DROP FRAME"
                             : "REM   SYSTEM TIMECODE FLAG MUST BE NON-DROP") +
            std::string(kEnd);
    return text;
}

TimeCode EventLineWriter::record_label(TimeCode record_time) const {
    const TimeCode label = record_time + settings_.start_label;
    if (!settings_.record_drop) return label;
    // Drop-frame counting skips some labels, so the frames must be counted on from the start label
    // by tc_add_frames; plain addition holds for non-drop only.
    return tc_add_frames(settings_.start_label, label - settings_.start_label, settings_.rate);
}

std::string EventLineWriter::columns(const EdlEvent& event) const {
    return number_and_reel(event, settings_) + track(event, onl_format_columns(settings_.format).track) +
           transition(event);
}

// The source side depends on the reel. Black that is not outgoing runs from 0 for the event's
// duration, pre-read shows zeros, and other reels keep their play times, with B-rolls relabelled
// on a drop-frame record.
std::string EventLineWriter::times(const EdlEvent& event, bool outgoing, bool source_drop) const {
    const int rate = settings_.rate;
    TimeCode source_in = event.play_in;
    TimeCode source_out = event.play_out;
    if (onl_is_black(event.roll) && !outgoing) {
        source_in = 0;
        source_out = settings_.record_drop ? tc_add_frames(0, event.duration(), rate) : event.duration();
    } else if (event.roll == kPreReadReel) {
        source_in = source_out = 0;
    } else if (event.roll == kBRollReel && settings_.record_drop) {
        // The same labels as the B-roll list gives these frames on its record side.
        const TimeCode hour = rate * 3600;
        source_in = tc_add_frames(hour, source_in - hour, rate);
        source_out = tc_add_frames(hour, source_out - hour, rate);
    }
    const TimeCode record_in = record_label(event.record_in);
    const TimeCode record_out = record_label(event.record_out);
    // With colour framing, source and record must differ by an even number of frames. For record
    // 108001 and source 500 the difference is odd, so the source starts at 501; moving both ends
    // keeps the duration.
    if (settings_.color_frame && (record_in - source_in) % 2 != 0) {
        ++source_in;
        ++source_out;
    }
    const OnlineTimeColumns& columns = onl_format_columns(settings_.format).times;
    const bool source_semicolon = columns.drop_semicolon && source_drop;
    const bool record_semicolon = columns.drop_semicolon && settings_.record_drop;
    return onl_time_text(source_in, rate, source_semicolon) + std::string(columns.after_source_in) +
           onl_time_text(source_out, rate, source_semicolon) + std::string(columns.after_source_out) +
           onl_time_text(record_in, rate, record_semicolon) + std::string(columns.after_record_in) +
           onl_time_text(record_out, rate, record_semicolon);
}

std::string EventLineWriter::line(const OnlineLine& line) {
    const EdlEvent& event = line.event;
    // An event without length gives no text unless it is the outgoing side, and it leaves
    // last_drop_ alone.
    if (event.play_in >= event.play_out && !line.outgoing) return {};
    const bool black = onl_is_black(event.roll);
    // Black and B-rolls have no frame-code mode of their own here and follow the record side.
    const bool drop = black || event.roll == kBRollReel ? settings_.record_drop : event.drop_frame;
    const OnlineFormatColumns& format = onl_format_columns(settings_.format);
    std::string text;
    if (drop != last_drop_ && format.mode_changes) text += fcm_line(drop);
    // Kept up to date even for formats that write no mode changes.
    last_drop_ = drop;
    if (event.roll == kPreReadReel) text += "REM   PREREAD SPECIAL EFFECT" + std::string(kEnd);
    if (event.freeze) text += "REM   FREEZE FRAME AT START TIMECODE" + std::string(kEnd);
    // The event's line is dropped, but a frame-code line made above must still be returned,
    // because last_drop_ already counts it as written.
    if (settings_.leave_out_black_audio && black && event.mode == EventMode::Audio) return text;
    text += columns(event) + times(event, line.outgoing, drop);
    if (format.drop_marks) {
        text += "  ";
        // The source's letter comes first and the record's second: a drop-frame source on a
        // non-drop record gives DN.
        text += drop ? 'D' : 'N';
        text += settings_.record_drop ? 'D' : 'N';
    }
    text += kEnd;
    // An outgoing side without length gets no blank line after it.
    if (format.blank_lines && event.play_in < event.play_out) text += kEnd;
    return text;
}

}  // namespace kestrel
