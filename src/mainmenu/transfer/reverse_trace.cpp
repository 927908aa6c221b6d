#include <algorithm>

#include "edl/storage/edl_table.h"
#include "job/desttape.h"
#include "mainmenu/passes/clean.h"
#include "mainmenu/transfer/edl_copy.h"
#include "mainmenu/transfer/edl_files.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

struct Found {
    int reel = 0;
    bool drop_frame = false;
    EdlEvent event;
};

// The first captured piece, reel by reel, that holds the whole source range.
std::optional<Found> onl_reverse_find(const std::vector<CapturedReel>& reels, const EdlEvent& wanted) {
    for (const CapturedReel& reel : reels) {
        for (const EdlEvent& e : reel.events) {
            if (e.roll == wanted.roll && e.play_in <= wanted.play_in && e.play_out >= wanted.play_out)
                return Found{reel.number, reel.drop_frame, e};
        }
    }
    return std::nullopt;
}

// How many real frames of tape lie from the capture's first label to this one. On drop-frame tape the
// labels that never occur between them are not frames.
int32_t frames_into(const Found& found, TimeCode label) {
    if (!found.drop_frame) return label - found.event.play_in;
    return tc_drop_label_to_frames(label) - tc_drop_label_to_frames(found.event.play_in);
}

// The EDL of every captured reel in the tape list but the source, a number repeated next to itself once.
std::vector<CapturedReel> onl_reverse_load_reels(const std::vector<DestTapeEntry>& tapes, int source) {
    std::vector<CapturedReel> reels;
    for (const DestTapeEntry& entry : tapes) {
        // Only a captured reel is an AVS file; an edited EDL of the same list is not.
        if (!entry.is_captured() || entry.tape == source ||
            (!reels.empty() && reels.back().number == entry.tape))
            continue;
        reels.push_back({entry.tape, entry.is_drop_frame(), edl_reel_table_read(entry.tape, std::nullopt)});
    }
    return reels;
}

// By reel, then by source in-point; events of one place keep their order.
void onl_sort_by_reel_and_source(std::vector<EdlEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const EdlEvent& a, const EdlEvent& b) {
        return a.roll != b.roll ? a.roll < b.roll : a.play_in < b.play_in;
    });
}

// A range that starts within `join` frames of the end of the one before it, of the same reel, joins it.
std::vector<EdlEvent> onl_merge_bumpers(const std::vector<EdlEvent>& events, TimeCode join) {
    std::vector<EdlEvent> merged;
    for (const EdlEvent& event : events) {
        EdlEvent* last = merged.empty() ? nullptr : &merged.back();
        if (last && last->roll == event.roll && event.play_in - join <= last->play_out)
            last->play_out = std::max(last->play_out, event.play_out);
        else
            merged.push_back(event);
    }
    return merged;
}

// One after the other from `start`, each as long as its source.
void lay_end_to_end(std::vector<EdlEvent>& events, TimeCode start) {
    TimeCode at = start;
    for (EdlEvent& event : events) {
        event.record_in = at;
        at = event.record_out = at + event.duration();
    }
}

}  // namespace

std::vector<EdlEvent> onl_reverse_events(std::vector<EdlEvent> events,
                                         const std::vector<CapturedReel>& reels) {
    for (EdlEvent& event : events) {
        if (event.is_black()) continue;
        const std::optional<Found> found = onl_reverse_find(reels, event);
        if (!found) continue;
        // The AVS file holds the event's real frames, which its record times count.
        event.play_in = found->event.record_in + frames_into(*found, event.play_in);
        event.play_out = event.play_in + (event.record_out - event.record_in);
        event.roll = found->reel;
        event.drop_frame = false;
        event.clear_mark();
    }
    return events;
}

bool onl_reverse_trace(int source, int target) {
    const std::optional<EdlChains> edl = onl_load_edl(source);
    const std::optional<std::vector<DestTapeEntry>> tapes = edl_desttape_read();
    if (!edl || !tapes) return false;
    EdlChains result;
    edl_assign(result, onl_reverse_events(edl_events_by_time(*edl), onl_reverse_load_reels(*tapes, source)));
    result.start = edl->start;
    return onl_save_edl(result, target, kEditedTape);
}

std::vector<EdlEvent> onl_bumper_events(const EdlChains& edl, TimeCode handle, TimeCode join) {
    std::vector<EdlEvent> events;
    for (EdlEvent event : edl_events_by_time(edl)) {
        if (event.is_black()) continue;
        event.play_in = std::max(event.play_in - handle, 0);
        event.play_out += handle;
        event.mode = EventMode::Both;
        event.channel = 1;
        event.make_cut();
        event.mark = EventMark::None;
        event.freeze = false;
        event.video = event.audio = {};
        events.push_back(event);
    }
    onl_sort_by_reel_and_source(events);
    std::vector<EdlEvent> merged = onl_merge_bumpers(events, join);
    lay_end_to_end(merged, edl.start);
    return merged;
}

bool onl_bumper_edl(int edl_number, TimeCode handle, TimeCode join) {
    const std::optional<EdlChains> edl = onl_load_edl(edl_number);
    if (!edl) return false;
    EdlChains bumpers;
    edl_assign(bumpers, onl_bumper_events(*edl, handle, join));
    bumpers.start = edl->start;
    onl_check_and_pair(bumpers);
    // The ranges are still those of the copy's tapes, so a copy traced to drop-frame tapes stays drop frame.
    return onl_save_edl(bumpers, edl_number, menu_desttape_flag(edl_number));
}

}  // namespace kestrel
