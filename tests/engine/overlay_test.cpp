// A still moved over the picture along its path, where only its parts with Y above 0 cover the video.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/file_play.h"
#include "engine/frame/overlay_path.h"
#include "engine/play_watch.h"
#include "media/media_names.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kFrames = 60;
constexpr int kSquare = 40;
constexpr uint8_t kSquareLuma = 235;

// A light square at the top left of a still that is otherwise clear.
Picture square_still() {
    // With luma 0 the whole still starts out clear, and the rows filled next are the only part
    // that covers the video.
    Picture still(Yuv{.y = 0});
    for (int y = 0; y < kSquare; ++y) std::fill_n(still.y.begin() + y * kPictureWidth, kSquare, kSquareLuma);
    return still;
}

// The checks run in a field tick while the frames play. The tick works out from the path where the
// square should stand, then samples its centre and a point beside it.
TEST(Overlay, MovesAlongItsPathAndCoversOnlyWhereItsLumaIsAboveZero) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = kFrames});
    make_test_still(7, square_still());
    ScriptedInput input;
    ASSERT_TRUE(rtv_startup({.input = input.lend()}));

    const uint32_t length = rtv_build_file_events(1);
    PlayEvent& overlay = rtv_fill_stream(kOverlayStream, length);
    overlay.kind = PlayKind::Normal;
    // The three phases together take 60 frames. At frame 10 the still is at (50, 150), from 20 to
    // 40 it stands at (100, 150), and at frame 50 it is halfway out at (155, 170).
    const OverlayPath path{.start_x = 0,
                           .start_y = 150,
                           .frames_in = 20,
                           .hold_x = 100,
                           .hold_y = 150,
                           .frames_held = 20,
                           .frames_out = 20,
                           .end_x = 210,
                           .end_y = 190};
    overlay.set_overlay_path(path);
    overlay.file = kStillFileBase + 7;
    PlayRequest& request = rtv_request();
    request.out_limit = length - 1;
    request.speed = kNormalSpeed;
    // Without this flag play would stand at the limit until a key ends it, and the script holds no
    // keys.
    request.ends_at_out_limit = true;

    // The tick outlives the test.
    const auto checked = std::make_shared<int>(0);
    // The serial of the last picture looked at. A picture can stand for several fields, and
    // comparing serials has it checked only once.
    const auto serial = std::make_shared<uint32_t>(0);
    const auto watching = std::make_shared<bool>(true);
    machine_on_field([checked, serial, watching, path] {
        if (!*watching || machine_monitor_serial() == *serial) return;
        *serial = machine_monitor_serial();
        const MonitorPlane luma = machine_monitor_picture().y;
        // Rows of the monitor are luma.width apart, which need not be the picture's own width, so
        // the index into the video below is worked out differently.
        const auto at = [&](int x, int y) { return luma.pixels[y * luma.width + x]; };
        const uint32_t frame = rtv_current_frame();
        // The mark must match the engine's current frame, or the position would be worked out for
        // another frame than the one on the monitor.
        if (monitor_frame_mark() != FrameMark{1, static_cast<int>(frame)}) return;
        const Point place = rtv_overlay_position(path, static_cast<int>(frame));
        const Picture video = marked_picture({1, static_cast<int>(frame)});
        EXPECT_NEAR(at(place.x + kSquare / 2, place.y + kSquare / 2), kSquareLuma, 8) << "frame " << frame;
        // The second sample lies 10 pixels right of the square, in the clear part of the still,
        // where the video must show through. Late in the path that point nears the right edge, so
        // it is left out before it can fall outside the picture.
        if (place.x + kSquare + 12 < kPictureWidth) {
            const int x = place.x + kSquare + 10, y = place.y + kSquare / 2;
            EXPECT_NEAR(at(x, y), video.y[y * kPictureWidth + x], 24) << "frame " << frame;
        }
        ++*checked;
    });
    EXPECT_EQ(rtv_play(), length - 1);
    // A tick that checked nothing would otherwise pass unseen. A few pictures may be skipped, so
    // 56 checks are enough.
    EXPECT_GT(*checked, kFrames - 5);
    *watching = false;
    rtv_shutdown();
}

// Events of four stills in turn, more than the three overlay slots hold at once: each event shows its own,
// forwards and backwards.
TEST(Overlay, EachEventShowsItsOwnStillOfMany) {
    TestWorkstation workstation;
    make_test_job();
    make_test_reel({.number = 1, .frames = kFrames});
    // The steps of 50 are far wider than the tolerance of 8 below, so a wrong still cannot pass
    // for the right one.
    const uint8_t lumas[] = {80, 130, 180, 230};
    for (int still = 0; still < 4; ++still) {
        Picture picture(Yuv{.y = 0});
        for (int y = 0; y < kSquare; ++y)
            std::fill_n(picture.y.begin() + y * kPictureWidth, kSquare, lumas[still]);
        make_test_still(still + 1, picture);
    }
    ScriptedInput input;
    ASSERT_TRUE(rtv_startup({.input = input.lend()}));
    const uint32_t length = rtv_build_file_events(1);
    constexpr uint32_t kEach = 10;
    PlayRequest& request = rtv_request();
    request.heads[kOverlayStream] = 1;
    const auto events = static_cast<uint16_t>(length / kEach);
    for (uint16_t i = 0; i < events; ++i) {
        PlayEvent& event = rtv_event_entry(1 + i);
        // Entries are linked by number, and 0 means that there is none. Entry 4, for instance,
        // covers frames 30 to 39, with entry 3 before it and entry 5 after it.
        event = {.record_in = i * kEach,
                 .record_out = (i + 1) * kEach,
                 .previous = i,
                 .next = static_cast<uint16_t>(i + 1 < events ? i + 2 : 0),
                 .kind = PlayKind::Normal};
        // Start, hold and end are the same point, so the still does not move and the tick can
        // sample one fixed spot.
        event.set_overlay_path({.start_x = 100,
                                .start_y = 150,
                                .hold_x = 100,
                                .hold_y = 150,
                                .frames_held = 10,
                                .end_x = 100,
                                .end_y = 150});
        event.file = static_cast<uint16_t>(kStillFileBase + 1 + i % 4);
    }
    request.out_limit = length - 1;
    // The second run goes backwards and ends at the in limit, so both flags are needed.
    request.ends_at_in_limit = request.ends_at_out_limit = true;

    const auto wrong = std::make_shared<int>(0);
    const auto checked = std::make_shared<int>(0);
    const auto watching = std::make_shared<bool>(true);
    // The copy takes the array of lumas along too, so the tick refers to nothing on the test's
    // stack.
    machine_on_field([=] {
        const uint32_t frame = rtv_current_frame();
        if (!*watching || monitor_frame_mark() != FrameMark{1, static_cast<int>(frame)}) return;
        const MonitorPlane luma = machine_monitor_picture().y;
        const uint8_t shown = luma.pixels[(150 + kSquare / 2) * luma.width + 100 + kSquare / 2];
        ++*checked;
        // Frame 45 falls in event 45 / 10 = 4, and 4 % 4 = 0 gives luma 80, the first still again.
        if (std::abs(shown - lumas[frame / kEach % 4]) > 8) ++*wrong;
    });
    for (const bool backwards : {false, true}) {
        request.start = backwards ? length - 1 : 0;
        request.speed = backwards ? -kNormalSpeed : kNormalSpeed;
        rtv_play();
    }
    *watching = false;
    // No serial is compared here, so this counts fields and not distinct pictures.
    EXPECT_GT(*checked, 2 * kFrames - 10);
    EXPECT_EQ(*wrong, 0);
    rtv_shutdown();
}

// An overlay whose still is not in the catalogue says so across the top of the picture.
TEST(Overlay, AMissingStillShowsItsCaption) {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    make_test_reel({.number = 1, .frames = 10});
    // Single frame play takes no input, so an empty one is enough.
    ASSERT_TRUE(rtv_startup({.input = {}}));
    const uint32_t length = rtv_build_file_events(1);
    PlayEvent& overlay = rtv_fill_stream(kOverlayStream, length);
    overlay.kind = PlayKind::Normal;
    overlay.file = kStillFileBase + 9;
    rtv_request().mode = PlayMode::SingleFrame;
    rtv_request().out_limit = length - 1;
    rtv_request().start = 4;
    rtv_play();
    machine_wait_fields(1);
    const MonitorPlane luma = machine_monitor_picture().y;
    const Picture video = marked_picture({1, 4});
    int text = 0;
    for (int y = 25; y < 38; ++y) {
        for (int x = 40; x < 200; ++x) {
            // Only pixels that are light on the monitor but dark in the video count as text, so
            // light parts of the video itself add nothing.
            text += luma.pixels[y * luma.width + x] >= 200 && video.y[y * kPictureWidth + x] < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 20);
    EXPECT_EQ(monitor_frame_mark(), (FrameMark{1, 4})) << "the picture itself still shows";
    rtv_shutdown();
}

TEST(Overlay, PathRunsInHoldsAndRunsOut) {
    const OverlayPath path{.start_x = -100,
                           .start_y = 0,
                           .frames_in = 4,
                           .hold_x = 20,
                           .hold_y = 40,
                           .frames_held = 2,
                           .frames_out = 3,
                           .end_x = 50,
                           .end_y = 10};
    // The way in takes 4 steps of (30, 10). The hold point comes three times: for the two held
    // frames, and at t = 6, where the way out starts with no step taken. Then each step is (10,
    // -10), and the end point would come only at t = 9.
    const Point expected[] = {{-100, 0}, {-70, 10}, {-40, 20}, {-10, 30}, {20, 40},
                              {20, 40},  {20, 40},  {30, 30},  {40, 20}};
    for (int t = 0; t < 9; ++t) EXPECT_EQ(rtv_overlay_position(path, t), expected[t]) << t;
    // These points lie on either side of the edge of view: one pixel further right or up and the
    // still is out of it.
    EXPECT_TRUE(rtv_overlay_in_view({251, -235}));
    EXPECT_FALSE(rtv_overlay_in_view({252, 0}));
    EXPECT_FALSE(rtv_overlay_in_view({0, -236}));
}

}  // namespace
}  // namespace kestrel
