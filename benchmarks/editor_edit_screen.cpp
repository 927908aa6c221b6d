// The edit screen on an EDL of 990 events: redrawing the time line, a step key to the new picture, and Play
// to the first frame.
#include <vector>

#include "editor/commands/commands.h"
#include "editor/playback/playback.h"
#include "editor/screen/layout.h"
#include "editor/timeline/timeline.h"
#include "figure.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "ui/input/input.h"
#include "ui/options.h"
#include "ui/program/startup.h"

namespace kestrel {
namespace {

constexpr int kEvents = 990;
constexpr int kEventFrames = 20;

// Three tracks of 330 cuts each, taken from all over the reel.
void lay_long_edl(EditorState& state) {
    std::vector<EdlEvent> events;
    for (int track = 0; track < 3; ++track) {
        for (int i = 0; i < kEvents / 3; ++i)
            events.push_back(edl_cut_event(track, 1, (i * 7) % 500, i * kEventFrames, kEventFrames));
    }
    edl_assign(state.edl, events);
    edl_compact(state.edl);
    state.record_enable[kVideoTrack] = true;
    state.record_cursor = kEvents / 3 * kEventFrames / 2;
}

void edit_screen() {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    make_test_reel({.number = 1, .frames = 600, .distinct_pictures = 30});
    ui_graphics_start({}, kEditorToolkit);
    ui_load_look("ksc6.att");
    ui_input_start();
    if (!ed_engine_start()) {
        figure_failed("the engine did not start");
        return;
    }
    EditorState& state = ed_state();
    lay_long_edl(state);
    ed_timeline_window().scale = 4;
    if (!ed_timeline_init()) {
        figure_failed("the time line did not start");
        return;
    }

    // Each target lies under twice today's figure (0.18, 0.47 and 0.42 ms), so that a two-fold slowdown
    // fails.
    figure_at_most("Time line redraw, EDL of 990 events", median_ms(30, [] { ed_timeline_redraw(); }), 0.35,
                   "ms");

    const InputEvent step{EVENT_SOURCE_KEYBOARD, EVENT_KEY_FUNCTION, 5, 0};
    figure_at_most("Step key to the new picture, EDL of 990 events",
                   median_ms(30, [&] { ed_function_key(step, 0); }), 0.9, "ms");

    // Esc waits in the queue, so the play ends as soon as its first frame is shown.
    state.record_cursor = 0;
    figure_at_most("Play to the first frame, EDL of 990 events",
                   median_ms(10,
                             [] {
                                 ui_event_post(InputEvent::of(Key::Esc));
                                 ed_play_edl(PlayStyle::Play);
                             }),
                   0.8, "ms");
    ed_engine_stop();
}
KESTREL_BENCHMARK(edit_screen);

}  // namespace
}  // namespace kestrel
