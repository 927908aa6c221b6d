// The first film, from a tape to a movie and a list, played by `drive` as the user would work.
#include <gtest/gtest.h>

#include "journeys/first-film-check.h"

namespace kestrel {
namespace {

// A minute and a bit of tape at 30 frames a second, whose code has no dropped labels.
TEST(FirstFilm, ATapeBecomesAMovieInTheExportsAndATracedListOnTheFloppy) {
    FirstFilm film({{.reel = 1, .frames = 1900, .rate = "30", .time_code = "01:00:00:00"}});
    ASSERT_TRUE(film.drive({"first-film"}));
    EXPECT_EQ(film.files_in("exports"), std::vector<std::string>{"edl001.avi"});
    EXPECT_EQ(film.files_in("floppy-a"), std::vector<std::string>{"lst001.edl"});
    const EditList list =
        parse_edit_list(read_host_file(film.studio() / "floppy-a" / "lst001.edl"), kNtscRate);
    EXPECT_EQ(list.title, "KESTREL EDL 001");
    EXPECT_GE(list.events.size(), 5u);
    for (const ListEvent& event : list.events) EXPECT_EQ(event.tape, 7) << "traced to the tape";
    film.expect_movie_follows_list("edl001.avi", "lst001.edl");
}

}  // namespace
}  // namespace kestrel
