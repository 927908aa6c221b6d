// The events that the logger plays a captured file with: one a stream, as long as the file's video, or its
// sound when it has no video.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/file_play.h"
#include "logger/play/logger_play.h"
#include "media/media_names.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Holds the outcome of building the events for one file: the length that the build returned, the
// kind of event on the first three streams, and the out points of those three and of the last
// stream.
struct Played {
    uint32_t length;
    PlayKind video, left, right;
    uint32_t video_out, left_out, right_out, last_out;
};

bool operator==(const Played& a, const Played& b) {
    // The ties compare every field, so a field added to Played must go into both of them, or a
    // difference in it would pass unnoticed.
    return std::tie(a.length, a.video, a.left, a.right, a.video_out, a.left_out, a.right_out, a.last_out) ==
           std::tie(b.length, b.video, b.left, b.right, b.video_out, b.left_out, b.right_out, b.last_out);
}

Played played(int file) {
    // The build comes first, because the lambda below follows the stream heads that it leaves in
    // the request.
    const uint32_t length = rtv_build_file_events(file);
    const auto event = [](int stream) { return rtv_event_entry(rtv_request().heads.at(stream)); };
    return {length,
            event(0).kind,
            event(1).kind,
            event(2).kind,
            event(0).record_out,
            event(1).record_out,
            event(2).record_out,
            event(kPlayStreams - 1).record_out};
}

TEST(LoggerPlay, EachFileGetsItsEventsWithTheSoundItHas) {
    TestWorkstation workstation{SupportFiles::Installed};
    make_test_job();
    make_test_reel({.number = 1, .frames = 50});
    make_test_reel({.number = 2, .frames = 70, .has_video = false, .sound = TestSound::Mono});
    make_test_reel({.number = 3, .frames = 40, .sound = TestSound::None});
    ASSERT_TRUE(rtv_startup({}));
    using enum PlayKind;
    EXPECT_EQ(played(1), (Played{50, Normal, Normal, Normal, 50, 50, 50, 50}));
    // File 2 has only mono sound: its 70 frames of sound set the length, and the right stream is
    // black.
    EXPECT_EQ(played(2), (Played{70, AudioOnly, Normal, Black, 70, 70, 70, 70}));
    EXPECT_EQ(played(3), (Played{40, Normal, Black, Black, 40, 40, 40, 40}));
    // File 4 was never made, so its events run to the open end, though log_file_length gives 0 for
    // it.
    EXPECT_EQ(played(4), (Played{kOpenEnd, Missing, Black, Black, kOpenEnd, kOpenEnd, kOpenEnd, kOpenEnd}));
    EXPECT_EQ(played(kBlackFileNumber),
              (Played{kOpenEnd, Black, Black, Black, kOpenEnd, kOpenEnd, kOpenEnd, kOpenEnd}));
    EXPECT_EQ(log_file_length(2), 70);
    EXPECT_EQ(log_file_length(4), 0);
    rtv_shutdown();
}

}  // namespace
}  // namespace kestrel
