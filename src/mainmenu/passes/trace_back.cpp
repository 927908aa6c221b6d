/*
 * Replaces events on captured reels by the pieces of tape those reels were made from.
 * onl_trace_events splits Both events into picture and sound; onl_trace_event then finds what
 * covers the source range in the reel's EDL, and onl_trace_piece maps each stretch and calls it
 * again, until write() puts out an event that goes no deeper. One Tracer carries the output, the
 * stack of open reels and the overflow flag through the recursion. Afterwards the cleaning pass
 * joins and pairs the pieces again.
 */
#include "mainmenu/passes/trace_back.h"

#include <algorithm>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "edl/store/normalise.h"
#include "job/desttape.h"
#include "job/messages.h"
#include "mainmenu/passes/clean.h"
#include "media/system_block.h"
#include "platform/dos/directory.h"

namespace kestrel {
namespace {

// A reel-EDL sound event with this channel matches whichever sound track is searched for.
constexpr int kBothChannels = 7;
constexpr int kSecondAudioTrack = kFirstAudioTrack + 1;

// The state of one run. `sources` is held by reference and must outlive it. Once `overflow` is
// set, no event is added and the loops stop; the output is then thrown away.
struct Tracer {
    const TraceSources& sources;
    bool single_level;
    int rate;
    std::vector<EdlEvent> out;
    std::vector<int> open_reels;  // the reels being traced through, outermost first
    bool overflow = false;
};

// The top event's transition goes to its first piece only.
struct TopEvent {
    // Stays as given at every depth, so write() can restore its mode, channel and transition.
    EdlEvent event;
    bool first_piece = true;
};

// The slot also indexes `drop_flags`. Nothing means that the event stays on its reel: black, no
// reel, or one that is not in the list.
std::optional<std::size_t> reel_slot(const TraceSources& sources, int reel) {
    if (reel == 0 || reel == kBlackRoll) return std::nullopt;
    const auto found = std::find(sources.reels.begin(), sources.reels.end(), reel);
    if (found == sources.reels.end()) return std::nullopt;
    return static_cast<std::size_t>(found - sources.reels.begin());
}

// A Both event counts as sound on track 1 only. A search for track 2 passes it by and reaches it
// through the fallback in onl_trace_source.
bool matches(const EdlEvent& candidate, EventMode mode, int channel) {
    if (candidate.mode != mode && candidate.mode != EventMode::Both) return false;
    if (mode == EventMode::Video) return true;
    const int own = candidate.mode == EventMode::Both ? kFirstAudioTrack : candidate.channel;
    return own == channel || own == kBothChannels;
}

// The reel-EDL event of that track that covers the position; of all that begin at or before it, the latest.
const EdlEvent* onl_trace_find(const std::vector<EdlEvent>& reel_edl, TimeCode position, EventMode mode,
                               int channel) {
    const EdlEvent* best = nullptr;
    for (const EdlEvent& candidate : reel_edl) {
        if (!matches(candidate, mode, channel) || candidate.record_in > position) continue;
        // On equal record ins the later one in the list wins. The end is tested only after the
        // choice: with events 0..300 and 100..150, position 200 finds nothing, since the second
        // began last and is over.
        if (!best || candidate.record_in >= best->record_in) best = &candidate;
    }
    return best && position < best->record_out ? best : nullptr;
}

// Sound on track 2 follows the reel's second track where it has one there, as a mono reel serves both; every
// other sound track follows the reel's first.
const EdlEvent* onl_trace_source(const std::vector<EdlEvent>& reel_edl, TimeCode position,
                                 const EdlEvent& event) {
    if (event.mode != EventMode::Audio) return onl_trace_find(reel_edl, position, event.mode, 0);
    if (event.channel == kSecondAudioTrack) {
        if (const EdlEvent* second = onl_trace_find(reel_edl, position, event.mode, kSecondAudioTrack))
            return second;
    }
    return onl_trace_find(reel_edl, position, event.mode, kFirstAudioTrack);
}

// The limit is tested before adding, so the 1000th event is still kept and the next one sets the
// overflow.
void write(Tracer& tracer, TopEvent& top, EdlEvent piece, bool drop) {
    if (tracer.out.size() >= kMaxTracedEvents) {
        tracer.overflow = true;
        return;
    }
    const EdlEvent& given = top.event;
    piece.mode = given.mode;
    piece.channel = given.channel;
    if (top.first_piece) {
        piece.transition = given.transition;
        piece.wipe = given.wipe;
        piece.length = given.length;
        piece.fx_file = given.fx_file;
    } else {
        // A piece is copied from a reel's event and may bring that event's transition along. Later
        // pieces become cuts, so that the top event's effect is not played again at each seam.
        piece.make_cut();
    }
    top.first_piece = false;
    piece.freeze = piece.freeze || given.freeze;
    // The flag follows the reel EDL that the source times came from. With no reel open the event
    // was not traced, and its own flag holds.
    piece.drop_frame = drop || (tracer.open_reels.empty() && given.drop_frame);
    piece.mark = drop ? EventMark::Kept : EventMark::None;
    piece.number = static_cast<int>(tracer.out.size()) + 1;
    tracer.out.push_back(piece);
}

// Two frames after the drop label 00:00:59:28 comes 00:01:00:02; a plain sum would give
// 00:01:00:00, a label that does not exist.
TimeCode label_after(TimeCode start, int32_t frames, bool drop, int rate) {
    return drop ? tc_add_frames(start, frames, rate) : start + frames;
}

void onl_trace_event(Tracer& tracer, TopEvent& top, const EdlEvent& event, bool drop);

// One stretch of the event, as the reel-EDL event `source` shows it, traced on.
void onl_trace_piece(Tracer& tracer, TopEvent& top, const EdlEvent& event, const EdlEvent& source,
                     TimeCode from, TimeCode to, bool drop) {
    EdlEvent piece = source;
    // The piece goes on as the track it was found for: a Both event of a reel EDL that was cleaned serves
    // picture and sound alike, and the next level is searched for that track alone.
    piece.mode = event.mode;
    piece.channel = event.channel;
    // A frozen source shows the same frame throughout, so the distance into it is not added; only
    // the length of the stretch counts.
    if (source.freeze) {
        piece.play_in = source.play_in;
        piece.play_out = label_after(source.play_in, to - from, drop, tracer.rate);
    } else {
        piece.play_in = label_after(source.play_in, from - source.record_in, drop, tracer.rate);
        piece.play_out = label_after(source.play_in, to - source.record_in, drop, tracer.rate);
    }
    // An event with source 40..90 at record 500 that is cut at 60 puts its second piece at record
    // 520..550.
    piece.record_in = event.record_in + (from - event.play_in);
    piece.record_out = piece.record_in + (to - from);
    onl_trace_event(tracer, top, piece, drop);
}

void report(std::string_view text, int reel) {
    job_message("Traceback error",
                format_text("EDL %4d %.*s", reel, static_cast<int>(text.size()), text.data()));
}

// `drop` says whether this event's source times are drop-frame labels, as known from the reel it
// was found through. The recursion ends in write() at a reel that is not listed, at the single
// level's limit or after an overflow.
void onl_trace_event(Tracer& tracer, TopEvent& top, const EdlEvent& event, bool drop) {
    const std::optional<std::size_t> slot = reel_slot(tracer.sources, event.roll);
    const bool deeper_allowed = !tracer.single_level || tracer.open_reels.empty();
    if (!slot || !deeper_allowed || tracer.overflow) return write(tracer, top, event, drop);
    // Without this test, a reel whose EDL uses that same reel, directly or through others, would
    // be followed without end.
    if (std::find(tracer.open_reels.begin(), tracer.open_reels.end(), event.roll) !=
        tracer.open_reels.end()) {
        report("leads back to itself", event.roll);
        return write(tracer, top, event, drop);
    }
    // The `source` pointers below point into this vector, so it has to live until the loop is
    // done.
    const std::vector<EdlEvent> reel_edl = tracer.sources.reel_edl(event.roll);
    const bool reel_drop = tracer.sources.drop_flags[*slot] == 'D';
    tracer.open_reels.push_back(event.roll);
    TimeCode from = event.play_in;
    const TimeCode to = event.play_out;
    // A freeze is looked up once, by its first frame, and takes its length from the record side.
    // Frozen at 120 for 60 frames, over a non-drop reel event at record 100 with source in 5000,
    // it becomes 5020..5080. Setting `from` to `to` marks it as covered.
    if (event.freeze) {
        if (const EdlEvent* source = onl_trace_source(reel_edl, from, event)) {
            EdlEvent still = event;
            still.roll = source->roll;
            still.play_in = source->freeze ? source->play_in
                                           : label_after(source->play_in, from - source->record_in, reel_drop,
                                                         tracer.rate);
            still.play_out =
                label_after(still.play_in, event.record_out - event.record_in, reel_drop, tracer.rate);
            onl_trace_event(tracer, top, still, reel_drop);
            from = to;
        }
    }
    // The event found ends after `from`, so each round moves forward. The first uncovered position
    // ends the loop, even if the reel's EDL has more further on.
    while (from < to && !tracer.overflow) {
        const EdlEvent* source = onl_trace_source(reel_edl, from, event);
        if (!source) break;
        const TimeCode end = std::min(to, source->record_out);
        onl_trace_piece(tracer, top, event, *source, from, end, reel_drop);
        from = end;
    }
    // Taken off before the rest is written, so that write() sees the stack as it was on entry and
    // an untraced top event keeps its own drop flag.
    tracer.open_reels.pop_back();
    if (from >= to) return;
    // A reel EDL without this track, as of a reel captured without sound, is not short: it has none to give.
    const bool has_track = std::any_of(reel_edl.begin(), reel_edl.end(), [&](const EdlEvent& candidate) {
        return matches(candidate, event.mode, kFirstAudioTrack) ||
               (event.channel == kSecondAudioTrack && matches(candidate, event.mode, kSecondAudioTrack));
    });
    if (has_track) report("too short", event.roll);
    // The uncovered end stays on the reel itself. With source 100..400 and a reel EDL that ends at
    // 300, the rest is 300..400, placed 200 frames into the event.
    EdlEvent rest = event;
    rest.record_in += from - event.play_in;
    rest.play_in = from;
    write(tracer, top, rest, drop);
}

void trace_top(Tracer& tracer, const EdlEvent& event) {
    TopEvent top{.event = event};
    onl_trace_event(tracer, top, event, false);
}

}  // namespace

std::optional<std::vector<EdlEvent>> onl_trace_events(const std::vector<EdlEvent>& events,
                                                      const TraceSources& sources, bool single_level,
                                                      int rate) {
    Tracer tracer{.sources = sources, .single_level = single_level, .rate = rate};
    for (const EdlEvent& event : events) {
        if (event.mode != EventMode::Both) {
            trace_top(tracer, event);
            continue;
        }
        // Picture and sound are traced apart, since the reel's EDL may cut them at different
        // places. The picture keeps the transition and the sound becomes a cut; pairing later
        // takes the transition from the picture.
        EdlEvent picture = event;
        picture.mode = EventMode::Video;
        picture.channel = 0;
        trace_top(tracer, picture);
        EdlEvent sound = event;
        sound.mode = EventMode::Audio;
        sound.channel = kFirstAudioTrack;
        sound.make_cut();
        trace_top(tracer, sound);
    }
    if (tracer.overflow) return std::nullopt;
    return std::move(tracer.out);
}

namespace {

std::optional<EdlChains> traced_edl(int edl_number, bool single_level) {
    // Without the list every reel would pass for a tape, and the list would come out untraced.
    if (!dos_file_exists(kDestTapeList)) {
        edl_file_error_box(FileErrorCode::NotFound);
        return std::nullopt;
    }
    const std::optional<std::vector<DestTapeEntry>> tapes = edl_desttape_read();
    if (!tapes) return std::nullopt;
    TraceSources sources{.reel_edl = [](int reel) { return edl_reel_table_read(reel, std::nullopt); }};
    for (const DestTapeEntry& entry : *tapes) {
        // Both vectors grow together, as one slot number indexes both.
        sources.reels.push_back(entry.tape);
        sources.drop_flags.push_back(entry.is_drop_frame() ? 'D' : ' ');
    }
    EdlChains edl;
    if (!edl_db_load(edl, edl_table_name(edl_number))) return std::nullopt;
    std::vector<EdlEvent> events(edl.slots.begin() + 1, edl.slots.end());
    const std::optional<std::vector<EdlEvent>> traced =
        onl_trace_events(events, sources, single_level, system_block().frame_rate());
    if (!traced || traced->empty()) return std::nullopt;
    EdlChains result;
    edl_assign(result, *traced);
    // The traced events keep their record times, so the start must be that of the EDL they came
    // from.
    result.start = edl.start;
    onl_check_and_pair(result);
    // Also where a gap stopped the joins.
    edl_limit_transitions(result);
    return result;
}

}  // namespace

bool onl_trace_edl(int edl_number, bool single_level) {
    const std::string table = edl_traced_table_name(edl_number);
    const std::optional<EdlChains> result = traced_edl(edl_number, single_level);
    // A failed save goes on to the deletion below as well, so no partly written set is left for a
    // later load.
    if (result && edl_db_save(*result, table)) return true;
    // A traced set left from an earlier run must not pass for this one's.
    edl_fileset_delete(table);
    return false;
}

}  // namespace kestrel
