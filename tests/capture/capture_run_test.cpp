// Whole captures from a tape whose pictures carry their frame numbers: what is stored, the sound that goes
// with it, the code that the logs give it, and the state of the disk afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/capture_files.h"
#include "capture/capture_rig.h"
#include "capture/input_settings.h"
#include "capture/logs.h"
#include "capture/realtime_run.h"
#include "engine/board/command_list.h"
#include "engine/board/fields.h"
#include "engine/board/input_registers.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/board/picture/codec.h"
#include "platform/board/sound/sound.h"
#include "platform/deck/capture_wiring.h"
#include "platform/deck/tape_loader.h"
#include "platform/deck/transport.h"
#include "platform/dos/directory.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/machine/clock.h"
#include "platform/machine/settings.h"
#include "support/marked_picture.h"
#include "support/marked_tape.h"
#include "support/scratch_folder.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

// Stretches of frames that follow one another on the tape, as (first tape frame, count).
std::vector<std::pair<int, int>> stretches(const std::vector<StoredFrame>& frames) {
    std::vector<std::pair<int, int>> result;
    for (const StoredFrame& frame : frames) {
        const int tape_frame = frame.mark ? frame.mark->frame : -1000;
        if (!result.empty() && result.back().first + result.back().second == tape_frame) {
            ++result.back().second;
        } else {
            result.push_back({tape_frame, 1});
        }
    }
    return result;
}

void choose_high_resolution() {
    CompressionSettings settings = cap_compression_settings();
    settings.set_resolution(Resolution::High, kResolutionRtv20);
    cap_compression_save(settings);
}

struct ResolutionCase {
    Resolution resolution;
    bool pal;
};

class CaptureResolutionTest : public testing::TestWithParam<ResolutionCase> {};

TEST_P(CaptureResolutionTest, EveryStoredFrameIsTheNextTapeFrameWithItsOwnSound) {
    CaptureRig rig({.is_pal = GetParam().pal});
    CompressionSettings settings = cap_compression_settings();
    settings.set_resolution(GetParam().resolution, settings.resolution_code == kResolutionUltraQv
                                                       ? kResolutionRtv20
                                                       : settings.resolution_code);
    cap_compression_save(settings);
    rig.load_tape(
        {{.reel = 3, .frames = 120, .rate = GetParam().pal ? "25" : "30000/1001", .click_interval = 5}});
    const CaptureOutcome result =
        rig.capture({.record_file = 1},
                    {{4, RunKey::Record}, {30, RunKey::Pause}, {40, RunKey::Record}, {70, RunKey::End}});
    EXPECT_EQ(result.lost_frames, 0);
    // A high resolution burst stores whole pairs of frames, and starts two frames after F2 as the ring
    // starts again.
    const bool high =
        GetParam().resolution == Resolution::High || GetParam().resolution == Resolution::UltraQv;
    const std::vector<StoredFrame> frames = rig.stored(1);
    ASSERT_EQ(frames.size(), high ? 56u : 55u);
    const std::vector<std::pair<int, int>> runs = stretches(frames);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].second, 26);
    EXPECT_EQ(runs[1].first, runs[0].first + 26 + (high ? 12 : 10));
    for (const StoredFrame& frame : frames) {
        ASSERT_TRUE(frame.mark);
        EXPECT_EQ(frame.click, frame.mark->frame % 5 == 0) << "tape frame " << frame.mark->frame;
    }
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
    const CatalogFileEntry& entry = rtv_file_entry(1);
    const std::map<Resolution, std::uint8_t> formats = {{Resolution::UltraQv, kFormatUltraQv},
                                                        {Resolution::High, kFormatRtv20},
                                                        {Resolution::Medium, kFormatRtv20},
                                                        {Resolution::Low, kFormatRtv20}};
    EXPECT_EQ(entry.format, formats.at(GetParam().resolution));
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, CaptureResolutionTest,
    testing::Values(ResolutionCase{Resolution::UltraQv, false}, ResolutionCase{Resolution::High, false},
                    ResolutionCase{Resolution::Medium, false}, ResolutionCase{Resolution::Low, false},
                    ResolutionCase{Resolution::UltraQv, true}, ResolutionCase{Resolution::High, true},
                    ResolutionCase{Resolution::Medium, true}, ResolutionCase{Resolution::Low, true}));

// The writer fills in its own fields of the header; the template supplies every other byte, also the video
// stream block's bytes per frame and the second frame rate at 516.
TEST(CaptureRunTest, TheVideoHeaderKeepsTheTemplatesOtherBytes) {
    CaptureRig rig;
    rig.load_tape({{.reel = 2, .frames = 60}});
    rig.capture({.record_file = 16}, {{2, RunKey::Record}, {20, RunKey::End}});
    const Bytes template_bytes = dos_read_file(dos_support_path("video.hdr")).value_or(Bytes{});
    const Bytes file = dos_read_file(MediaName{MediaKind::Video, 16}.job_path('C')).value_or(Bytes{});
    ASSERT_GE(template_bytes.size(), 1024u);
    ASSERT_GE(file.size(), 1024u);
    const std::size_t stream_block = *read_record<LeU16>(template_bytes, 36);
    for (const std::size_t at : {stream_block + 20, stream_block + 22, std::size_t{516}, std::size_t{517}})
        EXPECT_EQ(file[at], template_bytes[at]) << "byte " << at;
}

// With key frames only every fifth frame, the first frame stored and the first after a pause are key frames:
// a delta frame there would build on a picture that was never stored. The second pass of a high resolution
// capture compresses the stored frames one after another from a key frame.
TEST(CaptureRunTest, RecordingStartsOnAKeyFrame) {
    CaptureRig rig;
    rig.load_tape({{.reel = 3, .frames = 120}});
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "high" : "medium");
        if (high) choose_high_resolution();
        CompressionSettings settings = cap_compression_settings();
        settings.reference_frames = 5;
        cap_compression_save(settings);
        const int number = high ? 18 : 17;
        rig.capture({.record_file = number},
                    {{4, RunKey::Record}, {30, RunKey::Pause}, {40, RunKey::Record}, {70, RunKey::End}});
        // Decoded in order, the frames are the tape's in two stretches.
        const std::vector<std::pair<int, int>> runs = stretches(rig.stored(number));
        ASSERT_EQ(runs.size(), 2u);
        const Bytes file = dos_read_file(MediaName{MediaKind::Video, number}.job_path('C')).value_or(Bytes{});
        AvsFileHeader header;
        ASSERT_EQ(avs_parse_header(file, AvsKind::Video, header), AvsHeaderFault::None);
        std::optional<AvsReader> video =
            AvsReader::open(MediaName{MediaKind::Video, number}.job_path('C'), AvsKind::Video);
        ASSERT_TRUE(video);
        Bytes data;
        for (std::uint32_t f = 0; f < video->frame_count(); ++f) {
            ASSERT_TRUE(video->read_frame(f, data));
            const auto resumed = static_cast<std::uint32_t>(runs[0].second);
            const std::uint32_t since_key = high || f < resumed ? f : f - resumed;
            EXPECT_EQ(avs_is_key_picture(data), since_key % 5 == 0) << "frame " << f;
            const auto entry = read_record<LeU32>(file, header.directory_position + 4 * f);
            ASSERT_TRUE(entry);
            EXPECT_EQ(FrameDirectoryEntry{*entry}.is_key(), since_key % 5 == 0) << "frame " << f;
        }
    }
}

// A frame that takes three fields in place of two loses frames of the tape.
TEST(CaptureRunTest, ASlowFrameCountsItsLostFrames) {
    CaptureRig rig;
    rig.load_tape({{.reel = 2, .frames = 60}});
    CaptureFiles files;
    TakeLog takes;
    int frame = 0;
    RunHooks hooks;
    hooks.key = [&] { return frame == 2 ? RunKey::Record : frame == 30 ? RunKey::End : RunKey::None; };
    hooks.tick = [&](const RunStatus&) {
        if (++frame == 10) machine_wait_fields(3);  // this frame takes three fields
    };
    EXPECT_EQ(rig.run({.record_file = 14}, hooks, files, takes).lost_frames, 2);

    // At high resolution the extra field is what is lost, and the frames shown are half the fields.
    choose_high_resolution();
    RawArea area;
    rig.raw = &area;
    frame = 0;
    CaptureFiles raw_files;
    const CaptureOutcome high = rig.run({.record_file = 15}, hooks, raw_files, takes, {},
                                        [&] { EXPECT_TRUE(cap_raw_area(raw_files, area)); });
    EXPECT_EQ(high.lost_fields, 1);
    EXPECT_EQ(high.lost_frames, 0);
}

// Appending and truncating keep the frames before the point where the new capture starts.
TEST(CaptureRunTest, AppendAndTruncateKeepTheFramesBefore) {
    CaptureRig rig;
    rig.load_tape({{.reel = 4, .frames = 150, .click_interval = 7}});
    rig.capture({.record_file = 9, .stereo = true}, {{2, RunKey::Record}, {33, RunKey::End}});
    const std::vector<StoredFrame> first = rig.stored(9, MediaKind::LeftAudio);
    ASSERT_EQ(first.size(), 30u);

    rig.capture({.record_file = 9, .stereo = true, .record_from = 1000},
                {{2, RunKey::Record}, {23, RunKey::End}});
    const std::vector<StoredFrame> appended = rig.stored(9, MediaKind::LeftAudio);
    ASSERT_EQ(appended.size(), 50u);
    EXPECT_TRUE(disk_is_clean(rig.workstation()));

    rig.capture({.record_file = 9, .stereo = true, .record_from = 12},
                {{2, RunKey::Record}, {13, RunKey::End}});
    const std::vector<StoredFrame> truncated = rig.stored(9, MediaKind::LeftAudio);
    ASSERT_EQ(truncated.size(), 22u);
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
    for (std::size_t f = 0; f < 12; ++f) EXPECT_EQ(truncated[f].mark, first[f].mark) << f;
    ASSERT_EQ(stretches(truncated).size(), 2u);
    ASSERT_EQ(stretches(appended).size(), 2u);
    for (const std::vector<StoredFrame>* frames : {&appended, &truncated}) {
        for (const StoredFrame& frame : *frames) {
            ASSERT_TRUE(frame.mark);
            EXPECT_EQ(frame.click, frame.mark->frame % 7 == 0) << *frame.mark;
        }
    }
    for (const StoredFrame& frame : rig.stored(9, MediaKind::RightAudio)) {
        EXPECT_EQ(frame.click, frame.mark->frame % 7 == 0) << *frame.mark;
    }
}

// A write that fails ends the run; the frames that reached the disk stay, and the files play.
TEST(CaptureRunTest, AFailedWriteKeepsTheFramesStored) {
    CaptureRig rig;
    rig.load_tape({{.reel = 5, .frames = 200}});
    dos_inject_fault(DiskFault::FailedWrite, 1200);
    const CaptureOutcome result = rig.capture({.record_file = 3}, {{2, RunKey::Record}, {190, RunKey::End}});
    EXPECT_TRUE(result.write_failed);
    const std::vector<StoredFrame> frames = rig.stored(3);
    EXPECT_GT(frames.size(), 10u);
    EXPECT_LT(frames.size(), 180u);
    EXPECT_EQ(stretches(frames).size(), 1u);
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
}

// A full disk ends the run with files that play.
TEST(CaptureRunTest, AFullDiskEndsTheRun) {
    StudioSettings settings;
    settings.drives[3].megabytes = 5;
    CaptureRig rig(settings);
    rig.load_tape({{.reel = 6, .frames = 1200}});
    const CaptureOutcome result =
        rig.capture({.record_file = 4, .drives = {'D', 'D', 'D'}}, {{2, RunKey::Record}});
    EXPECT_TRUE(result.out_of_space);
    const std::optional<AvsReader> video =
        AvsReader::open(MediaName{MediaKind::Video, 4}.job_path('D'), AvsKind::Video);
    ASSERT_TRUE(video);
    EXPECT_GT(video->frame_count(), 100u);
    const std::string command =
        "fsck.fat -n '" + (rig.workstation().studio() / "d.img").string() + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// At high resolution the raw fields are kept only as far as the sound files can follow, so that the second
// pass stores every frame that the run kept.
TEST(CaptureRunTest, AHighResolutionRunStopsWhereTheSoundIsFull) {
    StudioSettings settings;
    settings.drives[3].megabytes = 5;
    CaptureRig rig(settings);
    ASSERT_TRUE(dos_write_text("D:\\FILLER.TXT", std::string(4'500'000, 'x')));
    choose_high_resolution();
    rig.load_tape({{.reel = 6, .frames = 1500}});
    int frames = 0;
    rig.tick = [&](const RunStatus&) { ++frames; };
    const CaptureOutcome result =
        rig.capture({.record_file = 4, .drives = {'C', 'D', 'D'}}, {{2, RunKey::Record}});
    const int recorded = frames - 3;  // after the paused ones
    EXPECT_TRUE(result.out_of_space);
    const std::optional<AvsReader> video =
        AvsReader::open(MediaName{MediaKind::Video, 4}.job_path('C'), AvsKind::Video);
    const std::optional<AvsReader> sound =
        AvsReader::open(MediaName{MediaKind::MonoAudio, 4}.job_path('D'), AvsKind::Audio);
    ASSERT_TRUE(video && sound);
    EXPECT_GT(video->frame_count(), 100u);
    EXPECT_EQ(video->frame_count(), static_cast<std::uint32_t>(recorded));
    EXPECT_EQ(sound->frame_count(), video->frame_count());
    const std::string command =
        "fsck.fat -n '" + (rig.workstation().studio() / "d.img").string() + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(CaptureRunTest, ACrashDuringARunLeavesTheDiskCleanAndOtherReelsPlayable) {
    CaptureRig rig;
    rig.load_tape({{.reel = 7, .frames = 300}});
    rig.capture({.record_file = 10}, {{2, RunKey::Record}, {40, RunKey::End}});
    rig.crash_during({.record_file = 11});
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
    std::optional<AvsReader> reel = AvsReader::open("C:\\JOB\\REEL010.AVS", AvsKind::Video);
    ASSERT_TRUE(reel);
    EXPECT_EQ(reel->frame_count(), 37u);
    Bytes data;
    Picture picture;
    for (std::uint32_t f = 0; f < reel->frame_count(); ++f) {
        ASSERT_TRUE(reel->read_frame(f, data) && decode_picture(data, picture.planes()));
        EXPECT_EQ(read_frame_mark(picture.planes().y)->reel, 7);
    }
}

TEST(CaptureRunTest, SoundAloneIsCapturedFrameByFrame) {
    CaptureRig rig;
    rig.load_tape({{.reel = 8, .frames = 120, .click_interval = 5}});
    rig.capture({.record_file = 12, .video = false}, {{2, RunKey::Record}, {63, RunKey::End}});
    EXPECT_FALSE(dos_file_exists(MediaName{MediaKind::Video, 12}.job_path('C')));
    std::optional<AvsReader> sound =
        AvsReader::open(MediaName{MediaKind::MonoAudio, 12}.job_path('C'), AvsKind::Audio);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->frame_count(), 60u);
    std::vector<std::uint32_t> clicked;
    Bytes data;
    for (std::uint32_t f = 0; f < sound->frame_count(); ++f) {
        ASSERT_TRUE(sound->read_frame(f, data));
        std::vector<std::int16_t> samples;
        for (const std::uint8_t byte : data) samples.push_back(mu_law_decode(byte));
        const std::vector<int> clicks = find_clicks(samples);
        if (!clicks.empty()) {
            EXPECT_LE(clicks[0], 2);
            clicked.push_back(f);
        }
    }
    ASSERT_EQ(clicked.size(), 12u);
    for (std::size_t i = 1; i < clicked.size(); ++i) EXPECT_EQ(clicked[i] - clicked[i - 1], 5u);
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
}

// Blanked lines are black in what is stored, and an input level of nothing records silence.
TEST(CaptureRunTest, BlankingAndInputLevelChangeWhatIsStored) {
    CaptureRig rig;
    rig.load_tape({{.reel = 9, .frames = 60, .click_interval = 2}});
    system_block().blank_top = 8;
    system_block().blank_bottom = 6;
    rig.level = 0;
    rig.capture({.record_file = 13}, {{2, RunKey::Record}, {20, RunKey::End}});
    std::optional<AvsReader> video =
        AvsReader::open(MediaName{MediaKind::Video, 13}.job_path('C'), AvsKind::Video);
    ASSERT_TRUE(video);
    Bytes data;
    Picture picture;
    ASSERT_TRUE(video->read_frame(0, data) && decode_picture(data, picture.planes()));
    for (const int y : {0, 7, 234, 239}) {
        const auto row =
            std::span(picture.y).subspan(static_cast<std::size_t>(y * kPictureWidth), kPictureWidth);
        EXPECT_TRUE(std::ranges::all_of(row, [](std::uint8_t v) { return v <= kBlackLuma + 3; })) << y;
    }
    for (const StoredFrame& frame : rig.stored(13)) EXPECT_FALSE(frame.click);
}

struct CodeRun {
    std::int32_t start = 0;
    std::int32_t end = 0;
    TimeCode code = 0;
    bool drop = false;
    int tape = 0;
};

std::vector<CodeRun> code_runs() {
    std::vector<CodeRun> runs;
    for (const std::string& line : dos_read_lines(kCodeRunLogFile).value_or(std::vector<std::string>{})) {
        const std::vector<std::string_view> words = split_words(line);
        if (words.size() != 7) continue;
        runs.push_back({leading_int(words[2]), leading_int(words[3]), leading_int(words[4]), words[5] == "1",
                        leading_int(words[1])});
    }
    return runs;
}

TimeCode add(TimeCode code, std::int32_t frames, bool drop) {
    return drop ? tc_frames_to_drop_label(tc_drop_label_to_frames(code) + frames) : code + frames;
}

struct CodeCase {
    bool pal;
    ReaderKind reader;
    Resolution resolution = Resolution::Medium;
};

class CaptureCodeTest : public testing::TestWithParam<CodeCase> {};

// Through pauses, a splice and a drop-frame minute, capttc.out gives every stored frame the code that the
// tape has under that picture.
TEST_P(CaptureCodeTest, TheLogGivesEveryFrameItsTapeCode) {
    const CodeCase& test = GetParam();
    CaptureRig rig({.is_pal = test.pal, .reader = test.reader});
    CompressionSettings compression = cap_compression_settings();
    compression.set_resolution(test.resolution, kResolutionRtv20);
    cap_compression_save(compression);
    const int rate = test.pal ? kPalRate : kNtscRate;
    const bool drop = !test.pal;
    const std::string file_rate = test.pal ? "25" : "30000/1001";
    const std::array<std::string, 2> codes = {test.pal ? "" : "01:00:59;10",
                                              test.pal ? "10:00:00:00" : "07:29:59;20"};
    rig.load_tape({{.reel = 1, .frames = 80, .rate = file_rate, .time_code = codes[0]},
                   {.reel = 2, .frames = 120, .rate = file_rate, .time_code = codes[1]}});
    const std::array<TimeCode, 2> starts = {
        codes[0].empty() ? tc_join({.hours = 1}, rate) : *tc_parse(codes[0], rate),
        *tc_parse(codes[1], rate)};
    const RunOptions options{.reader = rig.reader(), .tape_code_type = drop ? 'D' : 'N'};
    // A high resolution burst begins only once the tape reaches a start point a second ahead; its first
    // burst holds the splice and the second reel's drop-frame minute.
    const bool high = test.resolution == Resolution::High || test.resolution == Resolution::UltraQv;
    const std::vector<Press> presses =
        high ? std::vector<Press>{{4, RunKey::Record},
                                  {70, RunKey::Pause},
                                  {80, RunKey::Record},
                                  {130, RunKey::End}}
             : std::vector<Press>{
                   {4, RunKey::Record}, {40, RunKey::Pause}, {50, RunKey::Record}, {160, RunKey::End}};
    const CaptureOutcome result = rig.capture({.record_file = 2}, presses, options);
    EXPECT_EQ(result.trigger_error, 0);
    ASSERT_EQ(cap_write_code_runs({.record_file = 2, .tape = 7, .stream_mask = 3}, result.breaks,
                                  static_cast<std::int32_t>(rig.stored(2).size())),
              kLogWritten);

    const std::vector<StoredFrame> frames = rig.stored(2);
    const std::vector<CodeRun> runs = code_runs();
    ASSERT_GT(frames.size(), 100u);
    std::set<int> reels;
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(frames.size()); ++f) {
        const std::optional<FrameMark>& mark = frames[static_cast<std::size_t>(f)].mark;
        ASSERT_TRUE(mark) << "frame " << f;
        reels.insert(mark->reel);
        const auto run =
            std::ranges::find_if(runs, [f](const CodeRun& r) { return r.start <= f && f < r.end; });
        ASSERT_NE(run, runs.end()) << "frame " << f;
        ASSERT_EQ(run->tape, 7) << "frame " << f;
        EXPECT_EQ(run->drop, drop);
        const TimeCode expected = add(starts[static_cast<std::size_t>(mark->reel - 1)], mark->frame, drop);
        ASSERT_EQ(tc_format(add(run->code, f - run->start, drop), rate), tc_format(expected, rate))
            << "frame " << f << ", " << *mark;
    }
    EXPECT_EQ(reels.size(), 2u);
    EXPECT_EQ(result.tape_code_type, drop ? 'D' : 'N');
}

// With time code read, a pause and F2 again do not move the open take's in-point: the frames before the pause
// stay in the take. Both the real-time run and the raw run of High resolution.
TEST(CaptureRunTest, RecordingAgainKeepsTheTakesInPoint) {
    CaptureRig rig;
    rig.load_tape({{.reel = 1, .frames = 300, .time_code = "01:00:00:00"}});
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "raw" : "real time");
        if (high) choose_high_resolution();
        RawArea area;
        rig.raw = high ? &area : nullptr;
        CaptureFiles files;
        TakeLog takes;
        int loop_frame = 0;
        RunHooks hooks;
        hooks.key = [&] {
            const int now = loop_frame++;
            return now == 4     ? RunKey::Record
                   : now == 70  ? RunKey::Pause
                   : now == 80  ? RunKey::Record
                   : now == 130 ? RunKey::End
                                : RunKey::None;
        };
        const int record_file = high ? 21 : 20;
        const CaptureOutcome result =
            rig.run({.record_file = record_file}, hooks, files, takes,
                    {.reader = rig.reader(), .tape_code_type = 'N', .auto_log_on_pause = false},
                    [&] { high&& cap_raw_area(files, area); });
        EXPECT_EQ(result.trigger_error, 0);
        EXPECT_TRUE(takes.records.empty());
        EXPECT_EQ(takes.in_point, 0);
        EXPECT_GT(high ? area.frames : files.stored, 40u);
    }
}

// A tape that the tape list calls non-drop but whose code drops frames ends the run, and is marked.
TEST(CaptureRunTest, CodeOfTheOtherKindEndsTheRun) {
    CaptureRig rig;
    rig.load_tape({{.reel = 1, .frames = 200, .time_code = "01:00:00;00"}});
    const CaptureOutcome result = rig.capture({.record_file = 5}, {{2, RunKey::Record}, {190, RunKey::End}},
                                              {.reader = rig.reader(), .tape_code_type = 'N'});
    EXPECT_EQ(result.tape_code_type, 'n');
    const std::size_t stored = rig.stored(5).size();
    EXPECT_GT(stored, 90u + 15u);
    EXPECT_LT(stored, 140u);

    const CaptureOutcome unknown = rig.capture({.record_file = 6}, {{2, RunKey::Record}, {150, RunKey::End}},
                                               {.reader = rig.reader(), .tape_code_type = ' '});
    EXPECT_EQ(unknown.tape_code_type, 'D');
    EXPECT_EQ(rig.stored(6).size(), 147u);

    // At high resolution the kind is checked against the reading before each burst.
    choose_high_resolution();
    const CaptureOutcome high = rig.capture({.record_file = 7}, {{2, RunKey::Record}, {150, RunKey::End}},
                                            {.reader = rig.reader(), .tape_code_type = 'N'});
    EXPECT_EQ(high.tape_code_type, 'n');
    EXPECT_FALSE(dos_file_exists(MediaName{MediaKind::Video, 7}.job_path('C')));
}

INSTANTIATE_TEST_SUITE_P(Readers, CaptureCodeTest,
                         testing::Values(CodeCase{false, ReaderKind::Card}, CodeCase{true, ReaderKind::Card},
                                         CodeCase{false, ReaderKind::SerialAddressed},
                                         CodeCase{true, ReaderKind::StatusPort},
                                         CodeCase{false, ReaderKind::Visca},
                                         CodeCase{true, ReaderKind::SerialStream},
                                         CodeCase{false, ReaderKind::SerialDeck},
                                         CodeCase{false, ReaderKind::Card, Resolution::High},
                                         CodeCase{true, ReaderKind::Card, Resolution::UltraQv},
                                         CodeCase{true, ReaderKind::SerialStream, Resolution::High},
                                         CodeCase{false, ReaderKind::Visca, Resolution::UltraQv},
                                         CodeCase{true, ReaderKind::StatusPort, Resolution::High},
                                         CodeCase{false, ReaderKind::SerialAddressed, Resolution::UltraQv},
                                         CodeCase{false, ReaderKind::SerialDeck, Resolution::High},
                                         CodeCase{false, ReaderKind::SerialDeck, Resolution::Low},
                                         CodeCase{true, ReaderKind::Card, Resolution::Low}));

struct TriggerCase {
    std::vector<MarkedTape> tapes;
    int record_at;  // frame of the paused run
    bool stop_deck;
    std::string_view text;
};

// A high resolution burst starts only once the tape reaches its start point. When it cannot, the run ends,
// nothing is stored, and the program says why.
TEST(CaptureRunTest, AHighResolutionStartThatFailsIsTold) {
    const std::vector<TriggerCase> cases = {
        {{{.reel = 1, .frames = 300}}, 4, true, "4007 "},  // the tape stopped, and the point never comes
        {{{.reel = 1, .frames = 12}, {.reel = 2, .frames = 100, .time_code = "05:00:00:00"}},
         8,
         false,
         "4006 "},                                          // a splice leaps past it
        {{{.reel = 1, .frames = 10}}, 20, false, "4005 "},  // beyond the tape's end there is no code
    };
    for (const TriggerCase& test : cases) {
        CaptureRig rig;
        choose_high_resolution();
        rig.load_tape(test.tapes);
        rig.reader();
        CaptureProgram& program = cap_program();
        program = CaptureProgram{};
        program.settings.record_file = 20;
        program.settings.time_code = true;
        program.settings.source_tape = 7;
        program.settings.drives = {'C', 'C', 'C'};
        cap_audio_capture_start(kUnityInputLevel, false);
        deck_rewind();
        deck_play();
        int frame = 0;
        RunHooks hooks;
        hooks.key = [&] {
            const int now = frame++;
            if (now == test.record_at && test.stop_deck) deck_stop();
            return now == test.record_at       ? RunKey::Record
                   : now > test.record_at + 60 ? RunKey::End
                                               : RunKey::None;
        };
        const std::vector<CaptureMessage> messages = cap_begin(program, hooks);
        const auto told =
            std::ranges::find(messages, "High Resolution Time Code Trigger Error", &CaptureMessage::title);
        ASSERT_NE(told, messages.end()) << test.text;
        EXPECT_TRUE(told->text.starts_with(test.text)) << told->text;
        EXPECT_FALSE(dos_file_exists(MediaName{MediaKind::Video, 20}.job_path('C'))) << test.text;
        EXPECT_TRUE(disk_is_clean(rig.workstation()));
    }
}

// A later burst that cannot start ends the run, and the frames of the bursts before it are kept.
TEST(CaptureRunTest, AFailedStartKeepsTheBurstsBefore) {
    CaptureRig rig;
    choose_high_resolution();
    rig.load_tape({{.reel = 1, .frames = 300}});
    int frames = 0;
    rig.tick = [&](const RunStatus&) {
        if (++frames == 40) deck_stop();
    };
    const CaptureOutcome result =
        rig.capture({.record_file = 22},
                    {{2, RunKey::Record}, {31, RunKey::Pause}, {42, RunKey::Record}, {900, RunKey::End}},
                    {.reader = rig.reader(), .tape_code_type = 'N'});
    EXPECT_EQ(result.trigger_error, kCueNeverCame);
    const std::vector<StoredFrame> stored = rig.stored(22);
    ASSERT_EQ(stored.size(), 30u);  // 29 frames to F3, and one more to fill the pair
    EXPECT_EQ(stretches(stored).size(), 1u);
    EXPECT_TRUE(disk_is_clean(rig.workstation()));
}

// A burst's first frame has its code counted on from the reading at its start point, and so does every frame
// whose reading does not follow on, until the code is given up as lost.
TEST(CaptureRunTest, AHighResolutionRunTellsWhileItExtrapolates) {
    CaptureRig rig;
    choose_high_resolution();
    rig.load_tape({{.reel = 1, .frames = 300}});
    int frames = 0;
    std::map<int, std::string> shown;  // the source code, by frame
    rig.tick = [&](const RunStatus& status) {
        shown[frames] = status.source_code;
        if (++frames == 40) deck_stop();
    };
    const CaptureOutcome result = rig.capture({.record_file = 21}, {{2, RunKey::Record}, {110, RunKey::End}},
                                              {.reader = rig.reader(), .tape_code_type = 'N'});
    EXPECT_EQ(result.trigger_error, 0);
    ASSERT_FALSE(result.breaks.empty());
    EXPECT_EQ(result.breaks.back().type, BreakType::NoCode);
    const int burst = frames - 110 + 2;  // the paused frames before the first of the burst
    using Shown = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(rig.messages,
              (Shown{{burst, "Extrapolating"}, {burst + 1, ""}, {40, "Extrapolating"}, {40 + 31, ""}}));
    // While it extrapolates, the code shown counts on from the last that was read.
    const auto frames_of = [](const std::string& code) { return tc_parse(code, kNtscRate).value_or(-1); };
    EXPECT_EQ(frames_of(shown[50]) - frames_of(shown[39]), 11) << shown[39] << " " << shown[50];
    EXPECT_EQ(frames_of(shown[burst + 1]) - frames_of(shown[burst]), 1) << shown[burst];
}

}  // namespace
}  // namespace kestrel
