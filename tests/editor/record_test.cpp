// The Record command's two presses, its refusals and keep-sync.
#include "editor/record/record_command.h"

#include "base/text.h"
#include "edit_fixture.h"
#include "edl/undo/snapshot.h"

namespace kestrel {
namespace {

// Drives ed_record_press through a first press that marks and a second that records, then compares
// the resulting events as text. The record helper makes both presses and hands back what the
// second returned, and track writes a track's events as roll, source in and duration. Tests that
// expect no change copy the document part of the state beforehand, compare it afterwards and read
// the messages that the fixture gathered. Source 5 and two audio tracks are the starting point,
// which a test may replace.
struct Record : EditorFixture {
    void SetUp() override {
        EditorFixture::SetUp();
        state.edl.audio_track_count = 2;
        state.current_source = 5;
    }

    // Marks at one source frame, records up to another.
    RecordPress record(TimeCode from, TimeCode to) {
        // Only the source position moves between the presses: 100 and then 150 give source in 100
        // and a length of 50. The record cursor is the caller's to set, and it decides where the
        // event lands.
        state.source_position = from;
        EXPECT_EQ(ed_record_press(state), RecordPress::Marked);
        state.source_position = to;
        return ed_record_press(state);
    }

    std::string track(int number) const {
        std::string text;
        // Each event ends in a blank, so an empty track gives an empty string and two events read
        // as "6:10+10 5:100+50 ".
        for (const EventIndex index : edl_track_events(state.edl, number)) {
            const EdlEvent& event = state.edl[index];
            text += format_text("%d:%d+%d ", event.roll, event.play_in, event.duration());
        }
        return text;
    }
};

TEST_F(Record, TwoPressesInsertTheMarkedStretchOnEveryButtonsTrack) {
    state.record_enable[kVideoTrack] = state.record_enable[1] = true;
    ASSERT_EQ(record(100, 150), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), "5:100+50 ");
    EXPECT_EQ(track(1), "5:100+50 ");
    EXPECT_EQ(track(2), "");
    // The cursor has moved from 0 to the end of what was recorded, ready for the next event.
    EXPECT_EQ(state.record_cursor, 50);
    EXPECT_FALSE(edl_record_is_open(state));
    EXPECT_TRUE(state.changes_made && state.record_pressed);
    EXPECT_FALSE(edl_undo_find_snapshots().empty());

    // Inserting at the start pushes what was there along.
    state.record_cursor = 0;
    // Another roll, so that the new event can be told from the one it pushes along.
    state.current_source = 6;
    ASSERT_EQ(record(10, 20), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), "6:10+10 5:100+50 ");
    EXPECT_EQ(state.record_cursor, 10);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(Record, OverwriteReplacesInsteadOfInserting) {
    state.record_enable[kVideoTrack] = true;
    ASSERT_EQ(record(100, 200), RecordPress::Recorded);
    // With follow_source set the 30 frames replace 20 to 50 of the 100-frame event. Its first 20
    // frames stay, and it resumes at source 100 + 50 = 150 with 50 left, so the track is still 100
    // long.
    state.follow_source = true;
    state.record_cursor = 20;
    state.current_source = 6;
    ASSERT_EQ(record(0, 30), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), "5:100+20 6:0+30 5:150+50 ");
}

TEST_F(Record, KeepSyncGivesTheOtherTracksBlackOfTheSameLength) {
    state.settings.keep_sync_on_rec = true;
    state.record_enable[kVideoTrack] = state.record_enable[1] = state.record_enable[2] = true;
    ASSERT_EQ(record(0, 40), RecordPress::Recorded);
    // With their buttons off, both audio tracks can stay level with the video only through the 10
    // frames of black put in before their 40.
    state.record_enable[1] = state.record_enable[2] = false;
    state.record_cursor = 0;
    ASSERT_EQ(record(100, 110), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), "5:100+10 5:0+40 ");
    EXPECT_EQ(track(1), format_text("999:%d+10 5:0+40 ", kBlackSourceIn));
    EXPECT_EQ(track(2), track(1));

    state.follow_source = true;  // overwriting keeps sync by itself
    state.record_cursor = 0;
    ASSERT_EQ(record(200, 205), RecordPress::Recorded);
    // The video's length did not change, so the audio still has just the one black event from the
    // insert above.
    EXPECT_EQ(track(1), format_text("999:%d+10 5:0+40 ", kBlackSourceIn));
}

// Nothing recorded leaves the EDL as it was, without the black that the first press padded a track with,
// and marks no change.
TEST_F(Record, TwoPressesAtOnePlaceRecordNothing) {
    state.record_enable[kVideoTrack] = state.record_enable[1] = true;
    ASSERT_EQ(record(100, 100), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), "");
    EXPECT_FALSE(edl_record_is_open(state));
    lay(kVideoTrack, {{5, 0, 50}});
    // Frame 50 is the end of the video but lies beyond the empty audio 1, so the first press has
    // to pad that track with 50 frames of black. The comparison below fails if the second press
    // leaves them there.
    state.record_cursor = 50;
    const EdlDocument before = state;
    ASSERT_EQ(record(100, 100), RecordPress::Recorded);
    // The copy and the cast take the document part alone, so fields that belong only to the editor
    // state are not compared.
    EXPECT_EQ(static_cast<const EdlDocument&>(state), before);
    EXPECT_FALSE(edl_record_is_open(state));
    EXPECT_FALSE(state.changes_made);
    EXPECT_TRUE(edl_undo_find_snapshots().empty());
    EXPECT_TRUE(messages.empty());
}

// When the EDL cannot take the press on every track it takes it on none: the tracks stay in sync.
TEST_F(Record, AFullEdlTakesThePressOnNoTrack) {
    state.record_enable[kVideoTrack] = state.record_enable[1] = true;
    std::vector<EdlEvent> events;
    // 500 cuts on the video and 497 on audio 1 make 997 events. That still leaves room for the
    // first press to mark, as the helper expects, and it is the second that is refused.
    for (int frame = 0; frame < 500; ++frame)
        events.push_back(edl_cut_event(kVideoTrack, 5, frame, frame, 1));
    for (int frame = 0; frame < 497; ++frame) events.push_back(edl_cut_event(1, 5, frame, frame, 1));
    edl_assign(state.edl, events);
    const EdlDocument before = state;
    EXPECT_EQ(record(100, 110), RecordPress::Refused);
    EXPECT_EQ(static_cast<const EdlDocument&>(state), before);
    EXPECT_FALSE(edl_record_is_open(state));
    EXPECT_FALSE(state.changes_made);
    EXPECT_EQ(messages, std::vector<std::string>{"Edit Error / EDL too full"});

    // An overlay whose tracks keep sync with black goes in with the black or not at all.
    messages.clear();
    // The first refusal left the document untouched, so the copy in before still serves for this
    // one.
    state.record_enable = {};
    state.record_enable[kOverlayTrack] = true;
    state.settings.keep_sync_on_rec = true;
    state.source_is_still = true;
    EXPECT_EQ(record(100, 110), RecordPress::Refused);
    EXPECT_EQ(static_cast<const EdlDocument&>(state), before);
    EXPECT_FALSE(edl_record_is_open(state));
    EXPECT_EQ(messages, std::vector<std::string>{"Edit Error / EDL too full"});
}

TEST_F(Record, RefusalsChangeNothing) {
    const struct {
        void (*arrange)(EditorState&);
        const char* message;
    } cases[] = {
        {[](EditorState& s) { s.record_enable = {}; }, "Cannot Record Event / No Mode Selected"},
        {[](EditorState& s) { s.lift_pending = true; }, "Cannot Record Event / Lift in Progress"},
        {[](EditorState& s) { s.move_block_held = true; }, "Cannot Record Event / Lift in Progress"},
        {[](EditorState& s) { s.trim_active = true; }, "Cannot Record Event / Trim in Progress"},
        {[](EditorState& s) { s.current_source = 0; }, "Cannot Record Event / Illegal Source Number"},
        {[](EditorState& s) { s.current_edl = s.current_source; },
         "Cannot Record Event / Illegal Source Number"},
    };
    for (const auto& c : cases) {
        // A fresh state keeps one case's flag from causing the next case's refusal. It also wipes
        // what SetUp chose, so the source and the buttons are set again before arrange spoils one
        // of them.
        state = EditorState{};
        state.current_source = 5;
        state.record_enable[kVideoTrack] = state.record_enable[kOverlayTrack] = true;
        c.arrange(state);
        messages.clear();
        const EdlDocument before = state;
        EXPECT_NE(ed_record_press(state), RecordPress::Marked) << c.message;
        EXPECT_FALSE(edl_record_is_open(state)) << c.message;
        EXPECT_EQ(static_cast<const EdlDocument&>(state), before) << c.message;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

TEST_F(Record, TheEditAlonePressesTheVideoAndAudioTracksAndSaysWhetherItWasRefused) {
    state.record_enable[kVideoTrack] = state.record_enable[kOverlayTrack] = true;
    state.source_position = 100;
    EXPECT_TRUE(ed_record_edit(state));
    EXPECT_TRUE(state.record_open[kVideoTrack]);
    // The overlay button is on as well, yet its track does not open: this command leaves overlays
    // out.
    EXPECT_FALSE(state.record_open[kOverlayTrack]);
    state.source_position = 140;
    EXPECT_TRUE(ed_record_edit(state));
    EXPECT_EQ(track(kVideoTrack), "5:100+40 ");
    EXPECT_TRUE(state.overlays.events.empty());

    state.lift_pending = true;
    const EdlDocument before = state;
    // True stands for a mark as well as for a finished record, so false is the caller's only sign
    // of a refusal.
    EXPECT_FALSE(ed_record_edit(state));
    EXPECT_EQ(static_cast<const EdlDocument&>(state), before);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot Record Event / Lift in Progress"});
}

TEST_F(Record, BlackCanBeRecorded) {
    state.current_source = kBlackRoll;
    state.record_enable[kVideoTrack] = state.record_enable[1] = true;
    // Positions in black count from kBlackSourceIn, so the presses and the expected text are both
    // built from it.
    ASSERT_EQ(record(kBlackSourceIn, kBlackSourceIn + 30), RecordPress::Recorded);
    EXPECT_EQ(track(kVideoTrack), format_text("999:%d+30 ", kBlackSourceIn));
    EXPECT_EQ(track(1), track(kVideoTrack));
}

}  // namespace
}  // namespace kestrel
