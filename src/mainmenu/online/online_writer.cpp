/*
 * Turns an EDL into the list texts for an edit controller and puts them on disk and floppy.
 * onl_write_online_edl drives it: it traces the EDL if asked, loads the table, has onl_list_texts
 * build the lists in memory, then writes and copies them, the main list first. The main list
 * merges two streams by record time, event lines and overlay remarks. Both lists take their
 * settings from line_settings, but the B-roll list sets its own start label.
 */
#include "mainmenu/online/online_writer.h"

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/event_record.h"
#include "mainmenu/online/event_line.h"
#include "mainmenu/online/online_formats.h"
#include "mainmenu/online/online_list.h"
#include "mainmenu/online/overlay_rems.h"
#include "mainmenu/passes/trace_back.h"
#include "media/system_block.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

// Serves twice: next_start() gives it once no overlay is left, and as a limit it lets through all
// that remain. The loop tests for strictly less, so it ends there.
constexpr TimeCode kNoMoreOverlays = 0x7FFFFFFF;

// The view points into the string's own buffer, so the string must stay alive and unchanged while
// it is in use.
ByteView as_bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Record times are drop-frame only at the NTSC rate; at another rate the option is ignored.
EventLineSettings line_settings(const OnlineEdlOptions& options, int rate) {
    EventLineSettings settings{.format = options.format,
                               .effects = options.effects,
                               .record_drop = options.drop_frame && rate == kNtscRate,
                               .leave_out_black_audio = options.leave_out_black_audio,
                               .color_frame = options.color_frame,
                               .start_label = options.start_time,
                               .rate = rate};
    if (settings.record_drop) settings.start_label = tc_add_frames(settings.start_label, 0, rate);
    return settings;
}

// The colour-frame remarks go between the format's own header and the blank line that some formats
// want before the first event.
std::string header(const std::string& title, const EventLineSettings& settings, bool color_rems) {
    std::string text = onl_list_header(title, settings);
    if (color_rems) text += "REM   COLOR FRAME ADJUST OFF\r\nREM   COLOR FRAMING PERFORMED BY KESTREL\r\n";
    if (onl_format_columns(settings.format).blank_lines) text += "\r\n";
    return text;
}

std::string main_list(const std::vector<OnlineLine>& lines, const OnlineEdlOptions& options, int rate) {
    const EventLineSettings settings = line_settings(options, rate);
    std::string text =
        header("TITLE: KESTREL EDL " + edl_format_num3(options.edl_number), settings, options.color_frame);
    EventLineWriter writer(settings);
    // The overlays get the same start label as the event lines, so both kinds of line show times
    // on one scale.
    OverlayRemLines overlays(kNoMoreOverlays, settings.start_label);
    if (options.overlays) overlays.load(options.edl_number);
    // An overlay that starts together with an event comes after that event's line, as the test is
    // strict. With events at 0 and 300 and overlays at 150 and 300, the order is event, overlay,
    // event, overlay. Each next_line() passes one overlay, which ends the loop.
    const auto overlay_lines_before = [&](TimeCode time) {
        while (overlays.next_start() < time) {
            if (std::optional<std::string> rem = overlays.next_line(rate)) text += *rem + "\r\n";
        }
    };
    for (const OnlineLine& line : lines) {
        overlay_lines_before(line.event.record_in);
        text += writer.line(line);
    }
    // Overlays that start at or after the last event's record in are still waiting here.
    overlay_lines_before(kNoMoreOverlays);
    return text;
}

std::string b_roll_list(std::vector<EdlEvent>& events, const OnlineEdlOptions& options, int rate) {
    EventLineSettings settings = line_settings(options, rate);
    const TimeCode hour = rate * 3600;
    // The events' record times include one hour, 108000 frames at a rate of 30. It is taken off
    // each event below and given as the start label instead.
    settings.start_label = hour;
    std::string text =
        header("TITLE: KESTREL BROLL EDL FOR EDL " + edl_format_num3(options.edl_number), settings, false);
    EventLineWriter writer(settings);
    for (EdlEvent& event : events) {
        OnlineLine line{.event = event};
        line.event.record_in -= hour;
        line.event.record_out -= hour;
        text += writer.line(line);
    }
    return text;
}

}  // namespace

OnlineListTexts onl_list_texts(const EdlChains& edl, const OnlineEdlOptions& options, int rate) {
    OnlineLists lists = onl_build_lines(edl, options, rate);
    OnlineListTexts texts{.list = main_list(lists.lines, options, rate)};
    if (!lists.b_rolls.empty()) texts.b_roll = b_roll_list(lists.b_rolls, options, rate);
    // Moved only now, since b_roll_list has read the events above. An empty b_roll text tells the
    // caller that there is no B-roll list.
    texts.b_roll_events = std::move(lists.b_rolls);
    return texts;
}

void onl_remove_traced_edl(int edl_number) {
    edl_fileset_delete(edl_traced_table_name(edl_number));
}

// The name goes into the command unquoted, so it must be a checked one. The command's output is
// discarded, which leaves its result, 0 for success, as the only sign of failure.
int onl_copy_to_floppy(const std::string& list_name, char drive) {
    dos_clear_screen();
    const int result = dos_run_command(format_text("xfrcpy %s %c: > NUL", list_name.c_str(), drive));
    if (result != 0) {
        dos_print(format_text("System call error: %d!\n", result));
        dos_print("Online EDL copy to floppy failure\n");
        dos_print("\nHit any key to continue\n");
        dos_read_key();
    }
    return result;
}

// The result speaks of the trace, the load and the disk files. A failed floppy copy has been shown
// to the user by then and does not change it.
bool onl_write_online_edl(const OnlineEdlOptions& options) {
    const int rate = system_block().frame_rate();
    const bool traced = options.trace != TraceOption::Untraced;
    if (traced && !onl_trace_edl(options.edl_number, options.trace == TraceOption::SingleLevel)) return false;
    EdlChains edl;
    const std::string table =
        traced ? edl_traced_table_name(options.edl_number) : edl_table_name(options.edl_number);
    const bool loaded = edl_db_load(edl, table);
    // The traced table is needed for this one load. It is deleted before `loaded` is tested, so
    // that it goes after a failed load too.
    if (traced) onl_remove_traced_edl(options.edl_number);
    if (!loaded || edl_is_empty(edl)) return false;
    const OnlineListTexts texts = onl_list_texts(edl, options, rate);
    // The lines end in CR LF as the controllers expect, so the list is written as it stands.
    if (!dos_write_file(options.list_name, as_bytes(texts.list))) return false;
    onl_copy_to_floppy(options.list_name, options.floppy);
    if (texts.b_roll.empty()) return true;
    const std::string b_roll_name = "BRL" + edl_format_num3(options.edl_number) + ".EDL";
    if (!dos_write_file(kBRollEventsFile, edl_encode_events(texts.b_roll_events)) ||
        !dos_write_file(b_roll_name, as_bytes(texts.b_roll)))
        return false;
    onl_copy_to_floppy(b_roll_name, options.floppy);
    return true;
}

}  // namespace kestrel
