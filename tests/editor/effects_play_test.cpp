// Playing an EDL with built transitions: each one plays its effect file over the cut, and the events on
// either side give up the frames that it covers.
#include <gtest/gtest.h>

#include <vector>

#include "editor/effects/effect_files.h"
#include "editor/effects/effects.h"
#include "editor/playback/play_events.h"
#include "editor/state.h"
#include "engine/engine.h"
#include "engine/file_play.h"
#include "job/messages.h"
#include "media/catalog.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

struct EffectPlay : testing::Test {
    TestWorkstation workstation{SupportFiles::Installed};
    EditorState& state = ed_state();

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 60, .sound = TestSound::None});
        make_test_reel({.number = 2, .frames = 60, .sound = TestSound::None});
        ASSERT_TRUE(rtv_startup({.input = {}}));
        job_set_message_hook([](std::string_view, std::string_view) {});
        // A cut, a dissolve of 10 into reel 2, a cut, and a wipe of 6 into reel 2.
        std::vector<EdlEvent> events = {
            edl_cut_event(kVideoTrack, 1, 0, 0, 30), edl_cut_event(kVideoTrack, 2, 20, 30, 30),
            edl_cut_event(kVideoTrack, 1, 10, 60, 18), edl_cut_event(kVideoTrack, 2, 10, 78, 22)};
        events[1].transition = Transition::Dissolve;
        events[1].length = 10;
        events[3].transition = Transition::Wipe;
        events[3].wipe = 4;
        events[3].length = 6;
        state.settings.spfx_enabled = true;
        ASSERT_EQ(assign_and_build(events), 2);
    }
    int assign_and_build(const std::vector<EdlEvent>& events) {
        state.edl = {};
        edl_assign(state.edl, events);
        ed_fx_scan_files();
        return ed_fx_build_all(state.edl, {}).built;
    }
    void TearDown() override {
        job_set_message_hook({});
        rtv_shutdown();
    }

    struct Played {
        int file;
        uint32_t record_in;
        uint32_t record_out;
        uint32_t source_in;
        PlayKind kind;
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> video_stream() {
        ed_build_play_events(state, 100);
        std::vector<Played> played;
        for (uint16_t n = rtv_request().heads[kVideoStream]; n != kNoPlayEvent; n = rtv_event_entry(n).next) {
            const PlayEvent& e = rtv_event_entry(n);
            played.push_back({e.file, e.record_in, e.record_out, e.source_in, e.kind});
            if (played.size() > 10) break;
        }
        return played;
    }
};

void PrintTo(const EffectPlay::Played& p, std::ostream* os) {
    *os << "{file " << p.file << ", " << p.record_in << ".." << p.record_out << " from " << p.source_in
        << ", kind " << static_cast<int>(p.kind) << "}";
}

TEST_F(EffectPlay, EachBuiltTransitionPlaysItsFileCentredOnTheCut) {
    const int dissolve = state.edl[2].fx_file + kEffectFileBase;
    const int wipe = state.edl[4].fx_file + kEffectFileBase;
    EXPECT_EQ(video_stream(), (std::vector<Played>{{1, 0, 25, 0, PlayKind::Normal},
                                                   {dissolve, 25, 35, 0, PlayKind::Normal},
                                                   {2, 35, 60, 25, PlayKind::Normal},
                                                   {1, 60, 75, 10, PlayKind::Normal},
                                                   {wipe, 75, 81, 0, PlayKind::Normal},
                                                   {2, 81, 100, 13, PlayKind::Normal}}));
    // The effect file's own frames are looked up.
    const PlayEvent& transition = rtv_event_entry(rtv_event_entry(1).next);
    EXPECT_GT(transition.last_position, transition.first_position);
    EXPECT_GT(transition.end_position, transition.last_position);
}

// The files that a build gives its transitions are the EDL's to keep: leaving it asks first.
TEST_F(EffectPlay, ABuildChangesTheEdl) {
    state.edl[4].fx_file = 0;
    state.changes_made = false;
    ed_fx_build_missing();
    EXPECT_NE(state.edl[4].fx_file, 0);
    EXPECT_TRUE(state.changes_made);
}

TEST_F(EffectPlay, WithEffectsOffOrUnbuiltTransitionsPlayAsCuts) {
    state.settings.spfx_enabled = false;
    ed_fx_clear_marks_all(state.edl);
    const std::vector<Played> cuts = {{1, 0, 30, 0, PlayKind::Normal},
                                      {2, 30, 60, 20, PlayKind::Normal},
                                      {1, 60, 78, 10, PlayKind::Normal},
                                      {2, 78, 100, 10, PlayKind::Normal}};
    EXPECT_EQ(video_stream(), cuts);

    state.settings.spfx_enabled = true;
    state.edl[2].fx_file = 0;
    state.edl[4].fx_file = 0;
    ed_fx_clear_marks_all(state.edl);
    EXPECT_EQ(video_stream(), cuts);
}

TEST_F(EffectPlay, AnEffectFileOfAnotherLengthPlaysAsMissing) {
    state.edl[4].length = 8;
    ed_fx_clear_marks_all(state.edl);
    const std::vector<Played> played = video_stream();
    ASSERT_EQ(played.size(), 6u);
    EXPECT_EQ(played[4], (Played{state.edl[4].fx_file + kEffectFileBase, 74, 82, 0, PlayKind::Missing}));
    EXPECT_EQ(played[5].record_in, 82u);
}

// A one-frame dissolve into a freeze is held for the whole of the freeze: its frame is the effect file's.
TEST_F(EffectPlay, AFreezeAfterAOneFrameTransitionHoldsTheEffectFrame) {
    std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 1, 0, 0, 30),
                                    edl_cut_event(kVideoTrack, 2, 20, 30, 30)};
    events[1].transition = Transition::Dissolve;
    events[1].length = 1;
    events[1].freeze = true;
    ASSERT_EQ(assign_and_build(events), 1);
    const int effect = state.edl[2].fx_file + kEffectFileBase;
    EXPECT_EQ(video_stream(), (std::vector<Played>{{1, 0, 29, 0, PlayKind::Normal},
                                                   {effect, 29, 30, 0, PlayKind::Normal},
                                                   {effect, 30, 60, 0, PlayKind::Freeze},
                                                   {0, 60, 100, 0, PlayKind::Black}}));
    // Without the transition the freeze holds its own first frame.
    state.edl[2].transition = Transition::Cut;
    state.edl[2].length = 0;
    ed_fx_clear_marks_all(state.edl);
    EXPECT_EQ(video_stream()[1], (Played{2, 30, 60, 20, PlayKind::Freeze}));
}

// A transition that reaches past the whole of a short incoming event goes on into the event after it, which
// gives up the frames that the transition covers; the stream stays gapless.
TEST_F(EffectPlay, ATransitionLongerThanItsIncomingEventLinksToTheEventAfter) {
    std::vector<EdlEvent> events = {edl_cut_event(kVideoTrack, 1, 0, 0, 30),
                                    edl_cut_event(kVideoTrack, 2, 20, 30, 3),
                                    edl_cut_event(kVideoTrack, 1, 40, 33, 20)};
    events[1].transition = Transition::Dissolve;
    events[1].length = 10;
    ASSERT_EQ(assign_and_build(events), 1);
    const int effect = state.edl[2].fx_file + kEffectFileBase;
    EXPECT_EQ(video_stream(), (std::vector<Played>{{1, 0, 25, 0, PlayKind::Normal},
                                                   {effect, 25, 35, 0, PlayKind::Normal},
                                                   {1, 35, 53, 42, PlayKind::Normal},
                                                   {0, 53, 100, 0, PlayKind::Black}}));
}

}  // namespace
}  // namespace kestrel
