#include <algorithm>

#include "base/text.h"
#include "job/messages.h"
#include "mainmenu/transfer/cmx_import.h"
#include "mainmenu/transfer/edl_files.h"
#include "media/system_block.h"
#include "platform/dos/file.h"

namespace kestrel {
namespace {

bool on_track(const EdlEvent& event, int track) {
    if (track == kVideoTrack) return event.mode != EventMode::Audio;
    return event.channel == track && event.mode != EventMode::Video;
}

// A list from elsewhere may have letters the editor does not know, or times that run backwards.
void make_loadable(EdlEvent& event) {
    if (!event.dissolves_or_wipes()) event.make_cut();
    event.record_out = std::max(event.record_out, event.record_in);
    if (event.is_black()) event.play_in = kBlackSourceIn;
    event.play_out = event.play_in + (event.record_out - event.record_in);
    event.mark = EventMark::None;
    event.fx_file = 0;
}

void sort_by_record_time(std::vector<EdlEvent>& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const EdlEvent& a, const EdlEvent& b) { return a.record_in < b.record_in; });
}

// The controller starts a transition where the incoming event starts; the EDL centres it there. Odd lengths
// are split as the list writer split them, the larger half before the cut.
void centre_transitions(EdlChains& edl) {
    for (EventIndex i = edl.head[kVideoTrack]; i != kNoEvent; i = edl.next(i, kVideoTrack)) {
        EdlEvent& event = edl[i];
        if (!event.dissolves_or_wipes()) continue;
        const int half = std::min((event.length + 1) / 2, event.record_out - event.record_in);
        event.play_in += half;
        event.record_in += half;
        const EventIndex previous = edl.prev(i, kVideoTrack);
        if (previous == kNoEvent) continue;
        edl[previous].play_out += half;
        edl[previous].record_out += half;
    }
}

EdlEvent black_between(int track, TimeCode from, TimeCode to) {
    return edl_cut_event(track, kBlackRoll, kBlackSourceIn, from, to - from);
}

// The editor closes every track up from the EDL's start, so a gap would move what follows it.
void fill_gaps(std::vector<EdlEvent>& events) {
    TimeCode earliest = events.front().record_in;
    for (const EdlEvent& event : events) earliest = std::min(earliest, event.record_in);
    std::vector<EdlEvent> black;
    for (int track = kVideoTrack; track < kChainCount; ++track) {
        TimeCode reached = earliest;
        for (const EdlEvent& event : events) {
            if (!on_track(event, track)) continue;
            if (event.record_in > reached) black.push_back(black_between(track, reached, event.record_in));
            reached = std::max(reached, event.record_out);
        }
    }
    events.insert(events.end(), black.begin(), black.end());
    sort_by_record_time(events);
}

}  // namespace

std::optional<EdlChains> onl_build_imported_edl(std::vector<EdlEvent> events) {
    if (events.empty() || events.size() > static_cast<std::size_t>(kMaxEdlEvents)) return std::nullopt;
    for (EdlEvent& event : events) make_loadable(event);
    sort_by_record_time(events);
    EdlChains edl;
    edl_assign(edl, events);
    centre_transitions(edl);
    std::vector<EdlEvent> kept;
    for (EventIndex i = 1; i < edl.next_free(); ++i) {
        EdlEvent event = edl[i];
        event.video = event.audio = {};
        if (event.record_out > event.record_in) kept.push_back(event);
    }
    if (kept.empty()) return std::nullopt;
    fill_gaps(kept);
    if (kept.size() > static_cast<std::size_t>(kMaxEdlEvents)) return std::nullopt;
    EdlChains result;
    edl_assign(result, kept);
    return result;
}

bool onl_save_imported_edl(std::vector<EdlEvent> events, int edl_number, char drop) {
    const std::optional<EdlChains> edl = onl_build_imported_edl(std::move(events));
    return edl && onl_save_edl(*edl, edl_number, drop);
}

bool onl_convert_cmx(char drop, int edl_number) {
    const auto fail = [] {
        job_message("Import Fails", "Conversion Aborted");
        return false;
    };
    const std::optional<std::vector<uint8_t>> bytes = dos_read_file(kCmxWorkFile);
    if (!bytes) return fail();
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!onl_save_imported_edl(onl_parse_cmx_list(text, system_block().frame_rate()), edl_number, drop))
        return fail();
    return true;
}

}  // namespace kestrel
