// The first film, from a tape to a movie and a list, played by `drive` as the user would work.
#include <gtest/gtest.h>

#include <algorithm>

#include "journeys/first-film-check.h"

namespace kestrel {
namespace {

// A minute and a bit of tape at 30 frames a second, whose code has no dropped labels.
TEST(FirstFilm, ATapeBecomesAMovieAndATracedListAndThenAReelForASecondFilm) {
    FirstFilm film({{.reel = 1, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
    ASSERT_TRUE(film.drive({"first-film"}));
    EXPECT_EQ(film.files_in("exports"), std::vector<std::string>{"film-edl001.avi"});
    EXPECT_EQ(film.files_in("floppy-a"), std::vector<std::string>{"lst001.edl"});
    // The takes logged while capturing, each with its description.
    const std::filesystem::path scenes = film.studio() / "scenes.dbf";
    ASSERT_EQ(run_host_command({"mcopy", "-n", "-i", (film.studio() / "c.img").string(), "::FILM/SCENES.DBF",
                                scenes.string()})
                  .exit_code,
              0);
    const std::string takes = run_host_command({"dbf_dump", "--fs", "|", scenes.string()}).output;
    for (const char* description : {"|Harbour|", "|Boats|", "|Gulls|"})
        EXPECT_NE(takes.find(description), std::string::npos) << takes;
    const EditList list =
        parse_edit_list(read_host_file(film.studio() / "floppy-a" / "lst001.edl"), kNtscRate);
    EXPECT_EQ(list.title, "KESTREL EDL 001");
    EXPECT_GE(list.events.size(), 5u);
    for (const ListEvent& event : list.events) EXPECT_EQ(event.tape, 7) << "traced to the tape";
    film.expect_movie_follows_list("film-edl001.avi", "lst001.edl");

    // The film assembled into a reel, and a second film cut from that reel, traced over both levels.
    ASSERT_TRUE(film.drive({"first-film-reel"}));
    EXPECT_EQ(film.files_in("exports"), (std::vector<std::string>{"film-edl001.avi", "film-edl002.avi"}));
    const EditList second =
        parse_edit_list(read_host_file(film.studio() / "floppy-a" / "lst002.edl"), kNtscRate);
    EXPECT_GT(second.events.size(), 3u) << "a piece that spans two events of the reel is split";
    for (const ListEvent& event : second.events) EXPECT_EQ(event.tape, 7) << "traced to the tape";
    film.expect_movie_follows_list("film-edl002.avi", "lst002.edl");
}

// Two tapes at 29.97 spliced: drop-frame code that passes a minute inside a piece, and breaks where the
// second tape begins.
TEST(FirstFilm, DropFrameCodeAcrossAMinuteAndACodeBreak) {
    FirstFilm film({{.reel = 1, .frames = 450, .time_code = "00:00:50;00"},
                    {.reel = 2, .frames = 1500, .time_code = "10:00:00;00"}});
    ASSERT_TRUE(film.drive({"first-film"}));
    const EditList list =
        parse_edit_list(read_host_file(film.studio() / "floppy-a" / "lst001.edl"), kNtscRate);
    const auto crosses_a_minute = [](const ListEvent& event) {
        return event.drop_frame && event.source_in / 1800 != (event.source_out - 1) / 1800;
    };
    EXPECT_TRUE(std::ranges::any_of(list.events, crosses_a_minute))
        << read_host_file(film.studio() / "floppy-a" / "lst001.edl");
    film.expect_movie_follows_list("film-edl001.avi", "lst001.edl");
}

}  // namespace
}  // namespace kestrel
