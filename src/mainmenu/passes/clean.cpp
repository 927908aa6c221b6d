/*
 * Tidies the chains of an EDL and holds the load and save around each pass. onl_clean_edl goes one
 * of two ways: a drop-frame EDL only gets new record times, another has them rebuilt and is then
 * joined and paired. Colour framing does that second cleaning first and shifts sources last,
 * because it judges parity by the record times, which must be final by then. The work is done on a
 * loaded copy that is saved at the end.
 */
#include "mainmenu/passes/clean.h"

#include "edl/storage/edl_table.h"
#include "edl/store/normalise.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

// The order counts for an event reached from more than one track: the last visit's times stay, so
// video's win over those of track 1.
constexpr std::array<int, kChainCount> kRecordTimeOrder = {1, kVideoTrack, 2, 3, 4, 5, 6};

bool on_pairing_walk(const EdlEvent& event) {
    return event.mode == EventMode::Video ||
           (event.mode == EventMode::Audio && event.channel == kFirstAudioTrack);
}

// The modes must differ, so two video events or two of audio 1 are never taken for a pair. Record
// out and transition are not compared.
bool one_shot(const EdlEvent& a, const EdlEvent& b) {
    return a.mode != b.mode && a.roll == b.roll && a.record_in == b.record_in && a.play_in == b.play_in &&
           a.play_out == b.play_out && a.freeze == b.freeze;
}

// All that is not set here comes from the picture, its transition included; the sound's own
// transition is dropped.
EdlEvent as_both(const EdlEvent& a, const EdlEvent& b) {
    const EdlEvent& picture = a.mode == EventMode::Video ? a : b;
    EdlEvent both = picture;
    both.mode = EventMode::Both;
    both.channel = kFirstAudioTrack;
    both.drop_frame = a.drop_frame || b.drop_frame;
    both.clear_mark();
    return both;
}

bool load(EdlChains& edl, int edl_number) {
    return edl_db_load(edl, edl_table_name(edl_number));
}

bool save(const EdlChains& edl, int edl_number) {
    return edl_db_save(edl, edl_table_name(edl_number));
}

}  // namespace

void onl_pair_both_events(EdlChains& edl) {
    std::vector<EdlEvent> events = edl_events_by_time(edl);
    std::vector<char> gone(events.size(), 0);
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!on_pairing_walk(events[i])) continue;
        // A pair just made is a Both event and so off the walk. A third event with the same times
        // is therefore not folded into it but becomes the new `previous`.
        if (previous && on_pairing_walk(events[*previous]) && one_shot(events[*previous], events[i])) {
            events[*previous] = as_both(events[*previous], events[i]);
            gone[i] = 1;
            continue;
        }
        previous = i;
    }
    std::vector<EdlEvent> kept;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!gone[i]) kept.push_back(events[i]);
    }
    // Carried across the reassignment, so that pairing leaves the EDL's start as it was.
    const TimeCode start = edl.start;
    edl_assign(edl, kept);
    edl.start = start;
}

// Joining has to come first. Video 100..200 does not match sound held as 100..150 and 150..200,
// since the source outs differ; once the sound is joined into 100..200, the two pair.
void onl_check_and_pair(EdlChains& edl) {
    if (!edl_join_events(edl, JoinRule::Cleaning)) return;
    onl_pair_both_events(edl);
    edl_recount_next_free(edl);
    edl_limit_transitions(edl);
}

namespace {

// The real frames that an event plays. Its source times are drop-frame labels, except for black that the
// editor laid, which counts from its own source in.
int32_t frames_played(const EdlEvent& event, int rate) {
    if (rate == kPalRate || (event.is_black() && !event.drop_frame)) return event.duration();
    // Labels 00:00:59:28 to 00:01:00:02 are 4 numbers apart, but two numbers are skipped at the
    // minute, so 2 real frames are played.
    return tc_drop_label_to_frames(event.play_out) - tc_drop_label_to_frames(event.play_in);
}

}  // namespace

void onl_drop_frame_record_times(EdlChains& edl, int rate) {
    for (int track : kRecordTimeOrder) {
        TimeCode time = edl.start;
        for (EventIndex index : edl_track_events(edl, track)) {
            EdlEvent& event = edl[index];
            event.record_in = time;
            event.record_out = time + frames_played(event, rate);
            time = event.record_out;
        }
    }
}

void onl_color_frame(EdlChains& edl, const TapeOffsetParity& tape_offset) {
    for (int track = 0; track < kChainCount; ++track) {
        for (EventIndex index : edl_track_events(edl, track)) {
            EdlEvent& event = edl[index];
            const int32_t d =
                event.record_in - event.play_in - (tape_offset ? tape_offset(event.roll, event.play_in) : 0);
            // Record in 100 with source in 51 gives 49, which is odd, so the source moves to 52.
            // Both ends move, which keeps the length. The test is against 0 because the remainder
            // of a negative odd number is -1.
            if (d % 2 == 0) continue;
            ++event.play_in;
            ++event.play_out;
        }
    }
}

// The first event that ends after the position is taken, so the reel's events must be in record
// order. Black, reel 0 and a position past the last event count as no offset.
int onl_reel_offset_parity(ReelEdlCache& cache, int reel, TimeCode position) {
    if (reel == kBlackRoll || reel == 0) return 0;
    for (const EdlEvent& event : edl_reel_cache_lookup(cache, reel).events) {
        if (event.record_out > position) return (event.play_in - event.record_in) % 2;
    }
    return 0;
}

bool onl_clean_edl(int edl_number, bool drop_frame) {
    EdlChains edl;
    if (!load(edl, edl_number)) return false;
    if (drop_frame) {
        onl_drop_frame_record_times(edl, system_block().frame_rate());
    } else {
        edl_rebuild_record_times(edl, RebuildRule::MainMenu);
        // A gap found here is not reported: the EDL is saved as far as it was cleaned, and the
        // result is still that of the save.
        onl_check_and_pair(edl);
    }
    return save(edl, edl_number);
}

namespace {

bool color_frame(int edl_number, const TapeOffsetParity& tape_offset) {
    EdlChains edl;
    if (!load(edl, edl_number)) return false;
    edl_rebuild_record_times(edl, RebuildRule::MainMenu);
    onl_check_and_pair(edl);
    onl_color_frame(edl, tape_offset);
    return save(edl, edl_number);
}

}  // namespace

bool onl_color_frame_edl(int edl_number) {
    // A null function tests false in onl_color_frame, which then takes the offset as 0.
    return color_frame(edl_number, nullptr);
}

bool onl_color_frame_to_tapes(int edl_number) {
    // Lives for one run, so that events from the same reel can share a lookup. The lambda holds it
    // by reference and is used only during this call.
    ReelEdlCache cache;
    return color_frame(edl_number, [&cache](int reel, TimeCode position) {
        return onl_reel_offset_parity(cache, reel, position);
    });
}

}  // namespace kestrel
