/*
 * Builds the reports of a job in memory, one text per report, and writes a finished text to a
 * printer port or a file. The report functions walk their data (the EDL merged with its overlays,
 * the scene table, the catalogue's reels or stills) and hand lines to ReportPages, which breaks
 * the pages and calls back for the column header. The caller takes a ReportContext first, so all
 * pages of a report carry the same job path and time. Files are looked for by the current
 * directory, which has to be the job's.
 */
#include "mainmenu/utilities/reports.h"

#include <functional>

#include "base/text.h"
#include "base/timecode.h"
#include "dialogs/reel_picker.h"
#include "edl/mix/mix_file.h"
#include "edl/mix/mix_list.h"
#include "edl/overlay/overlay_file.h"
#include "edl/source/event_scene.h"
#include "edl/storage/edl_table.h"
#include "job/labels.h"
#include "job/scene_table.h"
#include "media/catalog.h"
#include "media/still_file.h"
#include "media/system_block.h"
#include "platform/dos/file.h"
#include "platform/dos/stamp.h"

namespace kestrel {
namespace {

constexpr int kPageLines = 50;

// Items go on pages of 50 lines; a page begins with its header before its first item.
class ReportPages {
public:
    // The callback runs when a page begins, so what it captures by reference must outlive this
    // object.
    ReportPages(std::string first_header_line, std::function<std::string()> header)
        : first_(std::move(first_header_line)), header_(std::move(header)) {}
    void item() {
        // The test comes before an item, so the lines of one item stay together and a page may run
        // a little past the limit. Counting restarts at 1 and leaves the header out: 49 one-line
        // items fill a page, and the 50th begins the next.
        if (lines_ < kPageLines) return;
        lines_ = 1;
        if (++page_ > 1) text_ += "\f";
        text_ += format_text(first_.c_str(), page_) + header_();
    }
    // Writes nothing by itself: the break and the header come with the next item, if there is one.
    void new_page() { lines_ = kPageLines + 1; }
    void write(std::string_view line, int count = 1) {
        text_ += line;
        lines_ += count;
    }
    // A report without items has no header either, just this form feed.
    std::string finish() { return text_ + "\f"; }

private:
    std::string first_;
    std::function<std::string()> header_;
    std::string text_;
    int page_ = 0;
    int lines_ = kPageLines + 1;
};

constexpr const char* kHeaderLine = "\n\n\n\n             Kestrel Editing System               Page %d\n";
constexpr std::string_view kEdlColumns =
    "EVENT  TAPE  MODE TRAN LEN  PLAY IN      PLAY OUT     RECORD IN    RECORD OUT\n"
    "-----  ----  ---- ---- ---  -----------  -----------  -----------  -----------\n\n";
constexpr std::string_view kMixColumns =
    "  Channel    Mix point      Level(db)    Pan   Fade\n"
    "  -------   -----------     ---------    ---   ----\n\n";

// Blanks are erased from the whole label, so the padding of short parts disappears: prefix A,
// scene 12, angle B and take 3 give A12B-3.
std::string scene_text(const SceneRecord& s) {
    std::string label = fit_width(s.prefix, 2) + format_text("%d", s.scene) + fit_width(s.camera_angle, 2) +
                        "-" + fit_width(s.take, 4);
    std::erase(label, ' ');
    return label + "  " + fit_width(s.description, 30);
}

std::string event_line(int index, const EdlEvent& e) {
    std::string line =
        format_text(" %4d   ", index) + (e.is_black() ? "BLK" : format_text("%03d", e.roll)) + "   ";
    line += e.mode == EventMode::Audio ? format_text("A%1d  ", e.channel)
                                       : format_text("%c   ", static_cast<char>(e.mode));
    const char kind = static_cast<char>(e.transition);
    // Both forms are ten characters wide, so the time codes keep their columns with or without a
    // wipe number.
    line += kind == 'W' || kind == 'w' ? format_text("%c%3d %3d  ", kind, e.wipe, e.length)
                                       : format_text("  %c  %3d  ", kind, e.length);
    const TimeCode play_in = e.is_black() ? 0 : e.play_in;
    // Black has no tape position, so it runs from 0 to its duration. A freeze holds one frame, so
    // its play out repeats its play in.
    const TimeCode play_out = e.is_black() ? e.duration() : e.freeze ? e.play_in : e.play_out;
    return line + rep_format_timecode(play_in) + "  " + rep_format_timecode(play_out) + "  " +
           rep_format_timecode(e.record_in) + "  " + rep_format_timecode(e.record_out) + "\n";
}

char overlay_transition(int kind) {
    return kind == 0 ? 'C' : kind == 255 ? 'D' : kind == 254 ? 'F' : 'W';
}

std::vector<OverlayEvent> overlay_lines(int edl_number) {
    std::vector<OverlayEvent> events;
    const std::optional<std::vector<std::string>> lines = dos_read_lines(ed_overlay_file_name(edl_number));
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        const std::optional<OverlayEvent> event = ed_overlay_parse_line(line);
        // Reading stops at the first line that does not parse; events after it are left out.
        if (!event) break;
        events.push_back(*event);
    }
    return events;
}

void write_overlay(ReportPages& pages, const OverlayEvent& o, bool with_scenes) {
    if (o.is_black()) return;
    pages.item();
    const int32_t length = o.length();
    if (with_scenes) pages.write(" OVLY   " + ed_still_label(o.still) + "\n");
    // A still has no time code of its own, so play runs from 0 to the length.
    pages.write(format_text(" OVLY   %03d         %c       ", o.still, overlay_transition(o.transition)) +
                rep_format_timecode(0) + "  " + rep_format_timecode(length) + "  " +
                rep_format_timecode(o.record_in) + "  " + rep_format_timecode(o.record_in + length) + "\n");
    if (with_scenes) pages.write("\n");
}

void write_mix_pages(ReportPages& pages, int edl_number) {
    pages.new_page();
    for (int channel = 1; channel <= kAudioTrackLimit; ++channel) {
        const std::optional<std::vector<std::string>> lines =
            dos_read_lines(ed_mix_file_name(channel, edl_number));
        // The first channel without a mix file ends the section, even if a later channel has one.
        if (!lines) return;
        if (channel > 1) {
            pages.item();
            pages.write("\n");
        }
        for (const std::string& line : *lines) {
            const std::vector<std::string_view> words = split_words(line);
            // A line needs four words: position, level, pan and fade. A shorter one ends this
            // channel, and the next channel goes on.
            if (words.size() < 4) break;
            pages.item();
            const int32_t point = leading_int(words[0]);
            // Levels are stored 70 above the decibels shown: 70 prints as +0 and 64 as -6. The
            // text for the end is 11 characters wide, the same as a time code.
            pages.write(format_text("%6d      ", channel) +
                        (point == kMixEndPosition ? std::string("End of EDL ") : rep_format_timecode(point)) +
                        format_text("       %+4d%10d    %s\n", leading_int(words[1]) - 70,
                                    leading_int(words[2]), leading_int(words[3]) != 0 ? "YES" : "NO "));
            if (point == kMixEndPosition) break;
        }
    }
}

// 0 for Sunday, by the days since 1 March of year 0 in the proleptic Gregorian calendar.
int weekday(int year, int month, int day) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the year.
    if (month < 3) --year;
    const int era_day =
        365 * year + year / 4 - year / 100 + year / 400 + (153 * ((month + 9) % 12) + 2) / 5 + day;
    // For 21 December 2026 the sum is 739490 + 506 - 20 + 5 + 275 + 21 = 740277; adding 2 leaves 1
    // after division by 7, a Monday.
    return (era_day + 2) % 7;
}

}  // namespace

ReportContext rep_context() {
    const std::tm t = calendar_from_stamp(dos_now());
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The path is cut to 29 characters. The date brings its own line feed, which adds a line to
    // the headers that print it.
    return {sys_current_dir().substr(0, 29),
            format_text("%s %s %2d %02d:%02d:%02d %d\n",
                        kDays[weekday(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)], kMonths[t.tm_mon % 12],
                        t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900)};
}

std::string rep_format_timecode(int32_t frames) {
    const int rate = system_block().frame_rate();
    // A negative count prints as zero. At 30 frames per second, 111694 gives 01:02:03:04.
    return tc_format(std::max(frames, 0), rate);
}

std::optional<std::string> rep_edl_report_text(int edl_number, bool with_mix, bool with_scenes,
                                               const ReportContext& context) {
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(edl_number))) return std::nullopt;
    std::optional<Table> scenes = with_scenes ? log_open_scene_table() : std::nullopt;
    const std::string title = format_text("             EDL: %03d        Job: %s        %s\n\n", edl_number,
                                          context.job.c_str(), context.date.c_str());
    bool in_mix = false;
    // The header reads in_mix when a page begins, so setting the flag later changes the columns of
    // the pages after it.
    ReportPages pages(kHeaderLine, [&] { return title + std::string(in_mix ? kMixColumns : kEdlColumns); });
    const std::vector<OverlayEvent> overlays = overlay_lines(edl_number);
    std::size_t next_overlay = 0;
    EventIndex i = 1;
    while (i < edl.next_free() || next_overlay < overlays.size()) {
        // Merges the two lists by record in, with the event first on a tie. Each list keeps its
        // own order. The bounds are tested before an element is read, since either list may run
        // out first.
        const bool event_first =
            next_overlay >= overlays.size() ||
            (i < edl.next_free() && edl[i].record_in <= overlays[next_overlay].record_in);
        if (!event_first) {
            write_overlay(pages, overlays[next_overlay++], with_scenes);
            continue;
        }
        // One call covers up to four lines (scene, freeze note, event, blank), which keeps an
        // event on one page.
        pages.item();
        const EdlEvent& e = edl[i];
        if (scenes) {
            if (const std::optional<SceneRecord> s = edl_find_scene_of_event(*scenes, e.play_in, e.roll))
                pages.write(format_text(" %4d   ", i) + scene_text(*s) + "\n");
        }
        if (e.freeze) pages.write(" Freeze frame effect:\n");
        pages.write(event_line(i, e));
        if (with_scenes) pages.write("\n");
        ++i;
    }
    if (with_mix) {
        in_mix = true;
        write_mix_pages(pages, edl_number);
    }
    return pages.finish();
}

std::optional<std::string> rep_scenes_report_text(int scene, int tape, const ReportContext& context) {
    std::optional<Table> table = log_open_scene_table();
    if (!table) return std::nullopt;
    // A tape takes precedence in the title, while the filter below demands both if both are given.
    // Number 0 is a real choice.
    const std::string which = tape >= 0    ? format_text("Tape %4d ", tape)
                              : scene >= 0 ? format_text("Scene %4d", scene)
                                           : std::string("All scenes");
    const std::string header = format_text("             %s      Job: %s        %s\n", which.c_str(),
                                           context.job.c_str(), context.date.c_str()) +
                               "    SCENE - TAKE        DESCRIPTION               TAPE   TIMECODE\n"
                               "    ------------  ------------------------------  ----  -----------\n\n";
    ReportPages pages(kHeaderLine, [&] { return header; });
    for (table->top(); !table->at_end(); table->skip()) {
        const SceneRecord s = log_read_scene(*table);
        if ((tape >= 0 && s.roll != tape) || (scene >= 0 && s.scene != scene)) continue;
        pages.item();
        // Prefix and angle end at their first blank, and the label is padded to 8: A, 12 and B
        // give A12B and four blanks.
        const auto until_blank = [](const std::string& text) { return text.substr(0, text.find(' ')); };
        std::string label = until_blank(s.prefix) + std::to_string(s.scene) + until_blank(s.camera_angle);
        if (label.size() < 8) label.resize(8, ' ');
        pages.write("    " + label + "-" + fit_width(s.take, 4) + " " + fit_width(s.description, 30) + "  " +
                        format_text("%4d  ", s.roll) + rep_format_timecode(s.play_in) + "\n\n",
                    2);
    }
    return pages.finish();
}

std::string rep_file_date(std::string_view path) {
    const std::optional<FoundFile> file = dos_file_info(path);
    if (!file) return std::string(8, ' ');
    const std::tm t = calendar_from_stamp(file->stamp);
    return format_text("%2d-%02d-%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
}

std::string rep_avs_report_text(const ReportContext& context) {
    log_load_reel_labels();
    const std::string header =
        format_text("             AVS File List for Job: %s      %s\n\n", context.job.c_str(),
                    context.date.c_str()) +
        "  File  Streams  Length   Size (KB)  Created  Title\n"
        "  ----  -------  -------  ---------  -------  -------------------------------\n\n";
    ReportPages pages(kHeaderLine, [&] { return header; });
    const int rate = system_block().frame_rate();
    for (int n = kFirstReel; n <= kLastReel; ++n) {
        const std::optional<std::string> letters = ui_avs_track_letters(n);
        if (!letters) continue;
        pages.item();
        int32_t frames = 0;
        std::string size = "      0";
        std::string created(8, ' ');
        // The letters hold a pair for each stream, track letter then drive letter. The first
        // stream with a drive from A to Z supplies length, size and date, and the loop stops
        // there.
        for (int stream = 0; stream < 3; ++stream) {
            const char drive = (*letters)[2 * stream + 1];
            if (drive < 'A' || drive > 'Z') continue;
            // The catalogue number grows by 1000 per stream: for reel 7, stream 0 is entry 7 and
            // stream 1 is entry 1007.
            frames = static_cast<int32_t>(rtv_file_entry(n + 1000 * stream).frame_count);
            std::string path = sys_current_dir();
            // The file is looked for under the same directory path on the stream's own drive.
            path[0] = drive;
            if (!path.ends_with('\\')) path += '\\';
            path += stream == 0 ? format_text("reel%03d.avs", n)
                                : format_text("aud%c%03d.avs", (*letters)[2 * stream], n);
            if (const std::optional<FoundFile> file = dos_file_info(path)) {
                // Part of a kilobyte counts as a whole one: 1500 bytes show as 2, and an empty
                // file as 1.
                size = format_text("%7u", file->size / 1024 + 1);
                created = rep_file_date(path);
            }
            break;
        }
        const std::string length = tc_format(frames, rate, {.hours = TimeCodeHours::Digits, .frames = false});
        pages.write(format_text("  %4d  %s   %s   %s  %s  %s\n", n, letters->c_str(), length.c_str(),
                                size.c_str(), created.c_str(), log_reel_label(n).c_str()));
    }
    return pages.finish();
}

std::string rep_overlay_report_text(const ReportContext& context) {
    const std::string header = format_text("             Overlay List for Job: %s      %s\n",
                                           context.job.c_str(), context.date.c_str()) +
                               "  Ovly#   Created   Title\n"
                               "  -----   --------  ----------------------------\n\n";
    ReportPages pages("\n\n\n\n             Kestrel Editing System              Page %d\n",
                      [&] { return header; });
    for (int n = 1; n <= kLastStillNumber; ++n) {
        if (!still_present(n)) continue;
        pages.item();
        std::string path = sys_current_dir();
        path[0] = rtv_file_entry(kStillFileBase + n).drive_letter;
        if (!path.ends_with('\\')) path += '\\';
        pages.write(format_text("  %4d    %s  %s\n", n,
                                rep_file_date(path + format_text("stil%03d.uvi", n)).c_str(),
                                ed_still_label(n).c_str()));
    }
    return pages.finish();
}

bool rep_write(std::string_view destination, std::string_view text) {
    std::optional<DosFile> file = DosFile::open(destination, OpenMode::Create, FileKind::Text);
    // The close counts towards success as well, and a failed step skips those after it.
    return file && file->write(text) && file->close();
}

}  // namespace kestrel
