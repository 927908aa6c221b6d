// A close of the window reaches the running program as a request to end, and each program ends as its own
// Exit would: nothing that the user did is lost.
#include <gtest/gtest.h>

#include "base/text.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/load_save.h"
#include "job/scene_table.h"
#include "journeys/first-film-check.h"
#include "journeys/first-film-window.h"
#include "media/avs_file.h"
#include "platform/dos/directory.h"
#include "platform/machine/program.h"
#include "support/journey.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// Fields, enough for capture, the catalogue rebuild and both menus to walk out.
constexpr std::string_view kLetThemLeave = "wait 3000\n";

// Capture ends its run as Esc does, keeping its frames and logging every take, the one under way included;
// then it and the menus after it leave, and the last one ends the workstation's work.
TEST(WorkstationClose, ACloseDuringACaptureKeepsItsFramesAndTakes) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks5"));
    ASSERT_TRUE(journey.run_file("workstation-close-capture.drive"));
    ASSERT_TRUE(journey.run(kLetThemLeave));
    ASSERT_TRUE(journey.driver().end()) << "the programs have left";
    EXPECT_EQ(journey.driver().end()->exit_code, kExitSuccess);
    EXPECT_FALSE(machine_close_requested()) << "the close ends with the last program";
    ASSERT_TRUE(journey.disks_are_clean());
    journey.restart();

    const std::optional<AvsReader> video = AvsReader::open("D:\\JOB\\REEL400.AVS", AvsKind::Video);
    ASSERT_TRUE(video);
    EXPECT_GE(video->frame_count(), 90u);
    ASSERT_TRUE(dos_change_dir("C:\\JOB"));
    std::optional<Table> scenes = log_open_scene_table();
    ASSERT_TRUE(scenes);
    std::vector<std::string> descriptions;
    for (RecordNumber record = 1; record <= scenes->record_count(); ++record) {
        ASSERT_TRUE(scenes->go(record));
        const SceneRecord take = log_read_scene(*scenes);
        if (take.roll == 400 && !take.deleted) descriptions.push_back(std::string(trim(take.description)));
    }
    scenes->close();
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Boats", "Gulls", "Pier"}));
}

// The editor asks its own question about unsaved changes: Cancel stays and withdraws the close, and a second
// close while it asks ends the editor at once, after which EDL Recover brings back the last completed edit.
TEST(WorkstationClose, TheEditorAsksAboutUnsavedChangesAndASecondCloseEndsAtOnce) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run(R"(
        close
        see "Changes will be discarded!"
        key C
        gone "Changes will be discarded!"
        see "EDL 000 New *"
        key R
        key k
        see "Event in Progress"
    )"));
    EXPECT_FALSE(machine_close_requested()) << "staying withdraws the close";
    ASSERT_TRUE(journey.run("close\nsee \"Changes will be discarded!\"\nclose\n"));
    ASSERT_TRUE(journey.driver().end()) << "the second close ends the editor at once";

    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("editor-recover.txt"));
    ASSERT_TRUE(
        journey.run("key Esc\ngone \"EDL RT Len\"\n"
                    "key F\nkey S\nsee \"EDL Number:\"\nkey Backspace Backspace Backspace\ntype 20\n"
                    "key Enter\nsee \"EDL 020\"\n"));
    const std::vector<EdlEvent> events =
        edl_db_read_all(edl_table_name(20)).value_or(std::vector<EdlEvent>{});
    ASSERT_EQ(events.size(), 4u) << "two pieces, each on video and audio 1";
    for (const EdlEvent& event : events) EXPECT_LE(event.record_out, 70) << "the open event is no part of it";
}

// An editor with nothing unsaved leaves at once, and so does the main menu after it.
TEST(WorkstationClose, AnEditorWithoutChangesAndTheMainMenuLeaveAtOnce) {
    Journey journey;
    make_test_job();
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nclose\n" + std::string(kLetThemLeave)));
    ASSERT_TRUE(journey.driver().end());
    EXPECT_EQ(journey.driver().end()->exit_code, kExitSuccess);
}

// The same in the real window, closed as a window manager closes it; kestrel then ends as the last program
// does, and the logger lists every take.
TEST(WorkstationClose, ClosingTheRealWindowDuringACaptureKeepsItsFramesAndTakes) {
    const VirtualDisplay display;
    if (!display.is_running()) GTEST_SKIP() << display.error();
    FirstFilm film({{.reel = 4, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
    {
        WindowPlayer window(display, film.options());
        ASSERT_TRUE(window.play("workstation-close-window"));
        const std::optional<CommandResult> ended = window.end();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->exit_code, 0) << ended->output;
    }
    ASSERT_TRUE(film.drive({"workstation-close-check"}));
}

// SIGTERM reaches the editor as a close: it asks about its unsaved cut, and SIGHUP while it asks ends it.
TEST(WorkstationClose, SignalsToKestrelAreClosesOfTheWindow) {
    const VirtualDisplay display;
    if (!display.is_running()) GTEST_SKIP() << display.error();
    FirstFilm film({{.reel = 4, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
    WindowPlayer window(display, film.options());
    ASSERT_TRUE(window.play("workstation-close-editor-window"));
    const std::optional<CommandResult> ended = window.end();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exit_code, 0) << ended->output;
}

}  // namespace
}  // namespace kestrel
