// The scene logger on a log of 10,000 takes: paging the list with its 16 pictures, and a description search.
#include "figure.h"
#include "job/job_files.h"
#include "logger/play/logger_play.h"
#include "logger/screen/list_view.h"
#include "logger/settings.h"
#include "logger/takes/take_table.h"
#include "logger/wall/wall.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "ui/input/input.h"
#include "ui/program/startup.h"

namespace kestrel {
namespace {

constexpr int kTakes = 10000;

bool log_many_takes(Table& scenes) {
    for (int take = 0; take < kTakes; ++take) {
        // Ten takes to a scene: take 25 goes into scene 2 as "6". The in point stays below 590, so
        // the out point, 10 later, is at most 599 and lies within the reel of 600 frames.
        const SceneRecord record{.roll = 1,
                                 .scene = take / 10,
                                 .take = std::to_string(take % 10 + 1),
                                 .description = "Take on the harbour wall",
                                 .play_in = take % 590,
                                 .play_out = take % 590 + 10};
        if (log_write_scene(scenes, record) == 0) return false;
    }
    return scenes.flush();
}

void logger_takes() {
    TestWorkstation workstation(SupportFiles::Installed);
    make_test_job();
    make_test_reel({.number = 1, .frames = 600, .distinct_pictures = 30});
    ui_graphics_start({});
    ui_load_look("ksc.att");
    ui_input_start();
    if (!log_rtv_start()) return figure_failed("the engine did not start");
    log_layout() = log_layout_for(false);
    TakeListState& list = log_take_list();
    // The list gets its 16 rows before the first fill, one for each picture on the wall.
    list.rows.assign(16, {});
    if (!log_open_scenes() || !log_many_takes(*log_scene_table())) return figure_failed("log 10,000 takes");
    // This reference holds only until the table is reset at the end of the benchmark.
    Table& scenes = *log_scene_table();
    log_fill_rows(list, scenes, 0);

    figure_at_most("Page the take list with its 16 pictures, 10,000 takes",
                   median_ms(20,
                             [&] {
                                 RecordNumber next = log_page_target(list, scenes, PageKey::PageDown);
                                 // Near the end of the log the paging goes back to the top, so
                                 // that a run does not measure a page key with nothing further to
                                 // show.
                                 if (list.first_position > kTakes - 40)
                                     next = log_page_target(list, scenes, PageKey::Home);
                                 log_fill_rows(list, scenes, next);
                                 log_wall_refresh_all(list);
                                 log_paint_list(list, {}, false);
                             }),
                   9.5, "ms");
    // Back to the top after the paging, so that the search below starts from a record near the
    // beginning of the log.
    log_fill_rows(list, scenes, 0);
    // Every description is the same and none holds this word, so the search cannot stop early at a
    // match.
    figure_at_most("Search the descriptions of 10,000 takes",
                   median_ms(10, [&] { log_find_description(scenes, list.row(1).record, "lighthouse"); }), 4,
                   "ms");
    // The table goes before the engine stops, and nothing may use the reference to it from here
    // on.
    log_scene_table().reset();
    log_rtv_stop();
}
KESTREL_BENCHMARK(logger_takes);

}  // namespace
}  // namespace kestrel
