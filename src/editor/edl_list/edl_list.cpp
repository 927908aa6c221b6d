/*
 * Builds the lines of the event list and works out where the cursor lands when it steps by event
 * edges. Both keep one current event per track and move along the EDL's chains from there. The
 * list merges the tracks by record start, slips in the overlays from their own list, and formats
 * what it takes as time codes or, given a scene lookup, as logged takes. The EDL is read and not
 * changed, and times are frame counts whose ends are exclusive.
 */
#include "editor/edl_list/edl_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/text.h"

namespace kestrel {
namespace {

std::string tc(TimeCode frames, int rate) {
    return tc_format(frames, rate);
}

// Transition, length and freeze are not compared, so a video dissolve over an audio cut with the
// same times and roll still counts as a match; the shared line then shows the video event's
// transition.
bool same_as_audio(const EdlEvent& video, const EdlEvent& audio) {
    return video.record_in == audio.record_in && video.record_out == audio.record_out &&
           video.play_in == audio.play_in && video.play_out == audio.play_out && video.roll == audio.roll;
}

// The enum's value is the letter itself, and lower case marks a freeze: 'D' becomes 'd'.
char transition_letter(const EdlEvent& event) {
    const char transition = static_cast<char>(event.transition);
    return event.freeze ? to_lower(transition) : transition;
}

std::string mode_text(const EdlEvent& event, bool both) {
    return both ? "B1" : event.mode == EventMode::Video ? "V " : format_text("A%d", event.channel);
}

std::string event_line(const EdlEvent& event, bool both, int rate) {
    std::string text = format_text("%4d  ", event.number);
    text += event.is_black() ? " BLK " : format_text(" %3d ", event.roll);
    text += mode_text(event, both) + " " + transition_letter(event);
    text += format_text("%4d  ", event.length);
    // Black has no place on a roll, so its play range is made up from zero to its duration: five
    // seconds of black show 00:00:00:00 and 00:00:05:00.
    if (event.is_black()) {
        text += "00:00:00:00  " + tc(event.duration(), rate) + "  ";
    } else {
        text += tc(event.play_in, rate) + "  " + tc(event.play_out, rate) + "  ";
    }
    return text + tc(event.record_in, rate) + "  " + tc(event.record_out, rate);
}

// The columns of the Logging view.
constexpr std::size_t kTakeDash = 15;
constexpr std::size_t kLoggingMode = 21;
constexpr std::size_t kLoggingTransition = 24;
constexpr std::size_t kLoggingLength = 25;
constexpr std::size_t kLoggingDuration = 29;
constexpr std::size_t kLoggingDescription = 39;
constexpr std::size_t kLoggingBlankTo = 50;
constexpr std::size_t kOverlayTitleLength = 19;

// Writes the text over the line from that column on, lengthening it when needed.
void put(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
}

// " 1:02:03", "   02:03" under an hour, "    0:03" under a minute.
std::string logging_duration(int32_t frames, int rate) {
    // Frames short of a full second are dropped: 299 frames at 30 a second show as 0:09.
    const int32_t seconds = frames / rate;
    if (seconds >= 3600) return format_text("%2d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (seconds >= 60) return format_text("   %02d:%02d", seconds / 60, seconds % 60);
    return format_text("    0:%02d", seconds);
}

//   "   3       A12b-3    B1 C   0    0:10  Harbour at dawn"
std::string logging_line(const EdlEvent& event, bool both, int rate, const SceneOfEvent& scene_of) {
    std::string text(kLoggingBlankTo, ' ');
    put(text, 0, format_text("%4d  ", event.number));
    put(text, kLoggingMode, mode_text(event, both));
    put(text, kLoggingTransition, std::string(1, transition_letter(event)));
    put(text, kLoggingLength, format_text("%4d", event.length));
    put(text, kLoggingDuration,
        logging_duration(event.duration(), rate) + "  " + (event.is_black() ? "BLK" : "???"));
    if (const std::optional<SceneRecord> scene = event.is_black() ? std::nullopt : scene_of(event)) {
        std::string take =
            scene->prefix + std::to_string(scene->scene) + scene->camera_angle + "-" + scene->take;
        std::erase(take, ' ');
        // Lines the takes up on their first dash, in column 15: "A12b-3" has it at position 4 and
        // so starts in column 11. With more than 15 characters before the dash the text starts in
        // column 0 and pushes the dash right. Blanks were removed first, as they would shift this
        // count.
        put(text, kTakeDash - std::min(kTakeDash, take.find('-')), take + " ");
        put(text, kLoggingDescription, scene->description + "  ");
    }
    return std::string(trim_right(text));
}

char overlay_letter(const OverlayEvent& event) {
    return event.transition == kOverlayCut        ? 'C'
           : event.transition == kOverlayDissolve ? 'D'
           : event.transition == kOverlayFade     ? 'F'
                                                  : 'W';
}

std::string overlay_line(const OverlayEvent& event, int rate) {
    return format_text("OVLY   %3d    %c %3d  00:00:00:00  00:00:00:00  ",
                       event.is_black() ? 999 : event.still, overlay_letter(event), event.in_length) +
           tc(event.record_in, rate) + "  " + tc(event.record_out, rate);
}

// "OVLY                    D  10   0:04  Sunset over sea": zero hours and minutes are left blank.
std::string overlay_logging_line(const OverlayEvent& event, int rate, const StillTitle& title_of) {
    const int32_t seconds = (event.record_out - event.record_in) / rate;
    std::string duration = format_text("%01d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // Replacing characters one for one keeps the width at seven: 75 seconds turn "0:01:15" into "
    // 01:15", and 4 seconds turn "0:00:04" into "   0:04", with one zero left for the minutes.
    if (seconds < 3600) duration.replace(0, 2, "  ");
    if (seconds < 60) duration[2] = ' ';
    std::string title = event.is_black() ? "BLK" : title_of ? title_of(event.still) : "";
    title = std::string(trim_right(title.substr(0, std::min(title.size(), kOverlayTitleLength))));
    return std::string(trim_right(format_text("OVLY                    %c %3d %s  %s", overlay_letter(event),
                                              event.in_length, duration.c_str(), title.c_str())));
}

}  // namespace

// Each turn picks the track whose current event starts first, compares it with the next overlay,
// writes one line and moves on what it wrote. It ends at `count` lines or when tracks and overlays
// have both run out.
std::vector<EdlListLine> ed_edl_list_lines(const EdlDocument& document, TimeCode from, int count, int rate,
                                           const SceneOfEvent& scene_of, const StillTitle& title_of) {
    const EdlChains& edl = document.edl;
    std::array<EventIndex, kChainCount> current{};
    bool any = false;
    for (int track = 0; track < kChainCount; ++track) {
        current[track] = edl_event_at(edl, from, track);
        any = any || current[track] != kNoEvent;
    }
    // When no track has an event at `from`, the merge begins at the heads of the chains.
    if (!any) {
        for (int track = 0; track < kChainCount; ++track) current[track] = edl.head[track];
    }
    size_t overlay = 0;
    // The end is exclusive, so an overlay that ends at frame 100 is left out of a list from 100.
    // The search stops at the first overlay still running, which relies on their being in time
    // order.
    while (overlay < document.overlays.events.size() && document.overlays.events[overlay].record_out <= from)
        ++overlay;

    std::vector<EdlListLine> lines;
    while (std::ssize(lines) < count) {
        int next = -1;
        for (int track = 0; track < kChainCount; ++track) {
            if (current[track] == kNoEvent) continue;
            // The strict comparison lets the lower track win equal starts. Video thus comes before
            // audio 1, which the pairing below needs: had audio 1 been taken first, it would have
            // had a line of its own.
            if (next < 0 || edl[current[track]].record_in < edl[current[next]].record_in) next = track;
        }
        // An overlay goes ahead of a track event with the same start, and the remaining overlays
        // still follow once the tracks have run out.
        const bool overlay_first =
            overlay < document.overlays.events.size() &&
            (next < 0 || document.overlays.events[overlay].record_in <= edl[current[next]].record_in);
        if (overlay_first) {
            const OverlayEvent& event = document.overlays.events[overlay++];
            lines.push_back(
                {scene_of ? overlay_logging_line(event, rate, title_of) : overlay_line(event, rate),
                 event.record_in, event.record_out});
            continue;
        }
        // Here the overlays are used up too, or one would have been taken above.
        if (next < 0) break;
        const EdlEvent& event = edl[current[next]];
        const bool both = next == kVideoTrack && current[kFirstAudioTrack] != kNoEvent &&
                          same_as_audio(event, edl[current[kFirstAudioTrack]]);
        lines.push_back({scene_of ? logging_line(event, both, rate, scene_of) : event_line(event, both, rate),
                         event.record_in, event.record_out});
        current[next] = edl.next(current[next], next);
        // Audio 1 has been shown in the B1 line, so it moves on as well; otherwise its event would
        // appear again as A1.
        if (both) current[kFirstAudioTrack] = edl.next(current[kFirstAudioTrack], kFirstAudioTrack);
    }
    return lines;
}

namespace {

// The events under the cursor on the video track and the audio tracks that the EDL has.
ChainCursors events_under(const EdlChains& edl, TimeCode cursor) {
    ChainCursors current{};
    // Tracks above the EDL's count are not looked up, yet later loops visit the whole array, so
    // they have to read as no event.
    current.fill(kNoEvent);
    for (int track = kVideoTrack; track <= std::min(edl.audio_track_count, kAudioTrackLimit); ++track)
        current[track] = edl_event_at(edl, cursor, track);
    return current;
}

// The track whose event starts first, or last; the lower track wins a tie.
int track_starting(const EdlChains& edl, const ChainCursors& current, bool latest) {
    int chosen = -1;
    for (int track = 0; track < kChainCount; ++track) {
        if (current[track] == kNoEvent) continue;
        const TimeCode start = edl[current[track]].record_in;
        if (chosen < 0 ||
            (latest ? start > edl[current[chosen]].record_in : start < edl[current[chosen]].record_in))
            chosen = track;
    }
    return chosen;
}

}  // namespace

// One track with an event under the cursor is enough to keep the cursor. Otherwise the earliest
// chain head decides, even if it lies before the cursor: heads at 120 and 90 give 90.
TimeCode ed_edl_list_start(const EdlChains& edl, TimeCode cursor) {
    std::optional<TimeCode> first;
    for (int track = 0; track < kChainCount; ++track) {
        if (edl_event_at(edl, cursor, track) != kNoEvent) return cursor;
        if (edl.head[track] == kNoEvent) continue;
        const TimeCode start = edl[edl.head[track]].record_in;
        first = first ? std::min(*first, start) : start;
    }
    return first.value_or(cursor);
}

TimeCode ed_cursor_step_events(const EdlChains& edl, TimeCode cursor, int n, TimeCode edl_end) {
    ChainCursors current = events_under(edl, cursor);
    const bool on_video = current[kVideoTrack] != kNoEvent;
    if (n == 1 || n == -1) {
        // Without a video event under the cursor a single step goes straight to the end or to 0,
        // whatever the audio tracks hold.
        if (!on_video) return n == 1 ? edl_end : 0;
        TimeCode found = n == 1 ? edl_end : 0;
        bool first = true;
        for (const EventIndex index : current) {
            if (index == kNoEvent) continue;
            // With video at 100 to 200, audio at 150 to 180 and the cursor at 160, 1 gives 180 and
            // -1 gives 149, one frame before the later start.
            const TimeCode edge = n == 1 ? edl[index].record_out : edl[index].record_in - 1;
            found = first ? edge : n == 1 ? std::min(found, edge) : std::max(found, edge);
            first = false;
        }
        // An event that starts at 0 gives -1 as its edge, which is held at 0.
        return std::max(found, TimeCode{0});
    }
    // With no event under the cursor, a step below -1 goes to 0, while one above 1 leaves the
    // cursor where it is.
    if (n < -1 && track_starting(edl, current, true) < 0) return 0;
    // The first turn takes the start of an event already under the cursor. On one track with
    // events at 100 and 200 and the cursor at 160, n = 2 goes to 100 and then to 200. When the
    // chains run out early, the last start taken stands.
    for (int step = 0; step < std::abs(n); ++step) {
        const int track = track_starting(edl, current, n < 0);
        if (track < 0) break;
        cursor = edl[current[track]].record_in;
        current[track] = n > 0 ? edl.next(current[track], track) : edl.prev(current[track], track);
    }
    return cursor;
}

}  // namespace kestrel
