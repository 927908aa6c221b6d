/*
 * Makes marked tapes in a scratch folder, runs `drive` on them, and compares the finished movie
 * with its edit list frame by frame. The constructor writes the tape files that drive later names
 * on its command line. parse_edit_list turns the list into events, and tape_frame maps their
 * source times back to a mark on a tape. expect_movie_follows_list joins these: it builds the
 * wanted marks from the list, reads the shown marks from the movie, then matches the clicks in the
 * sound with the pictures shown.
 */
#include "journeys/first-film-check.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "platform/board/picture/picture.h"
#include "platform/studio/settings_file.h"
#include "support/host.h"
#include "support/recorded_movie.h"

namespace kestrel {
namespace {

constexpr int kTimeCodesOfAnEvent = 4;
constexpr int kWordsOfACut = 4 + kTimeCodesOfAnEvent;  // number, tape, mode, transition and the times
constexpr int kMostReportedFrames = 5;

// The semicolon before the frames tells the two kinds of label apart: 00:00:50;00 is drop-frame
// and 01:00:00:00 is not.
bool is_drop_label(std::string_view text) {
    return text.find(';') != std::string_view::npos;
}

// Real frames from the first label to the second.
int32_t frames_between(TimeCode from, TimeCode to, bool drop_frame) {
    // Drop-frame labels skip two numbers at a minute, so their plain difference is too large
    // there. From 00:00:59;28 to 00:01:00;02 is 1802 - 1798 = 4 labels at 30 a second, but only 2
    // frames.
    return drop_frame ? tc_drop_label_to_frames(to) - tc_drop_label_to_frames(from) : to - from;
}

std::optional<ListEvent> parse_event(std::string_view line, bool drop_frame, int rate) {
    const std::vector<std::string_view> words = split_words(line);
    // A straight cut has exactly eight words with C as the fourth. Another line gives no event,
    // and parse_edit_list passes over it.
    if (words.size() != kWordsOfACut || words[3] != "C") return std::nullopt;
    ListEvent event{.number = leading_int(words[0]),
                    .tape = leading_int(words[1]),
                    .mode = std::string(words[2]),
                    .drop_frame = drop_frame};
    // The pointers stand in the order of the columns, so words 4 to 7 fill source in, source out,
    // record in and record out.
    TimeCode* times[] = {&event.source_in, &event.source_out, &event.record_in, &event.record_out};
    for (int i = 0; i < kTimeCodesOfAnEvent; ++i) {
        const std::optional<TimeCode> code = tc_parse(words[4 + i], rate);
        if (!code) return std::nullopt;
        *times[i] = *code;
    }
    return event;
}

std::string probe(const std::filesystem::path& movie) {
    // With -count_frames ffprobe decodes the streams, so the last number of each line is a real
    // count and not what the header claims.
    const CommandResult result =
        run_host_command({"ffprobe", "-v", "warning", "-count_frames", "-show_entries",
                          "stream=codec_name,width,height,r_frame_rate,nb_read_frames,channels", "-of",
                          "csv=p=0", movie.string()});
    return result.output;
}

}  // namespace

EditList parse_edit_list(std::string_view text, int rate) {
    EditList list;
    bool drop_frame = false;
    bool record_mode_known = false;
    for (const std::string_view line : split_lines(text)) {
        if (line.starts_with("TITLE:")) list.title = std::string(trim(line.substr(6)));
        if (line.starts_with("FCM:")) {
            // A search for DROP would also match NON-DROP, so the longer word decides.
            drop_frame = line.find("NON-DROP") == std::string_view::npos;
            // Only the first FCM line settles how record times count. A later one changes just the
            // source times of the events after it.
            if (!record_mode_known) list.records_drop_frame = drop_frame;
            record_mode_known = true;
        }
        // The length is tested first because an empty line has no line[0] to read.
        if (line.size() < 3 || !is_digit(line[0])) continue;
        if (std::optional<ListEvent> event = parse_event(line, drop_frame, rate))
            list.events.push_back(*event);
    }
    return list;
}

FirstFilm::FirstFilm(std::vector<MarkedTape> tapes, const std::optional<StudioSettings>& settings)
    : studio_(scratch_.path() / "studio"), tapes_(std::move(tapes)) {
    // Without settings the rate stays at kNtscRate, and neither the studio folder nor a settings
    // file is made here.
    if (settings) {
        rate_ = settings->is_pal ? kPalRate : kNtscRate;
        std::filesystem::create_directories(studio_);
        write_host_file(studio_ / std::string(kSettingsFileName), studio_settings_text(*settings));
    }
    // The parameter has been moved from, so the loop reads the member. tape_files_ stays parallel
    // to tapes_, with the first file named tape1.mov.
    for (std::size_t i = 0; i < tapes_.size(); ++i) {
        tape_files_.push_back(scratch_.path() / format_text("tape%d.mov", static_cast<int>(i + 1)));
        write_marked_tape(tape_files_.back(), tapes_[i]);
    }
}

std::vector<std::string> FirstFilm::options() const {
    std::vector<std::string> options = {"--studio", studio_.string()};
    // The order of the --tape options is the order in which the files are spliced.
    for (const std::filesystem::path& tape : tape_files_) {
        options.push_back("--tape");
        options.push_back(tape.string());
    }
    return options;
}

testing::AssertionResult FirstFilm::drive(const std::vector<std::string>& scripts, bool real_time) {
    // Each script runs in a new process on the same studio, so a later script finds the files that
    // an earlier one left there. The first failure ends the run.
    for (const std::string& script : scripts) {
        std::vector<std::string> command = {build_program("drive").string()};
        const std::vector<std::string> studio_and_tapes = options();
        command.insert(command.end(), studio_and_tapes.begin(), studio_and_tapes.end());
        if (real_time) command.push_back("--real-time");
        command.push_back((std::filesystem::path("tests/journeys") / script).string());
        const CommandResult result = run_host_command(command);
        if (result.exit_code != 0) return testing::AssertionFailure() << script << ":\n" << result.output;
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> FirstFilm::files_in(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(studio_ / folder, error))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, and the tests compare whole lists.
    std::ranges::sort(names);
    return names;
}

std::optional<FrameMark> FirstFilm::tape_frame(const ListEvent& event, TimeCode source) const {
    for (const MarkedTape& tape : tapes_) {
        const bool drop_frame = is_drop_label(tape.time_code);
        if (drop_frame != event.drop_frame) continue;
        const std::optional<TimeCode> start = tc_parse(tape.time_code, rate_);
        if (!start) continue;
        // With tapes of 450 frames from 00:00:50;00 and 1500 from 10:00:00;00, the source time
        // 10:00:10;00 lies far past the end of the first, and is frame 300 of the second. Where
        // tapes overlap, the first in order wins.
        const int32_t frame = frames_between(*start, source, drop_frame);
        if (frame >= 0 && frame < tape.frames) return FrameMark{tape.reel, frame};
    }
    return std::nullopt;
}

void FirstFilm::expect_movie_follows_list(std::string_view movie_name, std::string_view list_name) const {
    const std::filesystem::path movie = studio_ / "exports" / movie_name;
    const EditList list = parse_edit_list(read_host_file(studio_ / "floppy-a" / list_name), rate_);
    // Record times are subtracted below as plain counts, which gives frames only when they are not
    // drop-frame labels.
    EXPECT_FALSE(list.records_drop_frame);

    // What the list names for each frame of the movie, which begins at the list's first record time.
    std::vector<std::optional<FrameMark>> wanted;
    TimeCode start = std::numeric_limits<TimeCode>::max();
    for (const ListEvent& event : list.events) start = std::min(start, event.record_in);
    for (const ListEvent& event : list.events) {
        if (!event.has_picture()) continue;
        // The list of wanted marks grows to the latest record time. Frames that no picture event
        // covers stay empty, which means that no mark is expected there.
        if (std::cmp_less(wanted.size(), event.record_out - start)) wanted.resize(event.record_out - start);
        const std::optional<FrameMark> first = tape_frame(event, event.source_in);
        // If the first wanted mark is frame 300 and the event starts 10 frames into the movie,
        // movie frame 15 must show tape frame 305. An event that is on no tape fills nothing here
        // and is reported in the next loop.
        for (TimeCode record = event.record_in; first && record < event.record_out; ++record) {
            wanted[static_cast<std::size_t>(record - start)] =
                FrameMark{first->reel, first->frame + (record - event.record_in)};
        }
    }
    ASSERT_FALSE(wanted.empty()) << list_name << " names no pictures";
    for (const ListEvent& event : list.events) {
        const std::optional<FrameMark> first = tape_frame(event, event.source_in);
        const auto tape = std::ranges::find(tapes_, first ? first->reel : -1, &MarkedTape::reel);
        // The end is exclusive: 10 frames from frame 440 just fit a tape of 450. The test for a
        // found tape comes first, because without one there is no mark to read.
        EXPECT_TRUE(tape != tapes_.end() &&
                    first->frame + (event.record_out - event.record_in) <= tape->frames)
            << "event " << event.number << " is off the tape";
        EXPECT_EQ(frames_between(event.source_in, event.source_out, event.drop_frame),
                  event.record_out - event.record_in)
            << "event " << event.number;
    }

    // The same count is expected for both streams, so the sound must come in one block for each
    // picture.
    EXPECT_EQ(probe(movie), format_text("mjpeg,256,240,%d/1,%d\npcm_s16le,2,0/0,%d\n", rate_,
                                        static_cast<int>(wanted.size()), static_cast<int>(wanted.size())));
    // An AVI file's sound header names no speakers, which ffmpeg would announce as a guess of stereo.
    const CommandResult decoded = run_host_command(
        {"ffmpeg", "-v", "warning", "-guess_layout_max", "0", "-i", movie.string(), "-f", "null", "-"});
    EXPECT_EQ(decoded.exit_code, 0);
    // ffmpeg can report damaged data and still exit with zero, so its output must be empty too.
    EXPECT_EQ(trim(decoded.output), "");
    std::vector<std::optional<FrameMark>> shown;
    for_each_movie_frame(movie, kPictureWidth, kPictureHeight, [&](ConstPlane luma) {
        shown.push_back(read_frame_mark(luma));
        return true;
    });
    // The loop below reads both lists by one index, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(shown.size(), wanted.size());
    int wrong = 0;
    for (std::size_t frame = 0; frame < shown.size(); ++frame) {
        if (shown[frame] == wanted[frame]) continue;
        // Every wrong frame is counted but only the first five are described, since a shift by one
        // frame could make nearly all of them wrong.
        if (++wrong <= kMostReportedFrames)
            ADD_FAILURE() << "frame " << frame << " shows " << testing::PrintToString(shown[frame])
                          << ", the list names " << testing::PrintToString(wanted[frame]);
    }
    EXPECT_EQ(wrong, 0) << "frames unlike the list";

    // Each click of the sound lies within a frame of a picture whose tape frame clicked, and the other way
    // round, to the end.
    const std::vector<int16_t> sound = movie_first_channel(movie);
    // The ratio is measured from the movie itself. At 1600 samples a frame, a click at sample 4700
    // is 2.94 frames in and counts as frame 3.
    const double samples_a_frame = static_cast<double>(sound.size()) / static_cast<double>(shown.size());
    std::vector<int> clicked;
    for (const int click : find_clicks(sound))
        clicked.push_back(static_cast<int>(std::lround(click / samples_a_frame)));
    std::vector<int> pictured;
    for (std::size_t frame = 0; frame < shown.size(); ++frame) {
        const auto tape =
            std::ranges::find(tapes_, shown[frame] ? shown[frame]->reel : -1, &MarkedTape::reel);
        // A frame without a readable mark finds no tape, and the order of the tests keeps its
        // empty mark from being read.
        if (tape != tapes_.end() && shown[frame]->frame % tape->click_interval == 0)
            pictured.push_back(static_cast<int>(frame));
    }
    // Clicks and pictures are paired by position, so one missing click would shift all the pairs
    // after it.
    ASSERT_EQ(clicked.size(), pictured.size()) << "clicks at " << testing::PrintToString(clicked)
                                               << ", pictures at " << testing::PrintToString(pictured);
    for (std::size_t i = 0; i < clicked.size(); ++i) EXPECT_NEAR(clicked[i], pictured[i], 1) << i;
}

}  // namespace kestrel
