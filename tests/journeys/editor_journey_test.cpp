// The editor driven by keys and mouse alone, on a job with two reels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "base/text.h"
#include "driver/screenshot.h"
#include "edl/mix/mix_file.h"
#include "edl/storage/edl_table.h"
#include "edl/storage/load_save.h"
#include "job/job_files.h"
#include "job/scene_table.h"
#include "media/catalog.h"
#include "platform/dos/directory.h"
#include "platform/dos/file.h"
#include "platform/graphics/screen.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "platform/machine/settings.h"
#include "support/host.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/random_input.h"
#include "support/recorded_movie.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

// The record half of every frame of a recorded movie of the monitor, as marks; nothing where none is shown.
std::vector<std::optional<FrameMark>> record_half_marks(const std::filesystem::path& movie) {
    std::vector<std::optional<FrameMark>> marks;
    for_each_recorded_frame(movie, [&](ConstPlane luma) {
        marks.push_back(
            read_frame_mark(luma.part(luma.width / 2, luma.height / 4, luma.width / 2, luma.height / 2)));
        return true;
    });
    return marks;
}

// The speakers' left channel from a recorded sound file.
std::vector<int16_t> left_samples(const std::filesystem::path& sound) {
    const std::string bytes = read_host_file(sound);
    const size_t data = bytes.find("data");
    std::vector<int16_t> samples;
    for (size_t at = data + 8; data != std::string::npos && at + 4 <= bytes.size(); at += 4)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                               (static_cast<uint8_t>(bytes[at + 1]) << 8)));
    return samples;
}

int journey_frame_rate() {
    return machine_field_rate() / 2;
}

// Makes reel 1 the source and switches on the video and audio 1 buttons.
constexpr std::string_view kFirstReelOnVideoAndAudio1 =
    "key F\nkey O\nsee \"Select AVS File\"\nclick \"Okay\"\nkey V 1\n";

struct EditorJourney : testing::Test {
    Journey journey;

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
    }

    // Both monitors, beside the build's other pictures, to be looked at.
    static void keep_picture(std::string_view name) {
        save_screenshot((std::filesystem::path(machine_share_path()) / ".." / name).lexically_normal());
    }
};

TEST_F(EditorJourney, RecordsAndInserts) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    keep_picture("editor-record.png");
    // With changes unsaved, Quit asks twice, and Cancel on the second box keeps the editor and its EDL.
    ASSERT_TRUE(journey.run(R"(
        key Q
        see "Exit Edit!"
        click "Okay"
        see "Changes will be discarded!"
        click "Cancel"
        gone "Changes will be discarded!"
        see "EDL 000 New *"
    )"));
}

// Plays the EDL from its start into a movie and a sound file: each expected frame shows once and in order,
// and a click begins while each of the record frames `clicks` is shown.
void expect_plays(Journey& journey, const std::vector<FrameMark>& expected, const std::vector<int>& clicks) {
    ASSERT_TRUE(journey.run("key F2\nwait 10\nrecord editor-play\nkey Y\nwait 200\nrecord off\n"));
    const std::vector<std::optional<FrameMark>> marks =
        record_half_marks(journey.studio() / "editor-play.y4m");
    std::vector<FrameMark> shown;
    std::vector<int> first_frame;  // of the movie, for each mark shown
    for (int index = 0; index < std::ssize(marks); ++index) {
        if (!marks[index] || (!shown.empty() && shown.back() == *marks[index])) continue;
        shown.push_back(*marks[index]);
        first_frame.push_back(index);
    }
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(shown.size(), expected.size());

    const double samples_a_frame = double{kSpeakerRate} / journey_frame_rate();
    std::vector<int> clicked;
    for (const int click : find_clicks(left_samples(journey.studio() / "editor-play.wav")))
        clicked.push_back(static_cast<int>(click / samples_a_frame));
    std::vector<int> wanted;
    for (const int frame : clicks) wanted.push_back(first_frame[frame]);
    ASSERT_EQ(clicked.size(), wanted.size())
        << testing::PrintToString(clicked) << " " << testing::PrintToString(wanted);
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(clicked[i], wanted[i], 1) << i;
}

// Stretches of reels, one after the other.
std::vector<FrameMark> frames_of(std::initializer_list<std::array<int, 3>> stretches) {
    std::vector<FrameMark> frames;
    for (const auto& [reel, first, end] : stretches)
        for (int frame = first; frame < end; ++frame) frames.push_back({reel, frame});
    return frames;
}

// What editor-record leaves: reel 2 from frame 100 for 30 frames, then reel 1 from 0 for 40, on video and
// audio 1. Every tenth frame of a reel clicks.
std::vector<FrameMark> recorded_frames() {
    return frames_of({{2, 100, 130}, {1, 0, 40}});
}
const std::vector<int> kRecordedClicks = {0, 10, 20, 30, 40, 50, 60};

TEST_F(EditorJourney, PlaysExactlyTheFramesRecordedWithSoundInStep) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    expect_plays(journey, recorded_frames(), kRecordedClicks);
}

TEST_F(EditorJourney, OverwritesLiftsMovesCopiesFlipsTrimsAndUndoes) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    const testing::AssertionResult edited = journey.run_file("editor-edit.txt");
    keep_picture("editor-failed.png");
    ASSERT_TRUE(edited);
    keep_picture("editor-edit.png");
}

TEST_F(EditorJourney, SavesQuitsAndLoadsAgain) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run_file("editor-save.txt"));
    // The editor has handed over to the main menu, leaving its buttons in the settings.
    EXPECT_TRUE(dos_file_exists("REEL005.DBF"));
    const std::string settings_text = dos_read_text("KSC.CFG").value_or("");
    const std::vector<std::string_view> settings = split_lines(settings_text);
    ASSERT_EQ(settings.size(), 25u);
    EXPECT_EQ(settings[7], "1");  // the video button
    EXPECT_EQ(settings[8], "1");  // audio 1
    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    const testing::AssertionResult loaded = journey.run_file("editor-load.txt");
    keep_picture("editor-failed.png");
    ASSERT_TRUE(loaded);
    expect_plays(journey, recorded_frames(), kRecordedClicks);
}

// The whole journey: record, insert, overwrite, lift, move, copy, flip, trim, undo, slide, save, quit, load;
// then the played EDL shows exactly the frames that those edits leave, with the sound of audio 1 in step.
TEST_F(EditorJourney, EditsSavesLoadsAndPlaysWhatTheEditsLeft) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run_file("editor-edit.txt"));
    ASSERT_TRUE(journey.run_file("editor-save.txt"));
    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(
        journey.run("key F\nkey L\nsee \"Select EDL to Load\"\nclick \"005 Harbour\"\nclick \"Okay\"\n"
                    "see \"EDL 005 Harbour\"\n"));
    // The slide gives reel 2 at 120 five more frames, shows reel 1 from 5 to 45 in the same place, and takes
    // five frames from the head of reel 2 at 100. Audio 1 went black over the first ten frames when it was
    // flipped with the empty audio 2, whose mono reel now clicks on both sides at frame 120.
    expect_plays(journey, frames_of({{2, 120, 135}, {1, 5, 45}, {2, 105, 110}, {2, 120, 130}}),
                 {0, 20, 30, 40, 50, 60});
}

// What an event of a saved EDL says about where it comes from and where it goes.
struct SavedEvent {
    int roll;
    char mode;
    int channel;
    TimeCode play_in, play_out, record_in, record_out;
    bool operator==(const SavedEvent&) const = default;
};

void PrintTo(const SavedEvent& event, std::ostream* out) {
    *out << format_text("reel %d %c%d source %d-%d record %d-%d", event.roll, event.mode, event.channel,
                        event.play_in, event.play_out, event.record_in, event.record_out);
}

std::vector<SavedEvent> saved_events(int edl_number) {
    std::vector<SavedEvent> events;
    for (const EdlEvent& event :
         edl_db_read_all(edl_table_name(edl_number)).value_or(std::vector<EdlEvent>{})) {
        events.push_back({event.roll, static_cast<char>(event.mode), event.channel, event.play_in,
                          event.play_out, event.record_in, event.record_out});
    }
    return events;
}

std::string save_as(int edl_number) {
    return format_text(
        "key F\nkey S\nsee \"EDL Number:\"\nkey Backspace Backspace Backspace\ntype %d\nkey Enter\n"
        "see \"EDL %03d\"\n",
        edl_number, edl_number);
}

// Killed after any completed edit of editor-edit, or while a record event is open, EDL Recover brings back
// the EDL that the last completed edit left, event by event. That EDL is saved, in a run of the same steps
// that is not killed, to compare with.
TEST_F(EditorJourney, RecoverBringsBackTheLastCompletedEditAfterACrash) {
    const std::string script = read_host_file("tests/journeys/editor-edit.txt");
    const std::vector<std::string_view> lines = split_lines(script);
    struct KillPoint {
        std::string completed;   // the steps up to the last completed edit
        std::string unfinished;  // and those after it
    };
    std::vector<KillPoint> points{{"", "key R\nkey k\nsee \"Event in Progress\"\nkey Enter\n"}};
    std::string steps;
    for (size_t i = 0; i < lines.size(); ++i) {
        steps += std::string(lines[i]) + "\n";
        if (trim(lines[i]).starts_with("# completed: ")) points.push_back({steps, ""});
    }
    ASSERT_GE(points.size(), 6u);
    const auto restart = [&] {
        journey.restart();
        ASSERT_TRUE(dos_change_dir("\\JOB"));
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
    };
    // Each point saves under numbers of its own: 10 and 11, 12 and 13, ...
    for (int at = 0; at < std::ssize(points); ++at) {
        const KillPoint& point = points[at];
        const int expected_edl = 10 + 2 * at;
        const int recovered_edl = expected_edl + 1;
        const std::string all = point.completed + point.unfinished;
        SCOPED_TRACE(all.substr(all.size() - std::min<size_t>(all.size(), 60)));
        ASSERT_TRUE(journey.run_file("editor-record.txt"));
        ASSERT_TRUE(journey.run(point.completed + save_as(expected_edl)));
        const std::vector<SavedEvent> expected = saved_events(expected_edl);
        ASSERT_FALSE(expected.empty());
        restart();
        ASSERT_TRUE(journey.run_file("editor-record.txt"));
        ASSERT_TRUE(journey.run(all + "kill\n"));
        restart();
        ASSERT_TRUE(journey.run_file("editor-recover.txt"));
        ASSERT_TRUE(journey.run("key Esc\ngone \"EDL RT Len\"\n" + save_as(recovered_edl)));
        EXPECT_EQ(saved_events(recovered_edl), expected);
        ASSERT_TRUE(
            journey.run("key F\nkey N\nsee \"Create New EDL\"\nclick \"Okay\"\nsee \"EDL 000 New\"\n"));
    }
}

// The paged list shows the logged takes on the video monitor; a click on one makes it the source.
TEST_F(EditorJourney, PagedListPicksATake) {
    const SceneRecord takes[] = {
        {.roll = 1, .scene = 1, .take = "1", .description = "Harbour", .play_in = 0, .play_out = 60},
        {.roll = 1, .scene = 2, .take = "1", .description = "Boats", .play_in = 100, .play_out = 160},
        {.roll = 2, .scene = 3, .take = "2", .description = "Gulls", .play_in = 50, .play_out = 90}};
    log_test_takes(takes);
    ASSERT_TRUE(journey.run("key S\nwait 10\nmove 300 170\nwait 5\n"));
    keep_picture("editor-paged-list.png");
    // Cell 3 of the first row: the second take, after black video.
    ASSERT_TRUE(journey.run("click 300 160\nwait 5\nsee \"Reel 001 00:00:03:10\"\n"));
    // By keys: the arrows go from cell to cell, and Enter takes the scene there, the third take.
    ASSERT_TRUE(journey.run(
        "key S\nwait 5\nkey Right Right Right\nkey Enter\nwait 5\nsee \"Reel 002 00:00:01:20\"\n"));
    ASSERT_TRUE(journey.run("key S\nwait 5\nclick 300 160\nwait 5\nsee \"Reel 001 00:00:03:10\"\n"));
    // With two pictures the pointer stays on them after a pick; at the monitor's edge it comes back.
    ASSERT_TRUE(journey.run("move 0 200\nwait 5\nmove 300 300\nwait 5\n"));
    // Recorded, the take shows in the Logging view of the EDL list by its scene, take and description.
    ASSERT_TRUE(journey.run(R"(
        key V
        key R
        key k
        see "Event in Progress"
        key Enter
        key A
        type 00000400
        key Enter
        key Enter
        key R
        key E
        see "REC-IN"
        click "Logging"
        see "SCENE#-TAKE"
        see "2-1"
        see "Boats"
        click "Time code"
        see "REC-IN"
        key Esc
        gone "REC-IN"
    )"));
    // The time line labels the event by its take's description.
    ASSERT_TRUE(journey.run("key F9\nsee \"Boats\"\n"));
    keep_picture("editor-scene-labels.png");
}

// The paged list's page number and filters are typed into its header on the video monitor.
TEST_F(EditorJourney, PagedListTakesItsEntriesOnTheMonitor) {
    log_test_takes(13);
    // Black and 13 takes: the second page begins with the twelfth take.
    ASSERT_TRUE(journey.run("key S\nwait 5\nclick 450 18\nwait 5\ntype 2\nkey Enter\nwait 5\n"));
    keep_picture("editor-paged-page2.png");
    ASSERT_TRUE(journey.run("click 64 160\nwait 5\nsee \"Reel 001 00:00:04:00\"\n"));
    // The words of the description: black and the thirteenth take are left.
    ASSERT_TRUE(journey.run("key S\nwait 5\nclick 200 49\nwait 5\ntype 13\n"));
    keep_picture("editor-paged-typing.png");
    ASSERT_TRUE(journey.run("key Enter\nwait 5\nclick 180 160\nwait 5\nsee \"Reel 001 00:00:04:10\"\n"));
}

// On the paged list the frame of the cell under the pointer is inverted, and only while the pointer is there.
TEST_F(EditorJourney, PagedListFramesTheCellUnderThePointer) {
    // The top edge of the first cell, which shows black video, on a board picture of 512 x 480.
    const auto first_cell_edge = [] { return machine_monitor_picture().y.sample(64, 100, 512, 480); };
    ASSERT_TRUE(journey.run("key S\nwait 5\nmove 300 400\nwait 5\n"));
    const uint8_t unframed = first_cell_edge();
    ASSERT_TRUE(journey.run("move 60 160\nwait 5\n"));
    EXPECT_GT(first_cell_edge(), unframed + 100);
    ASSERT_TRUE(journey.run("move 200 160\nwait 5\n"));
    EXPECT_EQ(first_cell_edge(), unframed);
}

// A reel that has gone from the disks shows its caption in place of its pictures, and the editor goes on.
TEST_F(EditorJourney, MissingReelShowsItsCaption) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_EQ(catalog_attach(), AttachResult::Attached);
    catalog_forget_file(1);
    ASSERT_TRUE(journey.run("key C\nkey T\ntype 00000200\nkey Enter\nkey Enter\nwait 10\n"));
    keep_picture("editor-missing-reel.png");
    EXPECT_FALSE(monitor_frame_mark(256, 120).has_value());
    ASSERT_TRUE(journey.run("key F2\nwait 10\nsee \"Rec Time = 00:00:00:00\"\n"));
    EXPECT_EQ(monitor_frame_mark(256, 120), (FrameMark{2, 100}));
}

// D records a typed length of the source from its position, on every track whose button is on.
TEST_F(EditorJourney, SetEditDurationRecordsThatLength) {
    ASSERT_TRUE(journey.run(std::string(kFirstReelOnVideoAndAudio1) + R"(
        key D
        see "Set Edit Duration"
        type 00000100
        key Enter
        key Enter
        see "Rec Time = 00:00:01:00"
        see "Reel 001 00:00:01:00"
        key n
        see "EDL RT Len:   00:00:01:00"
        key Esc
    )"));
}

// The pointer passes to the video monitor at the screen's edge; there a right press records, and it comes
// back at the monitor's edge.
TEST_F(EditorJourney, PointerCrossesToTheVideoMonitor) {
    ASSERT_TRUE(journey.run(std::string(kFirstReelOnVideoAndAudio1) + R"(
        move 639 200
        wait 5
        move 300 200
        wait 5
    )"));
    keep_picture("editor-video-pointer.png");
    // F1 there explains the side of the picture under the pointer.
    ASSERT_TRUE(journey.run(
        "key F1\nsee \"JOG THE EDL\"\nkey Esc\ngone \"JOG THE EDL\"\nmove 100 200\nwait 5\n"
        "key F1\nsee \"JOG THE SOURCE\"\nkey Esc\ngone \"JOG THE SOURCE\"\nmove 300 200\nwait 5\n"));
    // A refusal on the video picture shows there too, until its box on the VGA screen is answered; then
    // what it covered above the pictures comes back.
    const auto above_the_pictures = [] {
        const MonitorPlane luma = machine_monitor_picture().y;
        return std::vector<uint8_t>(luma.pixels.begin() + 84 * luma.width + 100,
                                    luma.pixels.begin() + 84 * luma.width + 340);
    };
    const std::vector<uint8_t> before = above_the_pictures();
    ASSERT_TRUE(journey.run("key V 1\nclick right 300 200\nsee \"No Mode Selected\"\nwait 5\n"));
    keep_picture("editor-video-refusal.png");
    EXPECT_NE(above_the_pictures(), before);
    ASSERT_TRUE(journey.run("key Enter\ngone \"No Mode Selected\"\nwait 5\n"));
    EXPECT_EQ(above_the_pictures(), before);
    ASSERT_TRUE(journey.run("key V 1\nwait 5\n"));
    ASSERT_TRUE(journey.run(R"(
        click right 300 200
        wait 5
        see "Record 00:00:00:00"
        key Esc
        wait 5
        key M
        wait 5
    )"));
    keep_picture("editor-mixer.png");
}

// With two monitors the trim panel's sides are jogged by a press on their pictures on the video monitor too.
TEST_F(EditorJourney, TrimPanelJogsFromTheVideoMonitor) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run(R"(
        key C
        key T
        type 00000100
        key Enter
        key Enter
        key T
        see "Incoming Head"
        move 639 200
        wait 5
        move 400 200
        wait 5
        click 400 200
        wait 5
        key Right Right Right
        wait 5
        key Esc
        see "-0:00:03"
        click 100 200
        wait 5
        key Left
        wait 5
        key Esc
        see "-0:00:02"
        key Esc
        gone "Incoming Head"
    )"));
}

// The pixels of a part of the screen.
std::vector<Colour> screen_area(int left, int top, int right, int bottom) {
    const std::span<const Colour> pixels = gfx_screen_pixels();
    std::vector<Colour> area;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) area.push_back(pixels[y * kScreenWidth + x]);
    return area;
}

// The trim panel's Trim button and Lock check box, with two monitors.
std::vector<Colour> trim_button_pixels() {
    return screen_area(141, 387, 201, 408);
}
std::vector<Colour> lock_box_pixels() {
    return screen_area(158, 319, 177, 338);
}

// Unlocked, a trim of video alone that would put audio 1 out of sync asks first; No goes back to the panel,
// which stayed up with its Trim button pressed while asking and released after, and Yes then trims.
TEST_F(EditorJourney, TrimTakenBackReturnsToThePanelAsItWasLeft) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run(R"(
        key 1
        key C
        key T
        type 00000100
        key Enter
        key Enter
        key T
        see "Use Jog icons to Trim"
    )"));
    const std::vector<Colour> locked = lock_box_pixels();
    ASSERT_TRUE(journey.run("key L\nwait 2\n"));
    EXPECT_NE(lock_box_pixels(), locked);  // its mark goes
    ASSERT_TRUE(journey.run("key O\ntype 5\nkey Enter\nsee \"0:00:05\"\n"));
    const std::vector<Colour> released = trim_button_pixels();
    bool panel_left = false;
    journey.driver().watch_fields([&] { panel_left |= !journey.driver().find("Outgoing tail"); });
    ASSERT_TRUE(journey.run("key T\nsee \"Complete Trim?\"\n"));
    EXPECT_NE(trim_button_pixels(), released);
    ASSERT_TRUE(journey.run("key n\ngone \"Complete Trim?\"\nsee \"0:00:05\"\n"));
    journey.driver().watch_fields({});
    EXPECT_FALSE(panel_left);
    EXPECT_EQ(trim_button_pixels(), released);
    ASSERT_TRUE(journey.run(R"(
        key T
        see "Complete Trim?"
        key y
        gone "Use Jog icons to Trim"
        key n
        see "EDL RT Len:   00:00:02:15"
    )"));
}

// Configuration flips an option as its box or its label is clicked or its key pressed, and keeps it in the
// settings file; F1 opens the help of the control under the pointer.
TEST_F(EditorJourney, ConfigurationAndHelp) {
    ASSERT_TRUE(journey.run(R"(
        key a
        see "Video @ Full Screen"
        click 103 134
        key K
        click "Eventwise Sync Counter"
        wait 5
    )"));
    keep_picture("editor-configuration.png");
    ASSERT_TRUE(journey.run(R"(
        key Esc
        gone "Video @ Full Screen"
        key Q
        see "Exit Edit!"
        key Enter
        wait 30
    )"));
    const std::string settings_text = dos_read_text("KSC.CFG").value_or("");
    const std::vector<std::string_view> settings = split_lines(settings_text);
    ASSERT_EQ(settings.size(), 25u);
    EXPECT_EQ(settings[2], "0");   // two pictures: off
    EXPECT_EQ(settings[4], "1");   // keep sync on record
    EXPECT_EQ(settings[21], "1");  // eventwise sync counter
    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run(R"(
        key a
        see "Video @ Full Screen"
        key Esc
        move 440 135
        key F1
        see "RECORD"
        key Esc
        gone "RECORD"
    )"));
    // A stream switch, and the caption beside the switches, explain the switches.
    for (const char* place : {"180 176", "40 176"}) {
        ASSERT_TRUE(journey.run(std::string("move ") + place +
                                "\nkey F1\nsee \"PLAY THE EDL (Y)\"\nkey Esc\ngone \"PLAY THE EDL\"\n"))
            << place;
    }
    // The time line is no control, but has its topic too.
    ASSERT_TRUE(journey.run(R"(
        move 300 308
        wait 5
        key F1
        see "THE TIME LINE"
        key Esc
        gone "THE TIME LINE"
    )"));
}

// Random keys and clicks in every state: the editor neither crashes nor hangs, and leaves an EDL that can
// still be saved and loaded.
// Runs 400 random keys and clicks of each seed, and then saves and loads the EDL that they left.
void survive_random_input(Journey& journey) {
    // Esc, D, M, C and F come twice, to leave boxes and to open the menus more often.
    constexpr auto keys = std::to_array<std::string_view>(
        {"T",    "L",    "U",   "I",    "E",    "S",         "P",   "J",   "k",   "R",    "y",     "g",
         "C",    "O",    "V",   "1",    "2",    "3",         "6",   "Z",   "D",   "M",    "a",     "n",
         "F",    "D",    "M",   "C",    "F",    "Enter",     "Esc", "Esc", "Tab", "Left", "Right", "Up",
         "Down", "Home", "End", "PgUp", "PgDn", "Backspace", "F1",  "F2",  "F3",  "F4",   "F5",    "F6",
         "F7",   "F8",   "F9",  "F10",  "5",    "0",         "9",   "x"});
    for (const unsigned seed : {20261229u, 7u, 1234u}) {
        SCOPED_TRACE(seed);
        const std::string script = RandomInput(seed, keys).steps(400);
        ASSERT_TRUE(journey.run(script + "key Esc Esc Esc Esc\nwait 10\nsee \"Kestrel Pro (JOB)\"\n"));
        // Whatever state that left, the EDL can be saved and, once Undo has ended an edit under way, loaded.
        const std::string save_and_load =
            "key Esc\n"
            "key F\nkey S\nsee \"EDL Number:\"\nkey Backspace Backspace Backspace\ntype 7\nkey Enter\n"
            "see \"EDL 007\"\n"
            "key U\nsee \"Undo Edit\"\nclick \"Okay\"\nkey Esc Esc\n"
            "key F\nkey L\nsee \"Select EDL to Load\"\nclick \"Okay\"\ngone \"EDL 007 New *\"\n";
        ASSERT_TRUE(journey.run(save_and_load));
    }
}

TEST_F(EditorJourney, SurvivesRandomKeysAndClicks) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    survive_random_input(journey);
}

// The same on one monitor with two audio channels, in PAL.
TEST(EditorOnOneMonitor, SurvivesRandomKeysAndClicks) {
    StudioSettings settings;
    settings.monitors = 1;
    settings.audio_channels = 2;
    settings.is_pal = true;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("editor-layout.txt"));
    survive_random_input(journey);
}

// The paged list's other mode shows the overlay stills; taking one makes it the source.
TEST_F(EditorJourney, PagedListOfStills) {
    make_test_still(3, marked_picture({7, 3}), "Sunset over sea");
    make_test_still(5, marked_picture({7, 5}), "Sea wall");
    // Alt with V takes the pointer to the button that shows the stills.
    ASSERT_TRUE(journey.run("key S\nwait 5\nkey Alt+V\nkey Enter\nwait 10\n"));
    keep_picture("editor-paged-stills.png");
    ASSERT_TRUE(journey.run("click 200 160\nwait 5\nsee \"Still 005\"\nwait 5\n"));
    keep_picture("editor-still-source.png");
    EXPECT_EQ(monitor_frame_mark(0, 120), (FrameMark{7, 5}));
}

// Without expanded memory the editor says so and stops, rather than editing into memory it does not have.
TEST(EditorWithoutEms, StopsWithItsMessage) {
    StudioSettings settings;
    settings.ems_pages = 0;
    Journey journey(settings);
    ASSERT_TRUE(dos_make_dir("\\JOB") && dos_change_dir("\\JOB") && job_create_files());
    ASSERT_TRUE(journey.start("ks3"));
    ASSERT_TRUE(journey.run("see \"EMS Memory not loaded.\"\nkey Enter\nwait 10\n"));
    ASSERT_TRUE(journey.driver().end().has_value());
    EXPECT_EQ(journey.driver().end()->program, "ks3");
    EXPECT_TRUE(journey.driver().end()->message.starts_with("EMS ERR")) << journey.driver().end()->message;
}

// Without one of the icon sets that it draws its screen from, the editor stops with the set's message.
TEST(EditorWithoutItsIcons, StopsWithTheSetsMessage) {
    const struct {
        int monitors;
        const char* file;
        const char* message;
        const char* last_words;
    } cases[] = {{1, "KSSINGLE.ICN", "Error: Single Icons", "ICON ERR 5"},
                 {1, "KS3BAS.ICN", "Error: Icon not Loaded.", "ICON ERR"},
                 {2, "KS3C.ICN", "Error: Icon not Loaded.", "ICON ERR"},
                 {2, "KSMODEC6.ICN", "Error: Icon not Loaded.", "ICON ERR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StudioSettings settings;
        settings.monitors = c.monitors;
        Journey journey(settings);
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        ASSERT_TRUE(dos_remove(std::string("C:\\KESTREL\\") + c.file));
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
        ASSERT_TRUE(journey.run(format_text("see \"%s\"\nkey Enter\nwait 10\n", c.message)));
        ASSERT_TRUE(journey.driver().end().has_value());
        EXPECT_EQ(journey.driver().end()->program, "ks3");
        EXPECT_EQ(journey.driver().end()->message.substr(0, std::string_view(c.last_words).size()),
                  c.last_words);
    }
}

// On one monitor the main icons come from a set of their own: the editor needs no other.
TEST(EditorOneMonitor, DrawsItsCommandIconsFromItsOwnSet) {
    StudioSettings settings;
    settings.monitors = 1;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(dos_remove("C:\\KESTREL\\KS3C.ICN"));
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nwait 10\n"));
    save_screenshot(
        (std::filesystem::path(machine_share_path()) / ".." / "editor-1mon-edit.png").lexically_normal());
}

// On one monitor with two pictures, jogging the source clears its transport panel until the jog ends.
TEST(EditorOneMonitor, JogClearsItsTransportPanelMeanwhile) {
    StudioSettings settings;
    settings.monitors = 1;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(
        journey.run("key F\nkey O\nsee \"Select AVS File\"\nclick \"Okay\"\nsee \"Seek\"\n"
                    "key J\nwait 5\ngone \"Seek\"\n"));
    save_screenshot(
        (std::filesystem::path(machine_share_path()) / ".." / "editor-1mon-jog.png").lexically_normal());
    ASSERT_TRUE(journey.run("key Esc\nsee \"Seek\"\nsee \"Source\"\n"));
}

// Started without kinload there is no catalogue: the editor says so and stops.
TEST(EditorWithoutCatalogue, StopsWithItsMessage) {
    Journey journey;
    ASSERT_TRUE(dos_make_dir("\\JOB") && dos_change_dir("\\JOB") && job_create_files());
    ASSERT_TRUE(journey.start("ks3"));
    ASSERT_TRUE(journey.run("see \"DVI Inits Failed\"\nsee \"Check kinload.log\"\nkey Enter\nwait 10\n"));
    ASSERT_TRUE(journey.driver().end().has_value());
    EXPECT_TRUE(journey.driver().end()->message.starts_with("INIT ERR")) << journey.driver().end()->message;
}

// Every layout: two, four or six audio tracks, one monitor or two, NTSC or PAL.
struct EditorLayouts : testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(EditorLayouts, ShowTheEditScreenTrimPanelAndEdlList) {
    const auto [channels, monitors, pal] = GetParam();
    StudioSettings settings;
    settings.audio_channels = channels;
    settings.monitors = monitors;
    settings.is_pal = pal;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    const std::string name = format_text("editor-%dch-%dmon-%s", channels, monitors, pal ? "pal" : "ntsc");
    const auto keep = [&](std::string_view what) {
        save_screenshot(
            (std::filesystem::path(machine_share_path()) / ".." / (name + std::string(what) + ".png"))
                .lexically_normal());
    };
    ASSERT_TRUE(journey.run_file("editor-layout.txt"));
    keep("");
    ASSERT_TRUE(journey.run(
        "key C\nkey T\ntype 00000110\nkey Enter\nkey Enter\nkey T\nsee \"Incoming Head\"\nwait 5\n"));
    keep("-trim");
    ASSERT_TRUE(journey.run("key Esc\ngone \"Incoming Head\"\nkey E\nsee \"REC-IN\"\nwait 5\n"));
    keep("-list");
    ASSERT_TRUE(journey.run("key Esc\ngone \"REC-IN\"\nkey S\nwait 10\n"));
    keep("-paged");
    // The list leaves as it came: on one monitor the edit screen is drawn again.
    ASSERT_TRUE(journey.run("key Esc\nwait 10\nsee \"Win Area\"\n"));
}

// On one monitor S opens the paged list over the whole screen: a press on a take picks it, and the close
// icon, M and Esc leave it for the edit screen.
TEST(EditorOneMonitor, PagedListFillsTheScreen) {
    StudioSettings settings;
    settings.monitors = 1;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    std::optional<Table> scenes = log_open_scene_table(SceneIndex::Rebuild);
    ASSERT_TRUE(scenes);
    const SceneRecord takes[] = {
        {.roll = 1, .scene = 1, .take = "1", .description = "Harbour", .play_in = 0, .play_out = 60},
        {.roll = 1, .scene = 2, .take = "1", .description = "Boats", .play_in = 100, .play_out = 160}};
    for (const SceneRecord& take : takes) ASSERT_NE(log_write_scene(*scenes, take), 0);
    ASSERT_TRUE(scenes->close());
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(
        journey.run("see \"Kestrel Pro (JOB)\"\nkey S\nwait 10\ngone \"Win Area\"\nmove 400 170\nwait 5\n"));
    save_screenshot(
        (std::filesystem::path(machine_share_path()) / ".." / "editor-1mon-paged.png").lexically_normal());
    // Cell 3 of the first row, the second take: three fifths of the screen across.
    ASSERT_TRUE(journey.run(R"(
        click 400 160
        wait 5
        see "Win Area"
        key V
        key R
        key k
        see "Event in Progress"
        key Enter
        key A
        type 00000410
        key Enter
        key Enter
        key R
        key E
        see "00:00:03:10  00:00:04:10"
        key Esc
    )"));
    for (const std::string_view leave : {"click 20 14", "key M", "key Esc"}) {
        ASSERT_TRUE(journey.run("key S\nwait 5\ngone \"Win Area\"\n" + std::string(leave) +
                                "\nwait 5\nsee \"Win Area\"\n"))
            << leave;
    }
}

// On one monitor a press on a picture of the trim panel jogs that side, as its jog icon does.
TEST(EditorOneMonitor, TrimPanelJogsTheSideOfThePicturePressed) {
    StudioSettings settings;
    settings.monitors = 1;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    // Reel 1 from 0 for 40 frames, then from 60 for 30: a cut at 00:00:01:10.
    const auto records = [](std::string_view from, std::string_view to) {
        return format_text(
            "key k\nkey A\ntype %s\nkey Enter\nkey Enter\nkey R\nkey k\nsee \"Event in "
            "Progress\"\nkey Enter\nkey A\ntype %s\nkey Enter\nkey Enter\nkey R\n",
            std::string(from).c_str(), std::string(to).c_str());
    };
    ASSERT_TRUE(journey.run("key F\nkey O\nsee \"Select AVS File\"\nclick \"Okay\"\nkey V\n" +
                            records("00000000", "00000110") + records("00000200", "00000300")));
    ASSERT_TRUE(journey.run(R"(
        key C
        key T
        type 00000110
        key Enter
        key Enter
        key T
        see "Incoming Head"
        click 400 150
        wait 5
        key Right Right Right
        wait 5
        key Esc
        see "-0:00:03"
        click 100 150
        wait 5
        key Left
        wait 5
        # With head and tail locked the incoming side follows back from 3 to 2.
        key Esc
        see "-0:00:02"
    )"));
}

// On one monitor with the video at full screen, a play or jog has the whole screen, and gives it back.
TEST(EditorOneMonitor, VideoAtFullScreenPlaysOverTheWholeScreen) {
    StudioSettings settings;
    settings.monitors = 1;
    Journey journey(settings);
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run_file("editor-layout.txt"));
    ASSERT_TRUE(
        journey.run("key a\nsee \"Video @ Full Screen\"\nkey V\nkey Esc\ngone \"Video @ Full Screen\"\n"
                    "key J\nwait 5\ngone \"Win Area\"\nkey Right\nwait 5\n"));
    save_screenshot((std::filesystem::path(machine_share_path()) / ".." / "editor-1mon-full-screen.png")
                        .lexically_normal());
    ASSERT_TRUE(
        journey.run("key Esc\nsee \"Win Area\"\nsee \"Reel 001\"\nkey G\nwait 5\ngone \"Win Area\"\n"
                    "key Esc\nsee \"Win Area\"\n"));
}

// The time line marks each transition by its shape, and a freeze by its own mark, on rows of either height.
TEST(EditorTransitionMarks, ShowTheShapes) {
    for (const int channels : {2, 6}) {
        StudioSettings settings;
        settings.audio_channels = channels;
        Journey journey(settings);
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300});
        EditState state;
        edl_start_new(state);
        std::vector<EdlEvent> events;
        const std::pair<Transition, int> cuts[] = {{Transition::Cut, 0},   {Transition::Dissolve, 0},
                                                   {Transition::Wipe, 23}, {Transition::Wipe, 33 + 50},
                                                   {Transition::Wipe, 3},  {Transition::Cut, 0}};
        TimeCode time = 0;
        for (const auto& [transition, wipe] : cuts) {
            EdlEvent event = edl_cut_event(kVideoTrack, 1 + time / 40 % 2, 20 + time / 2, time, 40);
            event.transition = transition;
            event.wipe = wipe;
            event.length = transition == Transition::Cut ? 0 : 10;
            event.freeze = &transition == &cuts[5].first;
            events.push_back(event);
            time += 40;
        }
        events.push_back(edl_cut_event(1, 1, 0, 0, 240));
        edl_assign(state.edl, events);
        ASSERT_TRUE(edl_save_from_editor(state, 7));
        ASSERT_TRUE(journey.start("kinload 1 ks3"));
        ASSERT_TRUE(
            journey.run("see \"EDL 000 New\"\nkey F\nkey L\nsee \"Select EDL to Load\"\nclick \"007\"\nclick "
                        "\"Okay\"\nsee \"EDL 007\"\nkey F9\nwait 5\n"));
        save_screenshot((std::filesystem::path(machine_share_path()) / ".." /
                         format_text("editor-transitions-%dch.png", channels))
                            .lexically_normal());
    }
}

// With SPFX Enabled, loading an EDL builds the effect file of its dissolve, which it lacked until then; so
// does turning SPFX Enabled on.
TEST(EditorEffectFiles, LoadAndSpfxEnabledBuildTheMissingOnes) {
    Journey journey;
    make_test_job();
    make_test_reel({.number = 1, .frames = 300});
    make_test_reel({.number = 2, .frames = 300});
    for (const int edl : {7, 8}) {
        EditState state;
        edl_start_new(state);
        EdlEvent dissolve = edl_cut_event(kVideoTrack, 2, 100, 40, 40);
        dissolve.transition = Transition::Dissolve;
        dissolve.length = edl == 7 ? 10 : 20;
        edl_assign(state.edl, std::vector<EdlEvent>{edl_cut_event(kVideoTrack, 1, 20, 0, 40), dissolve});
        ASSERT_TRUE(edl_save_from_editor(state, edl));
    }
    // On the drive for effects, whichever that is.
    const auto built = [](int number) {
        const std::string name = format_text("\\JOB\\SFXV%03d.AVS", number);
        return dos_file_exists("C:" + name) || dos_file_exists("D:" + name);
    };
    const auto load = [](int edl) {
        return format_text(
            "key F\nkey L\nsee \"Select EDL to Load\"\nclick \"%03d\"\nclick \"Okay\"\n"
            "see \"EDL %03d\"\nwait 10\n",
            edl, edl);
    };
    const std::string flip_spfx =
        "key a\nsee \"SPFX Enabled\"\nkey F\nkey Esc\ngone \"SPFX Enabled\"\nwait 10\n";
    ASSERT_TRUE(journey.start("kinload 1 ks3"));
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\n" + flip_spfx));
    EXPECT_FALSE(built(1));
    ASSERT_TRUE(journey.run(load(7)));
    EXPECT_TRUE(built(1));
    // The EDL now names its effect file, a change that leaving it asks about.
    ASSERT_TRUE(
        journey.run(flip_spfx +
                    "key F\nkey L\nsee \"Discard Changes\"\nclick \"Okay\"\n"
                    "see \"Select EDL to Load\"\nclick \"008\"\nclick \"Okay\"\nsee \"EDL 008\"\nwait 10\n"));
    EXPECT_FALSE(built(2));
    ASSERT_TRUE(journey.run(flip_spfx));
    EXPECT_TRUE(built(2));
}

double decibels(double ratio) {
    return 20 * std::log10(ratio);
}

// Quit hands the editor's own last argument on to the main menu, which opens the menu that it names.
TEST_F(EditorJourney, QuitPassesItsArgumentToTheMainMenu) {
    ASSERT_TRUE(journey.run("see \"Kestrel Pro (JOB)\"\nkey Q\nsee \"Exit Edit!\"\nkey Enter\n"));
    ASSERT_TRUE(journey.run("see \"Kestrel Pro V2.1\"\nwait 30\ngone \"Complete a Project\"\n"));
    journey.restart();
    ASSERT_TRUE(dos_change_dir("\\JOB"));
    ASSERT_TRUE(journey.start("kinload 1 ks3 1"));
    ASSERT_TRUE(journey.run("see \"Kestrel Pro (JOB)\"\nkey Q\nsee \"Exit Edit!\"\nkey Enter\n"));
    ASSERT_TRUE(journey.run("see \"Complete a Project\"\n"));
}

// A click on a zoom button makes one step; waiting for a double click leaves a key that comes meanwhile to
// the edit screen.
TEST_F(EditorJourney, ZoomButtonStepsOnceAndLeavesTheNextKey) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(
        journey.run("key F9\nsee \"Win Area = 00:00:02:10\"\nclick 417 235\nsee \"Win Area = 00:00:01:26\"\n"
                    "key F9\nsee \"Win Area = 00:00:02:10\"\n"));
}

// Both loads say so when the job holds no EDL, and keep the editor as it was.
TEST_F(EditorJourney, LoadsRefuseWhenThereIsNoEdl) {
    for (const char* item : {"L", "C"}) {
        ASSERT_TRUE(journey.run(std::string("see \"EDL 000 New\"\nkey F\nkey ") + item +
                                "\nsee \"No EDLs Present\"\nsee \"Cannot Select EDL\"\n"));
        keep_picture("editor-no-edls.png");
        ASSERT_TRUE(journey.run("key Enter\ngone \"No EDLs Present\"\nsee \"EDL 000 New\"\n"));
    }
}

// The pixels of the window slider's thumb along a row: the longest run of one colour, as the
// track is dotted.
int window_thumb_width() {
    constexpr int kLeft = 44, kRight = 402, kRow = 228;  // above its grip line
    const std::span<const Colour> pixels = gfx_screen_pixels();
    int longest = 0;
    int run = 0;
    for (int x = kLeft; x <= kRight; ++x) {
        const bool same = x > kLeft && pixels[kRow * kScreenWidth + x] == pixels[kRow * kScreenWidth + x - 1];
        run = same ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest + 2;  // and its outline
}

// The window slider's thumb is the window's share of the EDL, down to the narrowest window of one second.
TEST_F(EditorJourney, WindowSliderThumbIsTheWindowsShareOfTheEdl) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run("key F9\nsee \"Win Area = 00:00:02:10\"\n"));
    EXPECT_EQ(window_thumb_width(), 359);
    keep_picture("editor-window-fit.png");
    ASSERT_TRUE(journey.run("click 417 235\nsee \"Win Area = 00:00:01:26\"\nwait 2\n"));
    EXPECT_EQ(window_thumb_width(), 359 * 56 / 70);
    keep_picture("editor-window-zoomed.png");
    ASSERT_TRUE(
        journey.run("click 417 235\nwait 2\nclick 417 235\nwait 2\nclick 417 235\nwait 2\n"
                    "click 417 235\nwait 2\nclick 417 235\nwait 2\nclick 417 235\nwait 2\n"
                    "see \"Win Area = 00:00:01:00\"\n"));
    EXPECT_EQ(window_thumb_width(), 359 * 30 / 70);
    keep_picture("editor-window-narrowest.png");
    // A click on the track beside the thumb takes the window there; the strip and the thumb follow.
    ASSERT_TRUE(journey.run("click 390 235\nsee \"Rec Time = 00:00:02:10\"\n"));
    keep_picture("editor-window-slid.png");
}

// With an event open in overwrite, the step keys move the source along with the record cursor.
TEST_F(EditorJourney, StepKeysTakeTheSourceAlongInOverwrite) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(
        journey.run("see \"Reel 002 00:00:04:10\"\nkey I\nsee \"Overwrite\"\nkey F2\nkey R\nkey F5 F5\n"
                    "see \"Rec Time = 00:00:00:02\"\nsee \"Reel 002 00:00:04:12\"\nkey F4\n"
                    "see \"Reel 002 00:00:04:11\"\n"));
}

// The EDL list steps the record cursor by events with its keys and arrow buttons, a press on a line cues to
// that event, and a press outside leaves.
TEST_F(EditorJourney, EdlListStepsByEvents) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run(R"(
        key E
        see "REC-IN"
        key Home
        key Down
        key Esc
        gone "REC-IN"
        see "Rec Time = 00:00:01:00"
        key E
        see "REC-IN"
        key Up
        key Esc
        see "Rec Time = 00:00:00:29"
        key E
        key End
        key PgUp
        key Esc
        see "Rec Time = 00:00:00:00"
        key E
        click "00:00:01:00  00:00:02:10"
        key l
        see "SCENE#-TAKE"
    )"));
    keep_picture("editor-edl-list.png");
    ASSERT_TRUE(journey.run(R"(
        key t
        see "REC-IN"
        key PgDn
        click 619 72
        click 620 460
        gone "REC-IN"
        see "Rec Time = 00:00:00:00"
        key E
        key PgDn
        click 620 460
        see "Rec Time = 00:00:01:00"
    )"));
    // Past the end no event lies under the cursor: the list moves it to the first one.
    ASSERT_TRUE(
        journey.run("key F3\nsee \"Rec Time = 00:00:02:10\"\nkey E\nsee \"REC-IN\"\nkey Esc\n"
                    "gone \"REC-IN\"\nsee \"Rec Time = 00:00:00:00\"\n"));
}

// Both channels of a recorded sound file.
std::array<std::vector<int16_t>, 2> stereo_samples(const std::filesystem::path& sound) {
    const std::string bytes = read_host_file(sound);
    const auto sample = [&](size_t at) {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                    (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    std::array<std::vector<int16_t>, 2> channels;
    const size_t data = bytes.find("data");
    for (size_t at = data + 8; data != std::string::npos && at + 4 <= bytes.size(); at += 4) {
        channels[0].push_back(sample(at));
        channels[1].push_back(sample(at + 2));
    }
    return channels;
}

// The click peaks of both channels while the EDL plays from its start.
std::array<std::vector<int>, 2> played_peaks(Journey& journey, std::string_view name) {
    const std::string script =
        "key F2\nwait 10\nrecord " + std::string(name) + "\nkey Y\nwait 200\nrecord off\n";
    if (!journey.run(script)) return {};
    const auto channels = stereo_samples(journey.studio() / (std::string(name) + ".wav"));
    return {click_peaks(channels[0]), click_peaks(channels[1])};
}

// The level and pan set in the mixer are heard: each click of audio 1 sounds louder or softer than it did at
// unity in the middle by what the gain table and the pan's share give, on either side.
TEST_F(EditorJourney, PlaysTheMixPoints) {
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run("key a\nsee \"Mixing Enabled\"\nkey M\nkey Esc\ngone \"Mixing Enabled\"\n"));
    const auto unity = played_peaks(journey, "editor-unity");
    ASSERT_TRUE(journey.run(R"(
        key F2
        see "Rec Time = 00:00:00:00"
        key M
        see "Insert point"
        key I
        see "Audio mixer"
        click 89 250
        click 63 270
        wait 5
    )"));
    keep_picture("editor-mix-point.png");
    ASSERT_TRUE(journey.run("click \"Okay\"\ngone \"Audio mixer\"\nwait 10\n"));
    const auto mixed = played_peaks(journey, "editor-mix");
    ASSERT_TRUE(journey.run_file("editor-save.txt"));
    const std::optional<MixList> mix = ed_mix_parse(dos_read_text("AUD1005.MIX").value_or(""));
    ASSERT_TRUE(mix);
    const VolumePoint set = mix->points.front();
    EXPECT_LT(set.level, kUnityLevel);
    EXPECT_LT(set.pan, kCentrePan);

    // Seven clicks in the 70 frames.
    const double centre = ed_mix_gain(kUnityLevel, kCentrePan);
    const std::array<double, 2> wanted = {decibels(ed_mix_gain(set.level, kRightPan - set.pan) / centre),
                                          decibels(ed_mix_gain(set.level, set.pan) / centre)};
    for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(unity[side].size(), 7u) << side;
        ASSERT_EQ(mixed[side].size(), 7u) << side;
        for (size_t click = 0; click < unity[side].size(); ++click) {
            EXPECT_NEAR(decibels(double(mixed[side][click]) / unity[side][click]), wanted[side], 0.5)
                << side << " " << click;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditorLayouts,
                         testing::Combine(testing::Values(2, 4, 6), testing::Values(1, 2), testing::Bool()));

}  // namespace
}  // namespace kestrel
