// The first film as a new user makes it: `drive` plays the first-film journey in a new studio on a tape made
// here from marked pictures, and the movie is judged against the edit list that it came with.
//
//     FirstFilm film({{.reel = 1, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
//     ASSERT_TRUE(film.drive({"first-film"}));
//     film.expect_movie_follows_list("edl001.avi", "lst001.edl");
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/timecode.h"
#include "platform/machine/settings.h"
#include "support/host.h"
#include "support/marked_picture.h"
#include "support/marked_tape.h"
#include "support/scratch_folder.h"

namespace kestrel {

// One event line of an edit list for a controller, with its source times as counts of labels.
struct ListEvent {
    int number = 0;
    int tape = 0;
    std::string mode;  // "V", "A", "A2", "AA/V", ...
    TimeCode source_in = 0;
    TimeCode source_out = 0;
    TimeCode record_in = 0;
    TimeCode record_out = 0;
    bool drop_frame = false;  // the source times are drop-frame labels

    bool has_picture() const { return mode.find('V') != std::string::npos || mode == "B"; }
};

struct EditList {
    std::string title;
    bool records_drop_frame = false;
    std::vector<ListEvent> events;
};

// Reads the lines that begin with an event number; FCM lines say how the source times that follow count.
EditList parse_edit_list(std::string_view text, int rate);

class FirstFilm {
public:
    // The files of the tape, spliced in this order.
    explicit FirstFilm(std::vector<MarkedTape> tapes, const std::optional<StudioSettings>& settings = {});

    // Runs build/bin/drive on the studio and the tape with each script of tests/journeys/ in turn.
    testing::AssertionResult drive(const std::vector<std::string>& scripts, bool real_time = false);

    const std::filesystem::path& studio() const { return studio_; }
    // "--studio DIR --tape FILE ...", as kestrel and drive take them.
    std::vector<std::string> options() const;
    // The names of the files in a folder of the studio.
    std::vector<std::string> files_in(std::string_view folder) const;

    // The tape frame that a source time of the list names: which file's mark, and the frame in it.
    std::optional<FrameMark> tape_frame(const ListEvent& event, TimeCode source) const;

    // The movie in exports/ and the list in floppy-a/: every frame shows the tape frame that the list names
    // for it, the sound clicks within a frame of where its picture's tape frame clicked, and ffprobe reads
    // it without a word at the list's length.
    void expect_movie_follows_list(std::string_view movie, std::string_view list) const;

private:
    ScratchFolder scratch_;
    std::filesystem::path studio_;
    std::vector<MarkedTape> tapes_;
    std::vector<std::filesystem::path> tape_files_;
    int rate_ = kNtscRate;
};

}  // namespace kestrel
