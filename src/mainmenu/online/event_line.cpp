#include "mainmenu/online/event_line.h"

#include "base/text.h"

namespace kestrel {
namespace {

constexpr std::string_view kEnd = "\r\n";
constexpr int kBothChannels = 7;
constexpr int kReversedWipes = 50;
constexpr int kListHours = 100;  // a list's time codes have two digits of hours
constexpr int kSecondsPerHour = 3600;

using Format = OnlineEdlFormat;

std::string fcm_line(bool drop) {
    return std::string(drop ? "FCM: DROP FRAME" : "FCM: NON-DROP FRAME").append(kEnd);
}

std::string reel_text(int roll, Format format) {
    if (onl_is_black(roll)) return format == Format::GrassValley ? "BLK" : " BL";
    if (roll == kPreReadReel) return " AX";
    return format_text("%03d", roll % 1000);
}

std::string united_media_reel(int roll) {
    if (onl_is_black(roll)) return "BLACK ";
    if (roll == kPreReadReel) return "AUX   ";
    return format_text("%06d", roll % 1000);
}

std::string number_and_reel(const EdlEvent& event, const EventLineSettings& settings) {
    const int number = event.number > 999 ? event.number - 1000 : event.number;
    const Format format = settings.format;
    if (format == Format::UnitedMedia)
        return format_text("%04d ", number) + united_media_reel(event.roll) + " ";
    std::string text = format_text(format == Format::GrassValley ? "%04d" : "%03d", number);
    const std::string r = reel_text(event.roll, format);
    const bool reference =
        event.roll > kBRollReferenceOffset && settings.effects == SpecialEffectOption::ReferenceBRolls;
    if (format == Format::Cmx3600 && onl_is_black(event.roll)) return text + "  BLACK";
    if (format == Format::GrassValley) return text + " " + r + (reference ? "B   " : "    ");
    return text + "  " + r + (reference && format != Format::Cmx340X ? "B " : "  ");
}

std::string audio_track(Format format, int n) {
    const bool both = n == kBothChannels;
    const std::string digit = std::to_string(n);
    switch (format) {
        case Format::Cmx3400New: return both ? "12    " : digit + "     ";
        case Format::Cmx340X:
        case Format::Cmx3400Old: return both ? "AA    " : n == 1 ? "A     " : "A" + digit + "    ";
        case Format::GrassValley: return both ? "A12    " : "A" + digit + "     ";
        case Format::Convergence: return both ? "A12   " : "A" + digit + "    ";
        case Format::Ascii: return "  " + std::string(both ? "A12   " : "A" + digit + "    ") + " ";
        case Format::Cmx3600:
        case Format::UnitedMedia: break;
    }
    const bool um = format == Format::UnitedMedia;
    std::string text = um ? "" : "    ";
    switch (n) {
        case 1:
            return text + (um ? " 1  "
                                "    "
                              : " 1"
                                "    ");
        case kBothChannels:
            return text + (um ? " 12  "
                                "   "
                              : " 12"
                                "   ");
        case 2:
            return text + (um ? "  2  "
                                "   "
                              : "  2"
                                "   ");
        case 3:
            return text + (um ? "   "
                                "3    "
                              : "   "
                                "3  ");
        case 4:
            return text + (um ? "   "
                                " 4   "
                              : "   "
                                " 4 ");
        case 5:
            return text + (um ? "   "
                                "  5  "
                              : "   "
                                " 5 ");
        default:
            return text + (um ? "   "
                                "   6 "
                              : "   "
                                " 6 ");
    }
}

std::string both_track(Format format, int n) {
    const bool both = n == kBothChannels;
    const std::string digit = std::to_string(n);
    switch (format) {
        case Format::Cmx3400New: return both ? "V12   " : "V" + digit + "    ";
        case Format::Cmx340X:
        case Format::Cmx3400Old: return n == 1 ? "B     " : both ? "AA/V  " : "A" + digit + "/V  ";
        case Format::GrassValley: return both ? "A12V   " : "A" + digit + "V    ";
        case Format::Convergence: return both ? "V12   " : "V" + digit + "    ";
        case Format::Cmx3600: return "    " + std::string(n == 2 ? "V 2   " : both ? "V12   " : "V1    ");
        case Format::Ascii: return "  " + std::string(both ? "V12   " : "V" + digit + "    ") + " ";
        case Format::UnitedMedia: return n == 2 ? "V 2     " : both ? "V12     " : "V1      ";
    }
    return {};
}

std::string video_track(Format format) {
    switch (format) {
        case Format::GrassValley: return "V      ";
        case Format::Cmx3600: return "    V     ";
        case Format::Ascii: return "  V      ";
        case Format::UnitedMedia: return "V       ";
        default: return "V     ";
    }
}

std::string other_track(Format format, char mode) {
    switch (format) {
        case Format::Cmx340X:
        case Format::Cmx3400Old: return std::string(1, mode) + "     ";
        case Format::GrassValley: return "*      ";
        case Format::Cmx3600: return "    *     ";
        case Format::Ascii: return "  *      ";
        case Format::UnitedMedia: return "*       ";
        default: return "*     ";
    }
}

std::string track(const EdlEvent& event, Format format) {
    switch (event.mode) {
        case EventMode::Video: return video_track(format);
        case EventMode::Audio: return audio_track(format, event.channel);
        case EventMode::Both: return both_track(format, event.channel);
    }
    return other_track(format, static_cast<char>(event.mode));
}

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
    return tc_add_frames(settings_.start_label, label - settings_.start_label, settings_.rate);
}

std::string EventLineWriter::columns(const EdlEvent& event) const {
    return number_and_reel(event, settings_) + track(event, settings_.format) + transition(event);
}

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
    if (settings_.color_frame && (record_in - source_in) % 2 != 0) {
        ++source_in;
        ++source_out;
    }
    const Format format = settings_.format;
    const bool gv = format == Format::GrassValley;
    const bool um = format == Format::UnitedMedia;
    std::string text = onl_time_text(source_in, rate, gv && source_drop);
    text += um ? "  " : " ";
    text += onl_time_text(source_out, rate, gv && source_drop);
    text += um || gv ? "  " : " ";
    text += onl_time_text(record_in, rate, gv && settings_.record_drop);
    text += um ? "  " : " ";
    return text + onl_time_text(record_out, rate, gv && settings_.record_drop);
}

std::string EventLineWriter::line(const OnlineLine& line) {
    const EdlEvent& event = line.event;
    if (event.play_in >= event.play_out && !line.outgoing) return {};
    const bool black = onl_is_black(event.roll);
    const bool drop = black || event.roll == kBRollReel ? settings_.record_drop : event.drop_frame;
    const Format format = settings_.format;
    std::string text;
    if (drop != last_drop_ && format != Format::GrassValley && format != Format::Convergence)
        text += fcm_line(drop);
    last_drop_ = drop;
    if (event.roll == kPreReadReel) text += "REM   PREREAD SPECIAL EFFECT" + std::string(kEnd);
    if (event.freeze) text += "REM   FREEZE FRAME AT START TIMECODE" + std::string(kEnd);
    if (settings_.leave_out_black_audio && black && event.mode == EventMode::Audio) return text;
    text += columns(event) + times(event, line.outgoing, drop);
    if (format == Format::Convergence) {
        text += "  ";
        text += drop ? 'D' : 'N';
        text += settings_.record_drop ? 'D' : 'N';
    }
    text += kEnd;
    if (format == Format::GrassValley && event.play_in < event.play_out) text += kEnd;
    return text;
}

}  // namespace kestrel
