// Long runs of random edits, each checked against a plain model of the tracks as lists of frames. Every edit
// must leave a sound EDL; undo, and save then load, must give back exactly what was there.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "edl/edit/effect.h"
#include "edl/edit/lift.h"
#include "edl/edit/move.h"
#include "edl/edit/overlay_edits.h"
#include "edl/edit/trim.h"
#include "edl/edl_fixture.h"

namespace kestrel {
namespace {

// The frames that a stretch of source should show, one entry each. From 100 for 3 frames gives
// 100, 101, 102, or 100 three times with the freeze flag set. Black gives default frames, the same
// ones that pad adds, so black compares equal whatever its source time was.
TrackFrames source_frames(int reel, TimeCode from, int32_t length, bool freeze = false) {
    TrackFrames frames;
    for (int32_t i = 0; i < length; ++i)
        frames.push_back(reel == kBlackRoll ? TrackFrame{}
                                            : TrackFrame{reel, freeze ? from : from + i, freeze});
    return frames;
}

// A track is a plain vector in which the index is the record time, so it has no events, joins or
// transitions. Edits that divide a track differently but show the same frames therefore compare
// equal.
struct Model {
    AllTrackFrames tracks;

    TimeCode end(int track) const { return static_cast<TimeCode>(tracks[track].size()); }
    TimeCode edl_end() const {
        TimeCode end = 0;
        for (const TrackFrames& track : tracks) end = std::max(end, static_cast<TimeCode>(track.size()));
        return end;
    }
    // A cursor on the last frame places after it.
    TimeCode placing_point(TimeCode cursor) const {
        // With an end of 100, a cursor at 99 places at 100 and one at 98 stays at 98. The end is
        // that of the longest track, not of the track being edited.
        return edl_end() > 0 && cursor == edl_end() - 1 ? edl_end() : cursor;
    }
    // A range that stops on a track's last frame takes it too.
    TimeCode range_end(int track, TimeCode range_end) const {
        // On a track of 100 frames, a range to 99 becomes 100, one to 98 stays, and one to 150 is
        // cut back to 100.
        return range_end == end(track) - 1 ? end(track) : std::min(range_end, end(track));
    }
    // Resizing adds default frames, which are black. A track that is already long enough is left
    // alone and never shortened.
    void pad(int track, TimeCode time) {
        if (end(track) < time) tracks[track].resize(time);
    }
    // The time must not lie past the end of the track, as the iterator would leave the vector;
    // callers pad first, or pass a time taken from an existing event.
    void insert(int track, TimeCode time, const TrackFrames& frames) {
        tracks[track].insert(tracks[track].begin() + time, frames.begin(), frames.end());
    }
    TrackFrames take(int track, TimeCode from, TimeCode to) const {
        to = std::min(to, end(track));
        // The test comes before the iterators are made, so a range that starts past the end of the
        // track gives an empty result.
        return from >= to ? TrackFrames{}
                          : TrackFrames(tracks[track].begin() + from, tracks[track].begin() + to);
    }
    // Later frames close up to fill the hole. To keep them at their times, the caller must insert
    // as many frames again.
    void remove(int track, TimeCode from, TimeCode to) {
        to = std::min(to, end(track));
        if (from < to) tracks[track].erase(tracks[track].begin() + from, tracks[track].begin() + to);
    }
    // Applies the last-frame rule track by track. The move command settles that rule once for the
    // whole EDL and calls lift_exactly instead.
    void lift(int track, TimeCode from, int32_t length, bool overwrite) {
        lift_exactly(track, from, range_end(track, from + length) - from, overwrite);
    }
    void lift_exactly(int track, TimeCode from, int32_t length, bool overwrite) {
        const TimeCode to = std::min(from + length, end(track));
        if (tracks[track].empty() || to <= from) return;
        remove(track, from, to);
        // Overwriting puts back as many black frames as were taken, so whatever follows keeps its
        // record time.
        if (overwrite) insert(track, from, TrackFrames(to - from));
    }
};

// Each edit works out its result on a copy of the model, runs the real command, and adopts the
// copy only if the command reports success. After a refusal the model stays as it was, so run also
// catches a refused edit that changed the tracks.
struct RandomEdits : EdlTest {
    std::mt19937 random;
    Model model;
    // The entry at index n belongs to backup n, counted over the whole test and not by ring slot.
    // It pairs the model's tracks with the document as it was then.
    std::vector<std::pair<AllTrackFrames, EdlDocument>> history;  // by backup
    std::ostringstream log;

    // Both ends are included, and the lowest must not exceed the highest, which is why callers
    // clamp with max and min where a track may be short or empty.
    int between(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Another time up to a few hundred frames away, or at either end of the EDL.
    TimeCode near(TimeCode time) {
        if (chance(10)) return chance(50) ? 0 : std::max(0, model.edl_end() - 1);
        return std::max(0, time + between(-200, 200));
    }

    // Draws again until at least one existing track is enabled, and returns those tracks in
    // ascending order. The buttons in the state may include more tracks than the list does.
    std::vector<int> enable_random_tracks(bool with_overlay) {
        std::vector<int> tracks;
        while (tracks.empty()) {
            state.record_enable = {};
            // A button of a track that the system lacks changes nothing.
            for (int track = 0; track < kChainCount; ++track) {
                state.record_enable[track] = chance(35);
                if (state.record_enable[track] && track <= state.edl.audio_track_count)
                    tracks.push_back(track);
            }
        }
        // Set after the loop, so the overlay button never counts as the one track needed, and it
        // is not in the returned list.
        state.record_enable[kOverlayTrack] = with_overlay && chance(40);
        return tracks;
    }

    // Must run straight after each edit, since every new entry stores the tracks as they are now.
    // An edit that made no backup adds nothing, and one that made two gets two equal entries.
    void note_backups() {
        while (std::ssize(history) < state.undo.counter) history.push_back({model.tracks, state});
    }

    void record() {
        const std::vector<int> tracks = enable_random_tracks(false);
        state.follow_source = chance(40);
        const int reel = between(1, 5);
        const TimeCode source = between(0, 3000);
        int32_t length = between(0, 60);
        const bool backwards = chance(30);
        TimeCode cursor = between(0, model.edl_end() + 30);
        // Now and then the new material ends on, or just before, a track's last frame.
        const TimeCode track_end = model.end(tracks.front());
        if (chance(15) && track_end > 2) {
            cursor = between(std::max(0, track_end - 60), track_end - 2);
            // With a track end of 100 and a cursor at 70, the length becomes 30 or 29, so the
            // material ends on the track's end or one frame short of it.
            length = std::max(0, track_end - between(0, 1) - cursor);
        }
        log << "record " << reel << " " << source << "+" << length << (backwards ? " backwards" : "")
            << " at " << cursor << (state.follow_source ? " overwrite" : "") << "\n";

        Model expected = model;
        TimeCode place = expected.placing_point(cursor);
        // Padding goes up to the placing point before the length is looked at, so a recording of
        // no frames that succeeds still fills its tracks with black up to there.
        for (int track : tracks) expected.pad(track, place);
        int32_t frames = length;
        // Backwards with overwrite, the material ends at the placing point. With a place of 40 and
        // a length of 60 there is room for 40 frames only, so they go in at 0. Without overwrite
        // the direction makes no difference to the result.
        if (state.follow_source && backwards) {
            frames = std::min(length, place);
            place -= frames;
        }
        for (int track : tracks) {
            if (frames == 0) continue;
            // Removing first clears the frames to be replaced; on a shorter track it takes only
            // what is there, and the track grows by the rest.
            if (state.follow_source) expected.remove(track, place, place + frames);
            expected.insert(track, place, source_frames(reel, source, frames));
        }
        messages.clear();
        // The base class method is named in full because this one hides it. Recording backwards is
        // the same stretch with its two source marks exchanged.
        const bool done = backwards ? EdlTest::record(reel, source + length, source, cursor)
                                    : EdlTest::record(reel, source, source + length, cursor);
        log << "  " << (done ? "done" : "refused") << " " << testing::PrintToString(messages) << "\n";
        if (done) model = expected;
    }

    void lift() {
        const std::vector<int> tracks = enable_random_tracks(true);
        state.follow_source = chance(40);
        const TimeCode a = between(0, model.edl_end() + 10);
        // Now and then both marks are the same, to try a lift of no frames.
        const TimeCode b = chance(10) ? a : near(a);
        log << "lift " << a << ".." << b << (state.follow_source ? " overwrite" : "") << "\n";
        Model expected = model;
        // The marks may come in either order, so the model works from the earlier one and the
        // distance between them.
        for (int track : tracks) expected.lift(track, std::min(a, b), std::abs(a - b), state.follow_source);

        state.lift_pending = false;
        state.record_cursor = a;
        // The first call marks the start and the second, with lift_pending set, lifts up to the
        // cursor. Only the second result decides whether the model changes.
        edl_lift_events(state);
        state.lift_pending = true;
        state.record_cursor = b;
        if (edl_lift_events(state)) model = expected;
        state.lift_pending = false;
    }

    void move() {
        const std::vector<int> tracks = enable_random_tracks(true);
        state.follow_source = chance(40);
        const BlockChoice choice = chance(50) ? BlockChoice::Move : BlockChoice::Copy;
        const TimeCode a = between(0, model.edl_end() + 10);
        const TimeCode b = near(a);
        const TimeCode from = std::min(a, b);
        const int32_t length = std::abs(a - b);

        // With an EDL of 100 frames, a range from 80 to 99 takes 20 frames, 80 to 99 inclusive,
        // even on a track that is longer or shorter than the range.
        Model expected = model;
        // A range that stops on the EDL's last frame takes it, on every track alike.
        const int32_t taken = from + length == model.edl_end() - 1 ? length + 1 : length;
        std::array<TrackFrames, kChainCount> block;
        // The block is copied from the model as it was before the lift, for a moved range is gone
        // from the expected tracks by the time it is placed.
        for (int track : tracks) block[track] = model.take(track, from, from + taken);
        if (choice == BlockChoice::Move) {
            for (int track : tracks) expected.lift_exactly(track, from, taken, state.follow_source);
        }
        // The cursor for placing is drawn from the EDL after the lift, which may be shorter than
        // before, because that is what the second call works on.
        const TimeCode cursor = between(0, expected.edl_end() + 10);
        log << (choice == BlockChoice::Move ? "move " : "copy ") << a << ".." << b << " to " << cursor
            << (state.follow_source ? " overwrite" : "") << "\n";

        state.lift_mark = a;
        state.record_cursor = b;
        messages.clear();
        if (!edl_lift_to_clipboard(state, choice)) {
            // Picking up may fail for an empty range without a word, but any other refusal must
            // show a message. The model is left unchanged, so the tracks must be as well.
            EXPECT_TRUE(length == 0 || !messages.empty());  // a full EDL is reported
            EXPECT_FALSE(state.move_block_held);
            return;
        }
        ASSERT_TRUE(state.move_block_held);
        // Checked between the two calls, so a fault in picking up is not mistaken for one in
        // placing. For a copy the tracks must not have changed yet.
        EXPECT_EQ(frame_difference(frames_of(state.edl), expected.tracks), "");
        const TimeCode place = expected.placing_point(cursor);
        for (int track = 0; track < kChainCount; ++track) {
            // An enabled track that had nothing in the range gets no frames and no padding either.
            if (block[track].empty()) continue;
            const int32_t frames = static_cast<int32_t>(block[track].size());
            // The old frames go before the padding: if the track ends before the placing point,
            // nothing is removed and black then fills up to it.
            if (state.follow_source) expected.remove(track, place, place + frames);
            expected.pad(track, place);
            expected.insert(track, place, block[track]);
        }
        state.record_cursor = cursor;
        if (edl_lift_to_clipboard(state, choice)) {
            model = expected;
        } else {
            // When placing is refused, the held block is cancelled and the model takes the tracks
            // as the cancel leaves them, so later edits are checked from there.
            edl_cancel_move(state);
            model.tracks = frames_of(state.edl);
        }
        EXPECT_FALSE(state.move_block_held);
    }

    void flip() {
        state.record_enable = {};
        std::vector<int> tracks;
        // Starts at 1 to leave the video track out, since only audio tracks are flipped.
        for (int track = 1; track <= kAudioTrackLimit; ++track) {
            state.record_enable[track] = chance(40);
            if (state.record_enable[track] && track <= state.edl.audio_track_count) tracks.push_back(track);
        }
        const TimeCode a = between(0, model.edl_end() + 10);
        const TimeCode b = near(a);
        log << "flip " << a << ".." << b << " on " << tracks.size() << " tracks\n";
        Model expected = model;
        // The first two enabled tracks exchange their frames and further ones are ignored. With
        // fewer than two, or an empty range, the expected tracks equal the model, whatever the
        // command answers.
        if (tracks.size() >= 2 && a != b) {
            const int first = tracks[0];
            const int second = tracks[1];
            const TimeCode from = std::min(a, b);
            TimeCode to = std::max(a, b);
            // The last-frame rule goes by the longer of the two tracks: with ends of 100 and 80, a
            // range to 99 is taken to 100.
            if (to == std::max(model.end(first), model.end(second)) - 1) ++to;
            // Both tracks must reach the end of the range before the swap, so the shorter one is
            // filled with black and may become longer through the flip.
            expected.pad(first, to);
            expected.pad(second, to);
            std::swap_ranges(expected.tracks[first].begin() + from, expected.tracks[first].begin() + to,
                             expected.tracks[second].begin() + from);
        }
        state.lift_mark = a;
        state.record_cursor = b;
        if (edl_flip_tracks(state)) model = expected;
    }

    // What a trim of one track does, as the events were before it.
    static bool trim_track(Model& expected, const EdlChains& edl, TimeCode cut, int32_t head, int32_t tail,
                           int track) {
        // Finds the two events that meet at the cut on this track. Past the track's end there is
        // no incoming event, and the outgoing one is the last on the track.
        const EventIndex incoming = edl_event_at(edl, cut, track);
        const EventIndex outgoing = incoming == kNoEvent ? edl.tail[track] : edl.prev(incoming, track);
        const auto lengthen_head = [&](const EdlEvent& event, int32_t amount) {
            if (amount > 0) {
                // A freeze joins its new frames and holds the first of them.
                const TimeCode source = std::max(0, event.play_in - amount);
                // A freeze is replaced whole: holding frame 50 for 10 frames and lengthened by 5,
                // it becomes 15 frames that all hold frame 45. A moving event just gets the new
                // frames put in front.
                const int32_t frames = event.freeze ? amount + event.duration() : amount;
                if (event.freeze) expected.remove(track, event.record_in, event.record_out);
                expected.insert(track, event.record_in,
                                source_frames(event.roll, source, frames, event.freeze));
            }
            if (amount < 0) expected.remove(track, event.record_in, event.record_in - amount);
            // A freeze shortened by 5 at its head holds a frame 5 later, so its remaining frames
            // are rewritten. Black is left out because its frames carry no roll or source time.
            if (amount < 0 && event.freeze && !event.is_black()) {
                const TrackFrame held{event.roll, event.play_in - amount, true};
                std::fill(expected.tracks[track].begin() + event.record_in,
                          expected.tracks[track].begin() + event.record_out + amount, held);
            }
        };
        // The cut falls inside an event here, or past the end of the track, so no outgoing event
        // ends at it. The event under the cut takes both amounts at its own head: head 5 and tail
        // 3 make it 8 longer, which keeps the track in step with the main one.
        if (outgoing == kNoEvent || edl[outgoing].record_out < cut) {
            if (incoming != kNoEvent) lengthen_head(edl[incoming], head + tail);
            return true;
        }
        // The track ends right at the cut, so there is no event to lengthen and black takes the
        // place of the new head frames.
        if (incoming == kNoEvent && head > 0) expected.insert(track, cut, TrackFrames(head));
        // The head goes before the tail because both insert at the cut. The tail frames put in
        // afterwards push the head frames to the right, which leaves them in playing order.
        if (incoming != kNoEvent) lengthen_head(edl[incoming], head);
        const EdlEvent& event = edl[outgoing];
        if (tail > 0) {
            // A lengthened freeze repeats the frame it holds, while a moving event goes on from
            // its play out.
            const TimeCode source = event.freeze ? event.play_in : event.play_out;
            expected.insert(track, cut, source_frames(event.roll, source, tail, event.freeze));
        }
        if (tail < 0 && cut + tail < 0) return false;
        if (tail < 0) expected.remove(track, cut + tail, cut);
        return true;
    }

    void trim() {
        std::vector<int> tracks = enable_random_tracks(false);
        const int main_track = tracks.front();
        const EdlChains& edl = state.edl;
        if (edl.head[main_track] == kNoEvent) return;
        // Kept on the last frame of the main track at most, so that an event is found there; the
        // lines below use it without asking.
        const TimeCode cursor = std::min(between(0, model.edl_end()), model.end(main_track) - 1);
        const EventIndex incoming = edl_event_at(edl, cursor, main_track);
        const EventIndex outgoing = edl.prev(incoming, main_track);
        // Within the two events: what lies beyond is asked about, which another test covers.
        const int32_t head = between(-(edl[incoming].duration() - 1), std::min(20, edl[incoming].play_in));
        const int32_t tail = outgoing == kNoEvent ? 0 : between(-(edl[outgoing].duration() - 1), 20);
        // The trim works on the start of the event under the cursor, not on the cursor itself.
        const TimeCode cut = edl[incoming].record_in;
        log << "trim " << cut << " head " << head << " tail " << tail << "\n";

        Model expected = model;
        bool possible = edl_room_for_event(edl);
        // The call stands before the test of possible, so each track is worked out even after one
        // has failed.
        for (int track : tracks) possible = trim_track(expected, edl, cut, head, tail, track) && possible;
        state.record_cursor = cursor;
        // Plays the part of the trim panel: a longer head means an earlier in point, and a longer
        // tail a later out point. The lambda refers to local values, so it is good only for the
        // call made below.
        trim_panel = [&](TrimPoints& points) {
            points.in_point = points.in_origin - head;
            points.out_point = points.out_origin + tail;
            return TrimChoice::Trim;
        };
        messages.clear();
        const bool done = edl_trim_apply(state);
        // A refusal is an error only where the model finds the trim possible and a slot is free.
        EXPECT_TRUE(done || !possible)
            << testing::PrintToString(messages) << " events " << edl_events_by_time(state.edl).size();
        if (done) model = expected;
    }

    void effect() {
        constexpr EffectKind kinds[] = {EffectKind::Dissolve, EffectKind::Wipe, EffectKind::FadeIn,
                                        EffectKind::FadeOut,  EffectKind::Cut,  EffectKind::Freeze};
        const EffectKind kind = kinds[between(0, 5)];
        const int length = between(0, 40);
        const TimeCode cursor = between(0, model.end(kVideoTrack) + 5);
        log << "effect " << static_cast<char>(kind) << " " << length << " at " << cursor << "\n";
        const EdlChains& edl = state.edl;
        const EventIndex index = edl_video_event_at(edl, cursor);
        Model expected = model;
        TrackFrames& video = expected.tracks[kVideoTrack];
        if (index != kNoEvent) {
            const EdlEvent& event = edl[index];
            // A fade blackens half its length, held to the event's own duration: a length of 30 on
            // 20 frames gives 10 black frames.
            const int32_t black = std::min(length, event.duration()) / 2;
            const auto blacken = [&](TimeCode from, TimeCode to) {
                std::fill(video.begin() + from, video.begin() + to, TrackFrame{});
            };
            switch (kind) {
                // Dissolves and wipes change no frames here, as the model holds no transitions;
                // only that they leave the tracks alone is checked.
                case EffectKind::Dissolve:
                case EffectKind::Wipe: break;
                case EffectKind::FadeOut:
                    if (!event.is_black()) blacken(event.record_out - black, event.record_out);
                    break;
                case EffectKind::FadeIn:
                    if (!event.is_black()) blacken(event.record_in, event.record_in + black);
                    break;
                case EffectKind::Freeze:
                    if (!event.is_black())
                        std::fill(video.begin() + cursor, video.begin() + event.record_out,
                                  TrackFrame{event.roll, event.picture_at(cursor), true});
                    break;
                case EffectKind::Cut: {
                    // A cut lets a frozen event move again from its play in.
                    const TrackFrames moving = source_frames(event.roll, event.play_in, event.duration());
                    std::copy(moving.begin(), moving.end(), video.begin() + event.record_in);
                    const EventIndex previous_index = event.video.prev;
                    if (event.transition != Transition::Dissolve || previous_index == kNoEvent) break;
                    const EdlEvent& previous = edl[previous_index];
                    // Black counts as part of a fade only if it is short enough for the dissolve:
                    // with a length of 20, up to 11 frames, since 11 - 1 = 10.
                    const auto fade_black = [&](const EdlEvent& e) {
                        return e.is_black() && e.duration() - 1 <= event.length / 2;
                    };
                    // This undoes a fade in: the event is extended back over the black. With 10
                    // black frames and a play in of 100, frames 90 to 99 fill them, which needs at
                    // least 10 frames of source before the play in.
                    if (fade_black(previous) && previous.transition == Transition::Cut &&
                        event.play_in >= previous.duration()) {
                        const TrackFrames frames = source_frames(
                            event.roll, event.play_in - previous.duration(), previous.duration());
                        std::copy(frames.begin(), frames.end(), video.begin() + previous.record_in);
                    } else if (fade_black(event)) {
                        // This undoes a fade out: the event before runs on from its play out over
                        // the black one.
                        const TrackFrames frames =
                            source_frames(previous.roll, previous.play_out, event.duration());
                        std::copy(frames.begin(), frames.end(), video.begin() + event.record_in);
                    }
                    break;
                }
            }
        }
        state.record_cursor = cursor;
        if (edl_apply_effect(state, kind, length, between(0, 99))) model = expected;
    }

    // The overlay track's own edits, which leave the other tracks alone.
    void overlay() {
        state.record_enable = {};
        state.record_enable[kOverlayTrack] = chance(80);
        state.follow_source = chance(30);
        state.record_cursor = between(0, state.overlays.end() + 50);
        switch (between(1, 3)) {
            case 1: {
                state.source_is_still = chance(70);
                state.current_source = between(1, 595);
                state.source_position = between(100, 200);
                log << "overlay record at " << state.record_cursor << "\n";
                ASSERT_TRUE(ed_overlay_record(state, true));
                // The second position may lie before, at or after the first, so recordings run
                // both ways and may be empty.
                state.source_position += between(-60, 60);
                // Neither ed_overlay_record nor ed_overlay_set_transition is relied on to back up,
                // so the caller does it once the edit has succeeded.
                if (ed_overlay_record(state, true)) edl_undo_backup(state, UndoAction::RecordOverlay);
                // Put back so that later edits do not find a still as their source.
                state.source_is_still = false;
                break;
            }
            case 2: {
                constexpr EffectKind kinds[] = {EffectKind::Dissolve, EffectKind::Wipe, EffectKind::FadeIn,
                                                EffectKind::FadeOut, EffectKind::Cut};
                const EffectKind kind = kinds[between(0, 4)];
                log << "overlay effect " << static_cast<char>(kind) << " at " << state.record_cursor << "\n";
                if (ed_overlay_set_transition(state, kind, between(0, 40), between(0, 99)))
                    edl_undo_backup(state, UndoAction::OverlayEffect);
                break;
            }
            default: {
                const int32_t head = between(-20, 20);
                const int32_t tail = between(-20, 20);
                log << "overlay trim at " << state.record_cursor << " head " << head << " tail " << tail
                    << "\n";
                // The trim needs the overlay button, so it is switched on even if the draw above
                // left it off.
                state.record_enable[kOverlayTrack] = true;
                trim_panel = [&](TrimPoints& points) {
                    points.in_point = points.in_origin - head;
                    points.out_point = points.out_origin + tail;
                    return chance(20) ? TrimChoice::Slide : TrimChoice::Trim;
                };
                edl_trim_apply(state);
                break;
            }
        }
    }

    void undo() {
        const UndoRing& ring = state.undo;
        // When the latest backup is also the oldest one held, there is nothing to go back to and
        // the command must say so.
        const bool refused = (ring.counter - 1) % kUndoSlotCount == ring.oldest;
        const int line = between(0, std::min(ring.counter, kUndoSlotCount) - 1);
        const int backup = ring.counter - 1 - line;
        log << "undo " << line << (refused ? " refused" : "") << "\n";
        picks.push_back(line);
        messages.clear();
        edl_undo_command(state);
        // A refused undo may leave the pick unused, and it must not answer a later question.
        picks.clear();
        if (refused) {
            EXPECT_EQ(messages, std::vector<std::string>{"Cannot Undo / No Edits to Undo"});
            return;
        }
        EXPECT_TRUE(state.changes_made);
        model.tracks = history[backup].first;
        EXPECT_EQ(describe(state), describe(history[backup].second));
    }

    void save_and_load() {
        const int number = between(1, 3);
        log << "save and load " << number << "\n";
        ASSERT_TRUE(edl_save_from_editor(state, number));
        EXPECT_FALSE(state.changes_made);
        // Copies are taken before loading, since the load replaces the document they are compared
        // with.
        const std::vector<StoredEvent> events = stored_events(state.edl);
        const AudioMix mix = state.mix;
        const OverlayList overlays = state.overlays;
        ASSERT_TRUE(edl_load_into_editor(state, number));
        EXPECT_EQ(stored_events(state.edl), events);
        EXPECT_EQ(state.mix, mix);
        EXPECT_EQ(state.overlays, overlays);
        EXPECT_EQ(state.current_edl, number);
        if (events.empty()) model = {};
    }

    // Mix points and overlays ride along, so that undo and saving must keep them.
    void add_mix_and_overlays() {
        for (int track = 1; track <= state.edl.audio_track_count; ++track) {
            // Results of these insertions are ignored: the points only need to be varied, and a
            // list may refuse one.
            for (int i = 0; i < 4; ++i) {
                ed_mix_insert_point(
                    state.mix[track],
                    {between(1, 2000), between(0, kHighestLevel), between(0, 100), chance(50)}, chance(50));
            }
        }
        std::vector<OverlayEvent> overlays;
        for (int i = 0; i < 5; ++i) {
            overlays.push_back({.still = chance(30) ? kNoStill : between(1, 595),
                                .in_travel = between(0, 10),
                                .hold = between(1, 100),
                                .out_travel = between(0, 10),
                                .transition = chance(50) ? kOverlayDissolve : kOverlayFade,
                                .in_length = between(0, 20),
                                .out_length = between(0, 20)});
        }
        ASSERT_TRUE(ed_overlay_insert(state.overlays, 0, overlays));
        // Without this backup the new points and overlays would be in the state but in no history
        // entry.
        edl_undo_backup(state, UndoAction::RecordOverlay);
    }

    // State, model and history carry over when a test calls this again with the next seed; only
    // the random sequence restarts. A failing seed therefore has to be replayed after the seeds
    // before it.
    void run(unsigned seed, int edits) {
        random.seed(seed);
        // Takes in the backups that exist before the first edit, so that history indexes match the
        // counter from the start.
        note_backups();
        add_mix_and_overlays();
        note_backups();
        for (int edit = 0; edit < edits; ++edit) {
            const int choice = between(1, 100);
            if (choice <= 30) {
                record();
            } else if (choice <= 42) {
                lift();
            } else if (choice <= 56) {
                move();
            } else if (choice <= 62) {
                flip();
            } else if (choice <= 74) {
                trim();
            } else if (choice <= 84) {
                effect();
            } else if (choice <= 89) {
                overlay();
            } else if (choice <= 96) {
                undo();
            } else {
                save_and_load();
            }
            note_backups();
            // A failed assertion in an edit only leaves that edit's method, so the run has to stop
            // here before checking further.
            if (HasFailure()) break;
            expect_sound(state);
            EXPECT_EQ(frame_difference(frames_of(state.edl), model.tracks), "");
            if (HasFailure()) break;
        }
        EXPECT_FALSE(HasFailure()) << "seed " << seed << ", edits:\n" << log.str();
    }
};

TEST_F(RandomEdits, AgreeWithAModelOfFrames) {
    for (unsigned seed = 1; seed <= 12 && !HasFailure(); ++seed) {
        run(seed, 250);
        // Each seed's report should list its own edits only.
        log.str("");
    }
}

TEST_F(RandomEdits, LeaveTheTracksThatTheSystemLacksAlone) {
    state.edl.audio_track_count = 4;
    // The track count is set before the new EDL is started, so the first backups are already made
    // with four audio tracks. Buttons of higher tracks are still pressed at random and must have
    // no effect.
    edl_start_new(state);
    for (unsigned seed = 21; seed <= 23 && !HasFailure(); ++seed) {
        run(seed, 250);
        log.str("");
    }
}

}  // namespace
}  // namespace kestrel
