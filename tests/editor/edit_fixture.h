// An editor state on a test workstation, in a job directory, with EDLs built from short descriptions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/state.h"
#include "job/messages.h"
#include "platform/dos/directory.h"
#include "support/test_workstation.h"

namespace kestrel {

struct EditorFixture : testing::Test {
    TestWorkstation workstation;
    std::vector<std::string> messages;  // "title / text"

    EditorState& state = ed_state();

    void SetUp() override {
        ASSERT_TRUE(dos_make_dir("\\JOB") && dos_change_dir("\\JOB"));
        job_set_message_hook([this](std::string_view title, std::string_view text) {
            messages.push_back(std::string(title) + " / " + std::string(text));
        });
    }

    // One event after another on the track, from record time 0: {roll, play_in, frames}.
    struct Piece {
        int roll;
        TimeCode play_in;
        int32_t frames;
    };
    void lay(int track, std::initializer_list<Piece> pieces) {
        std::vector<EdlEvent> events = edl_events_by_time(state.edl);
        TimeCode time = edl_track_end(state.edl, track);
        for (const Piece& piece : pieces) {
            events.push_back(edl_cut_event(track, piece.roll, piece.play_in, time, piece.frames));
            time += piece.frames;
        }
        edl_assign(state.edl, events);
    }
};

}  // namespace kestrel
