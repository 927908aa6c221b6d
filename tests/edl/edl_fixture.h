// A job on a test workstation, an editor state whose questions are answered by the test, and the checks that
// every EDL, mix and overlay list must pass between edits.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "edl/edit/edit_state.h"
#include "edl/edit/record.h"
#include "edl/storage/load_save.h"
#include "edl/store/normalise.h"
#include "edl/undo/undo.h"
#include "job/job_files.h"
#include "job/messages.h"
#include "platform/tables/database.h"
#include "support/test_workstation.h"

namespace kestrel {

// One frame of a track as a viewer sees it. Black has no source; a freeze shows its first frame throughout.
struct TrackFrame {
    // These defaults are what frame_of returns for black, so two black frames compare equal
    // whatever source position or freeze flag their events carry.
    int roll = kBlackRoll;
    TimeCode source = 0;
    bool freeze = false;
    bool operator==(const TrackFrame&) const = default;
};
using TrackFrames = std::vector<TrackFrame>;
using AllTrackFrames = std::array<TrackFrames, kChainCount>;

inline TrackFrame frame_of(const EdlEvent& event, int32_t offset) {
    if (event.is_black()) return {};
    // With an in-point of 100, offset 7 gives source 107 when playing and 100 when frozen.
    return {event.roll, event.freeze ? event.play_in : event.play_in + offset, event.freeze};
}

inline AllTrackFrames frames_of(const EdlChains& edl) {
    // Each event is spread out into its frames, so one shot in two adjoining pieces gives the same
    // list as the shot in one piece. A comparison therefore tests what is seen, not how the events
    // are cut.
    AllTrackFrames frames;
    for (int track = 0; track < kChainCount; ++track) {
        for (EventIndex index : edl_track_events(edl, track)) {
            for (int32_t offset = 0; offset < edl[index].duration(); ++offset)
                frames[track].push_back(frame_of(edl[index], offset));
        }
    }
    return frames;
}

// Empty when the tracks hold the same frames, else where they first differ.
inline std::string frame_difference(const AllTrackFrames& actual, const AllTrackFrames& expected) {
    const auto text = [](const TrackFrames& frames, std::size_t at) {
        // One track may be shorter than the other, so the position can lie past its end.
        if (at >= frames.size()) return std::string("(end)");
        return std::to_string(frames[at].roll) + ":" + std::to_string(frames[at].source) +
               (frames[at].freeze ? " frozen" : "");
    };
    std::string difference;
    for (int track = 0; track < kChainCount; ++track) {
        const TrackFrames& a = actual[track];
        const TrackFrames& e = expected[track];
        std::size_t at = 0;
        while (at < a.size() && at < e.size() && a[at] == e[at]) ++at;
        // Equal only if both lists ran out together; a track that is the start of a longer one
        // still counts as different.
        if (at == a.size() && at == e.size()) continue;
        // Gives a line such as "track 1 has 99 frames, not 100; at frame 99 (end) instead of
        // 2:149", where 2:149 is reel and source frame.
        difference += "track " + std::to_string(track) + " has " + std::to_string(a.size()) +
                      " frames, not " + std::to_string(e.size()) + "; at frame " + std::to_string(at) + " " +
                      text(a, at) + " instead of " + text(e, at) + "\n";
    }
    return difference;
}

// Gapless chains from the start whose links agree, events of their own track, and transitions that fit.
inline void expect_sound_edl(const EdlChains& edl) {
    for (int track = 0; track < kChainCount; ++track) {
        // Tracks beyond the EDL's audio tracks must be empty. Track 0 is video and does not come
        // in here.
        if (track > edl.audio_track_count) {
            EXPECT_EQ(edl.head[track], kNoEvent) << "track " << track;
            continue;
        }
        EventIndex previous = kNoEvent;
        TimeCode time = edl.start;
        int count = 0;
        for (EventIndex index = edl.head[track]; index != kNoEvent; index = edl.next(index, track)) {
            // Checked before the event is read. The count stops links that form a ring, and the
            // ASSERT leaves this function, since nothing after a bad link can be followed.
            ASSERT_TRUE(index > 0 && index < edl.next_free() && ++count <= kMaxEdlEvents)
                << "track " << track;
            const EdlEvent& event = edl[index];
            EXPECT_EQ(event.links(track).prev, previous) << "track " << track << " event " << index;
            EXPECT_EQ(event.record_in, time) << "track " << track << " event " << index;
            EXPECT_GT(event.duration(), 0) << "track " << track << " event " << index;
            // duration() is compared with the record span, so the two ways to get an event's
            // length must agree.
            EXPECT_EQ(event.record_out - event.record_in, event.duration());
            if (track == kVideoTrack) {
                EXPECT_EQ(event.mode, EventMode::Video) << index;
            } else {
                EXPECT_TRUE(event.mode == EventMode::Audio && event.channel == track) << index;
            }
            const bool last = event.links(track).next == kNoEvent;
            // Black between other events has the fixed source in; closing black may have another.
            if (event.is_black() && !last) {
                EXPECT_EQ(event.play_in, kBlackSourceIn) << index;
            }
            time = event.record_out;
            previous = index;
        }
        // On an empty track this asks that the tail is kNoEvent too.
        EXPECT_EQ(edl.tail[track], previous) << "track " << track;
    }
    // A second pass over video alone, for the rules on transitions, which also look at the next
    // event.
    for (EventIndex index = edl.head[kVideoTrack]; index != kNoEvent; index = edl.next(index, kVideoTrack)) {
        const EdlEvent& event = edl[index];
        // The first event has nothing before it to dissolve or wipe from.
        if (index == edl.head[kVideoTrack]) {
            EXPECT_FALSE(event.dissolves_or_wipes()) << index;
        }
        // A transition is centred on the cut, so half of it lies in the event: a length of 60
        // needs at least 30 frames.
        EXPECT_TRUE(event.length >= 0 && event.length <= 2 * event.duration()) << index;
        if (event.dissolves_or_wipes()) {
            EXPECT_GT(event.length, 0) << index;
        }
        const EventIndex next = event.video.next;
        if (next != kNoEvent && edl[next].dissolves_or_wipes()) {
            // This event's transition must be over before the next begins. With events at 100 and
            // 150 and lengths 40 and 60, the first ends at 120 and the second starts at 120, which
            // just fits.
            EXPECT_GE(edl[next].record_in - edl[next].length / 2, event.record_in + event.length / 2) << next;
        }
    }
    // The limit is for the events of all tracks together.
    EXPECT_LE(std::ssize(edl_events_by_time(edl)), kMaxEdlEvents);
}

inline void expect_sound_mix(const AudioMix& mix) {
    for (const MixList& list : mix.lists) {
        // An ASSERT, because front() and back() below need points to read.
        ASSERT_GE(list.points.size(), 2u);
        EXPECT_LE(std::ssize(list.points), kMaxMixPoints);
        // The end points stay at 0 and kMixEndPosition, and the positions between must rise
        // strictly, so no two points share one.
        EXPECT_EQ(list.points.front().position, 0);
        EXPECT_EQ(list.points.back().position, kMixEndPosition);
        for (std::size_t i = 1; i < list.points.size(); ++i)
            EXPECT_LT(list.points[i - 1].position, list.points[i].position);
    }
}

inline void expect_sound_overlays(const OverlayList& list) {
    EXPECT_LE(std::ssize(list.events), kMaxOverlayEvents);
    // The list starts at 0 and has no gaps; a stretch without a picture is an event with kNoStill.
    TimeCode time = 0;
    for (const OverlayEvent& event : list.events) {
        EXPECT_EQ(event.record_in, time);
        EXPECT_GT(event.length(), 0);
        EXPECT_EQ(event.record_out, event.record_in + event.length());
        EXPECT_TRUE(event.hold >= 0 && event.hold <= 32767 && event.in_travel >= 0 && event.out_travel >= 0);
        time = event.record_out;
    }
}

inline void expect_sound(const EdlDocument& document) {
    // A failed ASSERT leaves only the check it is in, so the other lists are still looked at.
    expect_sound_edl(document.edl);
    expect_sound_mix(document.mix);
    expect_sound_overlays(document.overlays);
}

// What a file keeps of the events: not their places in the array, their links or their cached positions.
struct StoredEvent {
    int roll;
    EventMode mode;
    int channel;
    Transition transition;
    int wipe, length, fx_file;
    TimeCode play_in, play_out, record_in, record_out;
    bool freeze, drop_frame;
    // Compares all the fields, including one added later, which stored_events must then fill.
    bool operator==(const StoredEvent&) const = default;
};

inline std::vector<StoredEvent> stored_events(const EdlChains& edl) {
    std::vector<StoredEvent> stored;
    for (const EdlEvent& e : edl_events_by_time(edl)) {
        // The values go in by position, in the order of the fields. Several neighbours have the
        // same type, so a swap would compile and go unnoticed.
        stored.push_back({e.roll, e.mode, e.channel, e.transition, e.wipe, e.length, e.fx_file, e.play_in,
                          e.play_out, e.record_in, e.record_out, e.freeze, e.drop_frame});
    }
    return stored;
}

// A document as text, so that a failed comparison shows where the two differ.
inline std::string describe(const EdlDocument& document) {
    // Holds events, mix and overlays only. Cursor, marks, the held block and the undo slots are
    // left out, so equal texts say nothing about those.
    std::string text;
    for (const EdlEvent& e : edl_events_by_time(document.edl)) {
        text += "event " + std::to_string(e.number) + ": roll " + std::to_string(e.roll) + " " +
                static_cast<char>(e.mode) + std::to_string(e.channel) + " " +
                static_cast<char>(e.transition) + std::to_string(e.length) + " w" + std::to_string(e.wipe) +
                " fx" + std::to_string(e.fx_file) + " play " + std::to_string(e.play_in) + ".." +
                std::to_string(e.play_out) + " record " + std::to_string(e.record_in) + ".." +
                std::to_string(e.record_out) + (e.freeze ? " freeze" : "") + (e.drop_frame ? " drop" : "") +
                " mark '" + static_cast<char>(e.mark) + "'\n";
    }
    for (int track = kFirstAudioTrack; track <= kAudioTrackLimit; ++track) {
        text += "mix " + std::to_string(track) + ":";
        for (const VolumePoint& p : document.mix[track].points) {
            text += " " + std::to_string(p.position) + "/" + std::to_string(p.level) + "/" +
                    std::to_string(p.pan) + (p.fade ? "r" : "");
        }
        text += "\n";
    }
    for (const OverlayEvent& o : document.overlays.events) {
        text += "overlay " + std::to_string(o.record_in) + ".." + std::to_string(o.record_out) + " still " +
                std::to_string(o.still) + " " + std::to_string(o.in_travel) + "/" + std::to_string(o.hold) +
                "/" + std::to_string(o.out_travel) + " t" + std::to_string(o.transition) + " " +
                std::to_string(o.in_length) + "/" + std::to_string(o.out_length) + "\n";
    }
    return text;
}

// Base of the EDL tests: sets up a job, connects the editor's questions to queues that a test
// fills beforehand, and gathers messages for it to check.
struct EdlTest : testing::Test {
    // Declared before the state, so it is built first and destroyed last.
    TestWorkstation workstation;
    EditState state;
    std::vector<std::string> messages;
    std::deque<EditAnswer> answers;        // for ask_yes_no; Yes when empty
    std::deque<std::optional<int>> picks;  // for pick; cancelled when empty
    std::function<TrimChoice(TrimPoints&)> trim_panel = [](TrimPoints&) { return TrimChoice::Cancel; };

    void SetUp() override {
        ASSERT_TRUE(job_create_files());
        listen();
        connect_hooks(state);
        edl_start_new(state);
        // What the setup itself reported must not count as a message of the test.
        messages.clear();
    }

    // Messages and database errors go to `messages`. A restart of the workstation forgets this.
    void listen() {
        // Title and text are joined with a slash, so a message without text ends in " / ".
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
        db_set_error_hook([this](DbError error) {
            messages.push_back("Database error " + std::to_string(static_cast<int>(error)));
        });
    }

    void connect_hooks(EditState& editor) {
        editor.hooks.ask_yes_no = [this](std::string_view, std::string_view) {
            // Yes without a queued answer lets a test ignore questions it does not care about. One
            // that must see the question queues an answer and checks that it was used.
            if (answers.empty()) return EditAnswer::Yes;
            const EditAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        editor.hooks.confirm = [](std::string_view, std::string_view) { return true; };
        editor.hooks.pick = [this](std::string_view, const std::vector<std::string>&) {
            if (picks.empty()) return std::optional<int>();
            const std::optional<int> pick = picks.front();
            picks.pop_front();
            return pick;
        };
        // Looks up trim_panel at each call, so a test can put in another panel after the setup.
        editor.hooks.trim_panel = [this](TrimPoints& points) { return trim_panel(points); };
    }

    // Both presses of Record on the enabled tracks, and what the editor's command does around them.
    bool record(int reel, TimeCode source_in, TimeCode source_out, TimeCode cursor) {
        state.current_source = reel;
        state.record_cursor = cursor;
        // Spans both presses on all tracks; commit() is reached only when each press has gone
        // through.
        EditTransaction edit(state);
        // All tracks get the first press before any gets the second, as the first opens the record
        // and the second closes it.
        for (TimeCode position : {source_in, source_out}) {
            for (int track : edl_enabled_tracks(state)) {
                const RecordResult result = edl_record_on_track(state, position, track);
                // NothingRecorded is let through, so one track without a result does not stop the
                // others.
                if (result != RecordResult::Done && result != RecordResult::NothingRecorded) {
                    state.record_open = {};  // the command is cancelled on every track
                    return false;
                }
            }
        }
        // The check comes first, so an EDL that fails it is not committed.
        if (!edl_check_and_join(state.edl) || !edit.commit()) return false;
        // The snapshot is taken after the edit, so the newest undo slot holds the document with
        // the recording in it.
        edl_undo_backup(state, UndoAction::Record);
        return true;
    }

    void enable(std::initializer_list<int> tracks) {
        // Replaces the selection instead of adding to it. The order of the numbers does not
        // matter, as each only sets its own flag.
        state.record_enable = {};
        for (int track : tracks) state.record_enable[track] = true;
    }
};

}  // namespace kestrel
