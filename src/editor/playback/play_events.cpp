/*
 * Builds the chains of play events that the engine's streams follow, from the EDL's tracks, the
 * overlays or a reel assembled from tapes. For a track it walks the EDL events in order, trims
 * their ends where a transition plays from an effect file, works out file, kind and levels, and
 * links each result to the one before. A filler closes a chain that ends early. File positions
 * that were looked up are written back into the EDL events, so a later build can reuse them.
 * Overlays, transitions and reel pieces take event numbers from ranges of their own.
 */
#include "editor/playback/play_events.h"

#include <algorithm>

#include "edl/source/reel_cache.h"
#include "engine/file_play.h"
#include "engine/sound/mix_levels.h"
#include "media/catalog.h"

namespace kestrel {
namespace {

constexpr uint16_t kFirstTransitionEvent = 2500;

uint32_t frames_of(int file) {
    // An absent file counts as 0 frames, so the length test in build_event catches it along with
    // plays beyond the end.
    return rtv_file_present(file) ? rtv_file_entry(file).frame_count.get() : 0;
}

bool is_stereo(int roll) {
    // The left file's entry decides for both channels. On a stereo roll the even tracks play the
    // right file; on others every audio track plays the left one.
    return rtv_file_present(roll + kLeftAudioFileBase) &&
           rtv_file_entry(roll + kLeftAudioFileBase).audio_kind == 'L';
}

// The kind of an event that cannot play its file: beyond its end, sound without picture, or missing.
PlayKind missing_kind(int file, bool video) {
    // A file that is present failed on the range asked of it, not on its absence.
    if (rtv_file_present(file)) return PlayKind::PastEndOfFile;
    if (video &&
        (rtv_file_present(file + kLeftAudioFileBase) || rtv_file_present(file + kRightAudioFileBase)))
        return PlayKind::AudioOnly;
    return PlayKind::Missing;
}

void set_levels(PlayEvent& play, int file, int channel, const EditorSettings& settings) {
    if (!rtv_file_present(file)) return;
    const CatalogFileEntry& entry = rtv_file_entry(file);
    const bool mono = entry.audio_kind != 'L' && file < kRightAudioFileBase;
    const PercentLevels levels = rtv_track_levels({entry.left_level, entry.right_level},
                                                  {settings.master_level_left, settings.master_level_right},
                                                  mono, channel, settings.mixing_enabled);
    play.left_level = static_cast<uint16_t>(levels.left);
    play.right_level = static_cast<uint16_t>(levels.right);
}

// A dissolve or wipe that plays from its effect file, not as a cut.
bool plays_effect_file(const EdlEvent& event, const EditorSettings& settings) {
    return settings.spfx_enabled && event.dissolves_or_wipes() && event.fx_file != 0;
}

// The effect file of the transition into `next`, centred on the cut at record time `cut`.
void build_transition(const EdlEvent& next, TimeCode cut, uint16_t number) {
    PlayEvent& play = rtv_event_entry(number);
    const int file = next.fx_file + kEffectFileBase;
    // The odd frame goes before the cut: 5 frames at cut 100 run from 97 to 102. build_stream
    // trims the neighbours by the same halves, 3 from the outgoing event and 2 from the incoming
    // one, so these roundings have to change together.
    const auto start = static_cast<uint32_t>(cut - (next.length + 1) / 2);
    play = {.record_in = start, .record_out = start + next.length, .file = static_cast<uint16_t>(file)};
    // An effect file whose frame count differs from the transition's length is treated as missing,
    // not played short or long.
    const bool whole = rtv_file_present(file) && frames_of(file) == static_cast<uint32_t>(next.length);
    play.kind = whole ? PlayKind::Normal : PlayKind::Missing;
    if (whole) play.find_positions(static_cast<uint32_t>(next.length));
}

// A freeze that a one-frame transition leads into holds the transition's own frame.
bool freezes_effect_frame(const EdlEvent& event, const EditorSettings& settings) {
    return event.freeze && event.length == 1 && plays_effect_file(event, settings);
}

// The play event of one EDL event, with its file positions cached in the event. Transitions played from
// effect files take `head` frames from its start and `tail` from its end.
void build_event(EdlEvent& event, int track, const EditorSettings& settings, int32_t head = 0,
                 int32_t tail = 0) {
    PlayEvent& play = rtv_event_entry(event.number);
    // With effects switched off a freeze plays as an ordinary moving event.
    const bool frozen = event.freeze && settings.spfx_enabled;
    // A freeze needs one frame of its file however long it lasts on the record side, so the head
    // does not shift its source frame either.
    const int32_t duration = frozen ? 1 : event.duration() - head - tail;
    // An event on record 100 to 200 from source 1000, with head 2 and tail 3, plays record 102 to
    // 197 from source 1002.
    play = {.record_in = static_cast<uint32_t>(event.record_in + head),
            .record_out = static_cast<uint32_t>(event.record_out - tail),
            .source_in = static_cast<uint32_t>(event.play_in + (frozen ? 0 : head))};
    if (event.is_black()) {
        play.kind = PlayKind::Black;
        return;
    }
    int file = event.roll;
    if (track != kVideoTrack) {
        file =
            event.roll + (track % 2 == 0 && is_stereo(event.roll) ? kRightAudioFileBase : kLeftAudioFileBase);
        set_levels(play, file, track, settings);
    } else if (freezes_effect_frame(event, settings)) {
        // The effect file holds just the one frame of the transition, so the freeze reads frame 0
        // of it.
        file = event.fx_file + kEffectFileBase;
        play.source_in = 0;
    }
    play.file = static_cast<uint16_t>(file);
    // play_in is tested before it becomes unsigned, since a negative source_in would have wrapped
    // to a huge number.
    if (event.play_in < 0 || play.source_in + duration > frames_of(file)) {
        play.kind = missing_kind(file, track == kVideoTrack);
        return;
    }
    play.kind = frozen ? PlayKind::Freeze : PlayKind::Normal;
    // Cached positions are used as they stand, without a check against the present head, tail or
    // file. Whatever changes which frames an event plays has to drop this mark first.
    if (event.mark == EventMark::PositionsCached) {
        play.first_position = event.cached_first;
        play.last_position = event.cached_last;
        play.end_position = event.cached_end;
        return;
    }
    play.find_positions(static_cast<uint32_t>(duration));
    event.cached_first = play.first_position;
    event.cached_last = play.last_position;
    event.cached_end = play.end_position;
    // A Kept event stores its positions too but keeps its mark, so they are looked up again at
    // each build.
    if (event.mark != EventMark::Kept) event.mark = EventMark::PositionsCached;
}

// Links a stream's events in chain order and fills what the chain leaves of the EDL's length with black.
void build_stream(EditorState& state, int track, uint32_t end) {
    const std::vector<EventIndex> events = edl_track_events(state.edl, track);
    if (events.empty() || !state.stream_enable[track]) {
        rtv_fill_stream(track, end);
        return;
    }
    uint16_t previous = kNoPlayEvent;
    uint16_t head_event = kNoPlayEvent;
    // Call this after the event's entry has been built: building assigns the whole entry and would
    // wipe the links. The first number linked becomes the head of the stream, and each later one
    // also sets `next` in its predecessor.
    const auto link = [&previous, &head_event](uint16_t number) {
        rtv_event_entry(number).previous = previous;
        if (previous != kNoPlayEvent) rtv_event_entry(previous).next = number;
        if (head_event == kNoPlayEvent) head_event = number;
        previous = number;
    };
    uint16_t transition = kFirstTransitionEvent;
    // Record time up to which the stream is played already: a transition may reach past the whole of a
    // short incoming event and into the one after it.
    TimeCode covered = 0;
    for (size_t k = 0; k < events.size(); ++k) {
        EdlEvent& event = state.edl[events[k]];
        const EdlEvent* next = k + 1 < events.size() ? &state.edl[events[k + 1]] : nullptr;
        const bool video = track == kVideoTrack;
        // The frames of its own transition that fall after the cut. Audio tracks are not trimmed,
        // as effect files replace the picture alone.
        const int32_t own_head = video && plays_effect_file(event, state.settings) ? event.length / 2 : 0;
        // If a transition runs to 110 and this event covers 100 to 106, the head is 10 and nothing
        // is left to play. The event is dropped, and the next one, from 106, starts 4 frames in.
        const int32_t head = std::max(own_head, covered - event.record_in);
        const int32_t tail =
            video && next && plays_effect_file(*next, state.settings) ? (next->length + 1) / 2 : 0;
        if (event.duration() - head - tail > 0) {
            build_event(event, track, state.settings, std::max(head, 0), tail);
            link(static_cast<uint16_t>(events[k]));
            covered = event.record_out - tail;
        }
        if (tail > 0) {
            build_transition(*next, event.record_out, transition);
            link(transition++);
            // This is the transition's own record_out: a cut at 100 with 5 frames gives 100 - 3 +
            // 5 = 102.
            covered = event.record_out - tail + next->length;
        }
    }
    // Happens when no event had a frame left and no transition was built.
    if (previous == kNoPlayEvent) {
        rtv_fill_stream(track, end);
        return;
    }
    rtv_request().heads[track] = head_event;
    const uint32_t track_end = rtv_event_entry(previous).record_out;
    if (track_end < end) {
        // The stream's sole event is free here, because the chain uses other numbers. It serves as
        // the last link.
        const uint16_t filler = rtv_sole_event(track);
        rtv_event_entry(filler) = {.record_in = track_end, .record_out = end, .previous = previous};
        rtv_event_entry(previous).next = filler;
    }
}

void build_overlay_stream(const EditorState& state, uint32_t end) {
    const std::vector<OverlayEvent>& events = state.overlays.events;
    if (events.empty() || !state.stream_enable[kOverlayTrack]) {
        rtv_fill_stream(kOverlayStream, end);
        return;
    }
    uint16_t previous = kNoPlayEvent;
    // The list's own order becomes the play order; nothing here sorts it.
    for (int k = 0; k < std::ssize(events); ++k) {
        const OverlayEvent& overlay = events[k];
        const uint16_t number = static_cast<uint16_t>(kFirstOverlayEvent + k);
        PlayEvent& play = rtv_event_entry(number);
        play = {.record_in = static_cast<uint32_t>(overlay.record_in),
                .record_out = static_cast<uint32_t>(overlay.record_out),
                .previous = previous};
        play.set_overlay_path(overlay.path());
        const int file = overlay.still + kStillFileBase;
        if (overlay.is_black()) {
            play.kind = PlayKind::Black;
        } else {
            play.file = static_cast<uint16_t>(file);
            play.kind = rtv_file_present(file) ? PlayKind::Normal : PlayKind::Missing;
        }
        if (previous != kNoPlayEvent) rtv_event_entry(previous).next = number;
        previous = number;
    }
    // Numbers follow the list index without gaps, so the first overlay is the head.
    rtv_request().heads[kOverlayStream] = kFirstOverlayEvent;
    const uint32_t overlay_end = rtv_event_entry(previous).record_out;
    if (overlay_end < end) {
        const uint16_t filler = rtv_sole_event(kOverlayStream);
        rtv_event_entry(filler) = {.record_in = overlay_end, .record_out = end, .previous = previous};
        rtv_event_entry(previous).next = filler;
    }
}

// Pieces count down from 2990 and stop at 2501, which keeps them above 2500, where transitions
// begin. Both ranges have to move together.
constexpr int kMostSplitEvents = 2990 - 2500;

}  // namespace

// Each piece starts as a copy of the stream's whole-file event, so rtv_build_file_events must have
// run for this reel. The return for a reel without an EDL comes before anything is written.
bool ed_split_source_at_tapes(EditorState& state, int reel, uint32_t end) {
    const ReelEdl& edl = edl_reel_cache_lookup(state.reel_cache, reel);
    if (edl.events.empty()) return false;
    const PlayEvent whole = rtv_event_entry(rtv_sole_event(kVideoStream));
    std::vector<TapeStretch> stretches = edl_reel_trace_positions(edl, ed_frame_rate());
    stretches.push_back({static_cast<TimeCode>(end), 0});  // the rest plays with the reel's own time code
    uint16_t number = kFirstSplitSourceEvent;
    uint16_t previous = kNoPlayEvent;
    uint32_t from = 0;
    for (const TapeStretch& stretch : stretches) {
        // Ends are held within 0 and `end`, and a stretch that adds nothing is skipped: ends 100,
        // 100 and 250 with `end` 200 give the pieces 0 to 100 and 100 to 200.
        const uint32_t to = std::min(static_cast<uint32_t>(std::max(stretch.end, TimeCode{0})), end);
        if (to <= from) continue;
        if (kFirstSplitSourceEvent - number >= kMostSplitEvents) break;
        PlayEvent& piece = rtv_event_entry(number);
        piece = whole;
        // The reel plays from its own frame 0, so record time and source frame are the same
        // number.
        piece.record_in = piece.source_in = from;
        piece.record_out = to;
        piece.time_code_offset = stretch.offset;
        piece.previous = previous;
        piece.next = kNoPlayEvent;
        // Other kinds have no positions to find; they keep the kind copied from the whole event.
        if (piece.kind == PlayKind::Normal) piece.find_positions(to - from);
        if (previous != kNoPlayEvent) rtv_event_entry(previous).next = number;
        previous = number--;
        from = to;
    }
    rtv_request().heads[kVideoStream] = kFirstSplitSourceEvent;
    return true;
}

void ed_build_play_events(EditorState& state, uint32_t end) {
    for (int track = kVideoTrack; track <= kAudioTrackLimit; ++track) {
        // Tracks that the EDL lacks are still filled, so that each stream has something up to
        // `end`.
        if (track > state.edl.audio_track_count) {
            rtv_fill_stream(track, end);
            continue;
        }
        build_stream(state, track, end);
    }
    build_overlay_stream(state, end);
}

}  // namespace kestrel
