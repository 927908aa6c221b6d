// The deck's tapes from media files: pictures, sound and time code, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/deck/built_in_tape.h"
#include "platform/deck/tape_loader.h"
#include "platform/deck/tape_reader.h"
#include "platform/deck/transport.h"
#include "platform/machine/clock.h"
#include "support/marked_picture.h"
#include "support/marked_tape.h"
#include "support/scratch_folder.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Writes small marked media files into a scratch folder, loads them into the deck and checks what
// the tape gives at chosen positions. Pictures and sound come through a TapeReader: a mark in the
// luma plane tells which reel and file frame is shown, and clicks in the left channel tell where
// the sound lies. Time code comes through code_text, which asks the deck's status instead of the
// reader. The deck's functions share one deck, so each test builds its TestWorkstation before it
// loads, and a later load takes the place of the tape before it unless it is refused.
std::vector<int16_t> left_channel(const TapeFrame& frame) {
    std::vector<int16_t> left;
    for (const StereoSample& sample : frame.sound) left.push_back(sample.left);
    return left;
}

// The code under the head once the tape has played that far from its start.
std::string code_text(std::int32_t position) {
    // Rewinding and playing makes the frame clock's present value position 0, so the status at a
    // later position can be asked for at once, without waiting for the tape to get there. It also
    // lets one test call this repeatedly with positions in whatever order it likes.
    deck_rewind();
    deck_play();
    const std::optional<TapeCode> code = deck_status_at(deck_frame_clock() + position).code;
    if (!code) return std::string(kNoTimeCodeText);
    // The separator follows the code under the head, not the tape's rate: a 30000/1001 file
    // without its own code reads 01:00:00:00, one with drop-frame code 01:00:59;28.
    return tc_format(code->label, deck_frame_rate(), {.frame_separator = code->drop_frame ? ';' : ':'});
}

class TapeTest : public testing::Test {
protected:
    // The name is the file's whole identity within a test: a second call with the same name
    // overwrites the first file, so tests that splice several files name each one.
    std::string tape(const MarkedTape& marked, const std::string& name = "tape.mov") {
        const std::string path = (folder_.path() / name).string();
        write_marked_tape(path, marked);
        return path;
    }
    // A failed assertion leaves this helper, not the test that called it, which goes on with
    // whatever tape the deck holds. Tests that look at the problems or expect a refusal call
    // deck_load_tapes themselves.
    void load(std::vector<std::string> paths) {
        const TapeLoad load = deck_load_tapes(paths);
        ASSERT_TRUE(load.loaded);
    }

    ScratchFolder folder_;
};

struct RateCase {
    bool pal;
    std::string file_rate;
    // How far the file moves on during one tape frame: 24 over 30 is 0.8, 30 over 25 is 1.2.
    double file_frames_per_tape_frame;
};

class TapeRateTest : public TapeTest, public testing::WithParamInterface<RateCase> {};

// Every tape frame shows the file's frame nearest in time and plays the sound under it, so that a click made
// at the start of a file frame is heard at the start of the tape frame that shows it.
TEST_P(TapeRateTest, EachTapeFrameHasItsOwnPictureAndSound) {
    const RateCase& rate = GetParam();
    TestWorkstation workstation({.is_pal = rate.pal});
    load({tape({.reel = 3, .frames = 48, .rate = rate.file_rate, .click_interval = 5})});
    // Stops short of the file's end whatever the ratio: 0.8 gives 58 tape frames, 1.2 gives 39 and
    // 2 gives 23, and none of them asks for a file frame past the last, number 47.
    const int tape_frames = static_cast<int>(47 / rate.file_frames_per_tape_frame);
    ASSERT_GE(deck_clips().at(0).frames, tape_frames);

    TapeReader reader;
    for (int position = 0; position < tape_frames; ++position) {
        const TapeFrame& frame = reader.read(position);
        // At a ratio of 0.8 positions 0 to 5 show file frames 0, 1, 2, 2, 3 and 4, so one picture
        // in four is shown twice.
        const int shown = static_cast<int>(std::lround(position * rate.file_frames_per_tape_frame));
        EXPECT_EQ(read_frame_mark(frame.picture.planes().y), (FrameMark{3, shown})) << "at " << position;
        const std::vector<int> clicks = find_clicks(left_channel(frame));
        const bool one_to_one = rate.file_frames_per_tape_frame == 1;
        // With a click every 5 file frames, a one-to-one tape has a click within the first three
        // samples of frames 0, 5, 10 and so on, and none in between. At other ratios just the
        // pictures are checked.
        if (one_to_one && shown % 5 == 0) {
            ASSERT_EQ(clicks.size(), 1u) << "at " << position;
            EXPECT_LE(clicks[0], 2) << "at " << position;
        } else if (one_to_one) {
            EXPECT_TRUE(clicks.empty()) << "at " << position;
        }
    }
}

// Rates a thousandth apart share a ratio: 30 and 30000/1001 both run one to one, 24 and 24000/1001
// both at 0.8.
INSTANTIATE_TEST_SUITE_P(Rates, TapeRateTest,
                         testing::Values(RateCase{false, "30000/1001", 1}, RateCase{false, "30", 1},
                                         RateCase{true, "25", 1}, RateCase{false, "24", 0.8},
                                         RateCase{false, "24000/1001", 0.8}, RateCase{false, "60000/1001", 2},
                                         RateCase{true, "30", 1.2}));

TEST_F(TapeTest, SoundDoesNotDriftOverAMinute) {
    TestWorkstation workstation;
    load({tape({.frames = 1800, .click_interval = 300})});
    TapeReader reader;
    // These are multiples of the click interval, far apart. An error of one sample in 500 frames
    // would put the click at position 1500 three samples late, past the limit of two.
    for (int position : {300, 900, 1500}) {
        const std::vector<int> clicks = find_clicks(left_channel(reader.read(position)));
        ASSERT_EQ(clicks.size(), 1u) << "at " << position;
        EXPECT_LE(clicks[0], 2) << "at " << position;
    }
}

struct CodeCase {
    bool pal;
    std::string rate;
    std::string file_code;
    // Counted in tape frames from 0, so the last frame of the 40-frame file is at 39.
    std::int32_t position;
    std::string expected;
};

class TapeCodeTest : public TapeTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(TapeCodeTest, TheFilesOwnCodeElseOneHour) {
    const CodeCase& code = GetParam();
    TestWorkstation workstation({.is_pal = code.pal});
    // A file without sound still loads, though the deck reports it as a problem, and the helper
    // looks at the loaded flag alone.
    load({tape({.frames = 40, .rate = code.rate, .time_code = code.file_code, .sound = false})});
    EXPECT_EQ(code_text(code.position), code.expected);
}

// Drop-frame code skips the labels ;00 and ;01 at the start of a minute, so two frames after
// 01:00:59;28 comes 01:01:00;02. Every tenth minute keeps them, so 01:09:59;29 is followed by
// 01:10:00;00. The last case asks for position 40, one past the end, and gets no code.
INSTANTIATE_TEST_SUITE_P(Codes, TapeCodeTest,
                         testing::Values(CodeCase{false, "30000/1001", "", 0, "01:00:00:00"},
                                         CodeCase{true, "25", "", 26, "01:00:01:01"},
                                         CodeCase{false, "30000/1001", "01:00:59;28", 0, "01:00:59;28"},
                                         CodeCase{false, "30000/1001", "01:00:59;28", 2, "01:01:00;02"},
                                         CodeCase{false, "30000/1001", "01:09:59;29", 1, "01:10:00;00"},
                                         CodeCase{false, "30", "12:34:56:10", 20, "12:34:57:00"},
                                         CodeCase{true, "25", "10:00:00:00", 30, "10:00:01:05"},
                                         CodeCase{false, "30000/1001", "", 40,
                                                  std::string(kNoTimeCodeText)}));

// A file at a thousandth below a whole rate runs on its own clock, as 29.97 does: at 59.94 every tape frame
// is every second file frame, and the tape's drop-frame code stays with the file's own.
TEST_F(TapeTest, AFileAThousandthSlowKeepsToItsOwnClock) {
    TestWorkstation workstation;
    load({tape({.frames = 2100, .rate = "60000/1001", .time_code = "01:00:00;00", .sound = false})});
    TapeReader reader;
    // If the file were taken to run at a true 60 frames a second against 29.97, the ratio would be
    // about 2.002 and position 1000 would show file frame 2002 instead of 2000.
    for (const int position : {0, 1000, 1049}) {
        EXPECT_EQ(read_frame_mark(reader.read(position).picture.planes().y), (FrameMark{1, 2 * position}))
            << "at " << position;
    }
    EXPECT_EQ(code_text(1000), "01:00:33;10");  // 1000 frames of 29.97 drop-frame code
    // 2100 file frames, two to each tape frame.
    EXPECT_EQ(deck_clips().at(0).frames, 1050);
}

// Several files make one tape, with a code break where they meet; past the end is black, silent and
// without code.
TEST_F(TapeTest, SplicedFilesBreakTheCodeWhereTheyMeet) {
    TestWorkstation workstation;
    load({tape({.reel = 1, .frames = 40}, "a.mov"),
          tape({.reel = 2, .frames = 30, .time_code = "05:00:00;00"}, "b.mov")});
    ASSERT_EQ(deck_clips().size(), 2u);
    EXPECT_EQ(code_text(39), "01:00:01:09");
    // The first file fills positions 0 to 39, so 40 is the second file's frame 0 and its code
    // jumps to that file's own start.
    EXPECT_EQ(code_text(40), "05:00:00;00");

    TapeReader reader;
    EXPECT_EQ(read_frame_mark(reader.read(39).picture.planes().y), (FrameMark{1, 39}));
    EXPECT_EQ(read_frame_mark(reader.read(40).picture.planes().y), (FrameMark{2, 0}));
    EXPECT_EQ(read_frame_mark(reader.read(69).picture.planes().y), (FrameMark{2, 29}));
    // The second file's 30 frames end at 69, which makes 70 the first position past the tape.
    const TapeFrame& end = reader.read(70);
    EXPECT_EQ(end.picture, Picture());
    EXPECT_TRUE(find_clicks(left_channel(end)).empty());
    EXPECT_EQ(code_text(70), kNoTimeCodeText);
}

// Code that a file carries only in its pictures, as an MPEG-2 stream carries it in each group of pictures.
TEST_F(TapeTest, CodeInThePicturesIsRead) {
    TestWorkstation workstation;
    // The same kind of video as a bare stream and inside a program stream, so the code has to be
    // found with and without a container.
    for (const std::string name : {"gop.m2v", "gop.mpg"}) {
        const std::string path = (folder_.path() / name).string();
        // The quotes keep the shell from ending the command at the semicolon in the time code, and
        // the redirected input keeps ffmpeg from reading the test's own.
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i testsrc=size=256x240:rate=30000/1001 -t 1 "
            "-c:v mpeg2video -timecode '02:00:00;00' '" +
            path + "' </dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        load({path});
        EXPECT_EQ(code_text(0), "02:00:00;00") << name;
        EXPECT_EQ(code_text(20), "02:00:00;20") << name;
    }
}

// A file without code of its own goes on from the code before it, so that no two pictures of the tape share a
// code; a file whose own code repeats an earlier one's is named.
TEST_F(TapeTest, SplicedFilesWithoutCodeGoOnFromTheOneBefore) {
    TestWorkstation workstation;
    // The files start at positions 0, 40, 70, 100 and 120. The fourth goes on from the third, 30
    // frames after 05:00:00;00, and so takes 05:00:01;00, the very code the fifth brings with it.
    // A repeat is a problem but no reason to refuse the load.
    const TapeLoad load = deck_load_tapes(
        std::vector{tape({.reel = 1, .frames = 40}, "a.mov"), tape({.reel = 2, .frames = 30}, "b.mov"),
                    tape({.reel = 3, .frames = 30, .time_code = "05:00:00;00"}, "c.mov"),
                    tape({.reel = 4, .frames = 20}, "d.mov"),
                    tape({.reel = 5, .frames = 20, .time_code = "05:00:01;00"}, "e.mov")});
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(code_text(39), "01:00:01:09");
    EXPECT_EQ(code_text(40), "01:00:01:10");
    EXPECT_EQ(code_text(70), "05:00:00;00");
    EXPECT_EQ(code_text(100), "05:00:01;00");
    EXPECT_EQ(code_text(120), "05:00:01;00");  // its own, which the tape keeps
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find("e.mov"), std::string::npos) << load.problems[0];
    EXPECT_NE(load.problems[0].find("repeats"), std::string::npos) << load.problems[0];
}

TEST_F(TapeTest, WidePicturesAreLetterboxed) {
    TestWorkstation workstation;
    load({tape({.frames = 2, .sound = false, .wide = true})});
    TapeReader reader;
    const Picture& picture = reader.read(0).picture;
    const auto row = [&picture](int y) {
        return std::span(picture.y).subspan(static_cast<std::size_t>(y * kPictureWidth), kPictureWidth);
    };
    // Rows 20 and 219 lie equally far from the top and bottom edges, so both bars must be there.
    // The limit lets luma stray two levels above black.
    for (int y : {0, 20, 239 - 20, 239}) {
        EXPECT_TRUE(std::ranges::all_of(row(y), [](uint8_t v) { return v <= kBlackLuma + 2; })) << y;
    }
    EXPECT_FALSE(std::ranges::all_of(row(120), [](uint8_t v) { return v <= kBlackLuma + 2; }));
}

TEST_F(TapeTest, FilesWithoutPictureOrSoundStillPlay) {
    TestWorkstation workstation;
    const TapeLoad silent = deck_load_tapes(std::vector{tape({.frames = 10, .sound = false})});
    ASSERT_TRUE(silent.loaded);
    ASSERT_EQ(silent.problems.size(), 1u);
    EXPECT_NE(silent.problems[0].find("no sound"), std::string::npos);

    // The problems are not checked here; what matters is that sound alone makes a tape, with blank
    // pictures and its clicks in their places.
    const TapeLoad blind = deck_load_tapes(std::vector{tape({.frames = 30, .video = false}, "s.mov")});
    ASSERT_TRUE(blind.loaded);
    TapeReader reader;
    EXPECT_EQ(reader.read(1).picture, Picture());
    EXPECT_EQ(find_clicks(left_channel(reader.read(10))).size(), 1u);
}

TEST_F(TapeTest, FilesThatAreNoMediaAreRefusedAndTheTapeStays) {
    TestWorkstation workstation;
    load({tape({.frames = 10})});
    const std::string junk = (folder_.path() / "junk.mov").string();
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the deck opens it.
    std::ofstream(junk) << "this is no film";
    const TapeLoad load = deck_load_tapes(std::vector{junk, junk + ".missing"});
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.problems.size(), 2u);
    EXPECT_EQ(deck_clips().at(0).frames, 10);
}

TEST_F(TapeTest, ADamagedFileGivesWhatItHas) {
    TestWorkstation workstation;
    // With the index at the front, the half that remains still tells where its frames are.
    const std::string path = tape({.frames = 60, .index_first = true});
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    ASSERT_TRUE(deck_load_tapes(std::vector{path}).loaded);
    TapeReader reader;
    EXPECT_EQ(read_frame_mark(reader.read(0).picture.planes().y), (FrameMark{1, 0}));
    EXPECT_EQ(read_frame_mark(reader.read(10).picture.planes().y), (FrameMark{1, 10}));
    // Nothing is compared here: the reads run through the missing half and five frames past the
    // end, and have to return.
    for (int position = 11; position < deck_clips()[0].frames + 5; ++position) reader.read(position);

    const std::string lost = tape({.frames = 60}, "lost.mov");
    std::filesystem::resize_file(lost, std::filesystem::file_size(lost) / 2);
    const TapeLoad refused = deck_load_tapes(std::vector{lost});
    // With half the file gone and no index put first, either outcome passes, but a refusal must
    // come with a problem and a load without one.
    EXPECT_EQ(refused.loaded, refused.problems.empty());
}

// A file that shrinks after it was loaded holds its last good picture and gives silence past its end.
TEST_F(TapeTest, AFileThatShrinksWhilePlayingGivesWhatItHas) {
    TestWorkstation workstation;
    const std::string path = tape({.frames = 90, .index_first = true});
    ASSERT_TRUE(deck_load_tapes(std::vector{path}).loaded);
    TapeReader reader;
    EXPECT_EQ(read_frame_mark(reader.read(5).picture.planes().y), (FrameMark{1, 5}));
    // The cut comes after the load and after the first read, so the deck still counts 90 frames
    // while the file holds a third of its bytes.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
    for (int position = 6; position < 90; ++position) reader.read(position);
    // This reader begins on the file already cut, unlike the one above, which had frame 5 before
    // the cut.
    TapeReader fresh;
    EXPECT_EQ(read_frame_mark(fresh.read(2).picture.planes().y), (FrameMark{1, 2}));
    fresh.read(80);
}

TEST_F(TapeTest, TheStatusLineNamesTheTapeItsCodeAndState) {
    TestWorkstation workstation;
    load({tape({.frames = 40, .sound = false}, "holiday.mov")});
    EXPECT_EQ(deck_status_line(), "holiday.mov  01:00:00:00  Stopped");
    deck_play();
    // Two fields make a frame, so 20 fields bring the code to frame 10. The 80 that follow make 50
    // frames in all, past the tape's 40.
    machine_wait_fields(20);
    EXPECT_EQ(deck_status_line(), "holiday.mov  01:00:00:10  Playing");
    machine_wait_fields(80);
    EXPECT_EQ(deck_status_line(), "holiday.mov  --:--:--:--  End of tape");
    // Rewinding stops the deck as well, which is why code_text plays after it rewinds.
    deck_rewind();
    EXPECT_EQ(deck_status_line(), "holiday.mov  01:00:00:00  Stopped");
}

// The mean absolute difference in luma, colour left out: pictures 8 levels apart at every sample
// give 8. Both pictures must be of one size.
double mean_difference(const Picture& a, const Picture& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.y.size(); ++i) total += std::abs(a.y[i] - b.y[i]);
    return total / static_cast<double>(a.y.size());
}

// Without a file the deck holds shots that differ from each other and move, with sound, and one break.
TEST_F(TapeTest, TheBuiltInTapeHasMovingShotsSoundAndOneBreak) {
    TestWorkstation workstation;
    load({});
    const std::vector<BuiltInShot> shots = deck_built_in_shots(deck_frame_rate());
    ASSERT_GE(shots.size(), 4u);
    ASSERT_EQ(deck_clips().size(), 2u);

    TapeReader reader;
    std::vector<Picture> firsts;
    for (const BuiltInShot& shot : shots) {
        // Kept as a copy, since the reads that follow fetch other frames and the picture is
        // compared again with those of later shots.
        const Picture first = reader.read(shot.position + 10).picture;
        EXPECT_GT(mean_difference(first, reader.read(shot.position + 20).picture), 0.5) << shot.description;
        // The loudest sample of either channel in the shot's first second.
        int loudest = 0;
        for (int offset = 0; offset < deck_frame_rate(); ++offset) {
            for (const StereoSample sample : reader.read(shot.position + offset).sound)
                loudest = std::max({loudest, std::abs(sample.left), std::abs(sample.right)});
        }
        EXPECT_GT(loudest, 1000) << shot.description;
        for (const Picture& other : firsts) EXPECT_GT(mean_difference(first, other), 8) << shot.description;
        firsts.push_back(first);
    }
    const std::int32_t seam = deck_clips()[0].frames;
    // Code that ran on would read 01:00:15:00 next, so any other text at the seam counts as the
    // break.
    EXPECT_EQ(code_text(seam - 1), "01:00:14:29");
    EXPECT_NE(code_text(seam), "01:00:15:00");
}

}  // namespace
}  // namespace kestrel
