// The scene logger as a user works it: lazy log, the edits of the Edit menu, find and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "job/scene_table.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/recorded_movie.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Reel, in-point, out-point and take of every take in index order, '*' before a deleted one.
std::string scene_log() {
    if (!dos_change_dir("C:\\JOB")) return "no job";
    std::optional<Table> scenes = log_open_scene_table();
    if (!scenes) return "no table";
    std::string text;
    for (bool more = scenes->top(); more && !scenes->at_end(); more = scenes->skip(1)) {
        const SceneRecord take = log_read_scene(*scenes);
        text += (take.deleted ? "*" : "") + std::to_string(take.roll) + ":" + std::to_string(take.play_in) +
                "-" + std::to_string(take.play_out) + "/" + take.take + "/" + take.description + " ";
    }
    return text;
}

// The marks in the sixteen cells of the first frame of a recording of the monitor.
std::vector<std::optional<FrameMark>> wall_marks(const std::filesystem::path& movie) {
    std::vector<std::optional<FrameMark>> marks;
    for_each_recorded_frame(movie, [&](ConstPlane luma) {
        const int width = luma.width / 4;
        const int height = luma.height / 4;
        for (int cell = 0; cell < 16; ++cell)
            marks.push_back(read_frame_mark(luma.part(cell % 4 * width, cell / 4 * height, width, height)));
        return false;
    });
    return marks;
}

TEST(LoggerJourney, LazyLogThenEditTheTakes) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    // Each cell of the wall shows its take's first frame, and the cells without a take are black.
    const std::vector<std::optional<FrameMark>> cells = wall_marks(journey.studio() / "logger-wall.y4m");
    ASSERT_EQ(cells.size(), 16u);
    for (int cell = 0; cell < 3; ++cell) EXPECT_EQ(cells[cell], (FrameMark{1, 30 * cell})) << cell;
    for (int cell = 3; cell < 16; ++cell) EXPECT_FALSE(cells[cell]) << cell;
    ASSERT_TRUE(journey.run_file("logger-edit.txt"));
    journey.restart();
    // The deleted takes went when the table was packed on the way out.
    EXPECT_EQ(scene_log(), "1:0-30/1/Harbour 1:30-89/2/Scene 7 Take 2 ");
    // An outside reader finds the same.
    ASSERT_TRUE(dos_copy_file("C:\\JOB\\SCENES.DBF", "A:\\SCENES.DBF"));
    const std::string dumped =
        run_host_command({"dbf_dump", "--fs", "|", (journey.studio() / "floppy-a" / "scenes.dbf").string()})
            .output;
    EXPECT_NE(dumped.find("Harbour"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("Scene 7 Take 2"), std::string::npos) << dumped;
    EXPECT_EQ(std::count(dumped.begin(), dumped.end(), '\n'), 2) << dumped;

    // The editor names the recorded event by the take's new description.
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("logger-in-editor.txt"));
    // Its paged source list: black, then each take at its in-point; with "Scene 7" only the second take.
    const auto first_cells = [&](std::string_view movie) {
        std::vector<std::optional<FrameMark>> cells;
        for_each_recorded_frame(journey.studio() / movie, [&](ConstPlane luma) {
            for (int cell = 0; cell < 4; ++cell)
                cells.push_back(read_frame_mark(luma.part(cell * 128, 100, 128, 120)));
            return false;
        });
        return cells;
    };
    using Cells = std::vector<std::optional<FrameMark>>;
    EXPECT_EQ(first_cells("in-editor-list.y4m"),
              (Cells{std::nullopt, FrameMark{1, 0}, FrameMark{1, 30}, std::nullopt}));
    EXPECT_EQ(first_cells("in-editor-words.y4m"),
              (Cells{std::nullopt, FrameMark{1, 30}, std::nullopt, std::nullopt}));
}

// A damaged scene log is reported, and the logger still works and leaves as usual.
TEST(LoggerJourney, ADamagedSceneLogIsReportedAndTheLoggerGoesOn) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(dos_write_text("C:\\JOB\\SCENES.DBF", "not a table at all"));
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    EXPECT_TRUE(journey.run(R"(
        see "Database Error"
        key Enter
        see "Description"
        key Del
        key PgDn
        key Down
        key E
        key N
        see "Please select a take first"
        key Enter
        key Q
        see "Exit Logging"
        key Y
        gone "Description"
    )"));
}

}  // namespace
}  // namespace kestrel
