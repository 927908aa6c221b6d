// The scene logger as a user works it: lazy log, the edits of the Edit menu, find and quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "edl/storage/edl_table.h"
#include "edl/store/event.h"
#include "job/desttape.h"
#include "job/scene_table.h"
#include "media/avs_file.h"
#include "platform/board/picture/codec.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/screen.h"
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

// Ctrl+Up in the first row of a list that cannot scroll keeps what was typed there, and the take below;
// Esc in the cell that it goes on to keeps the cell as it was; Esc closes the question on leaving, and on
// the menu bar it edits no cell.
TEST(LoggerJourney, CtrlUpAtTheTopOfTheLogCopiesNothing) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run(R"(
        click left 400 108
        type Boat
        key Enter
        see "Boat"
        click left 400 84
        type Harbour
        key Ctrl+Up
        wait idle
        see "Harbour"
        type Lost
        see "Lost"
        key Esc
        see "Harbour"
        wait idle
        key Q
        see "Exit Logging"
        key Esc
        gone "Exit Logging"
        key Esc
        wait idle
        key Q
        see "Exit Logging"
        key Y
        gone "Description"
    )"));
    journey.restart();
    EXPECT_EQ(scene_log(), "1:0-30/1/Harbour 1:30-60/2/Boat 1:60-89/3/Scene 7 Take 3 ");
}

// The pixels of a part of the VGA screen.
std::vector<Colour> screen_area(int left, int top, int right, int bottom) {
    const std::span<const Colour> pixels = gfx_screen_pixels();
    std::vector<Colour> area;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) area.push_back(pixels[y * kScreenWidth + x]);
    return area;
}

// Configure lets go of the selected take before its form comes up, and the take stays let go after it.
TEST(LoggerJourney, ConfigureLetsGoOfTheSelectedTakeFirst) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run("wait idle"));
    const std::vector<Colour> plain = screen_area(420, 100, 600, 116);
    ASSERT_TRUE(journey.run(R"(
        click right 100 108
        wait idle
    )"));
    ASSERT_TRUE(screen_area(420, 100, 600, 116) != plain) << "the take was not selected";
    ASSERT_TRUE(journey.run(R"(
        key C
        see "Configure Options"
        wait idle
        shot logger-configure.png
    )"));
    EXPECT_TRUE(screen_area(420, 100, 600, 116) == plain) << "the take is still selected under the form";
    ASSERT_TRUE(journey.run(R"(
        key Esc
        gone "Configure Options"
        wait idle
    )"));
    EXPECT_TRUE(screen_area(420, 100, 600, 116) == plain) << "the take is selected again after the form";
}

// With Limit Motion a take plays within itself: End goes to its out-point, not to the end of the file, and R
// there moves the take's in-point to that frame.
TEST(LoggerJourney, RDuringPlayMovesTheInPointWithinTheTake) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run(R"(
        wait idle
        key C
        see "Configure Options"
        key L
        key Esc
        gone "Configure Options"
        wait idle
        move 639 200
        wait idle
        move 190 60
        wait idle
        click left 190 60
        wait 5
        key End
        wait 5
        key R
        wait 5
        click right 190 60
        wait idle
        move 0 170
        wait idle
        see "00:00:02:00 00:00:02:00"
        key Q
        see "Exit Logging"
        key Y
        gone "Description"
    )"));
    journey.restart();
    EXPECT_NE(scene_log().find("1:60-60/2/"), std::string::npos) << scene_log();
}

// The scroll bar: its help, from its track too; the index of the help shows every topic.
TEST(LoggerJourney, TheScrollBarGivesItsHelp) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run(R"(
        move 622 300
        key F1
        see "THE SCROLL BAR"
        key T
        see "33 The Find dialogs"
        shot logger-help-index.png
        type 33
        key Enter
        see "THE FIND DIALOGS"
        key Esc
        gone "THE FIND DIALOGS"
        key L
        see "Select AVS File"
        shot logger-picker.png
        key Esc
        gone "Select AVS File"
    )"));
}

// The luma of a part of the first frame of a recording of the monitor.
std::vector<uint8_t> recorded_part(const std::filesystem::path& movie, int x, int y, int width, int height) {
    std::vector<uint8_t> samples;
    for_each_recorded_frame(movie, [&](ConstPlane luma) {
        const ConstPlane part = luma.part(x, y, width, height);
        for (int row = 0; row < part.height; ++row)
            samples.insert(samples.end(), part.row(row), part.row(row) + part.width);
        return false;
    });
    return samples;
}

// On the wall the board's sprite is the pointer, and it stays there while the wall pages the list. An
// edited take's cell keeps no frame once another take is selected.
TEST(LoggerJourney, TheWallVisitGoesOnAfterPagingAndAnEditLeavesNoFrame) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run(R"(
        record logger-wall-plain
        wait 2
        record off
        move 639 200
        wait idle
        move 440 170
        wait idle
        key PgDn
        wait idle
        key Home
        wait idle
        record logger-wall-paged
        wait 2
        record off
        move 0 170
        wait idle
        click left 400 84
        type Harbour
        key Enter
        see "Harbour"
        wait idle
        shot logger-edited.png
        click right 100 108
        wait idle
        shot logger-other.png
        record logger-wall-other
        wait 2
        record off
    )"));
    // Cell 8 is empty and black: the sprite stands out on it.
    const std::vector<uint8_t> sprite =
        recorded_part(journey.studio() / "logger-wall-paged.y4m", 432, 162, 32, 32);
    ASSERT_FALSE(sprite.empty());
    EXPECT_TRUE(std::any_of(sprite.begin(), sprite.end(), [](uint8_t y) { return y > 64; }))
        << "no sprite after paging";
    // The first cell's edges are as they were before it was edited and selected.
    for (const auto& [x, y, width, height] : {std::array{0, 0, 128, 4}, std::array{0, 4, 4, 116}}) {
        EXPECT_EQ(recorded_part(journey.studio() / "logger-wall-other.y4m", x, y, width, height),
                  recorded_part(journey.studio() / "logger-wall-plain.y4m", x, y, width, height));
    }
}

// With Timecode Display on, every cell of the wall shows its time code in its own top left corner.
TEST(LoggerJourney, EveryCellOfTheWallBurnsInItsTimeCode) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run_file("logger-lazy.txt"));
    ASSERT_TRUE(journey.run(R"(
        wait idle
        record logger-wall-plain
        wait 2
        record off
        key C
        see "Configure Options"
        key T
        key Esc
        gone "Configure Options"
        wait idle
        record logger-wall-timecode
        wait 2
        record off
    )"));
    for (int cell = 0; cell < 3; ++cell) {
        const auto corner = [&](std::string_view movie) {
            return recorded_part(journey.studio() / movie, cell * 128, 6, 64, 12);
        };
        const std::vector<uint8_t> plain = corner("logger-wall-plain.y4m");
        ASSERT_FALSE(plain.empty());
        EXPECT_NE(corner("logger-wall-timecode.y4m"), plain) << "no time code in cell " << cell + 1;
    }
}

// A double click on a picker's entry chooses it; on the scroll bar's to-end button it goes to the end, on a
// step button it moves the list by a row of the wall.
TEST(LoggerJourney, DoubleClicksChooseAnEntryAndGoToTheEnd) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run(R"(
        see "Description"
        key L
        see "Select AVS File"
        doubleclick 300 210
        see "Lazy Log"
        key T
        type 00000003
        key Enter
        key E
        gone "Lazy Log"
        see "Take 16"
        doubleclick 622 448
        see "Take 15"
        see "Take 30"
        gone "Take 14"
        click 622 80
        see "Take 1 "
        doubleclick 622 425
        see "Take 6"
        gone "Take 5"
    )"));
}

// On one screen the list is shorter and the wall of three columns lies below it, on the board's picture.
TEST(LoggerJourney, OneScreenLayoutLogsAndShowsItsTakes) {
    Journey journey({.monitors = 1});
    make_test_job();
    make_test_reel({.number = 1, .frames = 90});
    ASSERT_TRUE(journey.start("kinload 1 ks4"));
    ASSERT_TRUE(journey.run(R"(
        see "Description"
        key L
        see "Select AVS File"
        key O
        see "Lazy Log"
        key T
        type 00000100
        key Enter
        key E
        gone "Lazy Log"
        see "Take 3"
        shot logger-one-screen.png
        record logger-one-screen
        wait 2
        record off
    )"));
    // Six cells in two rows of three from (72, 228) of the board's picture; the first three show the takes.
    std::vector<std::optional<FrameMark>> cells;
    for_each_recorded_frame(journey.studio() / "logger-one-screen.y4m", [&](ConstPlane luma) {
        for (int cell = 0; cell < 6; ++cell)
            cells.push_back(read_frame_mark(luma.part(72 + cell % 3 * 128, 228 + cell / 3 * 120, 128, 120)));
        return false;
    });
    using Cells = std::vector<std::optional<FrameMark>>;
    EXPECT_EQ(cells, (Cells{FrameMark{1, 0}, FrameMark{1, 30}, FrameMark{1, 60}, std::nullopt, std::nullopt,
                            std::nullopt}));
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

// The shot that each frame of an AVS video file shows: the reel and frame of its mark.
std::vector<std::optional<FrameMark>> marks_of_reel(std::string_view path) {
    std::vector<std::optional<FrameMark>> marks;
    std::optional<AvsReader> reader = AvsReader::open(path, AvsKind::Video);
    if (!reader) return marks;
    const auto picture = std::make_unique<Picture>();
    Bytes data;
    // In order, so that each delta frame finds the picture before it.
    for (uint32_t frame = 0; frame < reader->frame_count(); ++frame) {
        if (!reader->read_frame(frame, data) || !decode_picture(data, picture->planes())) return {};
        marks.push_back(read_frame_mark(picture->planes().y));
    }
    return marks;
}

// Every frame of an assembled reel lies in the take that the shot it shows was logged in.
TEST(LoggerJourney, AutoLogForwardPutsTheTakesWhereTheirShotsAreInTheAssembledReel) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 5, .frames = 90, .sound = TestSound::Mono});
    make_test_reel({.number = 6, .frames = 90, .sound = TestSound::Mono});
    struct Logged {
        int roll;
        TimeCode in, out;
        const char* description;
    };
    const std::vector<Logged> logged = {
        {5, 0, 30, "five one"}, {5, 30, 90, "five two"}, {6, 0, 45, "six one"}, {6, 45, 90, "six two"}};
    {
        std::optional<Table> scenes = log_open_scene_table();
        ASSERT_TRUE(scenes);
        for (const Logged& take : logged)
            ASSERT_NE(log_write_scene(*scenes, {.roll = take.roll,
                                                .scene = 1,
                                                .take = "1",
                                                .description = take.description,
                                                .play_in = take.in,
                                                .play_out = take.out}),
                      0);
        scenes->close();
    }
    // Across the takes' ends, and back to the first reel: 20 frames of 5, 20 of 6, 15 of 5.
    std::vector<EdlEvent> events;
    for (int track : {kVideoTrack, 1}) {
        events.push_back(edl_cut_event(track, 5, 20, 0, 20));
        events.push_back(edl_cut_event(track, 6, 40, 20, 20));
        events.push_back(edl_cut_event(track, 5, 70, 40, 15));
    }
    ASSERT_TRUE(edl_db_write_all(edl_table_name(8), events));
    ASSERT_TRUE(edl_desttape_set(8, kEditedTape));
    ASSERT_TRUE(journey.start("kinload 1 ks1"));
    ASSERT_TRUE(journey.run_file("logger-auto-log.txt"));
    journey.driver().stop();

    const std::vector<std::optional<FrameMark>> shots = marks_of_reel("C:\\JOB\\REEL008.AVS");
    ASSERT_EQ(shots.size(), 55u);
    const auto logged_at = [&](const FrameMark& shot) -> std::string {
        for (const Logged& take : logged)
            if (take.roll == shot.reel && shot.frame >= take.in && shot.frame < take.out)
                return take.description;
        return "nowhere";
    };
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    std::vector<std::string> covering(shots.size());
    int takes_of_reel = 0;
    for (bool more = scenes->top(); more && !scenes->at_end(); more = scenes->skip(1)) {
        const SceneRecord take = log_read_scene(*scenes);
        if (take.deleted || take.roll != 8) continue;
        ++takes_of_reel;
        for (TimeCode f = std::max(take.play_in, 0); f < std::min<TimeCode>(take.play_out, 55); ++f) {
            EXPECT_EQ(covering[static_cast<std::size_t>(f)], "") << "frame " << f << " in two takes";
            covering[static_cast<std::size_t>(f)] = take.description;
        }
    }
    EXPECT_EQ(takes_of_reel, 5);  // five one, five two, six one, six two, five two
    for (std::size_t f = 0; f < shots.size(); ++f) {
        ASSERT_TRUE(shots[f]) << "frame " << f;
        EXPECT_EQ(covering[f], logged_at(*shots[f])) << "frame " << f;
    }
    scenes->close();
}

}  // namespace
}  // namespace kestrel
