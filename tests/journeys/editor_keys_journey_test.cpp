// The editor's keys and screens on a job with two reels: what each key does where the pointer is, and what
// the screens show after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "driver/screenshot.h"
#include "job/scene_table.h"
#include "platform/dos/file.h"
#include "platform/graphics/input.h"
#include "platform/graphics/screen.h"
#include "platform/machine/outputs.h"
#include "platform/machine/state.h"
#include "support/journey.h"
#include "support/marked_picture.h"
#include "support/test_reel.h"

namespace kestrel {
namespace {

struct EditorKeys : testing::Test {
    Journey journey;

    void SetUp() override {
        make_test_job();
        make_test_reel({.number = 1, .frames = 300});
        make_test_reel({.number = 2, .frames = 300, .sound = TestSound::Mono});
    }
    void start() { ASSERT_TRUE(journey.start("kinload 1 ks3")); }
    // Both monitors, beside the build's other pictures, to be looked at.
    static void keep_picture(std::string_view name) {
        save_screenshot((std::filesystem::path(machine_share_path()) / ".." / name).lexically_normal());
    }
    void restart() {
        journey.restart();
        ASSERT_TRUE(dos_change_dir("\\JOB"));
        start();
    }
};

// The pixels of a part of the screen.
std::vector<Colour> screen_area(const Rect& rect) {
    const std::span<const Colour> pixels = gfx_screen_pixels();
    std::vector<Colour> area;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) area.push_back(pixels[y * kScreenWidth + x]);
    return area;
}

// The video stream's switch, and a press on it.
constexpr Rect kVideoSwitch{97, 167, 122, 184};
constexpr std::string_view kPressVideoSwitch = "click 110 176\nmove 300 300\nwait 5\n";
constexpr std::string_view kFlipStreamMuting =
    "key a\nsee \"Stream Muting On\"\nkey S\nkey Esc\ngone \"Stream Muting On\"\nwait 5\n";

// Turned off, " Stream Muting On " greys the switches, which then do nothing, and lets every stream play;
// turned on again, even in a run that started without it, the switches work.
TEST_F(EditorKeys, StreamMutingEnablesTheSwitchesAsItIsTurnedOnAndOff) {
    start();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nmove 300 300\nwait 5\n"));
    const std::vector<Colour> lit = screen_area(kVideoSwitch);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    const std::vector<Colour> greyed = screen_area(kVideoSwitch);
    EXPECT_NE(greyed, lit);
    ASSERT_TRUE(journey.run(kPressVideoSwitch));
    EXPECT_EQ(screen_area(kVideoSwitch), greyed);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    EXPECT_EQ(screen_area(kVideoSwitch), lit);  // the press while greyed muted nothing
    // Left with muting off, the next run starts without it.
    ASSERT_TRUE(
        journey.run(std::string(kFlipStreamMuting) + "key Q\nsee \"Exit Edit!\"\nkey Enter\nwait 30\n"));
    restart();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nmove 300 300\nwait 5\n"));
    EXPECT_EQ(screen_area(kVideoSwitch), greyed);
    ASSERT_TRUE(journey.run(kFlipStreamMuting));
    EXPECT_EQ(screen_area(kVideoSwitch), lit);
    ASSERT_TRUE(journey.run(kPressVideoSwitch));
    EXPECT_NE(screen_area(kVideoSwitch), lit);
}

// Reel 1 as the source, with the video and audio 1 buttons on.
constexpr std::string_view kFirstReel = "key F\nkey O\nsee \"Select AVS File\"\nclick \"Okay\"\nkey V 1\n";

// The source to a frame, typed into Seek's AVS Timecode.
std::string seek_to(std::string_view digits) {
    return format_text("key k\nkey A\nsee \"Cue to Timecode\"\ntype %s\nkey Enter\nkey Enter\n",
                       std::string(digits).c_str());
}

// Played or jogged to its end, the EDL leaves the record cursor at its end, where the monitor shows its
// last frame.
TEST_F(EditorKeys, PlayingToTheEndLeavesTheCursorThere) {
    start();
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(
        journey.run("key F2\nsee \"Rec Time = 00:00:00:00\"\nkey Y\nwait 200\n"
                    "see \"Rec Time = 00:00:02:10\"\n"));
    ASSERT_TRUE(
        journey.run("key C\nkey T\ntype 00000208\nkey Enter\nkey Enter\n"
                    "see \"Rec Time = 00:00:02:08\"\nkey G\nwait 10\nkey Right\nwait 5\nkey Esc\n"
                    "see \"Rec Time = 00:00:02:10\"\n"));
}

// A piece can end on a reel's last frame: the out-point one past it is taken as typed.
TEST_F(EditorKeys, APieceEndsOnTheReelsLastFrame) {
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + seek_to("00000920") + "key R\n" +
                            "key k\nsee \"Event in Progress\"\nkey Enter\nkey A\ntype 00001000\nkey Enter\n"
                            "key Enter\nsee \"Reel 001 00:00:10:00\"\nkey R\n"
                            "see \"Rec Time = 00:00:00:10\"\n"));
}

// After an overlay still was the source, Seek's EDL Position makes the reel under the cursor the source,
// as a reel: the time-code seeks work on it again.
TEST_F(EditorKeys, SeekToTheEdlPositionLeavesTheStillBehind) {
    make_test_still(5, marked_picture({7, 5}), "Sea wall");
    start();
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(
        journey.run("key S\nwait 5\nkey Alt+V\nkey Enter\nwait 10\nclick 64 160\nwait 5\n"
                    "see \"Still 005\"\nmove 0 200\nwait 5\nmove 300 300\nwait 5\n"));
    ASSERT_TRUE(journey.run("key k\nsee \"EDL Position\"\nkey E\nsee \"Reel 001 00:00:00:00\"\n" +
                            seek_to("00000200") + "see \"Reel 001 00:00:02:00\"\n"));
}

// Logged takes for the paged list: the second, after black video, and the third.
void log_takes() {
    const SceneRecord takes[] = {
        {.roll = 1, .scene = 1, .take = "1", .description = "Harbour", .play_in = 0, .play_out = 60},
        {.roll = 1, .scene = 2, .take = "1", .description = "Boats", .play_in = 100, .play_out = 160},
        {.roll = 2, .scene = 3, .take = "2", .description = "Gulls", .play_in = 50, .play_out = 90}};
    log_test_takes(takes);
}

const std::string kPointerToVideo = "move 639 200\nwait 5\nmove 300 200\nwait 5\n";

// With the pointer on the video picture, S opens the paged list there, and a source taken from it leaves
// the pointer on the pictures, where the next key works; a letter of another control takes the pointer
// to that control on the VGA screen.
TEST_F(EditorKeys, KeysOnTheVideoPictureActOrGoToTheirControl) {
    log_takes();
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + kPointerToVideo +
                            "key S\nwait 10\nkey Right Right\nkey Enter\nwait 5\n"
                            "see \"Reel 001 00:00:03:10\"\n"));
    EXPECT_EQ(gfx_pointer_position(), (Point{128, 240}));
    // Still on the pictures: S opens the list again, and a click takes the third take.
    ASSERT_TRUE(journey.run("key S\nwait 10\nclick 400 160\nwait 5\nsee \"Reel 002 00:00:01:20\"\n"));
    EXPECT_EQ(gfx_pointer_position(), (Point{128, 240}));
    // k names Seek: the pointer goes below it, and no menu opens.
    ASSERT_TRUE(journey.run("key k\nwait 5\n"));
    EXPECT_EQ(gfx_pointer_position(), (Point{48, 148}));  // below the middle of the button
    EXPECT_FALSE(journey.driver().find("EDL Position"));
    ASSERT_TRUE(journey.run("key k\nsee \"EDL Position\"\nkey Esc\n"));
}

// The monitor's luma in a part of the board's picture of 512 x 480, whatever the monitor shows.
std::vector<uint8_t> monitor_area(int left, int top, int width, int height) {
    constexpr int kBoardWidth = 512;
    constexpr int kBoardHeight = 480;
    const MonitorPlane luma = machine_monitor_picture().y;
    std::vector<uint8_t> area;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            area.push_back(luma.sample(x, y, kBoardWidth, kBoardHeight));
    return area;
}

// While the source jogs, the shuttle strip stands beside the caption under the source picture, and not in
// the board's corner.
TEST_F(EditorKeys, TheShuttleStripStandsUnderTheJoggedPicture) {
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + "see \"Reel 001 00:00:00:00\"\nwait 5\n"));
    const auto strip = [] { return monitor_area(124, 368, 128, 5); };
    const auto corner = [] { return monitor_area(0, 0, 128, 5); };
    const std::vector<uint8_t> strip_before = strip();
    const std::vector<uint8_t> corner_before = corner();
    ASSERT_TRUE(journey.run("key J\nwait 10\n"));
    EXPECT_NE(strip(), strip_before);
    EXPECT_EQ(corner(), corner_before);
    ASSERT_TRUE(journey.run("key Esc\nwait 5\n"));
}

// The Record button, lit while a record event is open.
constexpr Rect kRecordButton{408, 121, 472, 143};
// Above the pictures on the monitor, where a refusal drawn there shows.
std::vector<uint8_t> above_the_pictures() {
    return monitor_area(100, 84, 240, 1);
}

// R while the source jogs is the record command from the video picture: the first press lights the Record
// button at once, and a refusal shows on the monitor too.
TEST_F(EditorKeys, RecordWhileJoggingIsTheRecordCommand) {
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + "key V 1\nmove 300 300\nwait 5\nkey J\nwait 10\n"));
    const std::vector<uint8_t> before = above_the_pictures();
    ASSERT_TRUE(journey.run("key R\nsee \"No Mode Selected\"\nwait 5\n"));
    EXPECT_NE(above_the_pictures(), before);
    // The title keeps its leading blanks: the box's face shows alone where it begins.
    const std::vector<uint8_t> lead = monitor_area(114, 118, 24, 30);
    EXPECT_EQ(std::ranges::count(lead, lead.front()), std::ssize(lead));
    ASSERT_TRUE(journey.run("key Enter\ngone \"No Mode Selected\"\nkey Esc\nwait 5\nkey V\nwait 5\n"));
    const std::vector<Colour> unlit = screen_area(kRecordButton);
    ASSERT_TRUE(journey.run("key J\nwait 10\nkey Right Right\nwait 5\nkey R\nwait 5\n"));
    EXPECT_NE(screen_area(kRecordButton), unlit);
    ASSERT_TRUE(
        journey.run("key Right Right Right\nwait 5\nkey R\nwait 5\nkey Esc\n"
                    "see \"Rec Time = 00:00:00:03\"\n"));
}

// Whether a part of the monitor shows one colour alone: no caption there.
bool monitor_area_is_plain(int left, int top, int width, int height) {
    const std::vector<uint8_t> area = monitor_area(left, top, width, height);
    return std::ranges::count(area, area.front()) == std::ssize(area);
}

// The paged list's page caption and the caption of the take under the pointer go when they have no text:
// filtered to one page, the list shows neither.
TEST_F(EditorKeys, PagedListCaptionsGoWithTheirText) {
    log_test_takes(13);
    start();
    const auto page_caption_shown = [] { return !monitor_area_is_plain(402, 13, 104, 13); };
    const auto take_caption_shown = [] { return !monitor_area_is_plain(81, 73, 320, 13); };
    ASSERT_TRUE(journey.run("key S\nwait 10\nmove 200 160\nwait 5\n"));
    EXPECT_TRUE(page_caption_shown());
    EXPECT_TRUE(take_caption_shown());
    ASSERT_TRUE(journey.run("click 200 49\nwait 5\ntype 13\nkey Enter\nwait 10\n"));
    EXPECT_FALSE(page_caption_shown());
    EXPECT_FALSE(take_caption_shown());
    keep_picture("editor-keys-paged-one-page.png");
}

// Seek and Cue from the edit screen put the paged list away first, for the pictures that they move.
TEST_F(EditorKeys, SeekAndCuePutThePagedListAway) {
    start();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nwait 5\n"));
    const auto header = [] { return monitor_area(0, 20, 512, 1); };
    const std::vector<uint8_t> pictures = header();
    for (const char* key : {"k", "C"}) {
        ASSERT_TRUE(journey.run("key S\nwait 10\nmove 0 200\nwait 5\nmove 300 300\nwait 5\n"));
        EXPECT_NE(header(), pictures) << key;
        ASSERT_TRUE(journey.run(format_text("key %s\nwait 5\nkey Esc\nwait 5\n", key)));
        EXPECT_EQ(header(), pictures) << key;
    }
}

// A middle press on a take of the paged list previews it in its cell; the pointer then comes back to the
// middle of the cell.
TEST_F(EditorKeys, APreviewInThePagedListLeavesThePointerOnItsCell) {
    log_takes();
    start();
    ASSERT_TRUE(
        journey.run("key S\nwait 10\nclick middle 230 200\nwait 10\nkey Right Right\nwait 5\n"
                    "key Esc\nwait 10\n"));
    EXPECT_EQ(gfx_pointer_position(), (Point{192, 160}));
    ASSERT_TRUE(journey.run("key Enter\nwait 5\nsee \"Reel 001 00:00:00:02\"\n"));
}

// At full screen the source's time code is burned in, unless Display Time Code is off.
TEST_F(EditorKeys, DisplayTimeCodeOffHidesTheSourcesTimeCodeAtFullScreen) {
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + "wait 5\n"));
    const auto caption = [] { return monitor_area(5, 430, 200, 40); };
    const auto configure = [&](char key) {
        return journey.run(format_text("key a\nsee \"Video @ Full Screen\"\nkey %c\nkey Esc\n"
                                       "gone \"Video @ Full Screen\"\nwait 10\n",
                                       key) +
                           seek_to("00000010") + "wait 5\n");
    };
    ASSERT_TRUE(configure('V'));
    const std::vector<uint8_t> burned_in = caption();
    ASSERT_TRUE(configure('D'));
    keep_picture("editor-keys-full-screen-no-time-code.png");
    EXPECT_NE(caption(), burned_in);
    ASSERT_TRUE(configure('D'));
    EXPECT_EQ(caption(), burned_in);
}

// Opened with the cursor past every event, the EDL list starts at the first one, and the record picture
// shows where it moved the cursor.
TEST_F(EditorKeys, TheEdlListShowsTheRecordFrameWhereItTookTheCursor) {
    start();
    ASSERT_TRUE(journey.run_file("editor-record.txt"));
    ASSERT_TRUE(journey.run("key F3\nwait 5\nkey E\nsee \"REC-IN\"\nwait 5\n"));
    EXPECT_EQ(monitor_frame_mark(256, 120), (FrameMark{2, 100}));
    ASSERT_TRUE(journey.run("key Esc\ngone \"REC-IN\"\nsee \"Rec Time = 00:00:00:00\"\n"));
}

// A filter that leaves no still is dropped when the list opens again: it shows every still.
TEST_F(EditorKeys, PagedListOfNoStillsStartsAgainFromAll) {
    make_test_still(5, marked_picture({7, 5}), "Sea wall");
    start();
    const auto take_caption_shown = [] { return !monitor_area_is_plain(81, 73, 320, 13); };
    ASSERT_TRUE(
        journey.run("key S\nwait 5\nkey Alt+V\nkey Enter\nwait 10\nclick 200 49\nwait 5\ntype zzz\n"
                    "key Enter\nwait 10\nmove 60 160\nwait 5\n"));
    EXPECT_FALSE(take_caption_shown());
    ASSERT_TRUE(journey.run("key Esc\nwait 5\nmove 300 300\nwait 5\nkey S\nwait 10\nmove 60 170\nwait 5\n"));
    EXPECT_TRUE(take_caption_shown());
}

// Two Record presses at one source position record nothing: the EDL is left unchanged, and Quit asks once.
TEST_F(EditorKeys, TwoPressesAtOnePlaceLeaveNoChange) {
    start();
    ASSERT_TRUE(journey.run(std::string(kFirstReel) + "key R\nwait 5\nkey R\nwait 5\nsee \"EDL 000 New\"\n"));
    EXPECT_FALSE(journey.driver().find("EDL 000 New *"));
    ASSERT_TRUE(journey.run("key Q\nsee \"Exit Edit!\"\nkey Enter\nwait 30\n"));
    EXPECT_FALSE(journey.driver().find("Changes will be discarded!"));
}

// Without a track button on, Record's refusal opens left of the button, clear of it.
TEST_F(EditorKeys, RecordWithoutATrackIsRefusedBesideTheButton) {
    start();
    ASSERT_TRUE(journey.run("see \"EDL 000 New\"\nkey R\nsee \"No Mode Selected\"\n"));
    const std::optional<Rect> text = journey.driver().find("No Mode Selected");
    ASSERT_TRUE(text);
    EXPECT_LT(text->left, kRecordButton.left);
    ASSERT_TRUE(journey.run("key Enter\ngone \"No Mode Selected\"\n"));
}

}  // namespace
}  // namespace kestrel
